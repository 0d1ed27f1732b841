#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/style/CellStyle.h"

namespace pagrin::engine::biff {

// Decoders for the records that say how cells look: FONT, XF, PALETTE and DATEMODE. Each takes
// a record's data and returns nothing when the data is too short for its fields.

std::optional<Font> decodeFont(std::span<const std::byte> data);
std::optional<CellFormat> decodeXf(std::span<const std::byte> data);
// PALETTE: the colours for indexes 8, 9, ... as 0xRRGGBB.
std::optional<std::vector<uint32_t>> decodePalette(std::span<const std::byte> data);
// RSTRING: the rich-text runs that follow the cell's text (none when the data ends early).
std::vector<TextRun> decodeRStringRuns(std::span<const std::byte> data);
// DATEMODE: true when the workbook counts dates from 1904.
std::optional<bool> decodeDateMode(std::span<const std::byte> data);

}  // namespace pagrin::engine::biff
