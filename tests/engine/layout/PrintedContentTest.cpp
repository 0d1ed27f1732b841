// SPDX-License-Identifier: GPL-3.0-or-later
// Where the printout ends, on real workbooks: what prints extends it, what does not print
// leaves it where it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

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

// What prints decides where the printout ends, and a page on which nothing of it lies is left
// out (writeexcel_blank_pages.xls).
TEST(PrintedContentTest, OnlyWhatPrintsExtendsThePrintout) {
    const struct {
        const char* file;
        const char* sheet;
        int pages;
        const char* why;
    } cases[] = {
        {"writeexcel_printed.xls", "BoldBlank", 1, "a blank that is only bold prints nothing: A1 alone"},
        {"writeexcel_printed.xls", "BorderBlank", 2,
         "a bottom border at Z100 prints: A1:Z100 is 3 pages across, 2 down, of which A1's and Z100's print"},
        {"writeexcel_printed.xls", "FillBlank", 2, "a fill pattern prints like a border"},
        {"writeexcel_printed.xls", "Chart", 2, "the chart ends in L37: 12 columns of 64 px need 2 pages across"},
        {"writeexcel_printed.xls", "HiddenColumn", 1, "a value in a hidden column does not print"},
        {"writeexcel_printed.xls", "HiddenCorner", 2,
         "C60 lies in a hidden column: A1:Z1 is 3 pages across, the middle one blank"},
        {"writeexcel_printed.xls", "Comment", 1, "comments print only when the sheet prints them"},
        {"writeexcel_printed.xls", "ShownComment", 2,
         "a shown comment printed as displayed prints on the pages of its anchor"},
        {"writeexcel_printed.xls", "Headings", 4, "row and column headings take a row and a column of room on every page"},
        {"writeexcel_printed.xls", "NoHeadings", 1, "the same cells without headings fill exactly one page"},
        {"writeexcel_printed.xls", "EndComments", 3, "one page of cells, then 30 comments of 3 lines at 54 lines a page"},
        {"writeexcel_printed.xls", "NoOrientation", 2,
         "landscape marked as not set prints portrait: 54 + 46 rows, not 35 a page"},
        {"writeexcel_blank_pages.xls", "Corners", 4,
         "text in the four corner cells: 4 of the 31,564 pages of A1:IV65536 print"},
        {"writeexcel_blank_pages.xls", "Numbered", 2, "A1 and A200: the two middle pages of four are blank"},
        {"writeexcel_blank_pages.xls", "Border", 2, "a bottom border at Z100 prints; 4 of the 6 pages are blank"},
    };
    std::map<std::string, Workbook> books;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (!books.count(c.file)) {
            auto book = openWorkbook(xlsFixture(c.file));
            ASSERT_TRUE(book) << c.file;
            books.emplace(c.file, std::move(book.value()));
        }
        EXPECT_EQ(pagesOf(books.at(c.file), QString::fromUtf8(c.sheet)), c.pages) << c.sheet;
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

// A second Print_Area name of the sheet that points into another workbook (a SUPBOOK other
// than the self-reference) is that workbook's range: the sheet prints its own five pages.
TEST(PrintedContentTest, APrintAreaInAnotherWorkbookIsNotTheSheets) {
    for (const char* file : {"writeexcel_form.xls", "external_print_area.xls"}) {
        const auto book = openWorkbook(xlsFixture(file));
        ASSERT_TRUE(book) << file;
        EXPECT_EQ(book->sheets().at(0).pageSetup().printArea, (std::vector<CellRange>{{0, 249, 0, 5}})) << file;
        EXPECT_EQ(pagesOf(*book, "Form"), 5) << file;
    }
}

// The pages of the corners that print, in print order and numbered one after another; the
// breaks reported give the batch logic the pages printed: one row break per printed page after
// the first, no column breaks.
TEST(PrintedContentTest, BlankPagesAreLeftOut) {
    const auto book = openWorkbook(xlsFixture("writeexcel_blank_pages.xls"));
    ASSERT_TRUE(book);
    const PageLayout corners = PageLayouter::layOut(SheetLayoutInput::fromSheet(*book, 0));
    const std::vector<PrintedPage> pages = printedPages(corners, false);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].rows.first, 0);
    EXPECT_EQ(pages[0].columns.first, 0);
    EXPECT_EQ(pages[1].rows.last, 65535);
    EXPECT_EQ(pages[2].columns.last, 255);
    EXPECT_EQ(pages[3].rows.last, 65535);
    EXPECT_EQ(pages[3].columns.last, 255);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pages[size_t(i)].indexInSheet, i);
    // The grid they are left out of: 1,214 pages down, 26 across.
    ASSERT_EQ(corners.areas.size(), 1u);
    EXPECT_EQ(corners.areas[0].rowPageCount(), 1214);
    EXPECT_EQ(corners.areas[0].columnPageCount(), 26);
    EXPECT_EQ(corners.rowBreaks.size(), 3u);
    EXPECT_TRUE(corners.columnBreaks.empty());
}

TEST(PrintedContentTest, UsedRangeStillHoldsBlanksThatDoNotPrint) {
    const auto book = openWorkbook(xlsFixture("writeexcel_printed.xls"));
    ASSERT_TRUE(book);
    const Sheet& bold = book->sheets().at(0);
    EXPECT_EQ(bold.usedRange(), (CellRange{0, 99, 0, 25}));
    EXPECT_EQ(bold.printableCells(), (CellRange{0, 0, 0, 0}));
}

// A one-cell anchor gives its object's size in points: the printout reaches the cell its far
// corner lies in. openpyxl anchors its chart at E2, 425 x 212.6 pt: with the default 48 pt
// columns and 15 pt rows it ends in column M, row 16.
TEST(PrintedContentTest, ObjectsAnchoredWithASizeReachTheCellTheirCornerLiesIn) {
    auto book = pagrin::engine::openWorkbook(pagrin::testing::testData("charts/openpyxl_chart.xlsx"));
    ASSERT_TRUE(book.isOk());
    size_t chartSheet = 0;
    for (size_t i = 0; i < book->sheetCount(); ++i)
        for (const auto& d : book->sheets()[i].drawings())
            if (d.kind == pagrin::engine::DrawingKind::Chart) chartSheet = i;
    const auto input = pagrin::engine::SheetLayoutInput::fromSheet(*book, chartSheet);
    ASSERT_TRUE(input.printedContent);
    EXPECT_EQ(input.printedContent->lastColumn, 12);
    EXPECT_EQ(input.printedContent->lastRow, 15);
}

}  // namespace
