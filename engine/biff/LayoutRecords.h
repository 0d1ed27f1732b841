#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/CellRange.h"

namespace pagrin::engine::biff {

// Decoders for the row, column and merge records of a worksheet substream. Each returns
// nothing when the data is too short for its fields.

struct RowInfo {
    uint16_t row = 0;
    uint16_t height = 255;  // twips
    bool hidden = false;
    bool customHeight = false;  // the height was set by hand, not from the row's fonts
    bool formatted = false;
    uint16_t xf = 15;
};
std::optional<RowInfo> decodeRow(std::span<const std::byte> data);

struct ColInfo {
    uint16_t firstCol = 0;
    uint16_t lastCol = 0;
    uint16_t width = 0;  // 1/256 of the width of the default font's zero digit
    uint16_t xf = 15;
    bool hidden = false;
    bool customWidth = false;
};
std::optional<ColInfo> decodeColInfo(std::span<const std::byte> data);

struct DefaultRowHeight {
    uint16_t height = 255;  // twips
    bool hidden = false;    // rows without a ROW record are hidden
    bool custom = false;    // the default height differs from the default font's
};
std::optional<DefaultRowHeight> decodeDefaultRowHeight(std::span<const std::byte> data);

// MERGEDCELLS: the merged ranges it lists.
std::optional<std::vector<CellRange>> decodeMergedCells(std::span<const std::byte> data);

}  // namespace pagrin::engine::biff
