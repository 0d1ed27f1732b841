#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainterPath>
#include <QSizeF>
#include <vector>

#include "engine/model/Shape.h"

namespace pagrin::engine::render {

// One path of a shape laid out at the shape's size, (0,0) its top-left corner.
struct OutlinePath {
    QPainterPath path;
    ShapePath::Fill fill = ShapePath::Fill::Norm;
    bool stroke = true;
    bool closed = false;  // ends in a close step (an open one may carry arrowheads)
};

// Evaluates a geometry's guides (ECMA-376 Part 1 §20.1.9, the guide formulas of §20.1.9.11)
// at `size` and lays out its paths. A preset the engine does not know draws as a rectangle.
// Evaluation is bounded: guides and steps beyond a fixed count are left out, and a formula
// that cannot be read is 0.
std::vector<OutlinePath> shapeOutline(const ShapeGeometry& geometry, QSizeF size);

}  // namespace pagrin::engine::render
