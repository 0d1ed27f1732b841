#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QSizeF>
#include <cstddef>

#include "engine/layout/PageLayout.h"
#include "engine/layout/PrintedPages.h"
#include "engine/model/Workbook.h"

class QPainter;

namespace pagrin::engine {

// Paints the cells of one printed page of a worksheet: Print_Titles rows and columns, the
// page's own rows and columns, and the row and column headings and gridlines when the sheet
// prints them; fills, borders, merged cells, cell text as the cell shows it, pictures, and the
// comment boxes shown on the sheet when it prints its comments as displayed. A page of the
// comments printed at the end of the sheet (page.commentPage) shows their listing instead.
//
// Units are points (1/72 inch) at 100 % scale with the block's top-left corner at the
// painter's origin; the page printer sets the scale, the margins and the centring around it.
// A comment page's listing starts at the origin too, but the page printer puts the origin at
// the top-left margin corner and does not scale it (the layout counts those pages at 100 %).
// The workbook and the layout must outlive the painter. Never fails: what cannot be drawn
// (a chart, a shape, an unreadable picture) is left out.
class SheetPainter {
public:
    SheetPainter(const Workbook& book, size_t sheetIndex, const PageLayout& layout);
    ~SheetPainter();

    // The size of the page's cell block (titles and headings included) in points at 100 %.
    QSizeF blockSize(const PrintedPage& page) const;
    void paint(QPainter& painter, const PrintedPage& page) const;

private:
    class Impl;
    Impl* m_impl;
};

}  // namespace pagrin::engine
