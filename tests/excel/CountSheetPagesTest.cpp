// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "excel/CountSheetPages.h"
#include "tests/support/FakeExcel.h"

namespace pagrin::testing {
namespace {

FakeSheet usedArea(const QString& address, int32_t firstRow, int32_t rows, int32_t firstColumn, int32_t columns) {
    FakeSheet sheet;
    sheet.name = QStringLiteral("Sheet");
    sheet.usedAddress = address;
    sheet.a1 = 1;
    sheet.firstRow = firstRow;
    sheet.rowCount = rows;
    sheet.firstColumn = firstColumn;
    sheet.columnCount = columns;
    return sheet;
}

FakeSheet onlyA1(Variant value) {
    FakeSheet sheet = FakeSheet::untouched(QStringLiteral("Sheet"));
    sheet.a1 = std::move(value);
    return sheet;
}

FakeSheet withBreaks(FakeSheet sheet, std::vector<int32_t> rows, std::vector<int32_t> columns = {}) {
    sheet.hBreakRows = std::move(rows);
    sheet.vBreakColumns = std::move(columns);
    return sheet;
}

// n evenly spaced breaks, none of them directly below the used area.
std::vector<int32_t> manyBreaks(int32_t n) {
    std::vector<int32_t> locations;
    for (int32_t i = 1; i <= n; ++i) locations.push_back(i * 2 + 1);
    return locations;
}

struct PageCase {
    const char* name;
    FakeSheet sheet;
    int32_t pages;
};

class CountSheetPagesCases : public ::testing::TestWithParam<PageCase> {};

TEST_P(CountSheetPagesCases, CountsRowPagesTimesColumnPagesAndLeavesScreenUpdatingOff) {
    FakeExcel excel;
    EXPECT_EQ(CountSheetPages(excel.app(), excel.liveSheet(GetParam().sheet)), GetParam().pages);
    EXPECT_FALSE(excel.screenUpdating());
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, CountSheetPagesCases,
    ::testing::Values(
        PageCase{"TextOnlyInA1", onlyA1(QStringLiteral("表題")), 1}, PageCase{"NumberOnlyInA1", onlyA1(0), 1},
        PageCase{"DateOnlyInA1", onlyA1(Variant::date(45000)), 1},
        PageCase{"UsedAreaB2ToD10WithoutBreaks", usedArea("$B$2:$D$10", 2, 9, 2, 3), 1},
        PageCase{"LastBreakDirectlyBelowUsedAreaOpensNoPage", withBreaks(usedArea("$A$1:$A$40", 1, 40, 1, 1), {21, 41}),
                 2},
        PageCase{"UsedRowsBeyondLastBreakOpenOneMorePage", withBreaks(usedArea("$A$1:$A$55", 1, 55, 1, 1), {21, 41}),
                 3},
        PageCase{"UsedAreaNotStartingAtRow1EndsBeforeLastBreak",
                 withBreaks(usedArea("$A$11:$A$40", 11, 30, 1, 1), {21, 41}), 2},
        PageCase{"ColumnPagesMultiplyRowPages", withBreaks(usedArea("$A$1:$L$55", 1, 55, 1, 12), {21, 41}, {8}), 6},
        PageCase{"LastColumnBreakDirectlyRightOfUsedArea", withBreaks(usedArea("$A$1:$G$5", 1, 5, 1, 7), {}, {8}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountSheetPages, UntouchedSheetIsZeroWithNothingChanged) {
    FakeExcel excel;
    EXPECT_EQ(CountSheetPages(excel.app(), excel.liveSheet(FakeSheet::untouched(QStringLiteral("Sheet")))), 0);
    EXPECT_EQ(excel.log().lines(), QStringList({"Sheet.UsedRange read", "Sheet.UsedRange.Address read",
                                                "Sheet.Cells get(1, 1)", "Sheet.A1.value read"}));
    EXPECT_TRUE(excel.screenUpdating());
}

TEST(CountSheetPages, EmptyTextInA1CountsAsUntouched) {
    FakeExcel excel;
    EXPECT_EQ(CountSheetPages(excel.app(), excel.liveSheet(onlyA1(QString()))), 0);
}

TEST(CountSheetPages, MeasuresInOrderReadingEveryMemberAfreshAndPassesBreakIndexByReference) {
    FakeExcel excel;
    const FakeSheet sheet = withBreaks(usedArea("$A$1:$L$55", 1, 55, 1, 12), {21, 41}, {8});
    CountSheetPages(excel.app(), excel.liveSheet(sheet));
    EXPECT_EQ(excel.log().lines(), QStringList({
                                       "Sheet.UsedRange read",
                                       "Sheet.UsedRange.Address read",
                                       "Excel.ScreenUpdating put(True)",
                                       "Sheet.Select method",
                                       "Excel.ActiveWindow read",
                                       "Window.View put(1)",
                                       "Sheet.Activate method",
                                       "Sheet.Range get(\"A1\")",
                                       "Sheet.Range.SpecialCells method(11)",
                                       "Sheet.LastCell.Select method",
                                       "Sheet.UsedRange read",
                                       "Sheet.UsedRange.Rows read",
                                       "Sheet.UsedRange.Rows.Count read",
                                       "Sheet.UsedRange read",
                                       "Sheet.UsedRange.Row read",
                                       "Sheet.HPageBreaks read",
                                       "Sheet.HPageBreaks.Count read",
                                       "Sheet.HPageBreaks get(&2)",
                                       "Sheet.HPageBreaks(2).Location read",
                                       "Sheet.HPageBreaks(2).Location.Row read",
                                       "Sheet.UsedRange read",
                                       "Sheet.UsedRange.Columns read",
                                       "Sheet.UsedRange.Columns.Count read",
                                       "Sheet.UsedRange read",
                                       "Sheet.UsedRange.Column read",
                                       "Sheet.VPageBreaks read",
                                       "Sheet.VPageBreaks.Count read",
                                       "Sheet.VPageBreaks get(&1)",
                                       "Sheet.VPageBreaks(1).Location read",
                                       "Sheet.VPageBreaks(1).Location.Column read",
                                       "Excel.ScreenUpdating put(False)",
                                   }));
}

TEST(CountSheetPages, PageCountBeyond32BitsIsAnOverflowError) {
    FakeExcel excel;
    // 46341 row pages times 46341 column pages passes 2^31 - 1.
    const FakeSheet sheet =
        withBreaks(usedArea("$A$1:$A$2", 1, 200000, 1, 200000), manyBreaks(46340), manyBreaks(46340));
    try {
        CountSheetPages(excel.app(), excel.liveSheet(sheet));
        FAIL() << "no overflow reported";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ページ数が大きすぎます (オーバーフロー)"));
    }
}

TEST(CountSheetPages, FailureAfterScreenUpdatingWasSwitchedOnLeavesItOn) {
    FakeExcel excel;
    excel.app().put(QStringLiteral("ScreenUpdating"), false);
    FakeSheet sheet = usedArea("$A$1:$B$2", 1, 2, 1, 2);
    sheet.failingMember = QStringLiteral("HPageBreaks");
    EXPECT_THROW(CountSheetPages(excel.app(), excel.liveSheet(sheet)), AutomationError);
    EXPECT_TRUE(excel.screenUpdating());
}

}  // namespace
}  // namespace pagrin::testing
