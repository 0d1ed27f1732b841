// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/BlankPages.h"

#include <algorithm>

namespace pagrin::engine {

namespace {
// The page along one axis that holds `index`: the number of breaks at or before it.
int pageOf(const std::vector<PageBreak>& breaks, int index) {
    return int(std::upper_bound(breaks.begin(), breaks.end(), index,
                                [](int i, const PageBreak& b) { return i < b.index; }) -
               breaks.begin());
}

// The first and last index of page `page` along one axis.
IndexSpan pageSpan(const std::vector<PageBreak>& breaks, int first, int last, int page) {
    return {page == 0 ? first : breaks[size_t(page) - 1].index,
            size_t(page) == breaks.size() ? last : breaks[size_t(page)].index - 1};
}

// Whether some index in first..last takes room on paper.
template <class Measure>
bool anyShown(int first, int last, Measure measure) {
    for (int i = first; i <= last; ++i)
        if (measure(i) > 0) return true;
    return false;
}
}  // namespace

std::vector<bool> blankPages(const AreaLayout& area, const std::vector<LayoutRange>& marks,
                             const SheetGeometry& geometry) {
    const LayoutRange& a = area.area;
    const int rowPages = area.rowPageCount();
    const int columnPages = area.columnPageCount();
    std::vector<bool> inked(size_t(rowPages) * size_t(columnPages), false);
    const auto row = [&geometry](int i) { return geometry.rowHeightTwips(i); };
    const auto column = [&geometry](int i) { return geometry.columnWidthTwips(i); };
    for (const LayoutRange& m : marks) {
        const int firstRow = std::max(m.firstRow, a.firstRow);
        const int lastRow = std::min(m.lastRow, a.lastRow);
        const int firstColumn = std::max(m.firstColumn, a.firstColumn);
        const int lastColumn = std::min(m.lastColumn, a.lastColumn);
        if (firstRow > lastRow || firstColumn > lastColumn) continue;
        const int r0 = pageOf(area.rowBreaks, firstRow);
        const int r1 = pageOf(area.rowBreaks, lastRow);
        const int c0 = pageOf(area.columnBreaks, firstColumn);
        const int c1 = pageOf(area.columnBreaks, lastColumn);
        for (int c = c0; c <= c1; ++c) {
            const IndexSpan columns = pageSpan(area.columnBreaks, a.firstColumn, a.lastColumn, c);
            if (!anyShown(std::max(firstColumn, columns.first), std::min(lastColumn, columns.last), column)) continue;
            for (int r = r0; r <= r1; ++r) {
                const size_t at = size_t(c) * size_t(rowPages) + size_t(r);
                if (inked[at]) continue;
                const IndexSpan rows = pageSpan(area.rowBreaks, a.firstRow, a.lastRow, r);
                if (anyShown(std::max(firstRow, rows.first), std::min(lastRow, rows.last), row)) inked[at] = true;
            }
        }
    }
    if (std::all_of(inked.begin(), inked.end(), [](bool b) { return b; })) return {};
    inked.flip();
    return inked;
}

}  // namespace pagrin::engine
