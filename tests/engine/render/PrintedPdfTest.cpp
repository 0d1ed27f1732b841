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
using pagrin::testing::xlsFixture;

namespace {

class PrintedPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    // The pages of one sheet's printout as pdftotext reads them, in order.
    QStringList printedText(const char* file, const QString& sheetName) {
        auto book = openWorkbook(xlsFixture(file));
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
            SheetPrinter::print(sink, SheetToPrint{*book, index, layout, xlsFixture(file), {}});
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
    const QStringList pages = printedText("writeexcel_blank_pages.xls", QStringLiteral("Numbered"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("first"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1 of 2"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("last"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2 of 2"))) << pages[1].toStdString();
}

// Cell and header text comes out of the PDF as the letters it is made of: no ligature glyph
// ("fi", "ti" in Carlito) that a reader extracts as one sign or as nothing.
TEST_F(PrintedPdfTest, TextIsExtractedLetterForLetter) {
    const QStringList pages = printedText("xlwt_render.xls", QStringLiteral("Ligatures"));
    ASSERT_EQ(pages.size(), 1);
    QString text = pages[0].simplified();
    for (const char* words : {"repeating the final offer", "office fifty"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << text.toStdString();
    // The wrapped cell may break between its words.
    for (const char* word : {"affluent", "efficient", "waffle"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << text.toStdString();
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature) EXPECT_FALSE(text.contains(QChar(ligature)));
}

}  // namespace
