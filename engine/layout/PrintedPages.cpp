// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/PrintedPages.h"

namespace pagrin::engine {

namespace {
// The spans between breaks along one axis of an area.
std::vector<IndexSpan> spans(int first, int last, const std::vector<PageBreak>& breaks) {
    std::vector<IndexSpan> out;
    int start = first;
    for (const PageBreak& b : breaks) {
        out.push_back({start, b.index - 1});
        start = b.index;
    }
    out.push_back({start, last});
    return out;
}
}  // namespace

std::vector<PrintedPage> printedPages(const PageLayout& layout, bool acrossThenDown) {
    std::vector<PrintedPage> pages;
    for (size_t a = 0; a < layout.areas.size(); ++a) {
        const AreaLayout& area = layout.areas[a];
        const auto rows = spans(area.area.firstRow, area.area.lastRow, area.rowBreaks);
        const auto cols = spans(area.area.firstColumn, area.area.lastColumn, area.columnBreaks);
        // A blank page is left out; the pages after it take its place and its number.
        auto add = [&](int r, int c) {
            if (area.isBlank(r, c)) return;
            PrintedPage page;
            page.rows = rows[size_t(r)];
            page.columns = cols[size_t(c)];
            page.indexInSheet = int(pages.size());
            page.area = int(a);
            pages.push_back(page);
        };
        const int rowCount = int(rows.size());
        const int columnCount = int(cols.size());
        if (acrossThenDown) {
            for (int r = 0; r < rowCount; ++r)
                for (int c = 0; c < columnCount; ++c) add(r, c);
        } else {
            for (int c = 0; c < columnCount; ++c)
                for (int r = 0; r < rowCount; ++r) add(r, c);
        }
    }
    if (!layout.areas.empty()) {
        for (int i = 0; i < layout.commentPages; ++i) {
            PrintedPage page;
            page.rows = {0, -1};
            page.columns = {0, -1};
            page.indexInSheet = int(pages.size());
            page.commentPage = true;
            page.commentPageIndex = i;
            pages.push_back(page);
        }
    }
    return pages;
}

}  // namespace pagrin::engine
