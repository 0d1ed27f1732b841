#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRectF>
#include <cstddef>
#include <functional>

#include "engine/model/Shape.h"

class QPainter;

namespace pagrin::engine::render {

// Draws picture `picture` of the workbook over a rectangle (a picture inside a group).
using PicturePaint = std::function<void(QPainter&, size_t picture, const QRectF& target)>;

// Draws a shape, text box or group over `target`, the rectangle its anchor gives on the page.
void paintShape(QPainter& painter, const Shape& shape, const QRectF& target, const PicturePaint& picture);

}  // namespace pagrin::engine::render
