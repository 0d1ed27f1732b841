// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "excel/HeaderFooterImport.h"
#include "tests/support/FakeExcel.h"
#include "tests/support/FakeOperationHost.h"

namespace pagrin::testing {
namespace {

const QString kA = QStringLiteral("/data/a.xls");
const QString kB = QStringLiteral("/data/b.xls");

class HeaderFooterImportTest : public ::testing::Test {
protected:
    HeaderFooterImportTest() {
        for (HeaderFooterSection s : kHeadersThenFooters) host.texts[s] = QStringLiteral("以前の文字");
    }

    FakeExcel excel;
    FakeOperationHost host{excel.sharedLog()};
};

TEST_F(HeaderFooterImportTest, CopiesEachSectionOfTheHiddenFirstSheetIntoItsField) {
    FakeSheet first = FakeSheet::ofPages(1).hide();
    first.section("LeftHeader", "左上")
        .section("CenterHeader", "&A")
        .section("RightHeader", "&D")
        .section("LeftFooter", "左下")
        .section("CenterFooter", "&P / &N")
        .section("RightFooter", "&F");
    excel.addFile(kA, {first, FakeSheet::ofPages(1, "Sheet2").section("LeftHeader", "二枚目")});
    host.listFiles({kB, kA});
    host.currentRow = 2;
    EXPECT_EQ(HeaderFooterImport(host).run(excel.app()), RunOutcome::Completed);

    EXPECT_EQ(host.texts.value(HeaderFooterSection::LeftHeader), QStringLiteral("左上"));
    EXPECT_EQ(host.texts.value(HeaderFooterSection::CenterHeader), QStringLiteral("&A"));
    EXPECT_EQ(host.texts.value(HeaderFooterSection::RightHeader), QStringLiteral("&D"));
    EXPECT_EQ(host.texts.value(HeaderFooterSection::LeftFooter), QStringLiteral("左下"));
    EXPECT_EQ(host.texts.value(HeaderFooterSection::CenterFooter), QStringLiteral("&P / &N"));
    EXPECT_EQ(host.texts.value(HeaderFooterSection::RightFooter), QStringLiteral("&F"));
    EXPECT_TRUE(host.individualFormatSelected);
    EXPECT_TRUE(host.checked.isEmpty());
    EXPECT_TRUE(excel.log().lines().filter("Sheet2").isEmpty());
}

TEST_F(HeaderFooterImportTest, ReadsSectionsInPairOrderFromAFreshPageSetupEach) {
    excel.addFile(kA, {FakeSheet::ofPages(1)});
    host.listFiles({kA});
    HeaderFooterImport(host).run(excel.app());
    EXPECT_EQ(excel.log().lines().filter("PageSetup"),
              QStringList({"a.xls!Sheet1.PageSetup read", "a.xls!Sheet1.PageSetup.LeftHeader read",
                           "a.xls!Sheet1.PageSetup read", "a.xls!Sheet1.PageSetup.LeftFooter read",
                           "a.xls!Sheet1.PageSetup read", "a.xls!Sheet1.PageSetup.CenterHeader read",
                           "a.xls!Sheet1.PageSetup read", "a.xls!Sheet1.PageSetup.CenterFooter read",
                           "a.xls!Sheet1.PageSetup read", "a.xls!Sheet1.PageSetup.RightHeader read",
                           "a.xls!Sheet1.PageSetup read", "a.xls!Sheet1.PageSetup.RightFooter read"}));
}

TEST_F(HeaderFooterImportTest, WorkbookWithoutHeadersEmptiesEveryField) {
    excel.addFile(kA, {FakeSheet::ofPages(1)});
    host.listFiles({kA});
    HeaderFooterImport(host).run(excel.app());
    for (HeaderFooterSection s : kHeadersThenFooters)
        EXPECT_EQ(host.texts.value(s), QString()) << sectionMember(s).toStdString();
}

TEST_F(HeaderFooterImportTest, OpensReadOnlyClosesUnsavedAndReportsProgress) {
    excel.addFile(kA, {FakeSheet::ofPages(1)});
    host.listFiles({kA});
    HeaderFooterImport(host).run(excel.app());
    EXPECT_EQ(
        excel.log().linesFor({"Open", "Close", "Save", "processEvents", "showStatus", "ScreenUpdating"}),
        QStringList({"Excel.ScreenUpdating put(False)", "Books.Open method(FileName:=\"/data/a.xls\", readOnly:=True)",
                     "Host.showStatus method(\"書式取り込み処理中…a.xls\")", "a.xls.Close method(False)",
                     "Host.processEvents method", "Host.showStatus method(\"書式取り込み処理完了…a.xls\")",
                     "Excel.ScreenUpdating put(True)"}));
}

TEST_F(HeaderFooterImportTest, CompletionTextNamesTheRowCurrentAfterThePump) {
    excel.addFile(kA, {FakeSheet::ofPages(1)});
    host.listFiles({kA, kB});
    host.onPump = [this] { host.currentRow = 2; };
    HeaderFooterImport(host).run(excel.app());
    EXPECT_EQ(host.statuses.last(), QStringLiteral("書式取り込み処理完了…b.xls"));
}

TEST_F(HeaderFooterImportTest, MissingWorkbookIsReportedByNameAfterTheFormatWasReset) {
    host.listFiles({kA});
    host.statuses << QStringLiteral("以前の表示");
    try {
        HeaderFooterImport(host).run(excel.app());
        FAIL() << "the missing workbook was not reported";
    } catch (const AutomationError& e) {
        EXPECT_TRUE(e.message().contains(kA)) << e.message().toStdString();
    }
    EXPECT_TRUE(host.individualFormatSelected);
    EXPECT_EQ(host.statuses, QStringList({"以前の表示"}));
    EXPECT_EQ(host.texts.value(HeaderFooterSection::LeftHeader), QStringLiteral("以前の文字"));
}

}  // namespace
}  // namespace pagrin::testing
