#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/RichText.h"

namespace pagrin::engine::ooxml {

// <comment> of a comments part (CT_Comment, §18.7.3).
struct Comment {
    uint32_t row = 0;  // 0-based, from ref
    uint16_t col = 0;
    QString author;
    RichText text;
};

// A comment's note shape in the legacy VML drawing (x:ClientData ObjectType="Note").
struct NoteShape {
    uint32_t row = 0;  // x:Row, 0-based
    uint16_t col = 0;  // x:Column
    bool visible = false;  // x:Visible present: the comment is shown on the sheet
};

// Comments whose ref cannot be read are passed over; fails with Corrupt when the XML is not
// well-formed before the comment list.
Result<std::vector<Comment>> parseComments(std::span<const std::byte> bytes);
// The note shapes of a VML drawing part. VML written by the application need not be well-formed
// XML; what was read before the first fault is kept, so this never fails.
std::vector<NoteShape> parseVmlNotes(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
