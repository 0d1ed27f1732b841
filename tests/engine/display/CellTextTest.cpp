// SPDX-License-Identifier: GPL-3.0-or-later
// What cells show, over tests/data/xls/xlwt_formats.xls (make_formats_xlwt.py): values through
// their number formats, and numbers fitted to narrow columns.
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/display/CellText.h"
#include "engine/display/TextWidth.h"
#include "tests/engine/QStringPrint.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;

namespace {

const Workbook& book() {
    static const Workbook opened = [] {
        auto b = openWorkbook(pagrin::testing::xlsFixture("xlwt_formats.xls"));
        if (!b) ADD_FAILURE() << b.status().toString().toStdString();
        return b ? std::move(b.value()) : Workbook();
    }();
    return opened;
}

constexpr size_t kNumbers = 0;
constexpr size_t kNarrow = 2;

bool allHashes(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char('#'); });
}

TEST(CellTextTest, ValuesShowThroughTheirFormats) {
    ASSERT_GT(book().sheetCount(), kNarrow);
    const CellText cells(book(), kNumbers);
    const struct {
        uint32_t row;
        const char* shown;
    } cases[] = {
        {1, "1234.5"},  {7, "1,234,568"}, {9, "13%"},         {10, "12.35%"},         {12, "¥1,234"},
        {13, "▲1,234"}, {15, "ゼロ"},     {19, "2026/12/16"}, {20, "2026年12月16日"}, {26, "令和8年12月16日"},
        {28, "水曜日"}, {32, "テキスト"}, {33, "<abc>"},
    };
    for (const auto& c : cases) EXPECT_EQ(cells.shown(c.row, 0).text, QString::fromUtf8(c.shown)) << c.row;
    // [Red] reaches the caller as a colour.
    EXPECT_EQ(cells.shown(14, 0).text, "-1,234");
    EXPECT_EQ(cells.shown(14, 0).colorIndex, 10);
    EXPECT_EQ(cells.shown(40, 0).text, "");  // no cell
}

TEST(CellTextTest, DateFormatsAreKnownByTheirCode) {
    const CellText cells(book(), kNumbers);
    const Sheet& sheet = book().sheets()[kNumbers];
    const auto xfAt = [&](uint32_t row) { return sheet.cell(row, 0)->xf; };
    EXPECT_TRUE(cells.isDateFormat(xfAt(19)));       // yyyy/m/d
    EXPECT_TRUE(cells.isDateFormat(xfAt(25)));       // [h]:mm
    EXPECT_FALSE(cells.isDateFormat(xfAt(10)));      // 0.00%
    EXPECT_FALSE(cells.isDateFormat(xfAt(1)));       // General
    EXPECT_EQ(cells.formatCode(xfAt(10)), "0.00%");  // built-in id 10, spelt out
    EXPECT_EQ(cells.formatCode(xfAt(1)), "General");
}

TEST(CellTextTest, NumbersTooWideForTheirColumnShowHashes) {
    const CellText cells(book(), kNarrow);
    const TextWidth arial(book().font(0));
    const int room = cells.roomPixels(0, 0);
    ASSERT_GT(room, 0);

    // A formatted number and a date: "#" filling the column.
    for (uint32_t row : {0u, 4u}) {
        const ShownText shown = cells.shown(row, 0);
        EXPECT_TRUE(allHashes(shown.text)) << row << ": " << shown.text.toStdString();
        EXPECT_LE(arial.pixels(shown.text), room);
        EXPECT_GT(arial.pixels(shown.text + QLatin1Char('#')), room);
        EXPECT_TRUE(shown.isNumber);
    }
    // General loses decimals first, then turns scientific.
    const QString general = cells.shown(1, 0).text;
    EXPECT_TRUE(general.startsWith(QLatin1String("123"))) << general.toStdString();
    EXPECT_LE(arial.pixels(general), room);
    EXPECT_LT(general.size(), QStringLiteral("1234.5678").size());
    const QString large = cells.shown(3, 0).text;
    EXPECT_TRUE(large.contains(QLatin1String("E+11")) || allHashes(large)) << large.toStdString();
    // Texts overflow instead; Booleans are not cut either; what fits stays.
    EXPECT_EQ(cells.shown(2, 0).text, "a text longer than its column");
    EXPECT_EQ(cells.shown(1, 1).text, "TRUE");
    EXPECT_EQ(cells.shown(0, 1).text, "12");
    // The top-left cell of a merged range has the room of all its columns.
    EXPECT_EQ(cells.shown(6, 0).text, "123456789");
    EXPECT_GT(cells.roomPixels(6, 0), cells.roomPixels(0, 0) + cells.roomPixels(0, 1));
}

TEST(CellTextTest, AutomationDatesCountFrom18991230) {
    const struct {
        double serial;
        bool date1904;
        double expected;
    } cases[] = {
        {1, false, 2},                           // 1900-01-01
        {59, false, 60},       {61, false, 61},  // 1900-03-01 on both calendars
        {46372, false, 46372}, {0, true, 1462},  // 1904-01-01
        {45000, true, 46462},
    };
    for (const auto& c : cases) EXPECT_EQ(automationDate(c.serial, c.date1904), c.expected) << c.serial;
}

}  // namespace
