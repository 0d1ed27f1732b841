#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>

namespace pagrin::engine {

// A rectangle of cells, 0-based and inclusive at both ends: A1 is {0, 0, 0, 0}.
struct CellRange {
    uint32_t firstRow = 0;
    uint32_t lastRow = 0;
    uint16_t firstCol = 0;
    uint16_t lastCol = 0;

    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// Sheet limits of BIFF8: 65,536 rows and 256 columns.
inline constexpr uint32_t kMaxRow = 65535;
inline constexpr uint16_t kMaxCol = 255;
// The largest sheet's (.xlsx) last row and column; kMaxRow and kMaxCol are an .xls sheet's.
inline constexpr uint32_t kLargestLastRow = 1048575;
inline constexpr uint16_t kLargestLastColumn = 16383;

}  // namespace pagrin::engine
