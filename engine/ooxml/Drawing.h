#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/Relationships.h"
#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

enum class AnchorKind : uint8_t { TwoCell, OneCell, Absolute };
enum class DrawingObjectKind : uint8_t { Picture, Shape, Connector, Group, GraphicFrame, Unknown };

// A cell position with offsets in EMU (xdr:from / xdr:to).
struct AnchorMarker {
    uint32_t col = 0;
    int64_t colOffset = 0;
    uint32_t row = 0;
    int64_t rowOffset = 0;
};

// One anchor of a SpreadsheetML drawing part (ECMA-376 Part 1 §20.5) and the object it holds.
struct DrawingObject {
    AnchorKind anchor = AnchorKind::TwoCell;
    QString editAs;                 // twoCellAnchor editAs; "" means "twoCell"
    AnchorMarker from;
    AnchorMarker to;                // TwoCell only
    int64_t x = 0, y = 0;           // Absolute: pos, EMU
    int64_t cx = 0, cy = 0;         // OneCell, Absolute: ext, EMU
    DrawingObjectKind kind = DrawingObjectKind::Unknown;
    QString name;                   // cNvPr name
    bool hidden = false;            // cNvPr hidden
    bool printsWithSheet = true;    // clientData fPrintsWithSheet
    QString embedRelId;             // picture: blip r:embed
    QString mediaPart;              // picture: resolved media part name, "" when not found
    QString chartRelId;             // graphic frame holding a chart: c:chart r:id
    QString chartPart;
    // The object's own element (xdr:sp, xdr:grpSp, ...), for readers of what it draws.
    std::shared_ptr<const XmlElement> element;
};

// Parses a drawing part; `rels` are the drawing part's relationships. Anchors that cannot be
// read are passed over; fails with Corrupt only when nothing could be read as XML.
Result<std::vector<DrawingObject>> parseDrawing(std::span<const std::byte> bytes, std::span<const Relationship> rels);

}  // namespace pagrin::engine::ooxml
