// SPDX-License-Identifier: GPL-3.0-or-later
// Where the printout ends, on real workbooks: what prints extends it, what does not print
// leaves it where it was.
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/PrintedPages.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/model/Workbook.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;
using pagrin::testing::xlsFixture;

namespace {

int pagesOf(const Workbook& book, const QString& sheetName) {
    for (size_t i = 0; i < book.sheetCount(); ++i) {
        if (book.sheets()[i].name() == sheetName)
            return PageLayouter::layOut(SheetLayoutInput::fromSheet(book, i)).pageCount();
    }
    ADD_FAILURE() << "no sheet " << sheetName.toStdString();
    return -1;
}

TEST(PrintedContentTest, OnlyWhatPrintsExtendsThePrintout) {
    const auto book = openWorkbook(xlsFixture("writeexcel_printed.xls"));
    ASSERT_TRUE(book);
    const struct {
        const char* sheet;
        int pages;
        const char* why;
    } cases[] = {
        {"BoldBlank", 1, "a blank that is only bold prints nothing: A1 alone"},
        {"BorderBlank", 6, "a bottom border at Z100 prints: A1:Z100 is 3 pages across, 2 down"},
        {"FillBlank", 6, "a fill pattern prints like a border"},
        {"Chart", 2, "the chart ends in L37: 12 columns of 64 px need 2 pages across"},
        {"HiddenColumn", 1, "a value in a hidden column does not print"},
        {"HiddenCorner", 3, "C60 lies in a hidden column: A1:Z1 is 3 pages across, 1 down"},
        {"Comment", 1, "comments print only when the sheet prints them"},
        {"ShownComment", 6, "a shown comment printed as displayed extends the printout to its anchor"},
        {"Headings", 4, "row and column headings take a row and a column of room on every page"},
        {"NoHeadings", 1, "the same cells without headings fill exactly one page"},
        {"EndComments", 3, "one page of cells, then 30 comments of 3 lines at 54 lines a page"},
        {"NoOrientation", 2, "landscape marked as not set prints portrait: 54 + 46 rows, not 35 a page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(pagesOf(*book, QString::fromUtf8(c.sheet)), c.pages) << c.sheet;
    }
}

TEST(PrintedContentTest, EveryRangeOfAPrintAreaPrintsOnPagesOfItsOwn) {
    const auto book = openWorkbook(xlsFixture("lo_printareas.xls"));
    ASSERT_TRUE(book);
    const PageLayout layout = PageLayouter::layOut(SheetLayoutInput::fromSheet(*book, 1));
    ASSERT_EQ(layout.areas.size(), 2u);
    EXPECT_EQ(layout.areas[0].area, (LayoutRange{0, 0, 2, 1}));    // A1:B3
    EXPECT_EQ(layout.areas[1].area, (LayoutRange{4, 3, 119, 4}));  // D5:E120: 116 rows, 45 a page between the margins LibreOffice writes
    const std::vector<PrintedPage> pages = printedPages(layout, false);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].rows, (IndexSpan{0, 2}));
    EXPECT_EQ(pages[1].rows, (IndexSpan{4, 48}));
    EXPECT_EQ(pages[3].rows, (IndexSpan{94, 119}));
    // Not one grid of pages: one reported row break per page after the first.
    EXPECT_EQ(layout.rowBreaks.size(), 3u);
    EXPECT_TRUE(layout.columnBreaks.empty());
    EXPECT_EQ(layout.pageCount(), 4);
}

TEST(PrintedContentTest, UsedRangeStillHoldsBlanksThatDoNotPrint) {
    const auto book = openWorkbook(xlsFixture("writeexcel_printed.xls"));
    ASSERT_TRUE(book);
    const Sheet& bold = book->sheets().at(0);
    EXPECT_EQ(bold.usedRange(), (CellRange{0, 99, 0, 25}));
    EXPECT_EQ(bold.printableCells(), (CellRange{0, 0, 0, 0}));
}

}  // namespace
