#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QColor>
#include <QPainterPath>
#include <QPen>

#include "engine/model/Shape.h"

class QPainter;

namespace pagrin::engine::render {

// The pen a shape's line is drawn with, in points: its width (a hairline drawn a quarter point
// wide), colour and dash pattern; dashes count line widths, as both formats define them.
QPen linePen(const ShapeLine& line, const QColor& color);

// Draws the line's compound strokes (double, thick-thin, ...) along `path` as parallel
// lines inside the line's width; a single line is one stroke of the pen.
void strokeLine(QPainter& painter, const QPainterPath& path, const ShapeLine& line, const QColor& color);

// Draws the arrowheads of an open line: `head` at the path's start, `tail` at its end, each
// sized by the line's width ([MS-ODRAW] 2.3.8.7-2.3.8.12, ECMA-376 Part 1 §20.1.8.38).
void paintLineEnds(QPainter& painter, const QPainterPath& path, const ShapeLine& line, const QColor& color);

}  // namespace pagrin::engine::render
