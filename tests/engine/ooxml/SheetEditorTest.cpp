// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/SheetEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "engine/ooxml/Package.h"
#include "engine/ooxml/WorkbookPart.h"
#include "tests/engine/QStringPrint.h"
#include "tests/engine/ooxml/XlsxFixture.h"
#include "tests/support/ProcessRun.h"

using namespace pagrin::engine;
using namespace pagrin::engine::ooxml;
using pagrin::testing::asBytes;
using pagrin::testing::asText;
using pagrin::testing::xlsxBytes;

namespace {

// Everything a parse gives but the values the editor may change, as one text to compare.
QString unchangedPart(const Worksheet& s) {
    // Left out on purpose are the fields the edits can set: odd header and footer, first page
    // number and its flag, tab selection, view kind and the active selection. A new editable value
    // has to stay out of this text too, while any other new worksheet field goes unchecked until
    // it is added here.
    QString t;
    for (const Cell& c : s.cells)
        t += QStringLiteral("%1,%2:%3:%4:%5:%6|").arg(c.row).arg(c.col).arg(int(c.type)).arg(c.number).arg(c.text).arg(c.style);
    for (const Formula& f : s.formulas) t += f.text + u'|';
    for (const CellRange& m : s.mergedCells) t += QStringLiteral("m%1.%2.%3.%4").arg(m.firstRow).arg(m.lastRow).arg(m.firstCol).arg(m.lastCol);
    // A missing width is written as -1, so a column that loses its width, or gains one, changes
    // the text.
    for (const ColumnRange& c : s.columns) t += QStringLiteral("c%1-%2:%3:%4").arg(c.first).arg(c.last).arg(c.width.value_or(-1)).arg(c.hidden);
    for (const Row& r : s.rows) t += QStringLiteral("r%1:%2:%3").arg(r.index).arg(r.height.value_or(-1)).arg(r.hidden);
    const PageSetup& p = s.pageSetup;
    t += QStringLiteral("ps%1:%2:%3:%4:%5:%6").arg(p.paperSize).arg(int(p.orientation)).arg(p.scale).arg(p.fitToWidth).arg(p.fitToHeight).arg(int(p.pageOrder));
    const HeaderFooter& h = s.headerFooter;
    t += h.evenHeader + h.evenFooter + h.firstHeader + h.firstFooter + QString::number(h.differentFirst) + QString::number(h.differentOddEven);
    t += QStringLiteral("pm%1:%2:%3").arg(s.margins.left).arg(s.margins.top).arg(s.margins.footer);
    t += QStringLiteral("po%1:%2:%3").arg(s.printOptions.gridLines).arg(s.printOptions.headings).arg(s.printOptions.horizontalCentered);
    for (const PageBreak& b : s.rowBreaks) t += QStringLiteral("rb%1").arg(b.id);
    for (const PageBreak& b : s.columnBreaks) t += QStringLiteral("cb%1").arg(b.id);
    t += s.drawingRelId + s.legacyDrawingRelId + s.dimension + QString::number(s.fitToPage);
    for (const SheetView& v : s.views) {
        t += QStringLiteral("v%1:%2").arg(v.zoomScale).arg(v.topLeftCell);
        if (v.pane) t += QStringLiteral("p%1:%2").arg(int(v.pane->activePane)).arg(v.pane->topLeftCell);
        // The active selection is recognised by its address, since activeSelection() points into
        // this same list. The loop therefore has to go by reference: a copy would have another
        // address and the active selection would slip into the comparison.
        for (const Selection& sel : v.selections)
            if (&sel != v.activeSelection()) t += sel.activeCell + sel.sqref;
    }
    return t;
}

struct SheetFixture {
    const char* package;
    const char16_t* part;
};
// The sheets differ in which elements they already have, so the same edit has to change an
// attribute in one, fill an empty element in another and insert a whole element in a third.
const SheetFixture kSheets[] = {
    {"xlsxwriter_print.xlsx", u"/xl/worksheets/sheet1.xml"},   // headerFooter and pageSetup present
    {"xlsxwriter_print.xlsx", u"/xl/worksheets/sheet2.xml"},   // no headerFooter
    {"openpyxl_book.xlsx", u"/xl/worksheets/sheet1.xml"},      // frozen pane, empty header children
    {"openpyxl_book.xlsx", u"/xl/worksheets/sheet2.xml"},
    {"strict_book.xlsx", u"/xl/worksheets/sheet1.xml"},        // x: prefix, no pageSetup
    {"zip64_descriptor.xlsx", u"/xl/worksheets/sheet1.xml"},   // no sheetViews at all
    {"gnumeric_book.xlsx", u"/xl/worksheets/sheet1.xml"},      // indented
    {"lo_xlwt_pagesetup.xlsx", u"/xl/worksheets/sheet2.xml"},
};

std::vector<std::byte> partOf(const char* package, const char16_t* part) {
    // A std::map does not move its entries when others are added, so a buffer stays in place once
    // it is loaded. Each file is read on its first use, when its entry is still empty, and later
    // calls parse the kept bytes again.
    static std::map<std::string, std::vector<std::byte>> files;  // the packages keep views of these
    auto& bytes = files[package];
    if (bytes.empty()) bytes = xlsxBytes(package);
    auto parsed = Package::parse(bytes);
    EXPECT_TRUE(parsed);
    auto data = parsed->part(QStringView(part));
    EXPECT_TRUE(data);
    return data ? *data : std::vector<std::byte>{};
}

// The edits of the table below, each on its own and all together.
std::vector<std::pair<const char*, SheetEdits>> editCases() {
    // An edit that is not set leaves the sheet's value alone. Each case sets one thing apart from
    // "view" and "all at once", and the byte comparison further down skips those two by name, so
    // renaming them here has to be matched there.
    std::vector<std::pair<const char*, SheetEdits>> cases;
    SheetEdits header;
    // This text has to survive a round trip through XML. It holds characters that need escaping,
    // the plain text _x0041_, which must not come back as the letter A, and the control character
    // U+0001, which XML 1.0 cannot hold directly.
    header.oddHeader = QStringLiteral("&C新しい <見出し> & \"引用\" _x0041_\x01");
    cases.push_back({"odd header", header});
    SheetEdits footer;
    footer.oddFooter = QStringLiteral("&P / 12");
    cases.push_back({"odd footer", footer});
    SheetEdits noHeader;
    // A null string that is set differs from an edit left unset: it removes the header, while an
    // unset one keeps whatever is there.
    noHeader.oddHeader = QString();
    cases.push_back({"header removed", noHeader});
    SheetEdits firstPage;
    firstPage.firstPage = FirstPageEdit{int64_t(17), true};
    cases.push_back({"first page 17", firstPage});
    SheetEdits automatic;
    // No number together with a cleared flag returns the sheet to automatic numbering, so both
    // have to be written, not just the flag.
    automatic.firstPage = FirstPageEdit{std::nullopt, false};
    cases.push_back({"automatic first page", automatic});
    SheetEdits view;
    view.tabSelected = false;
    view.view = SheetViewKind::PageBreakPreview;
    cases.push_back({"view", view});
    SheetEdits selection;
    selection.selection = SelectionEdit{QStringLiteral("F30"), QStringLiteral("F30")};
    cases.push_back({"selection", selection});
    // Starting from a copy of the header case brings its odd header along; the values below are
    // then added to it.
    SheetEdits all = header;
    all.oddFooter = footer.oddFooter;
    all.firstPage = firstPage.firstPage;
    all.tabSelected = true;
    all.view = SheetViewKind::PageLayout;
    // The selected area may be several ranges separated by spaces, with the active cell inside one
    // of them.
    all.selection = SelectionEdit{QStringLiteral("B2"), QStringLiteral("B2:C3 E5")};
    cases.push_back({"all at once", all});
    return cases;
}

// Each edit is applied to each sheet from the same original bytes and parsed again, so no case
// builds on the result of another. The new values are compared one by one, and the rest through
// the text of unchangedPart().
TEST(SheetEditorTest, EditedSheetsReadBackWithTheNewValuesAndEverythingElseAsItWas) {
    for (const SheetFixture& fixture : kSheets) {
        const auto original = partOf(fixture.package, fixture.part);
        auto before = parseWorksheet(original);
        ASSERT_TRUE(before);
        for (const auto& [what, edits] : editCases()) {
            SCOPED_TRACE(std::string(fixture.package) + " " + QString::fromUtf16(fixture.part).toStdString() + ": " + what);
            auto edited = editWorksheet(original, edits);
            ASSERT_TRUE(edited) << edited.status().toString().toStdString();
            auto after = parseWorksheet(*edited);
            ASSERT_TRUE(after) << after.status().toString().toStdString() << "\n" << asText(*edited).toStdString();
            Worksheet others = *after;
            // A sheet without a view gets one when the edit concerns the view or selection. That
            // addition is expected, so it is removed from the copy before the comparison; the real
            // result in after keeps it for the checks below.
            if (before->views.empty()) others.views.clear();  // a view made for the change
            EXPECT_EQ(unchangedPart(others), unchangedPart(*before));
            const HeaderFooter& hf = after->headerFooter;
            // The expected value is the edited one if the edit sets it, otherwise the one read
            // before. This also catches a change to the footer that spoils the header.
            EXPECT_EQ(hf.oddHeader, edits.oddHeader.value_or(before->headerFooter.oddHeader));
            EXPECT_EQ(hf.oddFooter, edits.oddFooter.value_or(before->headerFooter.oddFooter));
            if (edits.firstPage) {
                EXPECT_EQ(after->pageSetup.firstPageNumber, edits.firstPage->firstPageNumber);
                EXPECT_EQ(after->pageSetup.useFirstPageNumber, edits.firstPage->useFirstPageNumber);
            } else {
                EXPECT_EQ(after->pageSetup.firstPageNumber, before->pageSetup.firstPageNumber);
            }
            if (edits.tabSelected || edits.view || edits.selection) {
                ASSERT_FALSE(after->views.empty());
                // The edits go to the first view of the sheet, so that is the one read back.
                const SheetView& v = after->views.front();
                if (edits.tabSelected) EXPECT_EQ(v.tabSelected, *edits.tabSelected);
                if (edits.view) EXPECT_EQ(v.view, *edits.view);
                if (edits.selection) {
                    ASSERT_NE(v.activeSelection(), nullptr);
                    EXPECT_EQ(v.activeSelection()->activeCell, edits.selection->activeCell);
                    EXPECT_EQ(v.activeSelection()->sqref, edits.selection->sqref);
                }
            }
        }
    }
}

// One change touches one stretch of bytes: what comes before and after it is the original.
TEST(SheetEditorTest, OneChangeLeavesEveryOtherByteAsItWas) {
    for (const SheetFixture& fixture : kSheets) {
        const auto original = partOf(fixture.package, fixture.part);
        for (const auto& [what, edits] : editCases()) {
            // These two cases set several values at once, which may lie apart in the file, so the
            // difference would not be one short stretch.
            if (std::string_view(what) == "all at once" || std::string_view(what) == "view") continue;
            SCOPED_TRACE(std::string(fixture.package) + ": " + what);
            auto edited = editWorksheet(original, edits);
            ASSERT_TRUE(edited);
            const QByteArray a = asText(original), b = asText(*edited);
            // The changed stretch is found by trimming what both texts share at the front and then
            // at the back; the middle that remains is what was removed and what was inserted.
            qsizetype prefix = 0;
            while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
            // The suffix may not reach into the prefix, or repeated bytes would be counted twice.
            // Going from "aa" to "aaa", the prefix is 2, so the suffix has to stay 0 and the
            // inserted part is one "a".
            qsizetype suffix = 0;
            while (suffix < a.size() - prefix && suffix < b.size() - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
            const QByteArray removed = a.mid(prefix, a.size() - prefix - suffix);
            const QByteArray inserted = b.mid(prefix, b.size() - prefix - suffix);
            // The changed stretch stays within one element: no sheetData or other element's bytes.
            EXPECT_FALSE(removed.contains("sheetData")) << removed.toStdString();
            EXPECT_LT(removed.size(), 400) << removed.toStdString();
            EXPECT_LT(inserted.size(), 400) << inserted.toStdString();
        }
    }
}

// The schema fixes the order of a worksheet's children, and a reader may reject a file that breaks
// it. New elements therefore have to be placed by that order, and have to carry the prefix that
// the part uses for its main namespace.
TEST(SheetEditorTest, InsertedElementsFollowTheSchemaOrderAndThePartsPrefix) {
    const auto strict = partOf("strict_book.xlsx", u"/xl/worksheets/sheet1.xml");
    SheetEdits edits;
    edits.oddFooter = QStringLiteral("&P");
    edits.firstPage = FirstPageEdit{int64_t(3), true};
    auto edited = editWorksheet(strict, edits);
    ASSERT_TRUE(edited);
    const QByteArray text = asText(*edited);
    // The sheet has neither element, so both are inserted: pageSetup behind pageMargins and
    // headerFooter behind pageSetup, here the last child. The ampersand of &P is escaped in the
    // XML and reads back as a single one.
    EXPECT_TRUE(text.contains(R"(<x:pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
                              R"(<x:pageSetup firstPageNumber="3" useFirstPageNumber="1"/>)"
                              R"(<x:headerFooter><x:oddFooter>&amp;P</x:oddFooter></x:headerFooter></x:worksheet>)"))
        << text.toStdString();

    // A header goes in front of an existing footer, and the header/footer before rowBreaks.
    const auto openpyxl = partOf("openpyxl_book.xlsx", u"/xl/worksheets/sheet1.xml");
    SheetEdits header;
    header.oddHeader = QStringLiteral("H");
    // The null footer removes the existing oddFooter while H fills the odd header. The expected
    // text shows evenHeader directly behind it, so no empty footer element is left over.
    header.oddFooter = QString();
    auto replaced = editWorksheet(openpyxl, header);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(asText(*replaced).contains("<headerFooter><oddHeader>H</oddHeader><evenHeader></evenHeader>"));

    // The frozen pane's active selection (bottomRight) changes, the other panes' stay.
    SheetEdits selection;
    selection.selection = SelectionEdit{QStringLiteral("D4"), QStringLiteral("D4")};
    auto selected = editWorksheet(openpyxl, selection);
    ASSERT_TRUE(selected);
    EXPECT_TRUE(asText(*selected).contains(R"(<selection pane="topRight" activeCell="C3" sqref="C3"/>)"));
    EXPECT_TRUE(asText(*selected).contains(R"(<selection pane="bottomRight" activeCell="D4" sqref="D4"/>)"));
}

// An edit with nothing set returns the input byte for byte, so a caller need not test for that
// case. A part cut off inside sheetData, or one with another root element, gives Corrupt and no
// output.
TEST(SheetEditorTest, NothingToChangeGivesTheSameBytesAndBadPartsAreRefused) {
    const auto original = partOf("gnumeric_book.xlsx", u"/xl/worksheets/sheet1.xml");
    auto same = editWorksheet(original, SheetEdits{});
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, original);
    SheetEdits edits;
    edits.oddHeader = QStringLiteral("x");
    EXPECT_EQ(editWorksheet(asBytes("<worksheet><sheetData>"), edits).status().code(), StatusCode::Corrupt);
    EXPECT_EQ(editWorksheet(asBytes("<other/>"), edits).status().code(), StatusCode::Corrupt);
}

TEST(WorkbookEditorTest, ActiveTabChangesInPlaceOrWithANewBookView) {
    struct Case {
        const char* package;
        uint32_t tab;
        const char* expected;  // in the edited part
    };
    // An existing view keeps its other attributes. Tab 0 is the default of the attribute, so it is
    // expressed by leaving activeTab out. A workbook without bookViews gets the element in front
    // of sheets, where the schema wants it, with the part's prefix.
    const Case cases[] = {
        {"xlsxwriter_print.xlsx", 2, R"(<workbookView xWindow="240" yWindow="15" windowWidth="16095" windowHeight="9660" activeTab="2"/>)"},
        {"lo_xlwt_pagesetup.xlsx", 3, R"(firstSheet="0" activeTab="3"/>)"},
        {"lo_xlwt_pagesetup.xlsx", 0, R"(firstSheet="0"/>)"},
        {"strict_book.xlsx", 1, R"(<x:bookViews><x:workbookView activeTab="1"/></x:bookViews><x:sheets>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.package) + " " + std::to_string(c.tab));
        const auto original = partOf(c.package, u"/xl/workbook.xml");
        auto edited = editWorkbook(original, WorkbookEdits{c.tab});
        ASSERT_TRUE(edited);
        EXPECT_TRUE(asText(*edited).contains(c.expected)) << asText(*edited).toStdString();
        // The second argument is left empty because the active tab is stored in the workbook part
        // itself. For tab 0 this also shows that a missing attribute reads back as 0.
        auto book = parseWorkbook(*edited, {});
        ASSERT_TRUE(book);
        EXPECT_EQ(book->activeTab, c.tab);
    }
}

// An independent reader (openpyxl) opens the saved package and sees the new values.
TEST(SheetEditorTest, OpenpyxlReadsTheEditedPackage) {
    const auto bytes = xlsxBytes("xlsxwriter_print.xlsx");
    auto package = Package::parse(bytes);
    ASSERT_TRUE(package);
    SheetEdits edits;
    edits.oddHeader = QStringLiteral("&C見出し & more");
    edits.firstPage = FirstPageEdit{int64_t(9), true};
    auto sheet = editWorksheet(*package->part(u"/xl/worksheets/sheet1.xml"), edits);
    ASSERT_TRUE(sheet);
    auto book = editWorkbook(*package->part(u"/xl/workbook.xml"), WorkbookEdits{1});
    ASSERT_TRUE(book);
    // Both edited parts go into one save, so the new package holds the changed sheet and the new
    // active tab together.
    const PartReplacement parts[] = {{QStringLiteral("/xl/worksheets/sheet1.xml"), *sheet}, {QStringLiteral("/xl/workbook.xml"), *book}};
    auto saved = package->save(parts);
    ASSERT_TRUE(saved);
    // The folder is deleted when this object goes out of scope, so it has to live until the Python
    // process has finished.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edited.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(asText(*saved));
    // Closing flushes the buffered bytes to disk; the other process could otherwise open an
    // incomplete file.
    file.close();
    // The script prints five values on one line: the centre header text, the page number, its
    // flag, the title of the active sheet and cell A1. The path is passed as an argument instead
    // of being pasted into the script, so it needs no quoting.
    const auto outcome = pagrin::testing::runProcess(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Report"]
print(ws.oddHeader.center.text, ws.page_setup.firstPageNumber, ws.page_setup.useFirstPageNumber, wb.active.title, ws["A1"].value)
)"), path}, 60000);
    ASSERT_EQ(outcome.status, 0) << outcome.err.toStdString();
    // openpyxl splits off the &C code, which leaves the bare header text. Tab 1 is the second
    // sheet, FitTo, and A1 still has its old text, so the replaced parts work with the ones that
    // were carried over. Trimming removes the newline added by print.
    EXPECT_EQ(outcome.out.trimmed(), u"見出し & more 9 True FitTo 日本語の見出し");
}

}  // namespace
