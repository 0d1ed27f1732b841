// SPDX-License-Identifier: GPL-3.0-or-later
// Heights of rows whose height nobody set, over tests/data/xls/xlwt_row_heights.xls and
// tests/data/xlsx/openpyxl_row_heights.xlsx (make_row_height_fixtures.py): a large font, wrapped
// and rotated text and a formatted blank make such rows taller; rows set by hand, hidden rows and
// merged cells keep what the file says.
#include <gtest/gtest.h>

#include "engine/display/TextWidth.h"
#include "engine/display/WrappedLines.h"
#include "engine/io/WorkbookFile.h"
#include "engine/layout/FontRowHeight.h"
#include "engine/layout/SheetLayoutInput.h"
#include "tests/engine/QStringPrint.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;

namespace {

TEST(RowFitTest, OneLineOfAFontTakesItsExtentAndTwoPixels) {
    const struct {
        const char* font;
        int twips;
        int pixels;
    } cases[] = {
        // The defaults the application is known to give: 15, 12.75, 13.5 and 18.75 points.
        {"Calibri", 220, 20},
        {"Arial", 200, 17},
        {"ＭＳ Ｐゴシック", 220, 18},
        {"游ゴシック", 220, 25},
        {"MS PGothic", 180, 15},
        {"Calibri", 400, 35},
        {"Unknown Sans", 200, 17},  // measured as Arial's stand-in
        {"Calibri", 0, 17},         // a size out of range counts as 10 pt
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontRowHeight::pixels(QString::fromUtf8(c.font), c.twips), c.pixels) << c.font << " " << c.twips;
}

TEST(RowFitTest, WrappedTextBreaksAfterSpacesBetweenJapaneseCharactersAndInsideLongWords) {
    Font font;
    font.name = QStringLiteral("Calibri");
    font.heightTwips = 220;
    const TextWidth measure(font);
    const double word = measure.pixels(QStringLiteral("word"));
    const double space = measure.pixels(QStringLiteral(" "));
    const int twoWords = int(std::ceil(2 * word + space));
    const int kanji = int(std::ceil(measure.pixels(QStringLiteral("漢"))));
    const struct {
        const char* text;
        int room;
        int lines;
    } cases[] = {
        {"", 50, 1},
        {"word word", twoWords, 1},
        {"word word", twoWords - 1, 2},
        {"word word   ", twoWords, 1},  // spaces at the end hang past the edge
        {"word\nword", 1000, 2},
        {"word\r\n\r\nword", 1000, 3},
        {"漢漢漢漢漢漢", 3 * kanji, 2},
        {"wordwordword", int(std::ceil(word)), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrappedLineCount(QString::fromUtf8(c.text), c.room, measure, 100), c.lines) << c.text << " in " << c.room;
    EXPECT_EQ(wrappedLineCount(QString(10000, QLatin1Char('w')), 10, measure, 30), 30);
}

struct Expected {
    uint32_t row;
    int twips;  // -1: taller than the default, by a whole number of lines of the cell's font
};

void expectHeights(const char* fixture, int defaultTwips, int bigFontTwips, int lineTwips, int customTwips) {
    SCOPED_TRACE(fixture);
    auto opened = openWorkbook(pagrin::testing::testData(fixture));
    ASSERT_TRUE(opened) << opened.status().toString().toStdString();
    const Sheet& sheet = opened->sheets()[0];
    EXPECT_EQ(sheet.rowHeight(0), bigFontTwips);                       // a 20 pt font
    EXPECT_EQ(sheet.rowHeight(2), customTwips);                        // set by hand
    EXPECT_EQ(sheet.rowHeight(3), defaultTwips);                       // merged
    EXPECT_GT(sheet.rowHeight(5), defaultTwips);                       // a blank cell in 16 pt
    EXPECT_GT(sheet.rowHeight(6), 4 * defaultTwips);                   // a heading turned 90 degrees
    EXPECT_EQ(sheet.rowHeight(8), defaultTwips);                       // plain
    EXPECT_TRUE(sheet.isRowHidden(7));
    for (uint32_t wrapped : {1u, 4u}) {
        EXPECT_EQ(sheet.rowHeight(wrapped) % lineTwips, 0) << wrapped;
        EXPECT_GE(sheet.rowHeight(wrapped) / lineTwips, 5) << wrapped;
    }
    // The layout and the saved-file check see the same sheet: shown heights, stored rows.
    const LayoutInput input = SheetLayoutInput::fromSheet(*opened, 0);
    ASSERT_FALSE(input.rows.empty());
    EXPECT_EQ(input.rows.front().heightTwips, bigFontTwips);
    for (const RowFormat& r : sheet.rows()) EXPECT_LE(r.height, std::max(customTwips, defaultTwips)) << r.row;
}

TEST(RowFitTest, RowsWithoutAHeightSetByHandGrowToTheirCells) {
    // openpyxl: Calibri 11 (20 px), 20 pt Calibri 35 px; rows without a height.
    expectHeights("xlsx/openpyxl_row_heights.xlsx", 300, 35 * 15, 300, 300);
    // xlwt: Arial 10 (17 px), 20 pt Arial 32 px; ROW records with the default height, not set by hand.
    expectHeights("xls/xlwt_row_heights.xls", 255, 32 * 15, 255, 255);
}

// A part without sheetFormatPr states no default height: rows are one line of the Normal
// style's font high, 13.5 pt for ＭＳ Ｐゴシック 11 (xml_no_row_format.xlsx, make_no_row_format.py).
TEST(RowFitTest, WithoutAStatedDefaultRowsAreOneLineOfTheNormalFont) {
    auto opened = openWorkbook(pagrin::testing::testData("xlsx/xml_no_row_format.xlsx"));
    ASSERT_TRUE(opened) << opened.status().toString().toStdString();
    const Sheet& sheet = opened->sheets()[0];
    EXPECT_EQ(sheet.defaultRowHeight(), 18 * 15);
    for (uint32_t row : {0u, 4u, 20u, 39u}) EXPECT_EQ(sheet.rowHeight(row), 18 * 15) << row;
}

}  // namespace
