// SPDX-License-Identifier: GPL-3.0-or-later
// What a printed PDF says, as a PDF reader extracts it: the text a person finds or copies.
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/render/SheetPrinter.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;
using pagrin::testing::runProcess;
using pagrin::testing::testData;

namespace {

class PrintedPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    // The pages of one sheet's printout as pdftotext reads them, in order; `file` is a path
    // under tests/data.
    QStringList printedText(const char* file, const QString& sheetName) {
        auto book = openWorkbook(testData(file));
        if (!book) {
            ADD_FAILURE() << file;
            return {};
        }
        size_t index = 0;
        while (index < book->sheetCount() && book->sheets()[index].name() != sheetName) ++index;
        if (index == book->sheetCount()) {
            ADD_FAILURE() << "no sheet " << sheetName.toStdString();
            return {};
        }
        const PageLayout layout = PageLayouter::layOut(SheetLayoutInput::fromSheet(*book, index));
        const QString pdf = dir.file(QStringLiteral("out.pdf"));
        QFile out(pdf);
        if (!out.open(QIODevice::WriteOnly)) return {};
        {
            PdfPageSink sink(&out, sheetName);
            SheetPrinter::print(sink, SheetToPrint{*book, index, layout, testData(file), {}});
            sink.finish();
        }
        out.close();
        QStringList pages = runProcess(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                .out.split(u'\f');
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    pagrin::testing::TempDir dir;
};

// Blank pages are left out and the pages that print are numbered one after another.
TEST_F(PrintedPdfTest, BlankPagesAreNeitherPrintedNorNumbered) {
    const QStringList pages = printedText("xls/writeexcel_blank_pages.xls", QStringLiteral("Numbered"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("first"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1 of 2"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("last"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2 of 2"))) << pages[1].toStdString();
}

// Cell and header text comes out of the PDF as the letters it is made of: no ligature glyph
// ("fi", "ti" in Carlito) that a reader extracts as one sign or as nothing.
TEST_F(PrintedPdfTest, TextIsExtractedLetterForLetter) {
    const QStringList pages = printedText("xls/xlwt_render.xls", QStringLiteral("Ligatures"));
    ASSERT_EQ(pages.size(), 1);
    QString text = pages[0].simplified();
    for (const char* words : {"repeating the final offer", "office fifty"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << text.toStdString();
    // The wrapped cell may break between its words.
    for (const char* word : {"affluent", "efficient", "waffle"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << text.toStdString();
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature) EXPECT_FALSE(text.contains(QChar(ligature)));
}

// Comments printed at the end of the sheet follow its last page as a listing: the cell, the
// text, a blank line; on exactly the pages the layout counts, with the page's footer.
TEST_F(PrintedPdfTest, CommentsAtTheEndFollowTheSheetOnTheCountedPages) {
    struct Case {
        const char* file;
        const char* sheet;
        int pages;
        std::vector<std::vector<const char16_t*>> onPage;  // texts each page holds, in order
        std::vector<const char16_t*> notOnPage1;
    };
    const Case cases[] = {
        // 30 comments of 3 lines at 54 lines a page: 18 on the first comment page, 12 on the next.
        {"xls/writeexcel_printed.xls", "EndComments", 3,
         {{}, {u"セル:", u"A1", u"コメント:", u"note 0", u"A18", u"note 17"}, {u"A19", u"note 18", u"A30", u"note 29"}},
         {u"note"}},
        {"xls/writeexcel_comments.xls", "AtEnd", 2,
         {{u"Page 1 of 2"}, {u"B1", u"plain", u"A2", u"日本語のメモ", u"C3", u"Two", u"lines", u"Page 2 of 2"}},
         {u"plain"}},
        {"xlsx/xlsxwriter_comments.xlsx", "AtEnd", 2,
         {{u"Page 1 of 2"}, {u"A2", u"日本語のメモ", u"C3", u"Two", u"lines", u"Page 2 of 2"}}, {u"Two"}},
        {"xlsx/openpyxl_comments.xlsx", "AtEnd", 2,
         {{u"Page 1 of 2"}, {u"B3", u"first line", u"second line", u"third line", u"A5", u"日本語のコメント", u"Page 2 of 2"}},
         {u"first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.sheet);
        const QStringList pages = printedText(c.file, QString::fromLatin1(c.sheet));
        ASSERT_EQ(pages.size(), c.pages);
        for (size_t p = 0; p < c.onPage.size(); ++p) {
            qsizetype at = 0;
            for (const char16_t* text : c.onPage[p]) {
                const qsizetype found = pages[qsizetype(p)].indexOf(QString::fromUtf16(text), at);
                EXPECT_GE(found, 0) << "page " << p + 1 << " lacks (in order) " << QString::fromUtf16(text).toStdString()
                                    << "\n" << pages[qsizetype(p)].toStdString();
                if (found >= 0) at = found;
            }
        }
        for (const char16_t* text : c.notOnPage1) EXPECT_FALSE(pages[0].contains(QString::fromUtf16(text)));
    }
}

}  // namespace
