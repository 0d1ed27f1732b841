#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "engine/model/Shape.h"
#include "engine/ooxml/Theme.h"
#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine {

// What a DrawingML object needs from its package: the theme (may be null) and the picture a
// blip's relationship id names (nothing when it names none).
struct DrawingMLSources {
    const ooxml::Theme* theme = nullptr;
    std::function<std::optional<size_t>(const QString& relId)> picture;
};

// The shape an xdr:sp, xdr:cxnSp, xdr:grpSp or xdr:pic element draws (ECMA-376 Part 1
// §20.5.2): geometry, fill, line and shadow from its spPr and its style's references, text from
// its txBody; a picture with its crop and look; a group with its members in its child space. Nothing for any other
// element. Groups nest at most a fixed depth; deeper members are left out.
std::shared_ptr<const Shape> drawingMLShape(const ooxml::XmlElement& element, const DrawingMLSources& sources);

}  // namespace pagrin::engine
