#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <optional>

#include "engine/ooxml/Color.h"
#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

// What a DrawingML shape property element (a:spPr, c:spPr) says about a fill or a line.
struct DrawnPaint {
    enum class Kind : uint8_t { NotGiven, None, Solid };
    Kind kind = Kind::NotGiven;
    uint32_t rgb = 0;  // Solid: 0xRRGGBB
};

struct DrawnLine {
    DrawnPaint paint;
    std::optional<double> width;  // points, from a:ln w
    bool dashed = false;          // a:prstDash other than solid
};

// The colour of a colour choice element's first colour child (a:srgbClr, a:schemeClr, a:sysClr,
// a:prstClr, a:scrgbClr; ECMA-376 Part 1 §20.1.2.3) with its lumMod, lumOff, tint and shade
// applied. `theme` gives the scheme colours; nothing when no colour child could be read.
std::optional<uint32_t> drawingColor(const XmlElement& parent, const ThemeColors& theme);

// The fill an spPr states: a:noFill, a:solidFill, a:gradFill (its first stop stands for it),
// a:pattFill (its foreground). `spPr` may be null.
DrawnPaint drawingFill(const XmlElement* spPr, const ThemeColors& theme);
// The line an spPr's a:ln states.
DrawnLine drawingLine(const XmlElement* spPr, const ThemeColors& theme);

}  // namespace pagrin::engine::ooxml
