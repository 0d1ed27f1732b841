#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/CellRange.h"
#include "engine/style/ConditionalRule.h"

namespace pagrin::engine::biff {

// CONDFMT ([MS-XLS] 2.4.56 "CondFmt"): the cells its rules apply to (sqref), or nothing when
// the record is too short for them.
std::optional<std::vector<CellRange>> decodeCondFmt(std::span<const std::byte> data);

// Nothing when the record is too short for what it announces.
std::optional<CfRule> decodeCf(std::span<const std::byte> data);
// A CF record's formulas as stored (CFParsedFormulaNoCCE: tokens alone, no RgbExtra), for a
// formula engine; empty where the record has none.
struct CfFormulas {
    std::span<const std::byte> first;
    std::span<const std::byte> second;
};
std::optional<CfFormulas> decodeCfFormulas(std::span<const std::byte> data);

}  // namespace pagrin::engine::biff
