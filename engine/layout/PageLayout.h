#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <optional>
#include <vector>

#include "engine/layout/LayoutInput.h"

namespace pagrin::engine {

enum class BreakKind { Automatic, Manual };

// A page break: index is the first row (or column) of the new page, 0-based. It is what
// HPageBreaks/VPageBreaks report; Location is the cell at that row or column.
struct PageBreak {
    int index = 0;
    BreakKind kind = BreakKind::Automatic;

    bool operator==(const PageBreak&) const = default;
};

// How one worksheet is cut into printed pages. Pages run over printedArea; row page k spans
// from the previous break (or the area's first row) to the row before the next break (or the
// area's last row), and likewise for columns. Every break lies strictly inside the area, so
// rowPageCount == rowBreaks.size() + 1 whenever anything prints.
struct PageLayout {
    // The cells that print; empty when the sheet prints nothing (then both counts are 0).
    std::optional<LayoutRange> printedArea;
    // The scale pages are laid out at, in percent (10..400; fit-to-page gives 10..100).
    int scalePercent = 100;
    std::vector<PageBreak> rowBreaks;     // sorted by index
    std::vector<PageBreak> columnBreaks;  // sorted by index
    int rowPageCount = 0;
    int columnPageCount = 0;

    int pageCount() const { return rowPageCount * columnPageCount; }
};

}  // namespace pagrin::engine
