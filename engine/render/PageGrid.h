#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>
#include <vector>

#include "engine/layout/LayoutInput.h"
#include "engine/layout/PrintedPages.h"
#include "engine/model/Drawing.h"

namespace pagrin::engine::render {

// One row or column as it appears on a printed page: its sheet index, where it starts and
// how long it is, in points from the block's top-left corner. Hidden rows and columns are
// not listed: they take no room.
struct GridBand {
    int index = 0;
    double start = 0;
    double size = 0;
    bool title = false;  // a Print_Titles row or column repeated on this page

    double end() const { return start + size; }
};

// The sizes of the sheet's rows and columns in points at 100 %, hidden ones 0.
struct GridExtents {
    std::function<double(int)> rowHeight;
    std::function<double(int)> columnWidth;
};

// Where the rows and columns of one printed page lie: the Print_Titles rows (columns) first
// when the page starts after them, then the page's own, each run in sheet order. With row
// and column headings, the headings take a band of headingWidth on the left and headingHeight
// on top, and the cells start after them.
class PageGrid {
public:
    PageGrid(const PrintedPage& page, std::optional<IndexSpan> titleRows, std::optional<IndexSpan> titleColumns,
             const GridExtents& extents, QSizeF headings = QSizeF(0, 0));

    const std::vector<GridBand>& rows() const { return m_rows; }
    const std::vector<GridBand>& columns() const { return m_columns; }
    // The cell area's top-left corner: after the headings.
    QPointF origin() const { return {m_headings.width(), m_headings.height()}; }
    QSizeF headings() const { return m_headings; }
    // Headings and cells together.
    QSizeF size() const;

    // The position in rows()/columns() of a sheet index, or nothing when the page does not show
    // it. A title row shown twice (as a title and as a page row) cannot happen: titles repeat
    // only on pages that start after them.
    std::optional<size_t> rowPosition(int row) const;
    std::optional<size_t> columnPosition(int column) const;

    // The rectangle of the bands rows[firstRow..lastRow] x columns[firstColumn..lastColumn]
    // (positions, inclusive), in block coordinates.
    QRectF rect(size_t firstRow, size_t lastRow, size_t firstColumn, size_t lastColumn) const;

    // The page's own cells (not its title rows or columns, not its headings): where drawing
    // objects print. Precondition: the page has rows and columns.
    QRectF ownArea() const;
    // Where a drawing object's anchor corner lies on the page, measured from the first band of
    // the page's own run (the corner may lie before or after the page).
    QPointF anchorPoint(const AnchorPoint& point, const GridExtents& extents) const;

private:
    std::vector<GridBand> m_rows;
    std::vector<GridBand> m_columns;
    QSizeF m_headings;
};

}  // namespace pagrin::engine::render
