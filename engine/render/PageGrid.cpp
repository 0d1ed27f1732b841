// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/PageGrid.h"

#include <algorithm>

namespace pagrin::engine::render {

namespace {

void appendRun(std::vector<GridBand>& bands, int first, int last, bool title, double& at,
               const std::function<double(int)>& size) {
    for (int i = first; i <= last; ++i) {
        const double length = size ? size(i) : 0.0;
        if (length <= 0) continue;
        bands.push_back(GridBand{i, at, length, title});
        at += length;
    }
}

// The page's own run, preceded by the titles when the page starts after them (a page that
// starts inside or above the titles shows them as its own rows).
std::vector<GridBand> bandsFor(IndexSpan own, std::optional<IndexSpan> titles, double start,
                               const std::function<double(int)>& size) {
    std::vector<GridBand> bands;
    double at = start;
    if (titles && own.first > titles->last) {
        appendRun(bands, std::max(0, titles->first), titles->last, true, at, size);
    }
    appendRun(bands, own.first, own.last, false, at, size);
    return bands;
}

// Where a sheet position (an index, a fraction of its size and a distance in points) lies along
// one axis of a page: measured from the first band of the page's own run, which may lie before
// or after it.
double anchorAlong(const std::vector<GridBand>& bands, int index, double fraction, double points,
                   const std::function<double(int)>& size) {
    auto own = bands.begin();
    while (own != bands.end() && own->title) ++own;
    if (own == bands.end()) return 0;
    double at = own->start;
    if (index >= own->index) {
        for (int i = own->index; i < index; ++i) at += size(i);
    } else {
        for (int i = index; i < own->index; ++i) at -= size(i);
    }
    return at + fraction * size(index) + points;
}

double firstOwn(const std::vector<GridBand>& bands) {
    for (const GridBand& band : bands)
        if (!band.title) return band.start;
    return bands.back().end();
}

std::optional<size_t> positionOf(const std::vector<GridBand>& bands, int index) {
    // Two sorted runs at most (titles, then the page's own): a linear scan is short enough for
    // a page, and a page never holds more than a few hundred bands.
    for (size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].index == index) return i;
    }
    return std::nullopt;
}

}  // namespace

PageGrid::PageGrid(const PrintedPage& page, std::optional<IndexSpan> titleRows, std::optional<IndexSpan> titleColumns,
                   const GridExtents& extents, QSizeF headings)
    : m_headings(headings) {
    m_rows = bandsFor(page.rows, titleRows, headings.height(), extents.rowHeight);
    m_columns = bandsFor(page.columns, titleColumns, headings.width(), extents.columnWidth);
}

QSizeF PageGrid::size() const {
    const double width = m_columns.empty() ? m_headings.width() : m_columns.back().end();
    const double height = m_rows.empty() ? m_headings.height() : m_rows.back().end();
    return {width, height};
}

std::optional<size_t> PageGrid::rowPosition(int row) const { return positionOf(m_rows, row); }
std::optional<size_t> PageGrid::columnPosition(int column) const { return positionOf(m_columns, column); }

QRectF PageGrid::rect(size_t firstRow, size_t lastRow, size_t firstColumn, size_t lastColumn) const {
    const GridBand& top = m_rows.at(firstRow);
    const GridBand& bottom = m_rows.at(lastRow);
    const GridBand& left = m_columns.at(firstColumn);
    const GridBand& right = m_columns.at(lastColumn);
    return QRectF(QPointF(left.start, top.start), QPointF(right.end(), bottom.end()));
}

QRectF PageGrid::ownArea() const {
    return QRectF(QPointF(firstOwn(m_columns), firstOwn(m_rows)), QPointF(size().width(), size().height()));
}

QPointF PageGrid::anchorPoint(const AnchorPoint& p, const GridExtents& extents) const {
    return QPointF(anchorAlong(m_columns, p.col, p.colFraction, p.colPoints, extents.columnWidth),
                   anchorAlong(m_rows, int(p.row), p.rowFraction, p.rowPoints, extents.rowHeight));
}

}  // namespace pagrin::engine::render
