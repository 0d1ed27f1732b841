#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <map>
#include <memory>
#include <span>

#include "engine/biff/CommentRecords.h"
#include "engine/biff/Drawing.h"
#include "engine/model/Drawing.h"
#include "engine/model/Shape.h"

namespace pagrin::engine {

// The shape an OfficeArt shape of a sheet draws, from its properties ([MS-ODRAW] 2.3): its
// type as a preset (2.4.6 MSOSPT) with adjust values, or its own vertices and segments; fill,
// line, turn and flips; `text` (its TXO, [MS-XLS] 2.4.329) when it has one, in the workbook's
// fonts. A group shape gets its coordinate space; its members are added by the caller. A
// picture gets its blip. Values missing from the properties take [MS-ODRAW]'s defaults.
std::shared_ptr<Shape> officeArtShape(const biff::DrawingShape& shape, const biff::TextObject* text);

// Gives the shapes, text boxes and groups among `drawings` what they draw: drawings[i] is the
// object of shapes[i], `texts` the sheet's TXO texts by OBJ id. A group's members (pictures,
// shapes and groups) are placed in its shape in stream order, which is their z-order.
void attachOfficeArtShapes(std::span<SheetDrawing> drawings, std::span<const biff::DrawingShape> shapes,
                           const std::map<uint32_t, biff::TextObject>& texts);

}  // namespace pagrin::engine
