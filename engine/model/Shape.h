#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

namespace pagrin::engine {

// A shape as it prints, whatever format stored it: its geometry, fill, line and text. A group
// holds its members, each placed in the group's own coordinate space.
struct Shape {
    // Where the shape lies inside its group's coordinate space; unused at the top level, where
    // the drawing's anchor gives the rectangle.
    QRectF bounds;
    // For a group: the rectangle of its own coordinate space that its members are placed in.
    QRectF childSpace;
    std::vector<std::shared_ptr<const Shape>> members;  // a group's, in z-order
    std::optional<size_t> picture;  // a picture inside a group: an index into Workbook::pictures()
};

}  // namespace pagrin::engine
