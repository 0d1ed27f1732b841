// SPDX-License-Identifier: GPL-3.0-or-later
// What the model keeps of a cell's look, over fixtures written by xlwt
// (tests/data/xls/make_formats_xlwt.py): fonts, XF fields, palette, rich text, the formats
// of empty rows and columns, print flags and the 1904 date system.
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/model/Workbook.h"
#include "tests/engine/QStringPrint.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;

namespace {

const Workbook& formats() {
    static const Workbook book = [] {
        auto opened = openWorkbook(pagrin::testing::xlsFixture("xlwt_formats.xls"));
        if (!opened) ADD_FAILURE() << opened.status().toString().toStdString();
        return opened ? std::move(opened.value()) : Workbook();
    }();
    return book;
}

const Sheet& looks() {
    const Workbook& book = formats();
    if (book.sheetCount() < 2) {
        ADD_FAILURE() << "no sheet Looks";
        static const Sheet none;
        return none;
    }
    return book.sheets()[1];
}

// The resolved style of column B in a row of the sheet "Looks".
CellStyle lookAt(uint32_t row) {
    const Cell* cell = looks().cell(row, 1);
    if (!cell) ADD_FAILURE() << "no cell at row " << row;
    return formats().style(cell ? cell->xf : 0);
}

TEST(CellStyleTest, FontsAreFoundPastTheMissingIndexFour) {
    struct Case {
        uint32_t row;
        QString name;
        int heightTwips;
        bool bold, italic, strike;
        Underline underline;
        FontScript script;
        uint16_t color;
    };
    const Case cases[] = {
        {0, "Arial", 200, true, false, false, Underline::None, FontScript::None, kColorAutomatic},
        {1, "Arial", 200, false, true, true, Underline::None, FontScript::None, 0x0A},
        {2, "Arial", 200, false, false, false, Underline::Double, FontScript::None, kColorAutomatic},
        {3, "Arial", 200, false, false, false, Underline::None, FontScript::Superscript, kColorAutomatic},
        {4, "ＭＳ Ｐゴシック", 220, false, false, false, Underline::None, FontScript::None, kColorAutomatic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const CellStyle style = lookAt(c.row);
        // Every look has a font record of its own, past index 4.
        EXPECT_GT(style.fontIndex, 4);
        EXPECT_EQ(style.font.name, c.name);
        EXPECT_EQ(style.font.heightTwips, c.heightTwips);
        EXPECT_EQ(style.font.bold(), c.bold);
        EXPECT_EQ(style.font.italic, c.italic);
        EXPECT_EQ(style.font.strike, c.strike);
        EXPECT_EQ(style.font.underline, c.underline);
        EXPECT_EQ(style.font.script, c.script);
        EXPECT_EQ(style.font.colorIndex, c.color);
    }
}

TEST(CellStyleTest, FontIndexFourAndUnknownIndexesReadAsTheFirstFont) {
    const Workbook& book = formats();
    ASSERT_GE(book.fonts().size(), 5u);
    for (uint16_t index : {uint16_t(4), uint16_t(book.fonts().size() + 1), uint16_t(0xFFFF)})
        EXPECT_EQ(book.font(index).name, book.fonts().front().name) << index;
    // Index 5 is the fifth record.
    EXPECT_EQ(&book.font(5), &book.fonts()[4]);
    EXPECT_EQ(&book.font(3), &book.fonts()[3]);
}

TEST(CellStyleTest, AlignmentComesFromTheCellFormat) {
    const Alignment centred = lookAt(5).alignment;
    EXPECT_EQ(centred.horizontal, HorizontalAlignment::Center);
    EXPECT_EQ(centred.vertical, VerticalAlignment::Top);
    EXPECT_TRUE(centred.wrap);

    const Alignment rotated = lookAt(6).alignment;
    EXPECT_EQ(rotated.horizontal, HorizontalAlignment::Left);
    EXPECT_EQ(rotated.rotationDegrees(), 45);
    EXPECT_EQ(rotated.indent, 2);
    EXPECT_EQ(rotated.vertical, VerticalAlignment::Bottom);

    const Alignment vertical = lookAt(7).alignment;
    EXPECT_TRUE(vertical.verticalText());
    EXPECT_TRUE(vertical.shrinkToFit);
    EXPECT_FALSE(vertical.wrap);
}

TEST(CellStyleTest, BordersAndFillKeepStylesAndColours) {
    const Borders b = lookAt(8).borders;
    EXPECT_EQ(b.left.style, BorderStyle::Thin);
    EXPECT_EQ(b.left.colorIndex, 0x0A);
    EXPECT_EQ(b.bottom.style, BorderStyle::Double);
    EXPECT_EQ(b.bottom.colorIndex, 0x0C);
    EXPECT_EQ(b.top.style, BorderStyle::Dashed);
    EXPECT_EQ(b.right.style, BorderStyle::Medium);
    EXPECT_TRUE(b.diagonalDown);
    EXPECT_FALSE(b.diagonalUp);
    EXPECT_EQ(b.diagonal.style, BorderStyle::Thin);
    EXPECT_EQ(b.diagonal.colorIndex, 0x11);
    EXPECT_EQ(lookAt(0).borders.left.style, BorderStyle::None);

    const Fill fill = lookAt(9).fill;
    EXPECT_EQ(fill.pattern, 1);
    EXPECT_EQ(fill.foreColorIndex, 0x21);
    EXPECT_EQ(formats().palette().rgb(fill.foreColorIndex), 0xFBE4E4u);
    EXPECT_EQ(lookAt(0).fill.pattern, 0);
}

TEST(CellStyleTest, PaletteHasFixedDefaultAndSystemColours) {
    const Palette defaults;
    const std::pair<uint16_t, uint32_t> cases[] = {
        {0, 0x000000},
        {1, 0xFFFFFF},
        {2, 0xFF0000},
        {8, 0x000000},
        {10, 0xFF0000},
        {22, 0xC0C0C0},
        {55, 0x969696},
        {63, 0x333333},
        {kColorSystemText, 0x000000},
        {kColorSystemBackground, 0xFFFFFF},
        {kColorAutomatic, 0x000000},
        {0x50, 0x000000},
    };
    for (auto [index, rgb] : cases) EXPECT_EQ(defaults.rgb(index), rgb) << index;
    // The workbook's PALETTE changed index 0x21 only.
    EXPECT_EQ(formats().palette().rgb(0x21), 0xFBE4E4u);
    EXPECT_EQ(formats().palette().rgb(0x20), defaults.rgb(0x20));
}

TEST(CellStyleTest, RichTextRunsNameTheirFonts) {
    const Sheet& sheet = looks();
    const Cell* cell = sheet.cell(10, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(sheet.text(*cell), "plain bold red");
    const std::vector<TextRun> runs = sheet.textRuns(*cell);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].position, 6);
    EXPECT_EQ(runs[1].position, 10);
    EXPECT_TRUE(formats().font(runs[0].font).bold());
    EXPECT_EQ(formats().font(runs[1].font).colorIndex, 0x0A);
    // A plain text has no runs.
    const Cell* plain = sheet.cell(0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(sheet.textRuns(*plain).empty());
}

TEST(CellStyleTest, EmptyCellsTakeTheRowFormatThenTheColumnFormat) {
    const Sheet& sheet = looks();
    const Workbook& book = formats();
    EXPECT_EQ(book.style(sheet.emptyCellFormat(12, 5)).fill.pattern, 1);  // row 13: yellow fill
    EXPECT_EQ(book.style(sheet.emptyCellFormat(12, 5)).fill.foreColorIndex, 0x0D);
    EXPECT_TRUE(book.style(sheet.emptyCellFormat(30, 3)).font.italic);    // column D
    EXPECT_EQ(book.style(sheet.emptyCellFormat(12, 3)).fill.pattern, 1);  // the row wins
    EXPECT_EQ(sheet.emptyCellFormat(30, 5), 15);
}

TEST(CellStyleTest, PrintFlagsAndNumberFormatsAreKept) {
    EXPECT_TRUE(looks().pageSetup().printGridlines);
    EXPECT_TRUE(looks().pageSetup().printHeadings);
    const Sheet& numbers = formats().sheets()[0];
    EXPECT_FALSE(numbers.pageSetup().printGridlines);
    EXPECT_FALSE(numbers.pageSetup().printHeadings);
    const Cell* percent = numbers.cell(10, 0);  // 0.12345 as 0.00%
    ASSERT_NE(percent, nullptr);
    const CellStyle style = formats().style(percent->xf);
    EXPECT_EQ(style.formatId, 10);  // xlwt names the built-in id rather than writing it out
    EXPECT_TRUE(style.formatCode.isEmpty());
    const Cell* yen = numbers.cell(12, 0);
    ASSERT_NE(yen, nullptr);
    EXPECT_EQ(formats().style(yen->xf).formatCode, "\"¥\"#,##0");
    EXPECT_FALSE(formats().date1904());
}

TEST(CellStyleTest, DateModeSaysWhenDatesCountFrom1904) {
    auto book = openWorkbook(pagrin::testing::xlsFixture("xlwt_dates1904.xls"));
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    EXPECT_TRUE(book->date1904());
}

TEST(CellStyleTest, UnknownFormatIndexReadsAsTheDefaultCellFormat) {
    const Workbook& book = formats();
    const CellStyle fallback = book.style(0xFFFF);
    const CellStyle fifteen = book.style(15);
    EXPECT_EQ(fallback.fontIndex, fifteen.fontIndex);
    EXPECT_EQ(fallback.formatId, fifteen.formatId);
    EXPECT_EQ(fallback.font.name, book.fonts().front().name);
}

}  // namespace

namespace {

// The same kinds of look from a second writer, Spreadsheet::WriteExcel (make_formats_writeexcel.pl).
TEST(CellStyleTest, LooksFromWriteExcelResolveAlike) {
    auto opened = openWorkbook(pagrin::testing::xlsFixture("writeexcel_formats.xls"));
    ASSERT_TRUE(opened) << opened.status().toString().toStdString();
    const Workbook& book = *opened;
    ASSERT_EQ(book.sheetCount(), 2u);
    const Sheet& sheet = book.sheets()[1];
    const auto styleAt = [&](uint32_t row) {
        const Cell* cell = sheet.cell(row, 0);
        EXPECT_NE(cell, nullptr) << row;
        return book.style(cell ? cell->xf : 0);
    };
    const CellStyle bold = styleAt(0);
    EXPECT_TRUE(bold.font.bold());
    EXPECT_EQ(bold.font.name, "ＭＳ ゴシック");
    EXPECT_EQ(bold.font.heightTwips, 240);
    EXPECT_EQ(bold.font.colorIndex, 12);
    EXPECT_EQ(book.palette().rgb(bold.font.colorIndex), 0x0000FFu);

    const Borders thick = styleAt(1).borders;
    for (const Border& side : {thick.left, thick.right, thick.top, thick.bottom}) {
        EXPECT_EQ(side.style, BorderStyle::Thick);
        EXPECT_EQ(side.colorIndex, 10);
    }

    const Fill fill = styleAt(2).fill;
    EXPECT_EQ(fill.pattern, 3);
    EXPECT_EQ(book.palette().rgb(fill.foreColorIndex), 0xFFFF00u);
    EXPECT_EQ(book.palette().rgb(fill.backColorIndex), 0x008000u);

    const Alignment turned = styleAt(3).alignment;
    EXPECT_EQ(turned.horizontal, HorizontalAlignment::Right);
    EXPECT_EQ(turned.vertical, VerticalAlignment::Center);
    EXPECT_EQ(turned.rotationDegrees(), 90);
}

}  // namespace
