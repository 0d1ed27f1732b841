// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook model over real files from independent writers (tests/data/xls/README.md).
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/xls/XlsSource.h"
#include "engine/model/Workbook.h"
#include "tests/engine/QStringPrint.h"

using namespace pagrin::engine;

namespace {

// Opens a fixture by its file name under the test data folder. A failed open is recorded with
// ADD_FAILURE, which does not stop the test, and an empty Workbook is returned. Tests that index
// sheets by position therefore assert the sheet count first.
Workbook load(const char* name) {
    const QString path = QStringLiteral(PAGRIN_TEST_DATA "/xls/") + name;
    auto book = openWorkbook(path);
    if (!book) ADD_FAILURE() << name << ": " << book.status().toString().toStdString();
    return book ? std::move(book.value()) : Workbook();
}

// The result is a reference into the given book, so the book has to outlive it; keep the loaded
// workbook in a local variable rather than passing a temporary. Names are compared exactly and the
// first match wins. An unknown name records a failure and yields an empty default sheet, so the
// checks after it still run and may fail as well.
const Sheet& sheetNamed(const Workbook& book, const QString& name) {
    for (const Sheet& s : book.sheets())
        if (s.name() == name) return s;
    ADD_FAILURE() << "no sheet " << name.toStdString();
    // Static because it is returned by reference and must still exist after the call.
    static const Sheet none;
    return none;
}

// Row and column are zero-based. A missing cell gives an empty string, just as a cell with empty
// text would, so a test that cares about the difference has to compare cell() with nullptr itself.
QString textAt(const Sheet& sheet, uint32_t row, uint16_t col) {
    const Cell* cell = sheet.cell(row, col);
    return cell ? sheet.text(*cell) : QString();
}

TEST(WorkbookFixtureTest, SheetsKeepOrderNamesAndVisibility) {
    const Workbook book = load("xlwt_visibility.xls");
    // Fatal on purpose: the loop below indexes four sheets without checking bounds.
    ASSERT_EQ(book.sheetCount(), 4u);
    const std::pair<QString, SheetVisibility> expected[] = {
        {"Shown", SheetVisibility::Visible},
        {"Hidden", SheetVisibility::Hidden},
        {"VeryHidden", SheetVisibility::VeryHidden},
        {"Empty", SheetVisibility::Visible},
    };
    // Comparing by index rather than by name is what checks the order of the sheets, hidden ones
    // included.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(book.sheets()[i].name(), expected[i].first);
        EXPECT_EQ(book.sheets()[i].visibility(), expected[i].second) << i;
        EXPECT_EQ(book.sheets()[i].kind(), SheetKind::Worksheet);
    }
    EXPECT_EQ(book.defaultFont().name, "Arial");
    // Font heights are in twentieths of a point, so 200 is 10 pt.
    EXPECT_EQ(book.defaultFont().height, 200);
}

TEST(WorkbookFixtureTest, EmptySheetReportsA1AndKeepsItsHeaderCodes) {
    const Workbook book = load("xlwt_visibility.xls");
    const Sheet& empty = sheetNamed(book, "Empty");
    EXPECT_TRUE(empty.isEmpty());
    // An empty sheet has the same used range as one with a single cell in A1; only isEmpty() tells
    // them apart.
    EXPECT_EQ(empty.usedRange(), (CellRange{0, 0, 0, 0}));
    EXPECT_EQ(empty.pageSetup().headerText, "&P");
    // The stored text is "&P" with no &L, &C or &R before it, and text without a section code
    // belongs to the centre.
    EXPECT_EQ(empty.pageSetup().header.center, "&P");
    EXPECT_EQ(empty.pageSetup().footer.center, "&F");
}

TEST(WorkbookFixtureTest, UsedRangeComesFromTheCells) {
    const Workbook book = load("xlwt_ranges.xls");
    // CellRange is written first row, last row, first column, last column, all zero-based: B2:D10
    // becomes {1, 9, 1, 3}. "FormattedBlank" has only C5, {4, 4, 2, 2}: a cell with a format but
    // no value still counts as used.
    const std::pair<QString, CellRange> cases[] = {
        {"A1Text", {0, 0, 0, 0}}, {"A1Number", {0, 0, 0, 0}},       {"A1Date", {0, 0, 0, 0}},
        {"B2D10", {1, 9, 1, 3}},  {"FormattedBlank", {4, 4, 2, 2}}, {"Values", {0, 0, 0, 4}},
    };
    for (const auto& [name, range] : cases) {
        const Sheet& sheet = sheetNamed(book, name);
        EXPECT_FALSE(sheet.isEmpty()) << name.toStdString();
        EXPECT_EQ(sheet.usedRange(), range) << name.toStdString();
    }
}

TEST(WorkbookFixtureTest, CellValuesOfEveryKind) {
    const Workbook book = load("xlwt_ranges.xls");
    EXPECT_EQ(textAt(sheetNamed(book, "A1Text"), 0, 0), "abc");
    EXPECT_EQ(sheetNamed(book, "A1Number").cell(0, 0)->number(), 42.5);
    const Cell* date = sheetNamed(book, "A1Date").cell(0, 0);
    EXPECT_EQ(date->number(), 45382);  // 2024-03-31
    // A date cell holds just a serial number; what makes it a date is its format. The lookup goes
    // from the cell's xf index to the cell format, and from that format's number to the format
    // string. This bound is asserted because the next line indexes with it.
    ASSERT_LT(date->xf, book.cellFormats().size());
    EXPECT_EQ(book.numberFormats().at(book.cellFormats()[date->xf].format), "yyyy-mm-dd");
    // A formatted cell without a value is present with type Blank, whereas a cell that was never
    // stored is a null pointer, as the last check of this test shows.
    EXPECT_EQ(sheetNamed(book, "FormattedBlank").cell(4, 2)->type, CellType::Blank);

    const Sheet& values = sheetNamed(book, "Values");
    EXPECT_EQ(values.cell(0, 0)->type, CellType::Boolean);
    // A Boolean's value is read through code(), not number(); 1 is TRUE.
    EXPECT_EQ(values.cell(0, 0)->code(), 1);
    EXPECT_TRUE(values.cell(0, 1)->formula);
    EXPECT_EQ(values.cell(0, 2)->number(), -123456.75);
    EXPECT_EQ(values.cell(0, 3)->number(), 100);
    EXPECT_EQ(textAt(values, 0, 4), "日本語のテキスト");
    EXPECT_EQ(values.cell(1, 0), nullptr);
}

TEST(WorkbookFixtureTest, PageSetupOfALandscapeSheet) {
    const Workbook book = load("xlwt_pagesetup.xls");
    const PageSetup& page = sheetNamed(book, "Landscape").pageSetup();
    EXPECT_FALSE(page.portrait);
    EXPECT_EQ(page.paperSize, 8);
    EXPECT_EQ(page.scale, 75);
    EXPECT_FALSE(page.fitToPage);
    EXPECT_EQ(page.firstPageNumber, 5);
    EXPECT_DOUBLE_EQ(page.leftMargin, 0.5);
    EXPECT_DOUBLE_EQ(page.rightMargin, 0.4);
    EXPECT_DOUBLE_EQ(page.topMargin, 1.2);
    EXPECT_DOUBLE_EQ(page.bottomMargin, 0.9);
    EXPECT_DOUBLE_EQ(page.headerMargin, 0.3);
    EXPECT_DOUBLE_EQ(page.footerMargin, 0.2);
    EXPECT_TRUE(page.centerHorizontally);
    EXPECT_TRUE(page.centerVertically);
    EXPECT_EQ(page.headerText, "&L左&R右");
    // The three parts are left, centre, right. "&L左&R右" has no &C, so the centre stays empty.
    EXPECT_EQ(page.header, (HeaderFooter{"左", "", "右"}));
    EXPECT_EQ(page.footer, (HeaderFooter{"", "&P / &N", ""}));
}

TEST(WorkbookFixtureTest, ZoomFitToAndHeaderCodes) {
    const Workbook book = load("xlwt_pagesetup.xls");
    // Zoom belongs to the view and is independent of the print scale: this same sheet prints at
    // 75% and is shown at 150%.
    EXPECT_EQ(sheetNamed(book, "Landscape").view().zoom, 150);
    const PageSetup& fit = sheetNamed(book, "FitTo").pageSetup();
    EXPECT_TRUE(fit.fitToPage);
    EXPECT_EQ(fit.fitWidth, 1);
    // Zero pages tall sets no limit in the Excel format: one page wide, as many pages long as the
    // rows need.
    EXPECT_EQ(fit.fitHeight, 0);
    // Splitting only separates the sections. The escaped ampersand "&&" and the font code stay in
    // the text as stored, so a split must not mistake the second "&" of a pair for the start of a
    // code.
    EXPECT_EQ(fit.header, (HeaderFooter{"", "BeforeCentre&&Co", "&\"Arial,Bold\"R"}));
    EXPECT_EQ(fit.footerText, "");
}

TEST(WorkbookFixtureTest, ManualBreaksAndSizes) {
    const Workbook book = load("xlwt_pagesetup.xls");
    const Sheet& breaks = sheetNamed(book, "Breaks");
    EXPECT_EQ(breaks.rowBreaks(), (std::vector<uint32_t>{20, 40}));
    EXPECT_EQ(breaks.columnBreaks(), (std::vector<uint16_t>{7}));
    EXPECT_EQ(breaks.usedRange(), (CellRange{0, 54, 0, 11}));

    const Sheet& sizes = sheetNamed(book, "Sizes");
    // front() on an empty list is undefined behaviour, so this check has to be fatal.
    ASSERT_FALSE(sizes.columns().empty());
    EXPECT_EQ(sizes.columns().front().firstCol, 1);
    // Widths set on columns are in 1/256 of a character, so 5000 is about 19.5 characters, while
    // the default width below is in whole characters.
    EXPECT_EQ(sizes.columns().front().width, 5000);
    EXPECT_EQ(sizes.defaultColumnWidth(), 8);
    EXPECT_TRUE(sizes.isColumnHidden(2));
    EXPECT_FALSE(sizes.isColumnHidden(1));
    // Row heights are in twentieths of a point: 600 is 30 pt.
    EXPECT_EQ(sizes.rowHeight(3), 600);
    EXPECT_TRUE(sizes.isRowHidden(4));
    EXPECT_FALSE(sizes.isRowHidden(3));
    // Row 10 is expected to answer with the sheet's default height instead of zero.
    EXPECT_EQ(sizes.rowHeight(10), sizes.defaultRowHeight());
}

TEST(WorkbookFixtureTest, PrintAreaTitlesAndMergesFromWriteExcel) {
    const Workbook book = load("writeexcel_print.xls");
    ASSERT_EQ(book.sheetCount(), 4u);
    const Sheet& report = sheetNamed(book, "Report");
    const PageSetup& page = report.pageSetup();
    // B2:F30 in zero-based rows and columns.
    EXPECT_EQ(page.printArea, (std::vector<CellRange>{{1, 29, 1, 5}}));
    // Title rows and columns are inclusive zero-based pairs: {0, 1} is rows 1 to 2, and {0, 0} is
    // column A alone, not an empty range.
    EXPECT_EQ(page.titleRows, (std::pair<uint32_t, uint32_t>{0, 1}));
    EXPECT_EQ(page.titleColumns, (std::pair<uint16_t, uint16_t>{0, 0}));
    EXPECT_FALSE(page.portrait);
    EXPECT_EQ(page.firstPageNumber, 3);
    EXPECT_EQ(page.header.center, "&\"Arial,Bold\"Title && More");
    EXPECT_EQ(page.footer, (HeaderFooter{"Page &P of &N", "", "&D"}));
    EXPECT_DOUBLE_EQ(page.leftMargin, 0.25);
    EXPECT_EQ(report.mergedRanges(), (std::vector<CellRange>{{1, 1, 1, 3}}));
    EXPECT_EQ(report.view().zoom, 80);
    EXPECT_EQ(sheetNamed(book, "Hidden").visibility(), SheetVisibility::Hidden);

    const PageSetup& scaled = sheetNamed(book, "Scaled").pageSetup();
    // The scale is kept even though fitting to pages is on; the flag decides between them, and
    // reading one must not wipe the other.
    EXPECT_EQ(scaled.scale, 60);
    EXPECT_TRUE(scaled.fitToPage);
    EXPECT_EQ(scaled.fitWidth, 2);
    EXPECT_EQ(scaled.fitHeight, 3);
    // No first page number is an empty optional, distinct from any number, since zero and negative
    // values can be set too.
    EXPECT_FALSE(scaled.firstPageNumber.has_value());
    EXPECT_EQ(sheetNamed(book, "Scaled").rowBreaks(), (std::vector<uint32_t>{10, 20}));
    EXPECT_EQ(sheetNamed(book, "Scaled").columnBreaks(), (std::vector<uint16_t>{2}));
}

TEST(WorkbookFixtureTest, SharedStringsSplitOverContinueRecords) {
    const Workbook book = load("writeexcel_print.xls");
    const Sheet& strings = sheetNamed(book, "Strings");
    // A BIFF8 record holds at most 8224 bytes of data, so 8300 characters cannot fit in one even
    // at a byte each. The Japanese string is 4500 characters, 9000 bytes as UTF-16, so both widths
    // of character are read across a record boundary.
    EXPECT_EQ(textAt(strings, 0, 1), QString(8300, u'x'));
    EXPECT_EQ(textAt(strings, 1, 1), QStringLiteral("日本語").repeated(1500));
    // Samples from the start, middle and end of the list: a slip in counting strings after a split
    // would shift the later ones. The number is padded to four digits, so row 211 expects "string
    // number 0211".
    for (uint32_t row : {0u, 211u, 399u})
        EXPECT_EQ(textAt(strings, row, 0), QStringLiteral("string number %1").arg(row, 4, 10, QLatin1Char('0')));
}

TEST(WorkbookFixtureTest, JapaneseNamesAndHeadersFromLibreOffice) {
    const Workbook book = load("lo_japanese.xls");
    ASSERT_EQ(book.sheetCount(), 3u);
    const Sheet& sales = sheetNamed(book, "売上");
    EXPECT_EQ(textAt(sales, 1, 0), "りんご");
    EXPECT_EQ(sales.cell(1, 2)->number(), 1234.5);
    EXPECT_EQ(sales.usedRange(), (CellRange{0, 1, 0, 2}));
    EXPECT_EQ(sales.pageSetup().header.left, "左見出し");
    EXPECT_EQ(sales.pageSetup().header.right, "右見出し");
    EXPECT_EQ(sales.pageSetup().footer.center, "&P / &N");
    EXPECT_FALSE(sales.pageSetup().portrait);
    EXPECT_EQ(sales.pageSetup().firstPageNumber, 7);
    EXPECT_EQ(sheetNamed(book, "非表示").visibility(), SheetVisibility::Hidden);
    EXPECT_EQ(sheetNamed(book, "空のシート").usedRange(), (CellRange{0, 0, 0, 0}));
}

// The same workbook as lo_japanese.xls, encrypted with the default password in each of the
// three ways (tests/data/xls/make_fixtures_encrypted.py): it opens as if it were plain.
TEST(WorkbookFixtureTest, DefaultPasswordWorkbooksOpenLikeThePlainOne) {
    const Workbook plain = load("lo_japanese.xls");
    for (const char* file : {"lo_default_password.xls", "enc_xor.xls", "enc_cryptoapi.xls", "enc_cryptoapi40.xls"}) {
        const Workbook book = load(file);
        // Also proves that the fixture really was encrypted; a plain file would pass every
        // comparison below. The check after the loop is the counterpart, a plain workbook having
        // no codec.
        ASSERT_NE(XlsSource::of(book.source())->codec, nullptr) << file;  // saved encrypted again
        ASSERT_EQ(book.sheetCount(), plain.sheetCount()) << file;
        for (size_t i = 0; i < plain.sheetCount(); ++i) {
            const Sheet& expected = plain.sheets()[i];
            const Sheet& sheet = book.sheets()[i];
            EXPECT_EQ(sheet.name(), expected.name()) << file;
            EXPECT_EQ(sheet.visibility(), expected.visibility()) << file;
            EXPECT_EQ(sheet.usedRange(), expected.usedRange()) << file;
            const CellRange used = expected.usedRange();
            // Walks the plain sheet's used range, which the check above expects to be the same in
            // both, and compares the text of each position. Cells missing from both compare equal
            // as empty strings.
            for (uint32_t row = used.firstRow; row <= used.lastRow; ++row)
                for (uint16_t col = used.firstCol; col <= used.lastCol; ++col)
                    EXPECT_EQ(textAt(sheet, row, col), textAt(expected, row, col)) << file << " " << row << "," << col;
            EXPECT_EQ(sheet.pageSetup().headerText, expected.pageSetup().headerText) << file;
            EXPECT_EQ(sheet.pageSetup().footerText, expected.pageSetup().footerText) << file;
            EXPECT_EQ(sheet.pageSetup().firstPageNumber, expected.pageSetup().firstPageNumber) << file;
            EXPECT_EQ(sheet.pageSetup().portrait, expected.pageSetup().portrait) << file;
        }
    }
    EXPECT_EQ(XlsSource::of(plain.source())->codec, nullptr);
}

// Records the engine can do without, made undecodable by make_broken_fixtures.py: passed over,
// the defaults standing for what they said; everything else as in the intact file.
TEST(WorkbookFixtureTest, UndecodableRecordsTheEngineDoesWithoutArePassedOver) {
    const Workbook intact = load("xlwt_visibility.xls");
    const Workbook book = load("broken_tolerated.xls");
    ASSERT_EQ(book.sheetCount(), intact.sheetCount());
    for (size_t i = 0; i < book.sheetCount(); ++i) {
        EXPECT_EQ(book.sheets()[i].name(), intact.sheets()[i].name());
        EXPECT_EQ(book.sheets()[i].visibility(), intact.sheets()[i].visibility());
        EXPECT_EQ(book.sheets()[i].usedRange(), intact.sheets()[i].usedRange());
        EXPECT_EQ(book.sheets()[i].pageSetup().headerText, intact.sheets()[i].pageSetup().headerText);
    }
    ASSERT_NE(sheetNamed(book, "Shown").cell(0, 0), nullptr);
    EXPECT_EQ(sheetNamed(book, "Shown").cell(0, 0)->number(), 1.0);
    // The damaged XF keeps its place, so the formats after it keep their numbers.
    ASSERT_EQ(book.cellFormats().size(), intact.cellFormats().size());
    // Cells refer to formats by index, so a dropped entry would give later cells the wrong look.
    // The equal size shows that no slot was lost, and the matching last entry that none has
    // shifted.
    EXPECT_EQ(book.cellFormats().back().font, intact.cellFormats().back().font);
    EXPECT_EQ(book.cellFormats().back().format, intact.cellFormats().back().format);
    // Entry 16 is present but falls back to number format 0.
    EXPECT_EQ(book.cellFormats()[16].format, 0);
    // Number formats are looked up by their own number, not by position, so an undecodable one can
    // simply be absent without disturbing the others.
    EXPECT_LT(book.numberFormats().size(), intact.numberFormats().size());
    EXPECT_EQ(book.defaultFont().height, WorkbookFont{}.height);

    const Workbook names = load("broken_tolerated_name.xls");
    const Workbook namesIntact = load("writeexcel_print.xls");
    const PageSetup& report = sheetNamed(names, "Report").pageSetup();
    EXPECT_EQ(report.printArea, sheetNamed(namesIntact, "Report").pageSetup().printArea);
    // Without this, the comparison above would also hold if both print areas were empty.
    EXPECT_FALSE(report.printArea.empty());
    // The intact file has title rows {0, 1} and title column {0, 0}. Both are lost here while the
    // print area survives, so one undecodable name does not take the others with it.
    EXPECT_FALSE(report.titleRows.has_value());
    EXPECT_FALSE(report.titleColumns.has_value());

    // An empty HEADER stored as its count alone, and a one-byte HCENTER.
    const Workbook page = load("broken_tolerated_page.xls");
    const PageSetup& damaged = sheetNamed(page, "Report").pageSetup();
    const PageSetup& whole = sheetNamed(namesIntact, "Report").pageSetup();
    EXPECT_EQ(damaged.headerText, "");
    EXPECT_EQ(damaged.footerText, whole.footerText);
    EXPECT_FALSE(damaged.centerHorizontally);
    EXPECT_EQ(damaged.printArea, whole.printArea);
    EXPECT_EQ(textAt(sheetNamed(page, "Strings"), 0, 1), QString(8300, u'x'));
}

TEST(WorkbookFixtureTest, EveryRecordKeepsItsPositionInTheStream) {
    const Workbook book = load("xlwt_pagesetup.xls");
    const XlsSource& xls = *XlsSource::of(book.source());
    const auto& stream = *xls.stream;
    // The globals have to start at offset 0 and each record has to begin where the last one ended.
    // A gap or overlap would mean that offsets no longer point at the record's own bytes in the
    // stream.
    uint32_t next = 0;
    for (const auto& r : xls.globals) {
        EXPECT_EQ(r.offset, next);
        next = r.end();
    }
    for (size_t s = 0; s < book.sheetCount(); ++s) {
        const auto& records = xls.sheetRecords(s);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.front().id(), biff::RecordId::Bof);
        EXPECT_EQ(records.back().id(), biff::RecordId::Eof);
        // Starts at 1 because each record is compared with the one before it. Where a sheet begins
        // is not fixed here, only that its records follow one another from BOF to EOF. With that
        // chain, the check of the last end below keeps all of them inside the stream.
        for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].offset, records[i - 1].end());
        EXPECT_LE(records.back().end(), stream.size());
    }
}

}  // namespace

// Stands outside the unnamed namespace but can still use load and sheetNamed, whose names are
// visible throughout this source file.
TEST(WorkbookFixtureTest, DrawingObjectsWithTheirAnchorsAndPrintFlags) {
    const Workbook book = load("writeexcel_printed.xls");
    const auto& chart = sheetNamed(book, "Chart").drawings();
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_EQ(chart[0].kind, DrawingKind::Chart);
    EXPECT_TRUE(chart[0].prints);
    // Checked along with the corners below, which mean something only for a drawing that has an
    // anchor.
    EXPECT_TRUE(chart[0].hasAnchor);
    EXPECT_EQ(chart[0].from.col, 3);   // D
    EXPECT_EQ(chart[0].from.row, 11);  // 12
    EXPECT_EQ(chart[0].to.col, 11);   // L
    EXPECT_EQ(chart[0].to.row, 36);   // 37

    const Sheet& noted = sheetNamed(book, "Comment");
    ASSERT_EQ(noted.drawings().size(), 1u);
    // A cell comment shows up twice: as a drawing, which carries the box and its hidden flag, and
    // as an entry in comments(), which carries the cell and the text. The shared objectId ties the
    // two together.
    EXPECT_EQ(noted.drawings()[0].kind, DrawingKind::Comment);
    EXPECT_TRUE(noted.drawings()[0].hidden);
    ASSERT_EQ(noted.comments().size(), 1u);
    // Zero-based, so row 99 and column 25 are cell Z100.
    EXPECT_EQ(noted.comments()[0].row, 99);
    EXPECT_EQ(noted.comments()[0].col, 25);
    EXPECT_EQ(noted.comments()[0].objectId, noted.drawings()[0].objectId);
    EXPECT_EQ(noted.comments()[0].text, u"far away");
    EXPECT_FALSE(sheetNamed(book, "ShownComment").drawings()[0].hidden);
    // Printing comments is a setting of the sheet's page setup, separate from the hidden flag of
    // each comment's drawing.
    EXPECT_TRUE(sheetNamed(book, "ShownComment").pageSetup().printComments);
    EXPECT_TRUE(sheetNamed(book, "Headings").pageSetup().printHeadings);
}
