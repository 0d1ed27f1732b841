// SPDX-License-Identifier: GPL-3.0-or-later
// The operations run unchanged on the built-in engine, over real workbooks.
#include <gtest/gtest.h>

#include "engine/objects/EngineRegistration.h"
#include "excel/HeaderFooterImport.h"
#include "excel/TotalPageCount.h"
#include "tests/support/FakeOperationHost.h"
#include "tests/support/TestData.h"

using namespace pagrin;
using namespace pagrin::testing;

namespace {

Variant startEngine(ObjectRegistry& registry) {
    engine::registerEngine(registry);
    return Variant(registry.create("Excel.Application"));
}

}  // namespace

TEST(EngineOperationsTest, TotalPageCountSumsTheVisibleSheetsOfEveryWorkbook) {
    ObjectRegistry registry;
    const Variant excel = startEngine(registry);
    FakeOperationHost host;
    // Breaks: manual row breaks at 21 and 41 of 55 rows and a column break before H → 3 × 2.
    host.listFiles({xlsFixture("xlwt_visibility.xls"), xlsFixture("xlwt_pagesetup.xls")});
    host.indexes[OptionGroup::PrintSheets] = 0;  // counts all visible sheets all the same
    EXPECT_EQ(TotalPageCount(host).run(excel), RunOutcome::Completed);
    EXPECT_EQ(host.totalsWritten, (std::vector<int32_t>{1, 10}));
    EXPECT_EQ(host.statuses.back(), "総ページ数算出処理完了");
    EXPECT_EQ(excel.read("WorkBooks").read("Count").toInt(), 0);  // every workbook closed
    EXPECT_TRUE(excel.read("ScreenUpdating").toBool());
}

TEST(EngineOperationsTest, ImportReadsTheFirstSheetsSections) {
    ObjectRegistry registry;
    const Variant excel = startEngine(registry);
    FakeOperationHost host;
    host.listFiles({xlsFixture("lo_japanese.xls")});
    EXPECT_EQ(HeaderFooterImport(host).run(excel), RunOutcome::Completed);
    EXPECT_EQ(host.texts.value(HeaderFooterSection::LeftHeader), "左見出し");
    EXPECT_EQ(host.texts.value(HeaderFooterSection::RightHeader), "右見出し");
    EXPECT_EQ(host.texts.value(HeaderFooterSection::CenterFooter), "&P / &N");
    EXPECT_EQ(host.texts.value(HeaderFooterSection::CenterHeader), "");
}
