#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTableWidget>

namespace pagrin {

// A grid of text cells addressed as (column, row), with one fixed heading row that never
// scrolls away and never becomes current. Row 0 is the heading and is shown as the column
// headers; rows 1.. are data rows. rowCount() counts the heading; it is at least 2.
// Shrinking the row count below the current row makes the last row current.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(int columns, QWidget* parent = nullptr);

    int colCount() const { return columnCount(); }
    int rowCount() const { return QTableWidget::rowCount() + kFixedRows; }
    void setRowCount(int rows);
    int fixedRows() const { return kFixedRows; }

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // The current row (1 or more) and column; whole rows are selected.
    int row() const;
    void setRow(int row);
    int col() const { return 0; }

    int colWidth(int column) const { return columnWidth(column); }
    void setColWidth(int column, int width) { setColumnWidth(column, width); }
    int textWidth(const QString& text) const;

private:
    static constexpr int kFixedRows = 1;
};

}  // namespace pagrin
