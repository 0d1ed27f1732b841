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

// One rectangle of the sheet printed on pages of its own, cut by its breaks: row page k spans
// from the previous break (or the area's first row) to the row before the next break (or the
// area's last row), and likewise for columns. Every break lies strictly inside the area.
struct AreaLayout {
    LayoutRange area;
    std::vector<PageBreak> rowBreaks;     // sorted by index
    std::vector<PageBreak> columnBreaks;  // sorted by index
    // Pages on which nothing prints, left out of the printout: one entry per page, column page
    // × rowPageCount() + row page; empty when every page prints.
    std::vector<bool> blank;

    int rowPageCount() const { return int(rowBreaks.size()) + 1; }
    int columnPageCount() const { return int(columnBreaks.size()) + 1; }
    bool isBlank(int rowPage, int columnPage) const {
        return !blank.empty() && blank[size_t(columnPage) * size_t(rowPageCount()) + size_t(rowPage)];
    }
};

// How one worksheet is cut into printed pages.
//
// `areas` are what prints, in print order (the ranges of Print_Area, or the one automatic
// area), then `commentPages` pages of comments when the sheet prints them at the end.
//
// The breaks HPageBreaks/VPageBreaks report, and the counts they imply, always multiply to the
// pages printed: rowPageCount == rowBreaks.size() + 1, columnPageCount ==
// columnBreaks.size() + 1 and pageCount() == rowPageCount * columnPageCount. For one area
// without comment pages and without blank pages they are that area's breaks. Otherwise the
// pages are not one grid, and the breaks list one row break per page after the first, in print
// order, at that page's first row (comment pages at the first area's first row); there are no
// column breaks. Blank pages (AreaLayout::blank) are not printed, not counted, not numbered.
struct PageLayout {
    std::vector<AreaLayout> areas;  // empty when the sheet prints nothing
    int commentPages = 0;
    int commentLinesPerPage = 0;  // lines of the comment listing (CommentListing.h) on each comment page
    int commentLineTwips = 0;     // the height of each of those lines
    // The first area, or nothing when the sheet prints nothing (then both counts are 0).
    std::optional<LayoutRange> printedArea;
    // The scale pages are laid out at, in percent (10..400; fit-to-page gives 10..100).
    int scalePercent = 100;
    std::vector<PageBreak> rowBreaks;     // as reported, see above
    std::vector<PageBreak> columnBreaks;  // as reported
    int rowPageCount = 0;
    int columnPageCount = 0;
    // Room the row and column headings take on every page, in twips of the sheet at 100 %:
    // the heading row's height and the heading column's width (0 without PRINTHEADERS).
    int64_t headingRowTwips = 0;
    int64_t headingColumnTwips = 0;

    int pageCount() const { return rowPageCount * columnPageCount; }
};

}  // namespace pagrin::engine
