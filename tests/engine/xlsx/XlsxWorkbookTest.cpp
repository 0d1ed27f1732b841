// SPDX-License-Identifier: GPL-3.0-or-later
// .xlsx workbooks through the same model as .xls: what their writers put in reaches the model,
// a conversion of an .xls workbook prints the same pages, and a save edits only the parts the
// session changed, every other package entry copied byte for byte.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

#include "engine/io/WorkbookFile.h"
#include "engine/io/WorkbookSaver.h"
#include "engine/objects/EngineRegistration.h"
#include "engine/zip/ZipArchive.h"
#include "excel/CountSheetPages.h"
#include "excel/ExcelCalls.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;

namespace {
QString xlsxFixture(const char* name) { return QStringLiteral(PAGRIN_TEST_DATA "/xlsx/") + QString::fromUtf8(name); }

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::span<const std::byte> bytesOf(const QByteArray& a) {
    return {reinterpret_cast<const std::byte*>(a.constData()), size_t(a.size())};
}

Workbook open(const QString& path) {
    auto book = openWorkbook(path);
    EXPECT_TRUE(book) << path.toStdString() << ": " << book.status().toString().toStdString();
    return book ? std::move(book.value()) : Workbook{};
}

const Sheet* sheetNamed(const Workbook& book, const char* name) {
    for (const Sheet& s : book.sheets())
        if (s.name() == QString::fromUtf8(name)) return &s;
    return nullptr;
}

using SheetPages = std::vector<std::pair<QString, int>>;

// Every visible worksheet in order with its pages, counted as `pagrin-batch count` counts them:
// the engine started as the spreadsheet application, CountSheetPages on each visible sheet.
SheetPages batchPageCounts(const pagrin::Variant& excel, const QString& path) {
    SheetPages pages;
    const pagrin::Variant book = pagrin::openWorkbook(excel, path, true);
    for (int32_t i = 1; i <= pagrin::worksheetCount(book); ++i) {
        if (!pagrin::worksheetVisible(book, i)) continue;
        const pagrin::Variant sheet = pagrin::worksheet(book, i);
        pages.emplace_back(sheet.read(QStringLiteral("Name")).toText(), pagrin::CountSheetPages(excel, sheet));
    }
    pagrin::closeUnsaved(book);
    return pages;
}
}  // namespace

TEST(XlsxWorkbookTest, WhatTheWriterStoredReachesTheModel) {
    const Workbook book = open(xlsxFixture("xlsxwriter_print.xlsx"));
    ASSERT_EQ(book.sheetCount(), 5u);
    EXPECT_EQ(book.sheets()[3].visibility(), SheetVisibility::Hidden);
    EXPECT_EQ(book.lastRow(), 1048575u);
    const Sheet& report = book.sheets()[0];
    EXPECT_EQ(report.name(), "Report");
    const PageSetup& page = report.pageSetup();
    EXPECT_EQ(page.headerText, "&L左&C&\"Arial,Bold\"Title && More&R&D");
    EXPECT_EQ(page.footerText, "&CPage &P of &N");
    EXPECT_EQ(page.firstPageNumber, 3);
    EXPECT_FALSE(page.portrait);
    EXPECT_EQ(page.paperSize, 9);
    EXPECT_EQ(page.printArea, std::vector<CellRange>{CellRange(1, 29, 1, 5)});
    EXPECT_EQ(page.titleRows, (std::pair<uint32_t, uint32_t>{0, 1}));
    EXPECT_EQ(page.titleColumns, (std::pair<uint16_t, uint16_t>{0, 0}));
    EXPECT_EQ(report.rowBreaks(), (std::vector<uint32_t>{10, 20}));
    EXPECT_EQ(report.columnBreaks(), std::vector<uint16_t>{3});
    const Cell* a1 = report.cell(0, 0);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->type, CellType::Text);
    EXPECT_FALSE(report.text(*a1).isEmpty());
    // An empty position has the default cell format, which is cellXfs 0 here (XF 15 in .xls).
    EXPECT_EQ(report.emptyCellFormat(500, 100), 0);
    // The PNG at H3 prints with the sheet, its bytes in the workbook.
    ASSERT_EQ(report.drawings().size(), 1u);
    const SheetDrawing& picture = report.drawings()[0];
    EXPECT_EQ(picture.kind, DrawingKind::Picture);
    EXPECT_EQ(picture.from.col, 7);
    EXPECT_EQ(picture.from.row, 2u);
    ASSERT_TRUE(picture.picture);
    EXPECT_GT(book.pictures().at(*picture.picture).data.size(), 8u);
    // The quoted sheet name of a print area.
    const Sheet* quoted = sheetNamed(book, "It's 2");
    ASSERT_NE(quoted, nullptr);
    EXPECT_EQ(quoted->pageSetup().printArea, std::vector<CellRange>{CellRange(0, 4, 0, 2)});
}

// Every .xls fixture that LibreOffice converts cleanly, and a few that Gnumeric converts
// (tests/data/xlsx/make_fixtures_converted.sh), prints the same pages on every visible sheet as
// its .xlsx, except where the conversion changed the layout; tests/data/xlsx/README.md says
// what each listed conversion changed.
TEST(XlsxWorkbookTest, ConversionsOfXlsWorkbooksPrintTheSamePages) {
    const struct {
        const char* xls;
        const char* xlsx;
    } pairs[] = {
        {"customview.xls", "lo_customview.xlsx"},
        {"external_print_area.xls", "lo_external_print_area.xlsx"},
        {"gnumeric95_pagesetup.xls", "lo_gnumeric95_pagesetup.xlsx"},
        {"gnumeric_book.xls", "lo_gnumeric_book.xlsx"},
        {"lo_condfmt.xls", "lo_condfmt.xlsx"},
        {"lo_form_controls.xls", "lo_form_controls.xlsx"},
        {"lo_japanese.xls", "lo_japanese.xlsx"},
        {"lo_printareas.xls", "lo_printareas.xlsx"},
        {"nosetup_sheet.xls", "lo_nosetup_sheet.xlsx"},
        {"print_book_a.xls", "lo_print_book_a.xlsx"},
        {"print_book_b.xls", "lo_print_book_b.xlsx"},
        {"writeexcel_blank_pages.xls", "lo_writeexcel_blank_pages.xlsx"},
        {"writeexcel_comments.xls", "lo_writeexcel_comments.xlsx"},
        {"writeexcel_drawing_only.xls", "lo_writeexcel_drawing_only.xlsx"},
        {"writeexcel_form.xls", "lo_writeexcel_form.xlsx"},
        {"writeexcel_formats.xls", "lo_writeexcel_formats.xlsx"},
        {"writeexcel_pictures.xls", "lo_writeexcel_pictures.xlsx"},
        {"writeexcel_print.xls", "lo_writeexcel_print.xlsx"},
        {"writeexcel_printed.xls", "lo_writeexcel_printed.xlsx"},
        {"xlwt_dates1904.xls", "lo_xlwt_dates1904.xlsx"},
        {"xlwt_formats.xls", "lo_xlwt_formats.xlsx"},
        {"xlwt_pagesetup.xls", "lo_xlwt_pagesetup.xlsx"},
        {"xlwt_ranges.xls", "lo_xlwt_ranges.xlsx"},
        {"xlwt_render.xls", "lo_xlwt_render.xlsx"},
        {"xlwt_visibility.xls", "lo_xlwt_visibility.xlsx"},
        {"gnumeric_book.xls", "gnumeric_book.xlsx"},
        {"lo_japanese.xls", "gnumeric_lo_japanese.xlsx"},
        {"lo_printareas.xls", "gnumeric_lo_printareas.xlsx"},
        {"xlwt_pagesetup.xls", "gnumeric_xlwt_pagesetup.xlsx"},
        {"xlwt_ranges.xls", "gnumeric_xlwt_ranges.xlsx"},
    };
    constexpr int kNotCounted = -1;  // hidden: the batch neither counts nor prints the sheet
    const struct {
        const char* xlsx;
        const char* sheet;
        int xlsPages;
        int xlsxPages;
    } changed[] = {
        {"lo_external_print_area.xlsx", "Form", 5, 6},  // the other book's area became this sheet's
        {"lo_print_book_b.xlsx", "控え", kNotCounted, 1},  // the hidden active sheet is shown
        {"lo_writeexcel_comments.xlsx", "AsDisplayed", 1, 2},  // comments as shown became at the end
        {"lo_writeexcel_printed.xlsx", "Headings", 4, 1},  // row and column headings dropped
        {"lo_writeexcel_printed.xlsx", "NoOrientation", 2, 3},  // no orientation became landscape
        {"gnumeric_book.xlsx", "Hidden", kNotCounted, 1},  // hidden sheets are shown
        {"gnumeric_lo_japanese.xlsx", "非表示", kNotCounted, 1},
        {"gnumeric_xlwt_pagesetup.xlsx", "Breaks", 6, 4},  // row and column breaks swapped
    };
    pagrin::ObjectRegistry registry;
    registerEngine(registry);
    const pagrin::Variant excel(registry.create(QStringLiteral("Excel.Application")));
    // Takes the sheet out of the list; its pages, or kNotCounted when it is not there.
    const auto takeOut = [](SheetPages& pages, const QString& sheet) {
        const auto it = std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.first == sheet; });
        if (it == pages.end()) return kNotCounted;
        const int count = it->second;
        pages.erase(it);
        return count;
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.xlsx);
        SheetPages xls = batchPageCounts(excel, pagrin::testing::xlsFixture(p.xls));
        SheetPages xlsx = batchPageCounts(excel, xlsxFixture(p.xlsx));
        ASSERT_FALSE(xls.empty());
        for (const auto& c : changed) {
            if (qstrcmp(c.xlsx, p.xlsx) != 0) continue;
            EXPECT_EQ(takeOut(xls, QString::fromUtf8(c.sheet)), c.xlsPages) << c.sheet;
            EXPECT_EQ(takeOut(xlsx, QString::fromUtf8(c.sheet)), c.xlsxPages) << c.sheet;
        }
        EXPECT_EQ(xlsx, xls);
    }
}

TEST(XlsxWorkbookTest, ASaveEditsOnlyWhatChangedAndEveryOtherEntryStaysByteForByte) {
    pagrin::testing::TempDir dir;
    const QString path = dir.file(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(QFile::copy(xlsxFixture("xlsxwriter_print.xlsx"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = contentOf(path);
    Workbook book = open(path);
    for (size_t i = 0; i < book.sheetCount(); ++i) {
        PageSetup& page = book.sheets()[i].pageSetup();
        page.footerText = QStringLiteral("&C&P / 12 頁 <&&>");
        page.footer = HeaderFooter::split(page.footerText);
        page.firstPageNumber = i == 0 ? std::nullopt : std::optional<int>(int(i) * 10);
    }
    auto saved = WorkbookSaver::save(book, {}, path, book.fileStamp());
    ASSERT_TRUE(saved) << saved.status().toString().toStdString();

    const Workbook reread = open(path);
    for (size_t i = 0; i < reread.sheetCount(); ++i) {
        EXPECT_EQ(reread.sheets()[i].pageSetup().footerText, "&C&P / 12 頁 <&&>");
        EXPECT_EQ(reread.sheets()[i].pageSetup().firstPageNumber, book.sheets()[i].pageSetup().firstPageNumber);
        EXPECT_EQ(reread.sheets()[i].pageSetup().headerText, book.sheets()[i].pageSetup().headerText);
        EXPECT_EQ(reread.sheets()[i].cells().size(), book.sheets()[i].cells().size());
    }
    // An independent reader (python3-openpyxl) sees the new footers and first page numbers and
    // every cell that was there.
    const auto openpyxl = pagrin::testing::runProcess(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QStringLiteral("import sys, openpyxl\n"
                                              "for ws in openpyxl.load_workbook(sys.argv[1]).worksheets:\n"
                                              "    print(ws.oddFooter.center.text, ws.page_setup.firstPageNumber,\n"
                                              "          ws.page_setup.useFirstPageNumber,\n"
                                              "          sum(1 for r in ws.iter_rows() for c in r if c.value is not None))\n"),
         path});
    ASSERT_EQ(openpyxl.status, 0) << openpyxl.err.toStdString();
    const QStringList lines = openpyxl.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), qsizetype(book.sheetCount()));
    EXPECT_EQ(lines[0], "&P / 12 頁 <&&> 3 None 182");  // automatic numbering keeps the number it had
    EXPECT_EQ(lines[1], "&P / 12 頁 <&&> 10 True 1");
    EXPECT_EQ(lines[4], "&P / 12 頁 <&&> 40 True 1");

    // Entries other than the worksheets: the same local records, byte for byte, in the same order.
    const QByteArray after = contentOf(path);
    auto old = zip::ZipArchive::parse(bytesOf(before));
    auto now = zip::ZipArchive::parse(bytesOf(after));
    ASSERT_TRUE(old && now);
    ASSERT_EQ(old->entries().size(), now->entries().size());
    for (size_t i = 0; i < old->entries().size(); ++i) {
        const zip::ZipEntry& a = old->entries()[i];
        const zip::ZipEntry& b = now->entries()[i];
        EXPECT_EQ(a.name, b.name);
        if (a.name.startsWith(QLatin1String("xl/worksheets/sheet"))) continue;
        const auto raw = [](const QByteArray& file, const zip::ZipEntry& e) {
            return file.mid(qsizetype(e.localHeaderOffset), qsizetype(e.recordEnd - e.localHeaderOffset));
        };
        EXPECT_EQ(raw(before, a), raw(after, b)) << a.name.toStdString();
    }
    // Saving the same again changes nothing.
    Workbook again = open(path);
    for (size_t i = 0; i < again.sheetCount(); ++i) again.sheets()[i].pageSetup() = reread.sheets()[i].pageSetup();
    std::vector<std::byte> current(bytesOf(after).begin(), bytesOf(after).end());
    auto second = WorkbookSaver::build(again, {}, current, path);
    ASSERT_TRUE(second);
    EXPECT_TRUE(*second == current);
}

TEST(XlsxWorkbookTest, FormatsThatCannotBeOpenedAreNamed) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"probe_book.ods", "この形式のブックには対応していません (OpenDocument スプレッドシート (.ods)): "},
        {"probe_book.xlsb", "この形式のブックには対応していません (Excel バイナリ ブック (.xlsb)): "},
        {"broken_truncated.xlsx", "Excel のブックではありません (zip 形式ですが .xlsx の部品がありません): "},
    };
    for (const auto& c : cases) {
        const QString path = xlsxFixture(c.file);
        auto book = openWorkbook(path);
        ASSERT_FALSE(book) << c.file;
        EXPECT_EQ(book.status().message(), QString::fromUtf8(c.message) + path) << c.file;
    }
    for (const char* broken : {"broken_crc.xlsx", "broken_bomb.xlsx"}) {
        auto book = openWorkbook(xlsxFixture(broken));
        ASSERT_FALSE(book) << broken;
        EXPECT_TRUE(book.status().message().startsWith(QStringLiteral("ブックが壊れています"))) << broken;
    }
}
