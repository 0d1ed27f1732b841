// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/TextPass.h"

#include <QPainter>
#include <algorithm>
#include <optional>

#include "engine/render/CellTextPainter.h"

namespace pagrin::engine::render {

namespace {

// A text that ends within this many points of its cell's padded edge fits.
constexpr double kSpillTolerance = 1e-6;
constexpr int kSpacesPerIndent = 3;

// The cells of one row, as a range of the sheet's sorted cell list.
std::pair<std::vector<Cell>::const_iterator, std::vector<Cell>::const_iterator> cellsOfRow(
    const std::vector<Cell>& cells, int row) {
    const auto first = std::lower_bound(cells.begin(), cells.end(), row,
                                        [](const Cell& c, int key) { return int(c.row) < key; });
    const auto last = std::upper_bound(first, cells.end(), row, [](int key, const Cell& c) { return key < int(c.row); });
    return {first, last};
}

}  // namespace

TextPass::TextPass(const Sheet& sheet, const CellContentSource& contents, const PageGrid& grid,
                   const PageMerges& merges)
    : m_sheet(sheet), m_contents(contents), m_grid(grid), m_merges(merges) {}

bool TextPass::isEmpty(int row, int column) const {
    if (m_merges.covering(row, column)) return false;
    const Cell* cell = m_sheet.shownCell(uint32_t(row), uint16_t(column));
    return !cell || cell->type == CellType::Blank;
}

QRectF TextPass::spillClip(size_t rowPosition, size_t columnPosition, const QRectF& cell, double needLeft,
                           double needRight) const {
    const auto& columns = m_grid.columns();
    const int row = m_grid.rows()[rowPosition].index;
    QRectF clip = cell;
    const bool title = columns[columnPosition].title;
    for (size_t p = columnPosition + 1; clip.right() < needRight && p < columns.size(); ++p) {
        if (columns[p].title != title || !isEmpty(row, columns[p].index)) break;
        clip.setRight(columns[p].end());
    }
    for (size_t p = columnPosition; clip.left() > needLeft && p-- > 0;) {
        if (columns[p].title != title || !isEmpty(row, columns[p].index)) break;
        clip.setLeft(columns[p].start);
    }
    return clip;
}

QRectF TextPass::acrossSelection(size_t rowPosition, size_t columnPosition, const QRectF& cell) const {
    // The selection is the run of empty cells to the right formatted the same way.
    const auto& columns = m_grid.columns();
    const int row = m_grid.rows()[rowPosition].index;
    QRectF across = cell;
    for (size_t p = columnPosition + 1; p < columns.size(); ++p) {
        if (columns[p].title != columns[columnPosition].title || !isEmpty(row, columns[p].index) ||
            m_contents.alignmentAt(row, columns[p].index) != HorizontalAlignment::CenterAcrossSelection)
            break;
        across.setRight(columns[p].end());
    }
    return across;
}

void TextPass::paint(QPainter& painter) const {
    const std::vector<Cell>& cells = m_sheet.shownCells();
    // An indent level is three spaces of the Normal font wide.
    const QFontMetricsF normal(CellTextPainter(painter, 0).deviceFont(m_contents.normalFont()), painter.device());
    const CellTextPainter text(painter, kSpacesPerIndent * normal.horizontalAdvance(QLatin1Char(' ')));

    std::vector<int> columnPosition(size_t(kLargestLastColumn) + 1, -1);
    for (size_t p = 0; p < m_grid.columns().size(); ++p) columnPosition[size_t(m_grid.columns()[p].index)] = int(p);

    // The cells leave their fonts and pens behind: the pass gives the painter back as it came.
    painter.save();

    for (size_t r = 0; r < m_grid.rows().size(); ++r) {
        const GridBand& rowBand = m_grid.rows()[r];
        const auto [first, last] = cellsOfRow(cells, rowBand.index);
        for (auto it = first; it != last; ++it) {
            if (it->type == CellType::Blank || it->col > kLargestLastColumn) continue;
            const int c = columnPosition[it->col];
            if (c < 0 || m_merges.covering(rowBand.index, it->col)) continue;
            const CellContent content = m_contents.contentOf(*it);
            QRectF cell = m_grid.rect(r, r, size_t(c), size_t(c));
            if (content.alignment.horizontal == HorizontalAlignment::CenterAcrossSelection)
                cell = acrossSelection(r, size_t(c), cell);
            QRectF clip = cell;
            const Alignment& align = content.alignment;
            const HorizontalAlignment resolved = resolvedAlignment(align.horizontal, content.kind);
            const SpillDirections spill = spillDirections(resolved, content.kind, align.wrap, align.shrinkToFit);
            std::optional<CellTextPainter::MeasuredLine> measured;
            if ((spill.left || spill.right) && align.rotation == 0) {
                measured = text.measure(content);
                const double width = text.lineWidth(content, *measured);
                // lineWidth() counts the indent, so the line is placed as if it had none.
                const double start = lineStart(cell, width, resolved, 0);
                if (start < cell.left() + kCellPaddingPt - kSpillTolerance ||
                    start + width > cell.right() - kCellPaddingPt + kSpillTolerance) {
                    clip = spillClip(r, size_t(c), cell, spill.left ? start - kCellPaddingPt : cell.left(),
                                     spill.right ? start + width + kCellPaddingPt : cell.right());
                }
            }
            text.paint(content, cell, clip, measured ? &*measured : nullptr);
        }
    }
    for (const PageMerges::Area& area : m_merges.areas()) {
        const Cell* topLeft = m_sheet.shownCell(area.range.firstRow, area.range.firstCol);
        if (!topLeft || topLeft->type == CellType::Blank) continue;
        text.paint(m_contents.contentOf(*topLeft), area.whole, area.visible);
    }
    painter.restore();
}

}  // namespace pagrin::engine::render
