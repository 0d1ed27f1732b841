#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QColor>
#include <QRectF>
#include <cstddef>
#include <functional>

#include "engine/model/Shape.h"
#include "engine/render/shape/ShapeTextPainter.h"

class QPainter;

namespace pagrin::engine::render {

// Draws picture `picture` of the workbook over a rectangle, cropped and coloured as `look` says.
using PicturePaint =
    std::function<void(QPainter&, size_t picture, const QRectF& target, const PictureLook& look)>;

// What a shape needs from its workbook: its pictures, its palette and its fonts.
struct ShapeResources {
    PicturePaint picture;
    std::function<QColor(const ShapeColor&)> color;
    RunStyle runStyle;
};

// Draws a shape, text box, picture or group over `target`, the rectangle its anchor gives on
// the page: its shadow, its geometry filled and outlined (or its WordArt text), arrowheads on
// an open line, its text; all turned by its
// rotation and mirrored by its flips about the rectangle's centre (text is turned, never
// mirrored). A group maps its own coordinate space onto `target` and draws its members in
// order. Hidden members are left out. For a shape turned between 45° and 135° (or 225° and
// 315°), `target` is the box it covers once turned, as both formats anchor such shapes.
void paintShape(QPainter& painter, const Shape& shape, const QRectF& target, const ShapeResources& resources);

}  // namespace pagrin::engine::render
