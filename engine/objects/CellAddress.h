#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <optional>

#include "engine/core/CellRange.h"

namespace pagrin::engine {

// A1-style addresses as the spreadsheet application writes and reads them.
class CellAddress {
public:
    // Column letters of a 0-based column: 0 -> "A", 25 -> "Z", 26 -> "AA", 16383 -> "XFD".
    static QString columnLetters(int column);
    // Absolute A1 style: "$A$1" for a single cell, "$B$2:$D$10" otherwise.
    static QString format(const CellRange& range);
    // Reads "A1", "$B$2", "b2:d10", "$B$2:$D$10" (either corner first). Nothing for any other
    // text, or for a cell outside a BIFF8 sheet (IV65536).
    static std::optional<CellRange> parse(const QString& text, uint32_t lastRow = kMaxRow, uint16_t lastColumn = kMaxCol);
};

}  // namespace pagrin::engine
