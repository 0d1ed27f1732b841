#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <vector>

#include "engine/layout/LayoutInput.h"
#include "engine/layout/PageLayout.h"

namespace pagrin::engine {

// One printed page of a worksheet: the rows and columns of the sheet it shows (Print_Titles
// rows and columns come on top of these, as PageLayout's input names them), or, when
// `commentPage` is set, a page of the comments printed after the sheet (rows and columns
// then empty {0, -1}; `commentPageIndex` counts those pages from 0).
struct PrintedPage {
    IndexSpan rows;
    IndexSpan columns;
    int indexInSheet = 0;  // 0-based position in print order
    int area = 0;          // index into PageLayout::areas
    bool commentPage = false;
    int commentPageIndex = 0;

    bool operator==(const PrintedPage&) const = default;
};

// The pages of a laid-out sheet in the order they print: area after area, each down then over
// (the default) or over then down when `acrossThenDown` (SETUP fLeftToRight), blank pages left
// out, then the comment pages. The list has layout.pageCount() entries; printing and counting both go through it,
// so what prints is what was counted.
std::vector<PrintedPage> printedPages(const PageLayout& layout, bool acrossThenDown);

}  // namespace pagrin::engine
