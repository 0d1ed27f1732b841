// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "automation/AutomationError.h"
#include "excel/BatchRun.h"
#include "tests/support/FakeExcel.h"
#include "tests/support/FakeOperationHost.h"

namespace pagrin::testing {
namespace {

const QString kA = QStringLiteral("/data/a.xls");
const QString kB = QStringLiteral("/data/b.xls");
const QString kC = QStringLiteral("/data/c.xls");

enum Pattern { kNoPatternSelected = -1, kPrint = 0, kUpdate = 1, kPrintAndUpdate = 2 };

class BatchRunTest : public ::testing::Test {
protected:
    BatchRunTest() { host.total = 12; }

    void numberConsecutively() { host.indexes[OptionGroup::FirstPageNum] = 1; }
    void replaceTotal() { host.indexes[OptionGroup::TotalPageNum] = 1; }
    void pattern(Pattern p) { host.indexes[OptionGroup::ProcPattern] = p; }

    std::vector<int32_t> printedFirstPages() const {
        std::vector<int32_t> pages;
        for (const Printout& p : excel.printouts()) pages.push_back(p.firstPageNumber);
        return pages;
    }

    FakeExcel excel;
    FakeOperationHost host{excel.sharedLog()};
};

TEST_F(BatchRunTest, NumberingRunsOnAcrossSheetsAndWorkbooksSkippingHiddenSheets) {
    excel.addFile(kA, {FakeSheet::ofPages(3), FakeSheet::ofPages(2, "Sheet2")});
    excel.addFile(kB, {FakeSheet::ofPages(5).hide(), FakeSheet::ofPages(4, "Sheet2")});
    excel.addFile(kC, {FakeSheet::ofPages(1)});
    host.listFiles({kA, kB, kC});
    numberConsecutively();
    EXPECT_EQ(BatchRun(host).run(excel.app()), RunOutcome::Completed);
    EXPECT_EQ(printedFirstPages(), std::vector<int32_t>({1, 4, 6, 10}));
    EXPECT_EQ(host.firstPage, 1);
    EXPECT_EQ(withoutCheck(host.statuses),
              QStringList({"処理開始", "処理中…a.xls", "処理中…b.xls", "処理中…c.xls", "処理完了"}));
    EXPECT_TRUE(excel.screenUpdating());
}

TEST_F(BatchRunTest, EmptySheetTakesTheRunningNumberWithoutAdvancingIt) {
    excel.addFile(kA, {FakeSheet::ofPages(2), FakeSheet::untouched("Sheet2"), FakeSheet::ofPages(3, "Sheet3")});
    host.listFiles({kA});
    host.firstPage = 5;
    numberConsecutively();
    BatchRun(host).run(excel.app());
    EXPECT_EQ(printedFirstPages(), std::vector<int32_t>({5, 7, 7}));
}

TEST_F(BatchRunTest, FirstSheetOnlyWithHiddenFirstSheetChangesNothingButStillSaves) {
    excel.addFile(kA, {FakeSheet::ofPages(2).hide(), FakeSheet::ofPages(3, "Sheet2")});
    excel.addFile(kB, {FakeSheet::ofPages(4), FakeSheet::ofPages(1, "Sheet2")});
    host.listFiles({kA, kB});
    host.indexes[OptionGroup::PrintSheets] = 0;
    numberConsecutively();
    host.keep[KeepBox::FirstPageNum] = true;
    host.check(HeaderFooterSection::LeftHeader, QStringLiteral("社外秘"));
    pattern(kPrintAndUpdate);
    BatchRun(host).run(excel.app());

    ASSERT_EQ(excel.printouts().size(), 1u);
    EXPECT_EQ(excel.printouts()[0].sheet, QStringLiteral("b.xls!Sheet1"));
    EXPECT_EQ(excel.printouts()[0].firstPageNumber, 1);
    EXPECT_TRUE(afterCheck(excel.log().lines()).filter("a.xls!").filter(QRegularExpression(" (put|method)")).isEmpty());
    EXPECT_EQ(excel.file(kA)[1].sections.value("LeftHeader"), QString());
    EXPECT_EQ(excel.log().linesFor({"Save"}), QStringList({"a.xls.Save method", "b.xls.Save method"}));
}

TEST(BatchRun, ZeroTotalRunsTheTotalCountFirstOverAllVisibleSheets) {
    for (int firstSheetOnly : {0, 1}) {
        SCOPED_TRACE(firstSheetOnly);
        FakeExcel excel;
        FakeOperationHost host;
        excel.addFile(kA,
                      {FakeSheet::ofPages(3), FakeSheet::ofPages(2, "Sheet2"), FakeSheet::ofPages(5, "Sheet3").hide()});
        excel.addFile(kB, {FakeSheet::ofPages(4)});
        host.listFiles({kA, kB});
        host.indexes[OptionGroup::PrintSheets] = firstSheetOnly ? 0 : 1;
        host.indexes[OptionGroup::TotalPageNum] = 1;
        host.check(HeaderFooterSection::CenterFooter, QStringLiteral("&P / &N"));
        BatchRun(host).run(excel.app());
        EXPECT_EQ(host.total, 9);
        EXPECT_EQ(withoutCheck(host.statuses).mid(0, 4),
                  QStringList({"総ページ数算出処理中…a.xls", "総ページ数算出処理中…b.xls", "総ページ数算出処理完了",
                               "処理開始"}));
        EXPECT_EQ(excel.printouts().front().sections.value("CenterFooter"), QStringLiteral("&P / 9"));
    }
}

struct Replacement {
    const char* name;
    const char* section;
    const char* printed;
    bool written;
};

class TotalPageCodeReplacement : public ::testing::TestWithParam<Replacement> {};

TEST_P(TotalPageCodeReplacement, ReplacesExactAmpersandCapitalNByTheTotal) {
    FakeExcel excel;
    FakeOperationHost host(excel.sharedLog());
    FakeSheet sheet = FakeSheet::ofPages(1);
    sheet.section("RightFooter", QString::fromUtf8(GetParam().section));
    excel.addFile(kA, {sheet});
    host.listFiles({kA});
    host.total = 12;
    host.indexes[OptionGroup::TotalPageNum] = 1;
    BatchRun(host).run(excel.app());

    EXPECT_EQ(excel.printouts().at(0).sections.value("RightFooter"), QString::fromUtf8(GetParam().printed));
    const QStringList valuePuts = afterCheck(excel.log().lines()).filter(".RightFooter put(\"");
    EXPECT_EQ(valuePuts.size(), GetParam().written ? 1 : 0) << valuePuts.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sections, TotalPageCodeReplacement,
                         ::testing::Values(Replacement{"PageOfTotal", "&P / &N", "&P / 12", true},
                                           Replacement{"EveryOccurrence", "&N頁中 &P (&N)", "12頁中 &P (12)", true},
                                           Replacement{"SmallNIsNotTheCode", "&P / &n", "&P / &n", false},
                                           Replacement{"EscapedAmpersandBeforeNStays", "A&&N", "A&&N", false},
                                           Replacement{"CodeAfterEscapedAmpersand", "&&&N", "&&12", true},
                                           Replacement{"EscapedThenCode", "&&N / &N", "&&N / 12", true},
                                           Replacement{"OtherCodeBeforeN", "&PN", "&PN", false},
                                           Replacement{"TrailingAmpersand", "&N&", "12&", true},
                                           Replacement{"NoCodeNotWritten", "&P", "&P", false},
                                           Replacement{"EmptySectionNotWritten", "", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchRunTest, ChangesBeforePrintingAndTakesBackEverySectionByReferenceInPairOrder) {
    FakeSheet sheet = FakeSheet::ofPages(2);
    sheet.firstPageNumber = 7;
    sheet.section("CenterFooter", "&P / &N").section("RightHeader", "&D");
    excel.addFile(kA, {sheet});
    host.listFiles({kA});
    host.firstPage = 3;
    numberConsecutively();
    replaceTotal();
    host.check(HeaderFooterSection::LeftHeader, QStringLiteral("社外秘"));
    pattern(kPrintAndUpdate);
    BatchRun(host).run(excel.app());

    const QStringList calls = afterCheck(excel.log().lines());
    const qsizetype print = calls.indexOf("a.xls!Sheet1.PrintOut method");
    const QRegularExpression pageSetupPut("PageSetup\\.\\w+ put");
    EXPECT_EQ(calls.mid(0, print).filter(pageSetupPut),
              QStringList({"a.xls!Sheet1.PageSetup.LeftHeader put(\"社外秘\")",
                           "a.xls!Sheet1.PageSetup.FirstPageNumber put(&3)",
                           "a.xls!Sheet1.PageSetup.CenterFooter put(\"&P / 12\")"}));
    const QStringList afterPrint = calls.mid(print + 1).filter(pageSetupPut);
    EXPECT_EQ(
        afterPrint,
        QStringList(
            {"a.xls!Sheet1.PageSetup.FirstPageNumber put(&7)", "a.xls!Sheet1.PageSetup.LeftHeader put(&\"社外秘\")",
             "a.xls!Sheet1.PageSetup.LeftFooter put(&\"\")", "a.xls!Sheet1.PageSetup.CenterHeader put(&\"\")",
             "a.xls!Sheet1.PageSetup.CenterFooter put(&\"&P / &N\")", "a.xls!Sheet1.PageSetup.RightHeader put(&\"&D\")",
             "a.xls!Sheet1.PageSetup.RightFooter put(&\"\")"}));
    EXPECT_EQ(excel.printouts().at(0).firstPageNumber, 3);
    EXPECT_EQ(excel.printouts().at(0).sections.value("CenterFooter"), QStringLiteral("&P / 12"));
}

struct PatternCase {
    const char* name;
    Pattern pattern;
    bool keepFirstPage, keepTotal;
    size_t printed;
    int32_t firstPageOnDisk;
    const char* leftHeaderOnDisk;
    const char* centerFooterOnDisk;
};

class ProcessingPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ProcessingPattern, DecidesWhatIsPrintedAndWhatTheFileKeeps) {
    const PatternCase& c = GetParam();
    FakeExcel excel;
    FakeOperationHost host(excel.sharedLog());
    FakeSheet sheet = FakeSheet::ofPages(2);
    sheet.firstPageNumber = 7;
    sheet.section("CenterFooter", "&P / &N");
    excel.addFile(kA, {sheet});
    host.listFiles({kA});
    host.total = 12;
    host.firstPage = 3;
    host.indexes[OptionGroup::FirstPageNum] = 1;
    host.indexes[OptionGroup::TotalPageNum] = 1;
    host.indexes[OptionGroup::ProcPattern] = c.pattern;
    host.keep[KeepBox::FirstPageNum] = c.keepFirstPage;
    host.keep[KeepBox::TotalPageNum] = c.keepTotal;
    host.check(HeaderFooterSection::LeftHeader, QStringLiteral("社外秘"));
    BatchRun(host).run(excel.app());

    EXPECT_EQ(excel.printouts().size(), c.printed);
    const FakeSheet& onDisk = excel.file(kA)[0];
    EXPECT_EQ(onDisk.firstPageNumber, c.firstPageOnDisk);
    EXPECT_EQ(onDisk.sections.value("LeftHeader"), QString::fromUtf8(c.leftHeaderOnDisk));
    EXPECT_EQ(onDisk.sections.value("CenterFooter"), QString::fromUtf8(c.centerFooterOnDisk));
    EXPECT_TRUE(excel.openFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ProcessingPattern,
    ::testing::Values(
        PatternCase{"NoPatternSelectedNeitherPrintsNorSaves", kNoPatternSelected, true, true, 0, 7, "", "&P / &N"},
        PatternCase{"PrintNeverSavesWhateverTheKeepBoxes", kPrint, true, true, 1, 7, "", "&P / &N"},
        PatternCase{"UpdateWithKeepBoxesClearKeepsOnlyFields", kUpdate, false, false, 0, 7, "社外秘", "&P / &N"},
        PatternCase{"UpdateKeepsNumberAndTotal", kUpdate, true, true, 0, 3, "社外秘", "&P / 12"},
        PatternCase{"PrintAndUpdateKeepsOnlyTheNumber", kPrintAndUpdate, true, false, 1, 3, "社外秘", "&P / &N"},
        PatternCase{"PrintAndUpdateKeepsOnlyTheTotal", kPrintAndUpdate, false, true, 1, 7, "社外秘", "&P / 12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchRun, PrintPatternClosesUnsavedAndOthersSaveThenClose) {
    for (Pattern p : {kPrint, kUpdate, kPrintAndUpdate}) {
        FakeExcel excel;
        FakeOperationHost host(excel.sharedLog());
        excel.addFile(kA, {FakeSheet::ofPages(1)});
        host.listFiles({kA});
        host.total = 1;
        host.indexes[OptionGroup::ProcPattern] = p;
        BatchRun(host).run(excel.app());
        const QStringList expected =
            p == kPrint ? QStringList({"Books.Open method(FileName:=\"/data/a.xls\", readOnly:=False)",
                                       "a.xls.Close method(False)", "Host.processEvents method"})
                        : QStringList({"Books.Open method(FileName:=\"/data/a.xls\", readOnly:=False)",
                                       "a.xls.Save method", "a.xls.Close method", "Host.processEvents method"});
        EXPECT_EQ(afterCheck(excel.log().lines()).filter(QRegularExpression("\\.(Open|Save|Close|processEvents) ")),
                  expected)
            << p;
    }
}

TEST_F(BatchRunTest, UpdatePatternWithNothingToChangeStillMeasuresButPrintsAndChangesNothing) {
    FakeSheet sheet = FakeSheet::ofPages(2);
    sheet.section("CenterFooter", "&P");
    excel.addFile(kA, {sheet});
    host.listFiles({kA});
    pattern(kUpdate);
    BatchRun(host).run(excel.app());
    EXPECT_TRUE(excel.printouts().empty());
    EXPECT_TRUE(afterCheck(excel.log().lines()).filter("PageSetup").filter(" put").isEmpty());
    EXPECT_FALSE(excel.log().linesFor({"SpecialCells"}).isEmpty());
    EXPECT_EQ(excel.file(kA)[0].sections.value("CenterFooter"), QStringLiteral("&P"));
}

TEST_F(BatchRunTest, ErrorInTheMiddleLeavesThatWorkbookOpenAndLaterRowsUntouched) {
    FakeSheet broken = FakeSheet::ofPages(1);
    broken.failingMember = QStringLiteral("PrintOut");
    excel.addFile(kA, {FakeSheet::ofPages(1)});
    excel.addFile(kB, {broken});
    excel.addFile(kC, {FakeSheet::ofPages(1)});
    host.listFiles({kA, kB, kC});
    host.check(HeaderFooterSection::CenterHeader, QStringLiteral("見積書"));
    pattern(kPrintAndUpdate);
    EXPECT_THROW(BatchRun(host).run(excel.app()), AutomationError);

    EXPECT_EQ(host.statuses.last(), QStringLiteral("処理中…b.xls"));
    EXPECT_EQ(excel.openFiles(), QStringList({kB}));
    EXPECT_EQ(excel.file(kA)[0].sections.value("CenterHeader"), QStringLiteral("見積書"));
    EXPECT_EQ(excel.file(kB)[0].sections.value("CenterHeader"), QString());
    EXPECT_TRUE(afterCheck(excel.log().lines()).filter("c.xls").isEmpty());
}

TEST_F(BatchRunTest, RunningPageNumberBeyond32BitsIsAnOverflowErrorBeforePrinting) {
    excel.addFile(kA, {FakeSheet::ofPages(3)});
    host.listFiles({kA});
    host.firstPage = 2147483646;
    try {
        BatchRun(host).run(excel.app());
        FAIL() << "no overflow reported";
    } catch (const AutomationError& e) {
        EXPECT_TRUE(e.message().endsWith(
            QStringLiteral("\n・ページ数が大きすぎます (オーバーフロー): /data/a.xls のシート「Sheet1」")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(excel.printouts().empty());
    EXPECT_TRUE(excel.log().lines().filter("readOnly:=False").isEmpty());
}

TEST_F(BatchRunTest, ReportsEverySheetAndWorkbookAsItIsDone) {
    FakeSheet footed = FakeSheet::ofPages(3);
    footed.section("CenterFooter", "&P / &N").section("RightFooter", "&P");
    excel.addFile(kA, {footed, FakeSheet::ofPages(2, "Sheet2").hide(), FakeSheet::ofPages(1, "Sheet3")});
    excel.addFile(kB, {FakeSheet::ofPages(4)});
    host.listFiles({kA, kB});
    host.total = 0;
    host.firstPage = 5;
    numberConsecutively();
    replaceTotal();
    host.check(HeaderFooterSection::LeftHeader, QStringLiteral("社外秘"));
    BatchRun(host).run(excel.app());

    EXPECT_EQ(withoutCheck(host.workbookEvents),
              QStringList({"started count 1", "finished count 1", "started count 2", "finished count 2",
                           "started run 1", "finished run 1", "started run 2", "finished run 2"}));
    ASSERT_EQ(host.reports.size(), 3u);
    const SheetReport& first = host.reports[0];
    EXPECT_EQ(first.row, 1);
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(first.firstPageNumber, 5);
    EXPECT_EQ(first.pages, 3);
    EXPECT_TRUE(first.printed);
    // Written before printing: the field's text, and the centre footer with its total; the right
    // footer held no code and was not written.
    EXPECT_EQ(first.sections[0], QStringLiteral("社外秘"));
    EXPECT_EQ(first.sections[4], QStringLiteral("&P / 8"));
    EXPECT_EQ(first.sections[5], std::nullopt);
    EXPECT_EQ(host.reports[1].index, 3);
    EXPECT_EQ(host.reports[1].firstPageNumber, 8);
    EXPECT_EQ(host.reports[2].row, 2);
    EXPECT_EQ(host.reports[2].firstPageNumber, 9);
}

TEST_F(BatchRunTest, DryRunOpensReadOnlyPrintsAndSavesNothingButPlansTheNumbering) {
    excel.addFile(kA, {FakeSheet::ofPages(3), FakeSheet::ofPages(2, "Sheet2")});
    excel.addFile(kB, {FakeSheet::ofPages(4)});
    host.listFiles({kA, kB});
    numberConsecutively();
    host.keep[KeepBox::FirstPageNum] = true;
    host.check(HeaderFooterSection::CenterFooter, QStringLiteral("&P"));
    pattern(kPrintAndUpdate);
    EXPECT_EQ(BatchRun(host, BatchRun::Mode::DryRun).run(excel.app()), RunOutcome::Completed);

    EXPECT_TRUE(excel.printouts().empty());
    EXPECT_TRUE(excel.log().linesFor({"Save", "PrintOut"}).isEmpty());
    EXPECT_EQ(afterCheck(excel.log().lines()).filter("Open method").filter("readOnly:=True").size(), 2);
    EXPECT_EQ(afterCheck(excel.log().lines()).filter("Close method"),
              QStringList({"a.xls.Close method(False)", "b.xls.Close method(False)"}));
    EXPECT_EQ(excel.file(kA)[0].firstPageNumber, 1);
    EXPECT_EQ(excel.file(kA)[1].sections.value("CenterFooter"), QString());
    std::vector<int32_t> plan;
    for (const SheetReport& r : host.reports) plan.push_back(*r.firstPageNumber);
    EXPECT_EQ(plan, std::vector<int32_t>({1, 4, 6}));
    EXPECT_FALSE(host.reports[0].printed);
}

}  // namespace
}  // namespace pagrin::testing
