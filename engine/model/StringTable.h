#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <vector>

#include "engine/style/CellStyle.h"

namespace pagrin::engine {

// A workbook's table of shared strings, which Text cells name by index. Formats keep it in
// their own form and may decode a string only when it is asked for. Immutable once read, so
// sheets share it.
class StringTable {
public:
    virtual ~StringTable() = default;
    virtual size_t size() const = 0;
    // The string at `index`; "" past the end.
    virtual QString at(size_t index) const = 0;
    // Its rich-text runs; none for a plain string or past the end.
    virtual std::vector<TextRun> runs(size_t index) const = 0;
};

}  // namespace pagrin::engine
