// SPDX-License-Identifier: GPL-3.0-or-later
// The three operation handlers on the real window: the operations read the window's controls,
// and a close request or a second start that arrives while they wait in the event loop.
#include <gtest/gtest.h>

#include <QTimer>

#include "tests/app/MainWindowFixture.h"
#include "tests/support/FakeExcel.h"

using namespace pagrin;
using namespace pagrin::testing;

namespace {

class OperationHandlersTest : public ::testing::Test {
protected:
    OperationHandlersTest() {
        fixture.useFakeExcel(excel);
        excel.addFile("/w/a.xls", {FakeSheet::ofPages(3, "A1"), FakeSheet::ofPages(2, "A2")});
        excel.addFile("/w/b.xls", {FakeSheet::ofPages(5, "B1").hide(), FakeSheet::ofPages(4, "B2")});
    }

    TfrmPagrin& showWithList() {
        TfrmPagrin& w = fixture.createAndShow();
        w.StringGrid1->setRowCount(3);
        w.StringGrid1->setCell(0, 1, "a.xls");
        w.StringGrid1->setCell(1, 1, "/w/");
        w.StringGrid1->setCell(0, 2, "b.xls");
        w.StringGrid1->setCell(1, 2, "/w/");
        w.NextFileRow = 3;
        w.UpdateFileButtons();
        return w;
    }

    QStringList opened() const { return excel.log().linesFor({"Open"}); }

    FakeExcel excel;
    MainWindowFixture fixture;
};

TEST_F(OperationHandlersTest, BatchRunNumbersSheetsFromTheWindowsControls) {
    TfrmPagrin& w = showWithList();
    w.rgpProcPattern->setItemIndex(1);  // 更新
    w.rgpFirstPageNum->setItemIndex(1);
    w.spnFirstPageNum->setValue(5);
    w.ckbxFirstPageNum->setChecked(true);
    w.btnDoProc->click();
    EXPECT_EQ(w.spnTotalPageNum->value(), 9);  // counted first, as the total read 0
    EXPECT_EQ(excel.file("/w/a.xls")[0].firstPageNumber, 5);
    EXPECT_EQ(excel.file("/w/a.xls")[1].firstPageNumber, 8);
    EXPECT_EQ(excel.file("/w/b.xls")[1].firstPageNumber, 10);
    EXPECT_EQ(excel.file("/w/a.xls")[0].sections.value("CenterFooter"), "&P");  // forced by format mode 1
    EXPECT_EQ(w.StatusBar1->currentMessage(), "処理完了");
}

TEST_F(OperationHandlersTest, CloseRequestDuringTheEventLoopFinishesTheWorkbookThenCloses) {
    TfrmPagrin& w = showWithList();
    w.rgpProcPattern->setItemIndex(1);
    w.spnTotalPageNum->setValue(9);
    QTimer::singleShot(0, &w, &QWidget::close);  // handled in the pump after the first workbook
    w.btnDoProc->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(opened().size(), 1);  // b.xls never opened
    EXPECT_TRUE(excel.openFiles().isEmpty());
    const QStringList calls = excel.log().lines();
    EXPECT_EQ(calls.indexOf("Excel.Quit method"), calls.size() - 1);  // after a.xls was saved and closed
    EXPECT_FALSE(fixture.settingsBytes().isEmpty());
}

TEST_F(OperationHandlersTest, SecondStartWhileAnOperationWaitsIsIgnored) {
    TfrmPagrin& w = showWithList();
    QTimer::singleShot(0, w.btnCountAllPage, &QPushButton::click);
    w.btnCountAllPage->click();
    EXPECT_EQ(opened().size(), 2);
    EXPECT_EQ(w.spnTotalPageNum->value(), 9);
    EXPECT_EQ(w.StatusBar1->currentMessage(), "総ページ数算出処理完了");
}

TEST_F(OperationHandlersTest, ListCannotBeEditedWhileAnOperationWaitsAndComesBackAfterIt) {
    TfrmPagrin& w = showWithList();
    const auto listButtons = [&w] {
        QStringList on;
        for (QPushButton* b : {w.btnFileAdd, w.btnFileUp, w.btnFileDown, w.btnFileUnSelect, w.btnFileAllUnSelect})
            if (b->isEnabled()) on << b->objectName();
        return on;
    };
    const QStringList before = listButtons();
    ASSERT_EQ(before.size(), 5);
    for (QPushButton* start : {w.btnCountAllPage, w.btnDoProc}) {
        QStringList during;
        QTimer::singleShot(0, &w, [&] {
            during = listButtons();
            w.StringGrid1DblClick();  // a sort would reorder the rows still to come
        });
        w.rgpProcPattern->setItemIndex(1);
        start->click();
        EXPECT_TRUE(during.isEmpty()) << start->objectName().toStdString() << ": " << during.join(",").toStdString();
        EXPECT_EQ(w.StringGrid1->cell(0, 1), "a.xls");
        EXPECT_EQ(opened().size() % 2, 0) << "both workbooks, each once";
        EXPECT_EQ(listButtons(), before);
    }

    // An operation that ends in an error gives the list back too.
    w.StringGrid1->setCell(0, 2, "missing.xls");
    w.spnTotalPageNum->setValue(0);
    EXPECT_ANY_THROW(w.btnCountAllPageClick());
    EXPECT_EQ(listButtons(), before);
}

TEST_F(OperationHandlersTest, ImportFillsTheSectionFieldsOfTheCurrentRow) {
    excel.addFile("/w/c.xls", {FakeSheet::ofPages(1).section("CenterFooter", "&P / &N").section("LeftHeader", "&A")});
    TfrmPagrin& w = showWithList();
    w.StringGrid1->setCell(0, 2, "c.xls");
    w.StringGrid1->setRow(2);
    w.edtRightFooter->setText("old");
    w.btnGetFormat->click();
    EXPECT_EQ(w.rgpHeadFootFormat->itemIndex(), 0);
    EXPECT_EQ(w.PageFormatType, 0);
    EXPECT_EQ(w.edtCenterFooter->text(), "&P / &N");
    EXPECT_EQ(w.edtLeftHeader->text(), "&A");
    EXPECT_EQ(w.edtRightFooter->text(), "");
    EXPECT_EQ(w.StatusBar1->currentMessage(), "書式取り込み処理完了…c.xls");
}

}  // namespace
