// SPDX-License-Identifier: GPL-3.0-or-later
#include "worklist/GridRoutines.h"

#include <QCollator>
#include <algorithm>
#include <vector>

namespace pagrin {

namespace {

QStringList rowCells(const StringGrid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.colCount(); ++c) cells << grid.cell(c, row);
    return cells;
}

void setRowCells(StringGrid& grid, int row, const QStringList& cells) {
    for (int c = 0; c < grid.colCount(); ++c) grid.setCell(c, row, cells.value(c));
}

}  // namespace

void SortGridByColumn(StringGrid& grid, int column) {
    struct Entry {
        QString key;
        QStringList cells;
    };
    std::vector<Entry> entries;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) entries.push_back({grid.cell(column, r), rowCells(grid, r)});
    if (entries.size() < 2) return;

    QCollator collator;  // the user's locale
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return collator.compare(a.key, b.key) < 0; });
    int r = grid.fixedRows();
    for (const Entry& e : entries) setRowCells(grid, r++, e.cells);
}

void DeleteGridRows(StringGrid& grid, int first, int last) {
    if (first > last) std::swap(first, last);
    const int rowCount = grid.rowCount();
    const int fixedRows = grid.fixedRows();
    if (first > rowCount - 1) return;
    last = std::min(last, rowCount - 1);
    first = std::max(first, fixedRows);
    const int n = last - first + 1;
    if (n < 1) return;

    if (fixedRows + 1 == rowCount || rowCount - n <= fixedRows) {
        setRowCells(grid, fixedRows, {});
        grid.setRowCount(rowCount - (n - 1));
        return;
    }
    for (int k = last + 1; k < rowCount; ++k) setRowCells(grid, k - n, rowCells(grid, k));
    grid.setRowCount(rowCount - n);
}

void FitGridColumns(StringGrid& grid, int minWidth) {
    int sum = 0;
    for (int c = 0; c < grid.colCount(); ++c) {
        int w = minWidth;
        for (int r = 0; r < grid.rowCount(); ++r) w = std::max(w, grid.textWidth(grid.cell(c, r)) + 10);
        grid.setColWidth(c, w);
        sum += w;
    }
    const int controlWidth = grid.width();
    if (sum < controlWidth && grid.colCount() > 0) {
        const int last = grid.colCount() - 1;
        grid.setColWidth(last, grid.colWidth(last) + controlWidth - sum - 5);
    }
}

void ExchangeGridRows(StringGrid& grid, int a, int b) {
    const QStringList cellsA = rowCells(grid, a);
    setRowCells(grid, a, rowCells(grid, b));
    setRowCells(grid, b, cellsA);
}

}  // namespace pagrin
