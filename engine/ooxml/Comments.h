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

// Comments whose ref cannot be read are passed over; fails with Corrupt when the XML is not
// well-formed before the comment list.
Result<std::vector<Comment>> parseComments(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
