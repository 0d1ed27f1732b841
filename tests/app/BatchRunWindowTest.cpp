// SPDX-License-Identifier: GPL-3.0-or-later
// The batch run and the total count as the window shows them: the check before anything is
// printed or saved, a stop by 中断 or by closing, the locks and progress during an operation,
// where an error left it, and a counted total that no longer matches the list.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QTimer>

#include "automation/AutomationError.h"
#include "engine/objects/EngineRegistration.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/FakeExcel.h"
#include "tests/support/TestData.h"

using namespace pagrin;
using namespace pagrin::testing;

namespace {

void listFiles(TfrmPagrin& w, const QStringList& paths) {
    w.StringGrid1->setRowCount(std::max<int>(paths.size() + 1, 2));
    for (int i = 0; i < paths.size(); ++i) {
        const QFileInfo info(paths[i]);
        w.StringGrid1->setCell(0, i + 1, info.fileName());
        w.StringGrid1->setCell(1, i + 1, info.absolutePath() + u'/');
    }
    w.NextFileRow = int(paths.size()) + 1;
    w.UpdateFileButtons();
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Calls `action` in the first pump in which the status bar shows `status`.
void whenStatusShows(TfrmPagrin& w, const QString& status, std::function<void()> action) {
    auto* timer = new QTimer(&w);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, &w, [&w, timer, status, action] {
        if (w.StatusBar1->currentMessage() != status) return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

TEST(BatchRunWindowTest, EveryProblemIsReportedInOneMessageBeforeAnythingPrintsOrSaves) {
    MainWindowFixture fixture;
    engine::registerEngine(fixture.registry);
    TfrmPagrin& w = fixture.createAndShow();
    const QString readOnly = fixture.dir.file("readonly.xls");
    const QString numbered = fixture.dir.file("numbered.xls");
    QFile::copy(xlsFixture("xlwt_visibility.xls"), readOnly);
    QFile::copy(xlsFixture("xlwt_pagesetup.xls"), numbered);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
    QFile::setPermissions(numbered, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QByteArray before = contents(readOnly) + contents(numbered);
    const QString pdfFolder = fixture.dir.file("pdf");
    QDir().mkpath(pdfFolder);
    w.ExcelApp.put("ActivePrinter", "pdf:" + pdfFolder);

    listFiles(w, {readOnly, numbered});
    w.rgpProcPattern->setItemIndex(2);  // 印刷＆更新
    w.rgpFirstPageNum->setItemIndex(1);
    w.spnFirstPageNum->setValue(32766);
    w.ckbxRightHeader->setChecked(true);
    w.edtRightHeader->setText(QString(300, u'x'));
    w.spnTotalPageNum->setValue(20);
    QString message;
    try {
        w.btnDoProcClick();
    } catch (const AutomationError& e) {
        message = e.message();
    }
    const QStringList lines = message.split(u'\n');
    EXPECT_EQ(lines.first(), "次の問題があるため処理を始めませんでした。どのブックも印刷・保存していません。");
    EXPECT_TRUE(lines.contains("・書き込みが許可されていないため保存できません: " + readOnly)) << message.toStdString();
    EXPECT_FALSE(lines.filter("先頭ページ番号 ").filter(numbered + " のシート「").isEmpty()) << message.toStdString();
    EXPECT_FALSE(lines.filter("「右ヘッダー」が長すぎます").filter(numbered).isEmpty()) << message.toStdString();
    EXPECT_EQ(contents(readOnly) + contents(numbered), before);
    EXPECT_TRUE(QDir(pdfFolder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w.StatusBar1->currentMessage(), "処理を中止しました（事前確認で問題が見つかりました）");
    EXPECT_TRUE(w.rgpProcPattern->isEnabled());
    EXPECT_TRUE(w.btnDoProc->isVisible());
}

class StoppingTest : public ::testing::Test {
protected:
    StoppingTest() {
        fixture.useFakeExcel(excel);
        for (const char* name : {"a.xls", "b.xls", "c.xls", "d.xls"})
            excel.addFile(QStringLiteral("/w/") + name, {FakeSheet::ofPages(2)});
    }

    TfrmPagrin& showWithFourWorkbooks() {
        TfrmPagrin& w = fixture.createAndShow();
        listFiles(w, {"/w/a.xls", "/w/b.xls", "/w/c.xls", "/w/d.xls"});
        w.rgpProcPattern->setItemIndex(1);  // 更新
        w.rgpFirstPageNum->setItemIndex(1);
        w.ckbxFirstPageNum->setChecked(true);
        w.spnTotalPageNum->setValue(8);
        return w;
    }
    QList<int32_t> firstPagesOnDisk() const {
        QList<int32_t> pages;
        for (const char* name : {"a.xls", "b.xls", "c.xls", "d.xls"})
            pages << excel.file(QStringLiteral("/w/") + name)[0].firstPageNumber;
        return pages;
    }

    FakeExcel excel;
    MainWindowFixture fixture;
};

TEST_F(StoppingTest, EscAfterTheSecondWorkbookLeavesTwoDoneAndTheRestUntouchedAndSaysSo) {
    TfrmPagrin& w = showWithFourWorkbooks();
    QStringList during;
    whenStatusShows(w, "処理中…b.xls", [&] {
        during << QString::number(w.rgpProcPattern->isEnabled()) << QString::number(w.TabSheet2->isEnabled())
               << QString::number(w.btnAbort->isVisible()) << w.ProgressBar1->text();
        QTest::keyClick(w.StringGrid1, Qt::Key_Escape);
    });
    w.btnDoProc->click();

    EXPECT_EQ(during, QStringList({"0", "0", "1", "2 / 4"}));
    EXPECT_EQ(firstPagesOnDisk(), QList<int32_t>({1, 3, 1, 1}));
    EXPECT_TRUE(excel.openFiles().isEmpty());  // no workbook left half-done
    EXPECT_EQ(w.StatusBar1->currentMessage(), "処理を中断しました（2 / 4 ブック処理済み）");
    EXPECT_EQ(fixture.services.messages,
              QStringList({"処理を中断しました。\n処理済み: a.xls、b.xls\n未処理: c.xls、d.xls"}));
    EXPECT_EQ(w.StringGrid1->row(), 3);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(excel.screenUpdating());
    EXPECT_TRUE(w.btnDoProc->isVisible() && w.rgpProcPattern->isEnabled() && w.TabSheet2->isEnabled());
    EXPECT_FALSE(w.btnAbort->isVisible() || w.ProgressBar1->isVisible());

    // The next run goes through the whole list again.
    w.btnDoProc->click();
    EXPECT_EQ(firstPagesOnDisk(), QList<int32_t>({1, 3, 5, 7}));
    EXPECT_EQ(w.StatusBar1->currentMessage(), "処理完了");
}

TEST_F(StoppingTest, ClosingDuringARunAsksFirstAndOnlyAYesStopsIt) {
    TfrmPagrin& w = showWithFourWorkbooks();
    fixture.services.yesNoAnswers = {false};
    whenStatusShows(w, "処理中…a.xls", [&] { w.close(); });
    w.btnDoProc->click();
    EXPECT_EQ(fixture.services.questions.size(), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(firstPagesOnDisk(), QList<int32_t>({1, 3, 5, 7}));

    fixture.services.yesNoAnswers = {true};
    w.ckbxFirstPageNum->setChecked(false);
    w.spnFirstPageNum->setValue(11);
    w.ckbxFirstPageNum->setChecked(true);
    whenStatusShows(w, "処理中…a.xls", [&] { w.close(); });
    w.btnDoProc->click();
    EXPECT_EQ(fixture.services.questions.size(), 2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(firstPagesOnDisk(), QList<int32_t>({11, 3, 5, 7}));
}

TEST_F(StoppingTest, AfterAnErrorTheStatusSaysWhereTheRunStoppedAndThatRowIsCurrent) {
    FakeSheet broken = FakeSheet::ofPages(1);
    broken.failingMember = QStringLiteral("PrintOut");
    excel.addFile("/w/c.xls", {broken});
    TfrmPagrin& w = showWithFourWorkbooks();
    w.rgpProcPattern->setItemIndex(2);  // 印刷＆更新: the check does not print
    EXPECT_THROW(w.btnDoProcClick(), AutomationError);
    EXPECT_EQ(w.StatusBar1->currentMessage(), "処理を中止しました: c.xls でエラー（2 / 4 ブック処理済み）");
    EXPECT_EQ(w.StringGrid1->row(), 3);
    EXPECT_TRUE(w.btnDoProc->isVisible() && w.rgpProcPattern->isEnabled());
}

TEST_F(StoppingTest, ACountedTotalGoesBackToZeroWhenTheListChangesATypedOneStays) {
    TfrmPagrin& w = showWithFourWorkbooks();
    w.btnCountAllPage->click();
    ASSERT_EQ(w.spnTotalPageNum->value(), 8);
    w.btnFileUnSelect->click();
    EXPECT_EQ(w.spnTotalPageNum->value(), 0);

    w.btnCountAllPage->click();
    ASSERT_EQ(w.spnTotalPageNum->value(), 6);
    fixture.services.openDialogAnswers = {{"/w/d.xls"}};
    w.btnFileAdd->click();
    EXPECT_EQ(w.spnTotalPageNum->value(), 0);

    w.btnCountAllPage->click();
    w.btnFileUp->click();  // the same workbooks in another order: the total still holds
    EXPECT_EQ(w.spnTotalPageNum->value(), 8);
    w.btnFileAllUnSelect->click();
    EXPECT_EQ(w.spnTotalPageNum->value(), 0);

    w.spnTotalPageNum->setValue(40);  // typed by the user
    fixture.services.openDialogAnswers = {{"/w/a.xls"}};
    w.btnFileAdd->click();
    w.btnFileUnSelect->click();
    EXPECT_EQ(w.spnTotalPageNum->value(), 40);
}

TEST_F(StoppingTest, EscClosesTheHelpWindow) {
    TfrmPagrin& w = fixture.createAndShow();
    w.btnFormatHelp->click();
    ASSERT_TRUE(fixture.help->isVisible());
    QTest::keyClick(fixture.help->Memo1, Qt::Key_Escape);
    EXPECT_FALSE(fixture.help->isVisible());
}

}  // namespace
