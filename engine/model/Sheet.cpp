// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/Sheet.h"

#include <algorithm>


namespace pagrin::engine {

const std::vector<Cell>& Sheet::cells() const {
    if (m_pendingCells) {
        const auto source = std::move(m_pendingCells);
        source->decode(m_cells, m_texts, m_textRuns);
    }
    return m_cells;
}

namespace {
const Cell* find(const std::vector<Cell>& all, uint32_t row, uint16_t col) {
    auto it = std::lower_bound(all.begin(), all.end(), std::pair{row, col}, [](const Cell& c, const auto& key) {
        return std::pair<uint32_t, uint16_t>{c.row, c.col} < key;
    });
    return it != all.end() && it->row == row && it->col == col ? &*it : nullptr;
}
}  // namespace

const Cell* Sheet::cell(uint32_t row, uint16_t col) const { return find(cells(), row, col); }

const std::vector<Cell>& Sheet::shownCells() const { return m_shownCells ? *m_shownCells : cells(); }

const Cell* Sheet::shownCell(uint32_t row, uint16_t col) const { return find(shownCells(), row, col); }

QString Sheet::text(const Cell& cell) const {
    if (cell.type != CellType::Text) return {};
    const size_t shared = m_strings ? m_strings->size() : 0;
    if (cell.text() < shared) return m_strings->at(cell.text());
    const size_t own = cell.text() - shared;
    return own < m_texts.size() ? m_texts[own] : QString();
}

std::vector<TextRun> Sheet::textRuns(const Cell& cell) const {
    if (cell.type != CellType::Text) return {};
    cells();  // the runs of the cells' own texts are found as they are decoded
    const size_t shared = m_strings ? m_strings->size() : 0;
    if (cell.text() < shared) return m_strings->runs(cell.text());
    const auto it = m_textRuns.find(cell.text());
    return it != m_textRuns.end() ? it->second : std::vector<TextRun>{};
}

namespace {
const RowFormat* findRow(const std::vector<RowFormat>& rows, uint32_t row) {
    auto it =
        std::lower_bound(rows.begin(), rows.end(), row, [](const RowFormat& r, uint32_t key) { return r.row < key; });
    return it != rows.end() && it->row == row ? &*it : nullptr;
}

const ColumnFormat* findColumn(const std::vector<ColumnFormat>& columns, uint16_t col) {
    for (const auto& c : columns)
        if (c.firstCol <= col && col <= c.lastCol) return &c;
    return nullptr;
}
}  // namespace

uint16_t Sheet::rowHeight(uint32_t row) const {
    const RowFormat* r = findRow(shownRows(), row);
    return r ? r->height : m_defaultRowHeight;
}

bool Sheet::isRowHidden(uint32_t row) const {
    const RowFormat* r = findRow(m_rows, row);
    return r ? r->hidden : m_defaultRowsHidden;
}

uint16_t Sheet::emptyCellFormat(uint32_t row, uint16_t col) const {
    if (const RowFormat* r = findRow(m_rows, row); r && r->formatted) return r->xf;
    if (const ColumnFormat* c = findColumn(m_columns, col)) return c->xf;
    return m_defaultXf;
}

bool Sheet::isColumnHidden(uint16_t col) const {
    const ColumnFormat* c = findColumn(m_columns, col);
    return c && c->hidden;
}

}  // namespace pagrin::engine
