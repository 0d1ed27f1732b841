#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRectF>
#include <functional>

#include "engine/model/Shape.h"
#include "engine/render/CellContent.h"

class QPainter;

namespace pagrin::engine::render {

// The font and colour a run of a shape's text is drawn in (its font given at its size in points).
using RunStyle = std::function<TextStyle(const ShapeTextRun&)>;

// Draws a shape's text inside `box` (the shape's unrotated rectangle on the painter, which
// already carries the shape's rotation): insets taken off, paragraphs aligned, lines wrapped
// at the inner width unless wrapping is off, the block anchored at the top, middle or bottom,
// vertical text turned a quarter. Text beyond the box is clipped.
void paintShapeText(QPainter& painter, const ShapeText& text, const QRectF& box, const RunStyle& style);

}  // namespace pagrin::engine::render
