#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/layout/LayoutInput.h"
#include "engine/layout/PageLayout.h"

namespace pagrin::engine {

// Cuts one direction of the print area (rows top to bottom, or columns left to right) into
// pages. Sizes are in twips of the sheet at 100 %; the capacity is the page's printable
// length divided by the scale, in the same unit.
struct Axis {
    int first = 0;                  // sheet index of extents[0]
    std::vector<int64_t> extents;   // one per row/column of the area; 0 for hidden ones
    std::vector<int> manualBreaks;  // sorted, unique, each in (first, first + extents.size())
    std::optional<IndexSpan> titles;
    int64_t titleExtent = 0;  // total visible size of the title rows/columns
};

class AxisPaginator {
public:
    // The breaks of one axis, sorted. Rules:
    // - a manual break always starts a new page there;
    // - otherwise a page takes rows while they fit; the first visible row that would overflow
    //   starts a new page (an automatic break); hidden rows never cause a break;
    // - a page whose first row lies after the title rows repeats them: their size is taken
    //   off that page's capacity;
    // - every page holds at least one row, so a row larger than a page (or larger than what
    //   the titles leave) prints alone on its page, clipped.
    static std::vector<PageBreak> paginate(const Axis& axis, double capacity);

    // The number of pages paginate() gives, without building the break list.
    static int pageCount(const Axis& axis, double capacity);
};

}  // namespace pagrin::engine
