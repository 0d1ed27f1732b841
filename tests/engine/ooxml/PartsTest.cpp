// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of real packages parsed into their structs.
#include <gtest/gtest.h>

#include "engine/ooxml/Comments.h"
#include "engine/ooxml/VmlNotes.h"
#include "engine/ooxml/Drawing.h"
#include "engine/ooxml/Package.h"
#include "engine/ooxml/ReferenceList.h"
#include "engine/ooxml/SharedStrings.h"
#include "engine/ooxml/Styles.h"
#include "engine/ooxml/Theme.h"
#include "engine/ooxml/WorkbookPart.h"
#include "engine/ooxml/Worksheet.h"
#include "tests/engine/QStringPrint.h"
#include "tests/engine/ooxml/XlsxFixture.h"

using namespace pagrin::engine;
using namespace pagrin::engine::ooxml;
using pagrin::testing::xlsxBytes;

namespace {

// One package held open for a test.
struct OpenPackage {
    // Shared ownership lets a copy of this struct point at the same buffer, so the view inside the
    // copied package stays valid. Being declared before the package, the buffer is also released
    // after it.
    std::shared_ptr<const std::vector<std::byte>> bytes;  // the package keeps a view of them
    Result<Package> package;
    // A failed parse is recorded with EXPECT because the fatal ASSERT macros need a function that
    // returns void. The caller therefore still receives the struct, with the error inside its
    // result.
    static OpenPackage of(const char* name) {
        auto bytes = std::make_shared<const std::vector<std::byte>>(xlsxBytes(name));
        OpenPackage p{bytes, Package::parse(*bytes)};
        EXPECT_TRUE(p.package) << name << ": " << p.package.status().toString().toStdString();
        return p;
    }
    // A missing part marks the test as failed and yields an empty vector, so the parser that
    // receives it runs on empty input instead of reading a failed result.
    std::vector<std::byte> part(const char16_t* name) const {
        auto data = package->part(QStringView(name));
        EXPECT_TRUE(data) << data.status().toString().toStdString();
        return data ? *data : std::vector<std::byte>{};
    }
};

// Like part() above, this records a failure and hands back a default Worksheet, so the checks that
// follow report their own mismatches. On success the sheet is moved out of the result, not copied.
Worksheet sheetOf(const OpenPackage& p, const char16_t* name) {
    auto sheet = parseWorksheet(p.part(name));
    EXPECT_TRUE(sheet) << sheet.status().toString().toStdString();
    return sheet ? std::move(sheet).value() : Worksheet{};
}

// Row and column count from zero, so D40 is row 39, column 3. The pointer leads into the sheet's
// own cell list: the sheet has to outlive it, and null means that no such cell is stored.
const Cell* cellAt(const Worksheet& sheet, uint32_t row, uint16_t col) {
    for (const Cell& c : sheet.cells)
        if (c.row == row && c.col == col) return &c;
    return nullptr;
}

TEST(WorkbookPartTest, SheetsStatesDefinedNamesAndViews) {
    const OpenPackage p = OpenPackage::of("xlsxwriter_print.xlsx");
    auto book = readWorkbook(*p.package);
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    ASSERT_EQ(book->sheets.size(), 5u);
    EXPECT_EQ(book->sheets[0].name, u"Report");
    EXPECT_EQ(book->sheets[0].partName, u"/xl/worksheets/sheet1.xml");
    EXPECT_EQ(book->sheets[0].kind, SheetPartKind::Worksheet);
    EXPECT_EQ(book->sheets[3].state, SheetState::Hidden);
    EXPECT_EQ(book->sheets[4].name, u"It's 2");
    ASSERT_EQ(book->definedNames.size(), 3u);
    // The local sheet id is a zero-based index into the sheet list, so 4 ties this name to
    // sheets[4], "It's 2". In the reference text below the sheet name is quoted and its apostrophe
    // doubled, and the text is kept in that form.
    EXPECT_EQ(book->definedNames[0].localSheetId, 4u);
    EXPECT_EQ(book->definedNames[0].text, u"'It''s 2'!$A$1:$C$5");
    // Built-in names keep their _xlnm. prefix, so code looking for print titles has to match the
    // full name.
    EXPECT_EQ(book->definedNames[2].name, u"_xlnm.Print_Titles");
    EXPECT_EQ(book->calc.calcId, 124519u);
    EXPECT_TRUE(book->calc.fullCalcOnLoad);
    EXPECT_FALSE(book->strict);

    const OpenPackage openpyxl = OpenPackage::of("openpyxl_book.xlsx");
    auto other = readWorkbook(*openpyxl.package);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->sheets[1].state, SheetState::VeryHidden);
}

// Strict workbooks use other namespace URIs than the common transitional ones, and this one also
// puts a prefix on its main namespace. Elements therefore have to be recognised by namespace and
// local name together, not by the tag as it is spelled. The sheet kind depends on a relationship
// type, which has a strict form as well.
TEST(WorkbookPartTest, StrictNamespacesAndAPrefixedMainNamespace) {
    const OpenPackage p = OpenPackage::of("strict_book.xlsx");
    auto book = readWorkbook(*p.package);
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    EXPECT_TRUE(book->strict);
    EXPECT_TRUE(book->date1904);
    ASSERT_EQ(book->sheets.size(), 1u);
    EXPECT_EQ(book->sheets[0].kind, SheetPartKind::Worksheet);
    const Worksheet sheet = sheetOf(p, u"/xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.strict);
    // B1 and row 2 carry no r: numbered after the cell and row before them.
    ASSERT_EQ(sheet.cells.size(), 3u);
    EXPECT_EQ(sheet.cells[0].text, u"strict");
    // Indexes count from zero: the cell after A1 gets column 1, and the row after row 1 gets index
    // 1, which the third cell shows.
    EXPECT_EQ(sheet.cells[1].col, 1);
    EXPECT_EQ(sheet.cells[1].number, 2);
    EXPECT_EQ(sheet.cells[2].row, 1u);
    EXPECT_EQ(sheet.cells[2].type, CellType::Boolean);
    ASSERT_EQ(sheet.views.size(), 1u);
    EXPECT_TRUE(sheet.views[0].tabSelected);
}

// A list is accepted as a whole or refused as a whole: one bad item, such as the empty one in
// A1,,B2, rejects the valid ones beside it. Commas and parentheses inside a quoted sheet name are
// plain text. Outside quotes, parentheses have to balance at each point, so A1:B2),(C3 is refused
// although it has one of each kind.
TEST(ReferenceListTest, PrintAreasAndTitles) {
    struct Case {
        const char16_t* text;
        std::vector<AreaReference> expected;  // empty: not a reference list
    };
    // An expected area gives the sheet, first and last row, first and last column, all from zero,
    // then the flags for whole rows and whole columns. $A$1:$D$20 becomes rows 0 to 19 and columns
    // 0 to 3; $1:$2 becomes rows 0 to 1 across all columns with the first flag set. Corners given
    // in reverse, as in $XFD$1048576:A1, are put in ascending order, and a reference without a
    // sheet has an empty name.
    const Case cases[] = {
        {u"Sheet1!$A$1:$D$20,Sheet1!$F$1:$G$5",
         {{u"Sheet1"_qs, 0, 19, 0, 3, false, false}, {u"Sheet1"_qs, 0, 4, 5, 6, false, false}}},
        {u"Sheet1!$1:$2,Sheet1!$A:$A",
         {{u"Sheet1"_qs, 0, 1, 0, kSheetColumns - 1, true, false}, {u"Sheet1"_qs, 0, kSheetRows - 1, 0, 0, false, true}}},
        {u"'It''s 2'!$A$1:$C$5", {{u"It's 2"_qs, 0, 4, 0, 2, false, false}}},
        {u"'売上, 2024'!B3", {{u"売上, 2024"_qs, 2, 2, 1, 1, false, false}}},
        {u"(Report!$XFD$1048576:A1)", {{u"Report"_qs, 0, kSheetRows - 1, 0, kSheetColumns - 1, false, false}}},
        // Gnumeric's print area of two ranges; parentheses around single items of a union.
        {u"((T!$A$1:$B$3,T!$D$5:$E$120))", {{u"T"_qs, 0, 2, 0, 1, false, false}, {u"T"_qs, 4, 119, 3, 4, false, false}}},
        {u"( 'A (1)'!A1 ), (B2)", {{u"A (1)"_qs, 0, 0, 0, 0, false, false}, {QString(), 1, 1, 1, 1, false, false}}},
        {u"((A1:B2)", {}},
        {u"A1:B2)", {}},
        {u"A1:B2),(C3", {}},
        {u"A(1):B2", {}},
        {u"A1,,B2", {}},
        {u"Sheet1!#REF!", {}},
        {u"[1]Sheet1!$A$1", {}},
        {u"Sheet1!$A$1:$B", {}},
        {u"SUM(A1:B2)", {}},
        {u"Sheet1!$XFE$1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const auto parsed = parseReferenceList(QStringView(c.text));
        // An empty list of areas can stand for refusal because an accepted text holds at least one
        // area.
        if (c.expected.empty()) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(*parsed, c.expected);
        }
    }
}

// Formatting is reached through two steps of indexes: a cell's style selects an entry of cellXfs,
// and that entry's fontId, fillId and borderId select from the font, fill and border tables.
// Alignment is stored in the entry itself. Lookups use at(), so an index outside its table throws
// and fails the test instead of reading past the end.
TEST(StylesTest, FontsFillsBordersAlignmentAndTheDefaultFont) {
    const OpenPackage p = OpenPackage::of("openpyxl_book.xlsx");
    auto styles = parseStyles(p.part(u"/xl/styles.xml"));
    ASSERT_TRUE(styles);
    const Worksheet sheet = sheetOf(p, u"/xl/worksheets/sheet1.xml");
    const Xf& a1 = styles->cellXfs.at(cellAt(sheet, 0, 0)->style);
    const Font& font = styles->fonts.at(a1.fontId);
    EXPECT_EQ(font.name, u"ＭＳ Ｐゴシック");
    EXPECT_EQ(font.size, 14);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_EQ(font.underline, Underline::Double);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments. The values are kind, ARGB, theme or palette index, and tint.
    EXPECT_EQ(font.color, (Color{Color::Kind::Rgb, 0xFF0000FF, 0, 0}));
    const Xf& b1 = styles->cellXfs.at(cellAt(sheet, 0, 1)->style);
    EXPECT_EQ(styles->fills.at(b1.fillId).patternType, u"solid");
    // For a solid pattern the visible colour of the cell is the foreground colour, not the
    // background one.
    EXPECT_EQ(styles->fills.at(b1.fillId).fgColor.argb, 0xFFFFFF00u);
    EXPECT_EQ(styles->borders.at(b1.borderId).left.style, u"thin");
    EXPECT_EQ(styles->borders.at(b1.borderId).left.color.argb, 0xFF00FF00u);
    EXPECT_EQ(styles->borders.at(b1.borderId).bottom.style, u"double");
    const Alignment& wrapped = styles->cellXfs.at(cellAt(sheet, 1, 0)->style).alignment;
    EXPECT_EQ(wrapped.horizontal, u"center");
    EXPECT_EQ(wrapped.vertical, u"top");
    EXPECT_TRUE(wrapped.wrapText);
    EXPECT_EQ(wrapped.indent, 1u);
    EXPECT_EQ(wrapped.textRotation, 45u);
    // The default font belongs to the whole stylesheet and differs here from the font of A1, so
    // the two cannot be mistaken for each other.
    ASSERT_NE(styles->defaultFont(), nullptr);
    EXPECT_EQ(styles->defaultFont()->name, u"Calibri");
    EXPECT_EQ(styles->defaultFont()->size, 11);
}

// The theme stores its colours as dk1, lt1, dk2, lt2 and then the accents, but a cell's theme
// index swaps dark and light within the first pairs. Index 0 thus reads colors[1] and index 1
// reads colors[0], while index 4 reads colors[4], accent1, with no swap.
TEST(ColorTest, ThemeIndexedAndTintedColoursResolveToRgb) {
    const OpenPackage p = OpenPackage::of("xlsxwriter_print.xlsx");
    auto theme = parseTheme(p.part(u"/xl/theme/theme1.xml"));
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->colors[0], 0x000000u);  // dk1 from sysClr lastClr
    EXPECT_EQ(theme->colors[4], 0x4F81BDu);  // accent1
    EXPECT_EQ(theme->minor.latin, u"Calibri");
    EXPECT_EQ(theme->major.latin, u"Cambria");
    EXPECT_EQ(theme->minor.japanese, u"ＭＳ Ｐゴシック");
    // A workbook palette takes the place of the built-in one: index 0 gives 123456 with it, while
    // index 10 without a palette gives the built-in red.
    const uint32_t customPalette[] = {0x123456};
    struct Case {
        Color color;
        std::span<const uint32_t> palette;
        std::optional<uint32_t> expected;
    };
    // Tint moves the lightness and keeps the hue. For 4F81BD the lightness is (189 + 79) / 2 = 134
    // of 255. A tint of 0.4 gives 134 * 0.6 + 255 * 0.4 = 182, the middle of D7 and 95 in the
    // result; a tint of -0.25 gives 134 * 0.75 = 100.5, the middle of 92 and 37. For a direct
    // colour the alpha byte is dropped, so FF00FF00 becomes 00FF00.
    const Case cases[] = {
        {{Color::Kind::Theme, 0, 1, 0}, {}, 0x000000},          // theme 1 is dk1
        {{Color::Kind::Theme, 0, 0, 0}, {}, 0xFFFFFF},          // theme 0 is lt1
        {{Color::Kind::Theme, 0, 4, 0.3999755851924192}, {}, 0x95B3D7},  // accent1, lighter 40 %
        {{Color::Kind::Theme, 0, 4, -0.249977111117893}, {}, 0x376092},  // accent1, darker 25 %
        {{Color::Kind::Indexed, 0, 10, 0}, {}, 0xFF0000},
        {{Color::Kind::Indexed, 0, 0, 0}, customPalette, 0x123456},
        {{Color::Kind::Indexed, 0, 64, 0}, {}, std::nullopt},   // system foreground: the caller's choice
        {{Color::Kind::Rgb, 0xFF00FF00, 0, 0}, {}, 0x00FF00},
        {{Color::Kind::Auto, 0, 0, 0}, {}, std::nullopt},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto rgb = resolveColor(cases[i].color, &theme->colors, cases[i].palette);
        // Presence is compared first and ends the test on a mismatch, so the line below can read
        // both values whenever rgb is set.
        ASSERT_EQ(rgb.has_value(), cases[i].expected.has_value());
        if (rgb) EXPECT_EQ(*rgb, *cases[i].expected) << std::hex << *rgb;
    }
}

// A run stores where it begins in the joined text, not its own text. "plain " is 6 characters
// long, so the bold run starts at 6; "bold " adds 5, so the last one starts at 11. A run ends
// where the next one starts.
TEST(SharedStringsTest, RichRunsStartWhereTheirTextStarts) {
    const OpenPackage p = OpenPackage::of("xlsxwriter_print.xlsx");
    auto strings = parseSharedStrings(p.part(u"/xl/sharedStrings.xml"));
    ASSERT_TRUE(strings);
    ASSERT_EQ(strings->size(), 6u);
    EXPECT_EQ((*strings)[0].text, u"日本語の見出し");
    // A string without rich formatting has no runs at all, not a single run over the whole text.
    EXPECT_TRUE((*strings)[0].runs.empty());
    const RichText& rich = (*strings)[1];
    EXPECT_EQ(rich.text, u"plain bold 赤");
    ASSERT_EQ(rich.runs.size(), 3u);
    EXPECT_EQ(rich.runs[0].start, 0u);
    // No font on a run means that the file gives it no formatting of its own, which differs from a
    // run with a default font.
    EXPECT_FALSE(rich.runs[0].font.has_value());
    EXPECT_EQ(rich.runs[1].start, 6u);
    ASSERT_TRUE(rich.runs[1].font.has_value());
    EXPECT_TRUE(rich.runs[1].font->bold);
    EXPECT_EQ(rich.runs[2].start, 11u);
    EXPECT_EQ(rich.runs[2].font->color.argb, 0xFFFF0000u);
}

TEST(WorksheetTest, CellsOfEveryTypeAndTheSheetsLayout) {
    const OpenPackage p = OpenPackage::of("openpyxl_book.xlsx");
    const Worksheet sheet = sheetOf(p, u"/xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.dimension, u"A1:E5");
    EXPECT_EQ(cellAt(sheet, 0, 0)->type, CellType::InlineString);
    EXPECT_EQ(cellAt(sheet, 0, 0)->text, u"見出し");
    EXPECT_EQ(cellAt(sheet, 0, 1)->number, 1.5);
    EXPECT_EQ(cellAt(sheet, 0, 2)->type, CellType::Boolean);
    const Cell* date = cellAt(sheet, 0, 3);
    EXPECT_EQ(date->type, CellType::Date);
    // A date cell keeps its ISO text, and the serial number is worked out from it by a separate
    // call. The fraction .5 is noon.
    EXPECT_EQ(isoDateToSerial(date->text, false), 45382.5);
    const Cell* formula = cellAt(sheet, 0, 4);
    // The formula text lives in a list on the sheet and the cell holds an index into it. The index
    // is signed, so it has to be checked before the cast: a negative one would turn into a huge
    // size_t.
    ASSERT_GE(formula->formulaIndex, 0);
    EXPECT_EQ(sheet.formulas[size_t(formula->formulaIndex)].text, u"B1*2");
    EXPECT_EQ(cellAt(sheet, 1, 1)->text, u"a\rb");  // _x000D_ decoded
    ASSERT_EQ(sheet.mergedCells.size(), 1u);
    // The range is first row, last row, first column, last column from zero, which makes this
    // A4:C5.
    EXPECT_EQ(sheet.mergedCells[0], (CellRange{3, 4, 0, 2}));
    ASSERT_EQ(sheet.columns.size(), 2u);
    EXPECT_EQ(sheet.columns[0].width, 25);
    EXPECT_TRUE(sheet.columns[1].hidden);
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].height, 30);
    EXPECT_TRUE(sheet.rows[1].hidden);
    ASSERT_EQ(sheet.views.size(), 1u);
    const SheetView& view = sheet.views[0];
    EXPECT_EQ(view.zoomScale, 85u);
    ASSERT_TRUE(view.pane.has_value());
    EXPECT_EQ(view.pane->activePane, PaneKind::BottomRight);
    // A view with frozen panes can hold one selection for each pane; the active one is that of the
    // pane named by activePane, here the bottom right.
    ASSERT_NE(view.activeSelection(), nullptr);
    EXPECT_EQ(view.activeSelection()->activeCell, u"A1");
    EXPECT_EQ(sheet.pageSetup.firstPageNumber, 7);
    // The number alone does not make printing start at page 7; this flag has to be set as well, so
    // the two are read separately.
    EXPECT_TRUE(sheet.pageSetup.useFirstPageNumber);
    EXPECT_EQ(sheet.pageSetup.orientation, Orientation::Landscape);
    EXPECT_EQ(sheet.pageSetup.paperSize, 9u);
    EXPECT_TRUE(sheet.printOptions.gridLines);
    EXPECT_EQ(sheet.margins.top, 1);
    // XML escapes are decoded, but header codes such as &L stay in the string. Splitting it into
    // left, centre and right sections is left to whoever uses it.
    EXPECT_EQ(sheet.headerFooter.oddHeader, u"&LLeft & <Head>");
    EXPECT_EQ(sheet.headerFooter.oddFooter, u"&C&P / &N");
    EXPECT_EQ(sheet.legacyDrawingRelId, u"anysvml");
}

TEST(WorksheetTest, PrintSettingsBreaksAndDrawingOfAnXlsxwriterSheet) {
    const OpenPackage p = OpenPackage::of("xlsxwriter_print.xlsx");
    const Worksheet sheet = sheetOf(p, u"/xl/worksheets/sheet1.xml");
    // The doubled ampersand stays doubled, since that is how a header code string writes a literal
    // one. Reducing it here would make it look like the start of a code.
    EXPECT_EQ(sheet.headerFooter.oddHeader, u"&L左&C&\"Arial,Bold\"Title && More&R&D");
    EXPECT_EQ(sheet.pageSetup.firstPageNumber, 3);
    ASSERT_EQ(sheet.rowBreaks.size(), 2u);
    // A break id of 20 puts the break between rows 20 and 21 as the user counts them, which is in
    // front of the row with zero-based index 20.
    EXPECT_EQ(sheet.rowBreaks[1].id, 20u);
    EXPECT_TRUE(sheet.rowBreaks[1].manual);
    ASSERT_EQ(sheet.columnBreaks.size(), 1u);
    EXPECT_EQ(sheet.columnBreaks[0].id, 3u);
    EXPECT_EQ(sheet.drawingRelId, u"rId1");
    // A height of 0 pages means no limit on the height, so the sheet is fitted to its width alone.
    // It is a value in its own right and must not be read as a missing one.
    EXPECT_EQ(sheetOf(p, u"/xl/worksheets/sheet2.xml").pageSetup.fitToHeight, 0u);
    EXPECT_TRUE(sheetOf(p, u"/xl/worksheets/sheet2.xml").fitToPage);
    EXPECT_EQ(sheetOf(p, u"/xl/worksheets/sheet3.xml").pageSetup.scale, 60u);

    // A drawing names its picture by relationship id, so the drawing's own relationships have to
    // be loaded first and handed to the parser. They turn the id into the media part checked
    // below.
    auto rels = p.package->relationships(u"/xl/drawings/drawing1.xml");
    ASSERT_TRUE(rels);
    auto objects = parseDrawing(p.part(u"/xl/drawings/drawing1.xml"), *rels);
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 1u);
    const DrawingObject& pic = objects->front();
    EXPECT_EQ(pic.kind, DrawingObjectKind::Picture);
    EXPECT_EQ(pic.editAs, u"oneCell");
    EXPECT_EQ(pic.from.col, 7u);
    // Offsets are in EMU, 12700 to the point, so 152400 is 12 points.
    EXPECT_EQ(pic.to.rowOffset, 152400);
    EXPECT_EQ(pic.mediaPart, u"/xl/media/image1.png");
    EXPECT_TRUE(pic.printsWithSheet);
}

// The same reader has to cope with files written by LibreOffice and Gnumeric, whose spelling of
// parts and headers differs from that of the Python libraries. Values checked here come from the
// sheet XML as those programs wrote it.
TEST(WorksheetTest, ConvertedWorkbooksKeepTheirPageSetup) {
    const OpenPackage lo = OpenPackage::of("lo_xlwt_pagesetup.xlsx");
    const Worksheet landscape = sheetOf(lo, u"/xl/worksheets/sheet1.xml");
    EXPECT_EQ(landscape.pageSetup.firstPageNumber, 5);
    EXPECT_TRUE(landscape.pageSetup.useFirstPageNumber);
    EXPECT_EQ(landscape.pageSetup.scale, 75u);
    EXPECT_EQ(landscape.pageSetup.pageOrder, PageOrder::OverThenDown);
    EXPECT_TRUE(landscape.printOptions.horizontalCentered);
    // LibreOffice names the font of each section.
    EXPECT_EQ(landscape.headerFooter.oddHeader, u"&L&\"Arial,Regular\"左&R&\"Arial,Regular\"右");
    const Worksheet breaks = sheetOf(lo, u"/xl/worksheets/sheet3.xml");
    ASSERT_EQ(breaks.rowBreaks.size(), 2u);
    EXPECT_EQ(breaks.rowBreaks[0].id, 20u);

    const OpenPackage gnumeric = OpenPackage::of("gnumeric_book.xlsx");
    const Worksheet data = sheetOf(gnumeric, u"/xl/worksheets/sheet1.xml");
    EXPECT_EQ(cellAt(data, 2, 0)->text, u"日本語");
    EXPECT_EQ(cellAt(data, 39, 3)->text, u"far");
}

// A comment is spread over two parts: the comments part has the author and text, the VML drawing
// has the shape and whether it is shown. Nothing but row and column joins them, so both have to
// give the same zero-based position, here row 2 and column 3 for D3.
TEST(CommentsTest, CommentsAndTheirNoteShapes) {
    const OpenPackage p = OpenPackage::of("openpyxl_book.xlsx");
    auto comments = parseComments(p.part(u"/xl/comments/comment1.xml"));
    ASSERT_TRUE(comments);
    ASSERT_EQ(comments->size(), 1u);
    EXPECT_EQ((*comments)[0].row, 2u);
    EXPECT_EQ((*comments)[0].col, 3);
    EXPECT_EQ((*comments)[0].author, u"Author");
    EXPECT_EQ((*comments)[0].text.text, u"note text");
    // The notes come back as a plain list without a status, unlike the comments, so a caller
    // cannot tell a damaged drawing from one without notes.
    const auto notes = parseVmlNotes(p.part(u"/xl/drawings/commentsDrawing1.vml"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].row, 2u);
    EXPECT_EQ(notes[0].col, 3);
    EXPECT_FALSE(notes[0].visible);
    // An x:Visible element marks the note as shown by being there. The shape is closed before the
    // stray br, so it is complete by the time reading stops.
    const QByteArray shown = R"(<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:x="urn:schemas-microsoft-com:office:excel"><v:shape><x:ClientData ObjectType="Note"><x:Visible/><x:Row>4</x:Row><x:Column>0</x:Column></x:ClientData></v:shape><br></xml>)";
    const auto visible = parseVmlNotes(pagrin::testing::asBytes(shown));
    ASSERT_EQ(visible.size(), 1u);  // read up to the unclosed <br>
    EXPECT_TRUE(visible[0].visible);
}

// Rows, and cells within a row, have to come in ascending order and stay inside the sheet. The
// first bad one refuses the whole sheet as Corrupt, with a detail that says what was wrong.
TEST(WorksheetTest, DamagedSheetDataIsRefusedWithItsPlace) {
    struct Case {
        const char* xml;
        const char* detail;
    };
    // Both limits are tested one step beyond the end: the last row is 1048576 and the last column
    // XFD, so row 1048577 and column XFE fail. A document type is refused outright, which leaves
    // no entity to expand.
    const Case cases[] = {
        {"<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData><row r='2'/><row r='1'/></sheetData></worksheet>", "follows row"},
        {"<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData><row r='1'><c r='B1'/><c r='A1'/></row></sheetData></worksheet>", "out of order"},
        {"<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData><row r='1048577'/></sheetData></worksheet>", "outside the sheet"},
        {"<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData><row><c r='XFE1'/></row></sheetData></worksheet>", "not a cell"},
        {"<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData><row><c>", "not well-formed"},
        {"<!DOCTYPE x [<!ENTITY a 'aaaa'>]><worksheet/>", "document type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        auto sheet = parseWorksheet(pagrin::testing::asBytes(QByteArray(c.xml)));
        EXPECT_EQ(sheet.status().code(), StatusCode::Corrupt);
        EXPECT_TRUE(sheet.status().detail().contains(QLatin1StringView(c.detail))) << sheet.status().toString().toStdString();
    }
    // Damage after sheetData keeps what was read.
    auto tail = parseWorksheet(pagrin::testing::asBytes(
        "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData><row><c><v>1</v></c></row></sheetData><pageMargins"));
    // The text ends inside pageMargins, after sheetData was closed, so the cells are complete and
    // the parse succeeds. The same kind of cut inside sheetData is refused in the table above,
    // because cells would be lost unnoticed.
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->cells.size(), 1u);
}

}  // namespace
