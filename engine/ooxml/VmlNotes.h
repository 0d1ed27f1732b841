#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pagrin::engine::ooxml {

// A comment's box in the legacy VML drawing of a worksheet: a v:shape whose x:ClientData has
// ObjectType="Note" (ECMA-376 VML ClientData §19.4.2; a comment's shape as shown in §L.5.5.2).
struct NoteShape {
    uint32_t row = 0;  // x:Row, 0-based: the cell the comment belongs to
    uint16_t col = 0;  // x:Column
    // x:Visible, or else the shape style's visibility: the box shows at all times.
    bool visible = false;
    // x:Anchor: left column, left offset, top row, top offset, right column, right offset,
    // bottom row, bottom offset; columns and rows 0-based, offsets in pixels (96 per inch).
    std::optional<std::array<uint32_t, 8>> anchor;
    std::optional<uint32_t> fillRgb;  // fillcolor given as #rrggbb or #rgb
    uint32_t shapeId = 0;             // the number of the shape's id (_x0000_s1025: 1025), 0 if none
};

// The note shapes of a VML drawing part. The application writes VML with HTML habits
// (attributes without quotes, <br> without an end tag), so the part is scanned for the few
// tags and attributes a note needs instead of being parsed as XML; a shape that cannot be read
// is passed over. Never fails.
std::vector<NoteShape> parseVmlNotes(std::span<const std::byte> bytes);

// A form control in the legacy VML drawing: a v:shape whose x:ClientData has an ObjectType of
// a control (Button, Checkbox, Radio, GBox, Label, Drop, List, Edit, Spin, Scroll; ECMA-376
// VML ClientData §19.4.2).
struct ControlShape {
    std::string objectType;  // as written, lower-cased: "checkbox", "radio", ...
    std::optional<std::array<uint32_t, 8>> anchor;  // x:Anchor, as for notes
    uint8_t checked = 0;        // x:Checked: 0, 1 checked, 2 mixed
    bool printObject = true;    // x:PrintObject, true unless False
    bool visible = true;        // the shape style's visibility
    std::u16string text;        // the text box's text, markup left out, lines ending in "\n"
    uint32_t shapeId = 0;       // the number of the shape's o:spid, else of its id; 0 if none
};

// The form controls of a VML drawing part, scanned as parseVmlNotes scans notes. Never fails.
std::vector<ControlShape> parseVmlControls(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
