#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <optional>
#include <string_view>

namespace pagrin::engine::ooxml {

// "AB12" (no '$') as 0-based row and column, checked against the sheet's limits. A fast path
// for the worksheet reader; parseCellReference in ReferenceList.h takes the general forms.
struct RawCellRef {
    uint32_t row = 0;
    uint32_t col = 0;
};
std::optional<RawCellRef> parseRawCellRef(std::string_view text);

}  // namespace pagrin::engine::ooxml
