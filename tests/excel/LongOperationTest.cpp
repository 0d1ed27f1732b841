// SPDX-License-Identifier: GPL-3.0-or-later
// What the three long operations share: a close request handled inside the pump ends them
// between workbooks, and a second start while one runs is ignored.
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "excel/BatchRun.h"
#include "excel/HeaderFooterImport.h"
#include "excel/TotalPageCount.h"
#include "tests/support/FakeExcel.h"
#include "tests/support/FakeOperationHost.h"

namespace pagrin::testing {
namespace {

const QString kA = QStringLiteral("/data/a.xls");
const QString kB = QStringLiteral("/data/b.xls");

enum class Operation { TotalPageCount, BatchRun, HeaderFooterImport };

RunOutcome start(Operation operation, OperationHost& host, const Variant& excelApp) {
    switch (operation) {
        case Operation::TotalPageCount:
            return TotalPageCount(host).run(excelApp);
        case Operation::BatchRun:
            return BatchRun(host).run(excelApp);
        case Operation::HeaderFooterImport:
            return HeaderFooterImport(host).run(excelApp);
    }
    return RunOutcome::Ignored;
}

std::string nameOf(Operation operation) {
    switch (operation) {
        case Operation::TotalPageCount:
            return "TotalPageCount";
        case Operation::BatchRun:
            return "BatchRun";
        case Operation::HeaderFooterImport:
            return "HeaderFooterImport";
    }
    return {};
}

void PrintTo(Operation operation, std::ostream* out) { *out << nameOf(operation); }

class LongOperation : public ::testing::TestWithParam<Operation> {
protected:
    LongOperation() {
        excel.addFile(kA, {FakeSheet::ofPages(2)});
        excel.addFile(kB, {FakeSheet::ofPages(3)});
        host.listFiles({kA, kB});
        host.total = 5;
        host.indexes[OptionGroup::ProcPattern] = 2;
        host.check(HeaderFooterSection::LeftHeader, QStringLiteral("社外秘"));
    }

    FakeExcel excel;
    FakeOperationHost host{excel.sharedLog()};
};

TEST_P(LongOperation, CloseRequestDuringThePumpEndsAfterTheFinishedWorkbookWithoutFurtherCalls) {
    host.onPump = [this] { host.stop = true; };
    host.statuses << QStringLiteral("前の表示");
    EXPECT_EQ(start(GetParam(), host, excel.app()), RunOutcome::Stopped);

    EXPECT_EQ(excel.log().lines().last(), QStringLiteral("Host.processEvents method"));
    EXPECT_EQ(host.pumps, 1);
    EXPECT_TRUE(excel.openFiles().isEmpty());
    EXPECT_TRUE(excel.log().lines().filter("b.xls").isEmpty());
    EXPECT_FALSE(host.longOperationRunning());
}

TEST_P(LongOperation, SecondStartDuringThePumpIsIgnoredWithoutAnyCall) {
    std::vector<RunOutcome> secondStarts;
    bool tried = false;
    host.onPump = [this, &secondStarts, &tried] {
        if (tried) return;  // one try; an unguarded start would pump and come back here
        tried = true;
        const size_t callsBefore = excel.log().calls().size();
        for (Operation other : {Operation::TotalPageCount, Operation::BatchRun, Operation::HeaderFooterImport})
            secondStarts.push_back(start(other, host, excel.app()));
        EXPECT_EQ(excel.log().calls().size(), callsBefore);
    };
    EXPECT_EQ(start(GetParam(), host, excel.app()), RunOutcome::Completed);
    ASSERT_FALSE(secondStarts.empty());
    for (RunOutcome outcome : secondStarts) EXPECT_EQ(outcome, RunOutcome::Ignored);
}

TEST_P(LongOperation, NextStartRunsAfterOneEndedByAnError) {
    host.listFiles({QStringLiteral("/data/missing.xls")});
    EXPECT_THROW(start(GetParam(), host, excel.app()), AutomationError);
    host.listFiles({kA});
    EXPECT_EQ(start(GetParam(), host, excel.app()), RunOutcome::Completed);
}

INSTANTIATE_TEST_SUITE_P(Operations, LongOperation,
                         ::testing::Values(Operation::TotalPageCount, Operation::BatchRun,
                                           Operation::HeaderFooterImport),
                         [](const auto& info) { return nameOf(info.param); });

TEST(LongOperationBatchRun, StopDuringItsAutomaticTotalCountProcessesNothing) {
    FakeExcel excel;
    FakeOperationHost host(excel.sharedLog());
    excel.addFile(kA, {FakeSheet::ofPages(2)});
    excel.addFile(kB, {FakeSheet::ofPages(3)});
    host.listFiles({kA, kB});
    host.total = 0;
    host.onPump = [&host] { host.stop = true; };
    EXPECT_EQ(BatchRun(host).run(excel.app()), RunOutcome::Stopped);
    EXPECT_TRUE(excel.log().linesFor({"Open"}).filter("readOnly:=False").isEmpty());
    EXPECT_TRUE(excel.printouts().empty());
    EXPECT_EQ(excel.log().lines().last(), QStringLiteral("Host.processEvents method"));
}

TEST(LongOperationBatchRun, ItsOwnTotalCountIsNotASecondStart) {
    FakeExcel excel;
    FakeOperationHost host(excel.sharedLog());
    excel.addFile(kA, {FakeSheet::ofPages(2)});
    host.listFiles({kA});
    host.total = 0;
    EXPECT_EQ(BatchRun(host).run(excel.app()), RunOutcome::Completed);
    EXPECT_EQ(host.total, 2);
    EXPECT_EQ(excel.printouts().size(), 1u);
}

}  // namespace
}  // namespace pagrin::testing
