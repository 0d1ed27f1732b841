#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pagrin::engine {

// What a drawing object on a sheet is, as far as printing tells them apart.
enum class DrawingKind { Picture, Chart, Comment, Shape, Group, Control, Other };

// One corner of a drawing object: the cell it lies in and how far into that cell, as a fraction
// of the cell's width or height plus a distance in points (formats give one or the other).
struct AnchorPoint {
    uint32_t row = 0;
    uint16_t col = 0;
    double colFraction = 0;
    double rowFraction = 0;
    double colPoints = 0;
    double rowPoints = 0;
    bool operator==(const AnchorPoint&) const = default;
};

// A drawing object (picture, chart, shape, comment, control) with the anchor the printout
// places it at: for an object inside a group, the outermost group's.
struct SheetDrawing {
    DrawingKind kind = DrawingKind::Other;
    bool hasAnchor = false;
    AnchorPoint from;  // top-left
    AnchorPoint to;    // bottom-right
    bool prints = false;  // its print flag is set
    bool hidden = false;
    bool inGroup = false;           // a child of a group
    bool autoFilterButton = false;  // a drop-down that the sheet's AutoFilter shows
    std::optional<size_t> picture;  // its picture: an index into Workbook::pictures()
    uint32_t objectId = 0;          // the id a comment names its shape by
};

// A picture that drawing objects show: the file's bytes (PNG, JPEG, BMP, EMF, WMF, ...).
struct Picture {
    std::vector<std::byte> data;
};

// A comment and how many lines its text has.
struct SheetComment {
    uint32_t row = 0;
    uint16_t col = 0;
    uint32_t objectId = 0;  // the drawing object that shows it
    int textLines = 0;      // lines of its text (line feeds + 1; 0 when it has no text)
};

}  // namespace pagrin::engine
