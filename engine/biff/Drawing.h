#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace pagrin::engine::biff {

// Where a drawing object sits on the sheet (OfficeArtClientAnchorSheet): from the top-left
// cell plus an offset to the bottom-right cell plus an offset. Offsets are in 1/1024 of the
// column width and 1/256 of the row height. Rows and columns 0-based.
struct ClientAnchor {
    uint16_t firstCol = 0;
    uint16_t firstColOffset = 0;
    uint16_t firstRow = 0;
    uint16_t firstRowOffset = 0;
    uint16_t lastCol = 0;
    uint16_t lastColOffset = 0;
    uint16_t lastRow = 0;
    uint16_t lastRowOffset = 0;

    bool operator==(const ClientAnchor&) const = default;
};

// OBJ record ftCmo object types that the layout tells apart.
enum class ObjectType : uint16_t {
    Group = 0x00,
    Chart = 0x05,
    Picture = 0x08,
    DropDown = 0x14,
    Comment = 0x19,
};

// The parts of an OBJ record the sheet needs.
struct ObjectInfo {
    uint16_t type = 0;  // ftCmo ot, see ObjectType
    uint16_t id = 0;    // ftCmo id (NOTE records name comments by it)
    bool print = false;       // ftCmo fPrint
    bool autoFilter = false;  // a drop-down that the sheet's AutoFilter shows (FtLbsData lct 3)
    uint16_t checked = 0;     // a check box or option button: FtCblsData fChecked (0, 1 or 2 mixed)
};
// Reads ftCmo, which must come first, the state of a check box or option button, and for
// drop-downs the list data behind it. Nothing when the record is too short for ftCmo.
std::optional<ObjectInfo> decodeObj(std::span<const std::byte> data);

// One shape of the sheet's drawing that has client data, i.e. one that an OBJ record describes.
struct DrawingShape {
    ClientAnchor anchor;    // the shape's own, or for a shape inside a group the outermost group's
    uint16_t shapeType = 0;  // OfficeArtFSP recInstance (msosptPictureFrame = 75, ...)
    uint32_t shapeId = 0;    // OfficeArtFSP spid
    bool hidden = false;     // Group Shape Boolean Properties fHidden (with fUsefHidden)
    std::optional<uint32_t> blipId;  // pib (0x0104): 1-based index into the workbook's blip store
    std::optional<uint32_t> fillColor;  // fillColor (0x0181): an OfficeArtCOLORREF as stored
    bool inGroup = false;            // a child of a group shape
    bool hasAnchor = false;          // an anchor was found (own or group's)

    bool isGroup = false;  // a group's own shape (the first in its OfficeArtSpgrContainer)
    bool flipH = false;    // OfficeArtFSP fFlipH
    bool flipV = false;    // OfficeArtFSP fFlipV
    // The index in the list of the group shape this one belongs to; nothing at the top level.
    std::optional<size_t> parent;
    // A member's rectangle in its group's coordinate space (OfficeArtChildAnchor: left, top,
    // right, bottom).
    std::optional<std::array<int32_t, 4>> childAnchor;
    // A group's own coordinate space (OfficeArtFSPGR: left, top, right, bottom).
    std::optional<std::array<int32_t, 4>> groupSpace;
    // Every property of the shape's OfficeArtFOPT and OfficeArtTertiaryFOPT by id (opid's low
    // 14 bits), the later record winning; the complex data of those that have it, where it
    // was read whole.
    std::map<uint16_t, uint32_t> properties;
    std::map<uint16_t, std::vector<std::byte>> complexData;
};

// Walks the OfficeArt records (groups nested at most 32 deep) of one sheet (the data of its MSODRAWING records and the
// CONTINUE records that carry them on, joined in order) and lists, in stream order, every
// shape with an OfficeArtClientData record: the application writes one OBJ record for each of
// them, in the same order. Malformed or truncated data ends the walk; what was read until then
// is returned (a drawing never makes a workbook unreadable).
std::vector<DrawingShape> decodeDrawingShapes(std::span<const std::byte> officeArt);

}  // namespace pagrin::engine::biff
