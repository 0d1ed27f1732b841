#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <optional>

#include "engine/model/Shape.h"
#include "engine/ooxml/Theme.h"
#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine {

// DrawingML's shape properties (ECMA-376 Part 1 §20.1) as the format-neutral shape model has
// them. `theme` may be null: scheme colours then read as black.
class DrawingMLProperties {
public:
    explicit DrawingMLProperties(const ooxml::Theme* theme) : m_theme(theme) {}

    // The colour an element holding a colour choice (a:srgbClr, a:schemeClr, a:sysClr,
    // a:prstClr, with their lumMod, lumOff, tint, shade and alpha) gives; `placeholder` stands
    // for phClr (the colour of the style reference). Nothing when it holds none.
    std::optional<ShapeColor> colorIn(const ooxml::XmlElement* holder, const ShapeColor* placeholder = nullptr) const;
    // A fill choice among `parent`'s children (a:noFill, a:solidFill, a:gradFill's first stop,
    // a:pattFill's foreground). Nothing when `parent` names none.
    std::optional<ShapeFill> fillIn(const ooxml::XmlElement& parent, const ShapeColor* placeholder = nullptr) const;
    // Reads a:ln over `line` (what it does not say stays).
    void readLine(const ooxml::XmlElement& ln, ShapeLine& line, const ShapeColor* placeholder = nullptr) const;
    // How a picture's blipFill shows it: a:srcRect's crop, the blip's a:alphaModFix, a:clrChange
    // to a transparent colour, a:grayscl and a:biLevel.
    PictureLook pictureLookIn(const ooxml::XmlElement& blipFill) const;
    // a:effectLst/a:outerShdw of a spPr (its blur left out); nothing without one.
    std::optional<ShapeShadow> shadowIn(const ooxml::XmlElement& spPr) const;
    // a:prstGeom or a:custGeom of a spPr, into `geometry`; custom paths bounded in size.
    static void readGeometry(const ooxml::XmlElement& spPr, ShapeGeometry& geometry);

private:
    const ooxml::Theme* m_theme;
};

}  // namespace pagrin::engine
