// SPDX-License-Identifier: GPL-3.0-or-later
// The automation objects over the reader's fixtures from independent writers and its broken
// files (tests/data/xls/README.md), and over this folder's own (tests/data/objects).
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "engine/io/WorkbookFile.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/model/Workbook.h"
#include "tests/engine/objects/DerivedPageCount.h"
#include "tests/engine/objects/EngineSession.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestData.h"

using namespace pagrin;
using pagrin::testing::derivedPageCount;
using pagrin::testing::EngineSession;
using pagrin::testing::xlsFixture;

namespace {

const QString kRealWorkbooks[] = {
    xlsFixture("xlwt_visibility.xls"),
    xlsFixture("xlwt_ranges.xls"),
    xlsFixture("xlwt_pagesetup.xls"),
    xlsFixture("writeexcel_print.xls"),
    xlsFixture("lo_japanese.xls"),
    xlsFixture("writeexcel_printed.xls"),
    xlsFixture("lo_printareas.xls"),
    xlsFixture("lo_default_password.xls"),
    xlsFixture("enc_xor.xls"),
    xlsFixture("enc_cryptoapi.xls"),
    xlsFixture("broken_tolerated.xls"),
    xlsFixture("gnumeric95_japanese.xls"),
    xlsFixture("gnumeric95_pagesetup.xls"),
    xlsFixture("broken_tolerated_name.xls"),
    xlsFixture("broken_tolerated_page.xls"),
    xlsFixture("enc_xor95.xls"),
    xlsFixture("external_print_area.xls"),
    xlsFixture("writeexcel_blank_pages.xls"),
    EngineSession::fixture("objects_book.xls"),
    EngineSession::fixture("chart_book.xls"),
};
}  // namespace

TEST(FixtureWorkbooksTest, BrokenFilesFailToOpenWithTheReadersMessage) {
    EngineSession engine;
    const std::pair<const char*, const char*> cases[] = {
        {"broken_empty.xls", "ファイルが空です"},
        {"broken_text.xls", "Excel 97-2003 形式のブックではありません"},
        {"broken_xlsx_renamed.xls", "Excel のブックではありません"},
        {"broken_filepass.xls", "パスワードで保護されたブックは開けません"},
        {"lo_password_secret.xls", "パスワードで保護されたブックは開けません"},
        {"old_biff3.xls", "Excel 4.0 以前の形式のブックは開けません"},
        {"broken_truncated.xls", "ブックが壊れています"},
        {"broken_zeroed_fat.xls", "ブックが壊れています"},
        {"broken_fat_cycle.xls", "ブックが壊れています"},
        {"broken_record_length.xls", "ブックが壊れています"},
    };
    for (const auto& [file, start] : cases) {
        const QString path = xlsFixture(file);
        try {
            engine.open(path);
            ADD_FAILURE() << file << " opened";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.message(), engine::openFailureMessage(engine::openWorkbook(path).status(), path)) << file;
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(start))) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(path)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(engine.workbooks().read("Count").toInt(), 0);
}

TEST(FixtureWorkbooksTest, DerivedPageCountEqualsTheLayoutsOnEveryWorksheet) {
    EngineSession engine;
    for (const QString& path : kRealWorkbooks) {
        const auto model = engine::openWorkbook(path);
        ASSERT_TRUE(model) << path.toStdString();
        const Variant book = engine.open(path);
        int worksheet = 0;
        for (size_t i = 0; i < model->sheetCount(); ++i) {
            if (model->sheets()[i].kind() != engine::SheetKind::Worksheet) continue;
            const Variant sheet = EngineSession::sheet(book, ++worksheet);
            const int derived = derivedPageCount(sheet);
            const int layout = engine::PageLayouter::layOut(engine::SheetLayoutInput::fromSheet(*model, i)).pageCount();
            // A blank alone at A1 whose format draws (a border, a fill) prints a page, but the
            // batch logic's empty-sheet test counts none; printing is to follow the batch.
            const bool blankA1Only = derived == 0 && !model->sheets()[i].isEmpty();
            EXPECT_EQ(derived, blankA1Only ? 0 : layout) << path.toStdString() << " sheet " << i;
        }
        EXPECT_EQ(book.read("WorkSheets").read("Count").toInt(), worksheet) << path.toStdString();
        book.call("Close", {arg(false)});
    }
}

TEST(FixtureWorkbooksTest, SectionsAndFirstPageNumbersFromEveryWriter) {
    EngineSession engine;
    const struct {
        const char* file;
        int sheet;
        const char* member;
        Variant value;
    } cases[] = {
        {"xlwt_pagesetup.xls", 1, "LeftHeader", "左"},
        {"xlwt_pagesetup.xls", 1, "RightHeader", "右"},
        {"xlwt_pagesetup.xls", 1, "CenterFooter", "&P / &N"},
        {"xlwt_pagesetup.xls", 1, "FirstPageNumber", 5},
        {"xlwt_pagesetup.xls", 2, "CenterHeader", "BeforeCentre&&Co"},  // text before any section code is centred
        {"xlwt_pagesetup.xls", 2, "RightHeader", "&\"Arial,Bold\"R"},
        {"writeexcel_print.xls", 1, "CenterHeader", "&\"Arial,Bold\"Title && More"},
        {"writeexcel_print.xls", 1, "LeftFooter", "Page &P of &N"},
        {"writeexcel_print.xls", 1, "RightFooter", "&D"},
        {"writeexcel_print.xls", 1, "FirstPageNumber", 3},
        {"writeexcel_print.xls", 4, "FirstPageNumber", -4105},
        {"lo_japanese.xls", 1, "LeftHeader", "左見出し"},
        {"lo_japanese.xls", 1, "RightHeader", "右見出し"},
        {"lo_japanese.xls", 1, "CenterFooter", "&P / &N"},
        {"lo_japanese.xls", 1, "FirstPageNumber", 7},
    };
    for (const auto& c : cases) {
        const Variant book = engine.open(xlsFixture(c.file));
        const Variant value = EngineSession::sheet(book, c.sheet).read("PageSetup").read(c.member);
        EXPECT_EQ(value, c.value) << c.file << " " << c.sheet << " " << c.member << ": "
                                  << value.debugText().toStdString();
        book.call("Close", {arg(false)});
    }
}

TEST(FixtureWorkbooksTest, JapaneseSheetNamesAndVisibilityFromLibreOffice) {
    EngineSession engine;
    const Variant book = engine.open(xlsFixture("lo_japanese.xls"));
    const std::pair<const char*, int32_t> sheets[] = {{"売上", -1}, {"非表示", 0}, {"空のシート", -1}};
    for (int i = 1; i <= 3; ++i) {
        const Variant sheet = EngineSession::sheet(book, i);
        EXPECT_EQ(sheet.read("Name").toText(), QString::fromUtf8(sheets[i - 1].first));
        EXPECT_EQ(sheet.read("Visible").toInt(), sheets[i - 1].second);
    }
    EXPECT_EQ(book.get("WorkSheets", {arg("空のシート")}).read("UsedRange").read("Address").toText(), "$A$1");
}
