// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/ColumnWidth.h"

#include <algorithm>
#include <cstdint>

namespace pagrin::engine {

int ColumnWidth::pixelsFromWidth256(int width256, int mdw) {
    if (width256 <= 0 || mdw <= 0) return 0;
    // Integer form of the truncating formula: no rounding surprises at whole pixels.
    const int64_t scaled = (static_cast<int64_t>(width256) + 128 / mdw) * mdw;
    return static_cast<int>(scaled / 256);
}

int ColumnWidth::pixelsFromDefaultChars(int chars, int mdw) {
    if (chars <= 0 || mdw <= 0) return 0;
    const int padded = std::min(chars, 255) * mdw + 5;
    return (padded + 7) / 8 * 8;
}

}  // namespace pagrin::engine
