// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/QtPrinters.h"
#include "worklist/GridRoutines.h"

using namespace pagrin;

namespace {

// A two-column grid with the heading row and the given data rows ("name|folder" each), sized as
// the main window's list.
std::unique_ptr<StringGrid> gridWith(const QStringList& rows, int currentRow = 1) {
    auto grid = std::make_unique<StringGrid>(2);
    grid->resize(433, 169);
    grid->setCell(0, 0, QStringLiteral("名前"));
    grid->setCell(1, 0, QStringLiteral("フォルダ"));
    grid->setRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        grid->setCell(0, r + 1, cells.value(0));
        grid->setCell(1, r + 1, cells.value(1));
    }
    grid->setRow(currentRow);
    return grid;
}

// The data rows as "name|folder".
QStringList rowsOf(const StringGrid& grid) {
    QStringList rows;
    for (int r = 1; r < grid.rowCount(); ++r) rows << grid.cell(0, r) + QLatin1Char('|') + grid.cell(1, r);
    return rows;
}

}  // namespace

TEST(DeleteGridRowsTest, RunsAreClampedAndTheGridAlwaysKeepsOneDataRow) {
    const QStringList four = {"a|1", "b|2", "c|3", "d|4"};
    struct Case {
        const char* fault;
        QStringList rows;
        int current, first, last;
        QStringList expected;
        int expectedCurrent;
    };
    const Case cases[] = {
        {"middle row not removed, rows below not shifted up", four, 2, 2, 2, {"a|1", "c|3", "d|4"}, 2},
        {"reversed bounds not exchanged", four, 1, 3, 2, {"a|1", "d|4"}, 1},
        {"run past the end not clamped to the last row", four, 1, 3, 99, {"a|1", "b|2"}, 1},
        {"run starting past the end still deletes", four, 1, 5, 9, four, 1},
        {"heading row deleted", four, 1, 0, 1, {"b|2", "c|3", "d|4"}, 1},
        {"run wholly in the heading deletes a data row", four, 1, 0, 0, four, 1},
        {"only row removed leaves no blank row", {"a|1"}, 1, 1, 1, {"|"}, 1},
        {"every row removed leaves more than one blank row", four, 3, 1, 4, {"|"}, 1},
        {"removing the last row leaves the current row past the end", four, 4, 4, 4, {"a|1", "b|2", "c|3"}, 3},
        {"negative first row not clamped to the heading", four, 1, -5, 2, {"c|3", "d|4"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto grid = gridWith(c.rows, c.current);
        DeleteGridRows(*grid, c.first, c.last);
        EXPECT_EQ(rowsOf(*grid), c.expected);
        EXPECT_EQ(grid->row(), c.expectedCurrent);
        EXPECT_EQ(grid->cell(0, 0), "名前");
    }
}

TEST(SortGridByColumnTest, SortsWholeRowsIgnoringCaseAndLeavesHeadingAndCurrentRow) {
    auto grid = gridWith({"c.xls|/z/", "B.xls|/y/", "a.xls|/x/", "b.xls|/w/"}, 3);
    SortGridByColumn(*grid, 0);
    // "B.xls" and "b.xls" compare equal, so they keep their order (a case-aware comparison would
    // put the lower-case name first).
    EXPECT_EQ(rowsOf(*grid), (QStringList{"a.xls|/x/", "B.xls|/y/", "b.xls|/w/", "c.xls|/z/"}));
    EXPECT_EQ(grid->cell(0, 0), "名前");
    EXPECT_EQ(grid->row(), 3);
}

TEST(SortGridByColumnTest, SortsByTheGivenColumnAndLeavesASingleRowAlone) {
    auto grid = gridWith({"x.xls|/b/", "y.xls|/A/"});
    SortGridByColumn(*grid, 1);
    EXPECT_EQ(rowsOf(*grid), (QStringList{"y.xls|/A/", "x.xls|/b/"}));

    auto single = gridWith({"only.xls|/f/"});
    SortGridByColumn(*single, 0);
    EXPECT_EQ(rowsOf(*single), QStringList{"only.xls|/f/"});
}

TEST(FitGridColumnsTest, ShortTextsLeaveTheColumnsExactlyFivePixelsNarrowerThanTheGrid) {
    auto grid = gridWith({"a.xls|/tmp/", "book.xls|/home/user/"});
    FitGridColumns(*grid, 10);
    const int first = grid->textWidth("book.xls") + 10;
    EXPECT_EQ(grid->colWidth(0), std::max(first, grid->textWidth("名前") + 10));
    EXPECT_EQ(grid->colWidth(0) + grid->colWidth(1), 433 - 5);
}

TEST(FitGridColumnsTest, TextsTooWideForTheGridKeepTheirWidthsAndTheLastColumnIsNotStretched) {
    const QString longFolder = QStringLiteral("/") + QString(60, QLatin1Char('w')) + QStringLiteral("/");
    auto grid = gridWith({"a.xls|" + longFolder});
    FitGridColumns(*grid, 10);
    EXPECT_EQ(grid->colWidth(1), grid->textWidth(longFolder) + 10);
    EXPECT_GT(grid->colWidth(0) + grid->colWidth(1), 433);
}

TEST(FitGridColumnsTest, MinimumWidthHoldsForEmptyColumns) {
    auto grid = std::make_unique<StringGrid>(2);
    grid->resize(100, 50);
    FitGridColumns(*grid, 30);
    EXPECT_EQ(grid->colWidth(0), 30);
    EXPECT_EQ(grid->colWidth(1), 100 - 30 - 5);
}

TEST(ExchangeGridRowsTest, EveryCellOfBothRowsMoves) {
    auto grid = gridWith({"a|1", "b|2", "c|3"});
    ExchangeGridRows(*grid, 1, 3);
    EXPECT_EQ(rowsOf(*grid), (QStringList{"c|3", "b|2", "a|1"}));
}
