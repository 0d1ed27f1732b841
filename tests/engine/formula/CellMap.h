#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <map>
#include <optional>

#include "engine/formula/Value.h"

namespace pagrin::engine::formula::test {

// The rectangle of a sheet's cells in a map of cells, or nothing when it has none.
inline std::optional<Area> usedAreaOf(const std::map<CellPos, Value>& cells, int sheet) {
    std::optional<Area> a;
    for (const auto& [p, v] : cells) {
        if (p.sheet != sheet) continue;
        if (!a) a = Area{sheet, sheet, p.row, p.row, p.col, p.col};
        a->firstRow = std::min(a->firstRow, p.row);
        a->lastRow = std::max(a->lastRow, p.row);
        a->firstCol = std::min(a->firstCol, p.col);
        a->lastCol = std::max(a->lastCol, p.col);
    }
    return a;
}

}  // namespace pagrin::engine::formula::test
