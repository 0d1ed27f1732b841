#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/RichText.h"

namespace pagrin::engine::ooxml {

// sharedStrings.xml (CT_Sst, §18.4.9): the items in order, text with XML entities and
// _xHHHH_ escapes decoded. Fails with Corrupt when the XML is not well-formed.
Result<std::vector<RichText>> parseSharedStrings(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
