// SPDX-License-Identifier: GPL-3.0-or-later
// Comments as the model holds them after opening fixtures from three writers: text, runs,
// author, whether the box shows, its fill and where it lies.
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "tests/engine/QStringPrint.h"
#include "tests/engine/SheetNamed.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;
using pagrin::testing::sheetNamed;
using pagrin::testing::testData;

namespace {

const SheetComment* commentAt(const Sheet& sheet, uint32_t row, uint16_t col) {
    for (const SheetComment& c : sheet.comments())
        if (c.row == row && c.col == col) return &c;
    return nullptr;
}

const SheetDrawing* boxOf(const Sheet& sheet, const SheetComment& comment) {
    for (const SheetDrawing& d : sheet.drawings())
        if (d.kind == DrawingKind::Comment && d.objectId == comment.objectId) return &d;
    return nullptr;
}

TEST(CommentReadingTest, TextAuthorAndVisibilityFromEachWriter) {
    struct Case {
        const char* file;
        const char* sheet;
        uint32_t row;
        uint16_t col;
        const char16_t* text;
        const char16_t* author;
        bool shown;
    };
    const Case cases[] = {
        {"xls/writeexcel_comments.xls", "AsDisplayed", 1, 1, u"Shown note\nsecond line", u"Writer", true},
        {"xls/writeexcel_comments.xls", "AsDisplayed", 19, 1, u"Hidden note", u"Writer", false},
        {"xls/writeexcel_comments.xls", "AtEnd", 1, 0, u"日本語のメモ", u"", false},
        {"xlsx/xlsxwriter_comments.xlsx", "AsDisplayed", 1, 1, u"Shown note\nsecond line", u"Writer", true},
        {"xlsx/xlsxwriter_comments.xlsx", "AsDisplayed", 19, 1, u"Hidden note", u"Writer", false},
        {"xlsx/xlsxwriter_comments.xlsx", "AtEnd", 1, 0, u"日本語のメモ", u"", false},
        {"xlsx/lo_writeexcel_comments.xlsx", "AsDisplayed", 1, 1, u"Shown note\nsecond line", u"", true},
        {"xlsx/lo_writeexcel_comments.xlsx", "AsDisplayed", 19, 1, u"Hidden note", u"", false},
        {"xlsx/openpyxl_comments.xlsx", "AtEnd", 2, 1, u"first line\nsecond line\nthird line", u"Reviewer", false},
        {"xlsx/openpyxl_comments.xlsx", "AtEnd", 4, 0, u"日本語のコメント", u"著者", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.sheet);
        auto book = openWorkbook(testData(c.file));
        ASSERT_TRUE(book.isOk()) << book.status().message().toStdString();
        const Sheet& sheet = sheetNamed(*book, c.sheet);
        const SheetComment* comment = commentAt(sheet, c.row, c.col);
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->text, QString::fromUtf16(c.text));
        if (*c.author) EXPECT_EQ(comment->author, QString::fromUtf16(c.author));
        EXPECT_EQ(comment->shown, c.shown);
        // The comment's box is the drawing object that names it, hidden exactly when it is.
        const SheetDrawing* box = boxOf(sheet, *comment);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->hidden, !c.shown);
    }
}

TEST(CommentReadingTest, RunsNameTheFontsTheWriterGaveTheText) {
    // libxlsxwriter writes each comment as one run in 8-point Tahoma.
    auto book = openWorkbook(testData("xlsx/xlsxwriter_comments.xlsx"));
    ASSERT_TRUE(book.isOk());
    const SheetComment* comment = commentAt(sheetNamed(*book, "AsDisplayed"), 1, 1);
    ASSERT_NE(comment, nullptr);
    ASSERT_EQ(comment->runs.size(), 1u);
    EXPECT_EQ(comment->runs[0].position, 0);
    EXPECT_EQ(book->font(comment->runs[0].font).name, u"Tahoma");
    EXPECT_EQ(book->font(comment->runs[0].font).heightTwips, 160);

    // WriteExcel writes the TXO runs with its comment font, 8-point Tahoma too.
    auto xls = openWorkbook(testData("xls/writeexcel_comments.xls"));
    ASSERT_TRUE(xls.isOk());
    const SheetComment* note = commentAt(sheetNamed(*xls, "AsDisplayed"), 1, 1);
    ASSERT_NE(note, nullptr);
    ASSERT_FALSE(note->runs.empty());
    EXPECT_EQ(note->runs[0].position, 0);
    EXPECT_EQ(xls->font(note->runs[0].font).name, u"Tahoma");
}

TEST(CommentReadingTest, ABoxLiesAtItsAnchorWithItsFill) {
    // libxlsxwriter: the box from D4 plus 15 x 10 pixels to F8 plus 31 x 10 pixels, #CCFFCC.
    auto book = openWorkbook(testData("xlsx/xlsxwriter_comments.xlsx"));
    ASSERT_TRUE(book.isOk());
    const Sheet& sheet = sheetNamed(*book, "AsDisplayed");
    const SheetComment* comment = commentAt(sheet, 1, 1);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->fillRgb, std::optional<uint32_t>(0xCCFFCC));
    const SheetDrawing* box = boxOf(sheet, *comment);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->from.row, 3u);
    EXPECT_EQ(box->from.col, 3);
    EXPECT_DOUBLE_EQ(box->from.colPoints, 15 * 0.75);
    EXPECT_DOUBLE_EQ(box->from.rowPoints, 10 * 0.75);
    EXPECT_EQ(box->to.row, 7u);
    EXPECT_EQ(box->to.col, 5);
    EXPECT_DOUBLE_EQ(box->to.colPoints, 31 * 0.75);
}

}  // namespace
