// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's page counts beside LibreOffice's, per fixture sheet, from the committed tables
// tests/data/reference/lo_page_counts.tsv (.xls) and lo_page_counts_xlsx.tsv (.xlsx), made by
// make_lo_page_counts.py beside them. Every
// sheet agrees except those listed below with the reason; docs/formats/page-layout.md says more.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <map>

#include "engine/io/WorkbookFile.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/model/Workbook.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;
using pagrin::testing::xlsFixture;

namespace {

struct Difference {
    const char* workbook;
    const char* sheet;
    int ours;
    const char* why;
};

// Reasons that hold for several sheets.
const char kNothingToPrint[] = "nothing to print: LibreOffice exports one blank page";
const char kOverflow[] =
    "LibreOffice widens the printout to where an 8,300-character text overflowing into empty cells ends";
const char kBorderBlank[] = "LibreOffice's automatic range leaves out blanks with a border; the border's page prints";
const char kFillBlank[] = "LibreOffice's automatic range leaves out blanks with a fill";
const char kTenColumns[] = "the same ten default columns";
const char kNoCommentPages[] =
    "cellComments atEnd: LibreOffice prints no comment pages for an .xlsx, only the cells' page";

const Difference kDifferences[] = {
    {"xlwt_visibility.xls", "Empty", 0, kNothingToPrint},
    {"lo_japanese.xls", "空のシート", 0, kNothingToPrint},
    {"writeexcel_print.xls", "Strings", 8, kOverflow},
    {"writeexcel_printed.xls", "BorderBlank", 2, kBorderBlank},
    {"writeexcel_printed.xls", "FillBlank", 2, kFillBlank},
    {"writeexcel_printed.xls", "ShownComment", 2,
     "LibreOffice does not print an .xls comment where it is shown; its range ends elsewhere"},
    {"writeexcel_printed.xls", "Headings", 4,
     "ten default columns: LibreOffice measures Arial's substitute without whole pixels and needs 2 pages across"},
    {"writeexcel_printed.xls", "NoHeadings", 1, kTenColumns},
    {"writeexcel_printed.xls", "EndComments", 3,
     "comments at the end: LibreOffice sets them closer than our estimate of 3 lines each"},
    {"writeexcel_printed.xls", "NoOrientation", 2,
     "SETUP fNoOrient: the orientation is not set and prints portrait; LibreOffice keeps landscape"},
    // The .xlsx conversions of .xls fixtures differ where their originals do, and where LibreOffice
    // does not print an .xlsx sheet's comments at the end.
    {"lo_japanese.xlsx", "空のシート", 0, kNothingToPrint},
    {"lo_nosetup_sheet.xlsx", "Empty", 0, kNothingToPrint},
    {"lo_xlwt_visibility.xlsx", "Empty", 0, kNothingToPrint},
    {"gnumeric_lo_japanese.xlsx", "空のシート", 0, kNothingToPrint},
    {"lo_writeexcel_print.xlsx", "Strings", 8, kOverflow},
    {"lo_writeexcel_blank_pages.xlsx", "Border", 2, kBorderBlank},
    {"lo_writeexcel_printed.xlsx", "BorderBlank", 2, kBorderBlank},
    {"lo_writeexcel_printed.xlsx", "FillBlank", 2, kFillBlank},
    {"lo_writeexcel_printed.xlsx", "Headings", 1, "ten default columns; the conversion dropped the headings"},
    {"lo_writeexcel_printed.xlsx", "NoHeadings", 1, kTenColumns},
    {"lo_writeexcel_comments.xlsx", "AsDisplayed", 2, kNoCommentPages},
    {"lo_writeexcel_comments.xlsx", "AtEnd", 2, kNoCommentPages},
    {"lo_writeexcel_printed.xlsx", "EndComments", 3, kNoCommentPages},
    {"lo_writeexcel_printed.xlsx", "ShownComment", 2,
     "cellComments atEnd: A1's page and a comment page; LibreOffice prints the shown box on the sheet, over 2 pages"},
};

int ourPages(const Workbook& book, const QString& sheet) {
    for (size_t i = 0; i < book.sheetCount(); ++i) {
        if (book.sheets()[i].name() == sheet)
            return PageLayouter::layOut(SheetLayoutInput::fromSheet(book, i)).pageCount();
    }
    return -1;
}

TEST(LibreOfficeReferenceTest, EveryFixtureSheetAgreesOrIsAListedDifference) {
    std::map<QString, Workbook> books;
    int compared = 0;
    for (const char* tableName : {"lo_page_counts.tsv", "lo_page_counts_xlsx.tsv"}) {
        QFile table(QStringLiteral(PAGRIN_TEST_DATA "/reference/") + QString::fromLatin1(tableName));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text)) << tableName;
        while (!table.atEnd()) {
            const QString line = QString::fromUtf8(table.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            ASSERT_EQ(fields.size(), 3) << line.toStdString();
            const QString& file = fields[0];
            if (!books.count(file)) {
                const QString path = file.endsWith(QLatin1String(".xlsx"))
                                         ? QStringLiteral(PAGRIN_TEST_DATA "/xlsx/") + file
                                         : xlsFixture(file.toUtf8().constData());
                auto book = openWorkbook(path);
                ASSERT_TRUE(book) << file.toStdString();
                books.emplace(file, std::move(*book));
            }
            const int ours = ourPages(books.at(file), fields[1]);
            const int theirs = fields[2].toInt();
            SCOPED_TRACE((file + QLatin1Char(' ') + fields[1]).toStdString());
            const Difference* listed = nullptr;
            for (const Difference& d : kDifferences) {
                if (file == QString::fromUtf8(d.workbook) && fields[1] == QString::fromUtf8(d.sheet)) listed = &d;
            }
            if (listed) {
                EXPECT_EQ(ours, listed->ours) << listed->why;
                EXPECT_NE(ours, theirs) << "listed as a difference but agrees: " << listed->why;
            } else {
                EXPECT_EQ(ours, theirs);
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
