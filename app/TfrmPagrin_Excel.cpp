// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the operations on the listed workbooks. The operations read the window
// through its OperationHost. While a batch run or a total count waits between workbooks the
// list and the options are locked, btnAbort can stop it after the workbook in hand, and a
// close request, once confirmed, stops it the same way and closes the window afterwards.
#include <QKeyEvent>
#include <functional>

#include "app/DesktopServices.h"
#include "app/TfrmPagrin.h"
#include "app/WindowOperationHost.h"
#include "automation/AutomationError.h"
#include "excel/BatchRun.h"
#include "excel/HeaderFooterImport.h"
#include "excel/TotalPageCount.h"

namespace pagrin {

namespace {
// Locks the list for the life of an operation's handler, also when it ends in an error.
class ListLock {
public:
    explicit ListLock(std::function<void(bool)> setEditable) : m_setEditable(std::move(setEditable)) {
        m_setEditable(false);
    }
    ~ListLock() { m_setEditable(true); }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    std::function<void(bool)> m_setEditable;
};

QString joinedNames(const WindowOperationHost& host, int first, int last) {
    QStringList names;
    for (int row = first; row <= last; ++row) names << host.listCell(0, row);
    return names.isEmpty() ? QStringLiteral("なし") : names.join(QStringLiteral("、"));
}
}  // namespace

void TfrmPagrin::createRunControls() {
    btnAbort = new QPushButton(QStringLiteral("中断"), this);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    btnAbort->setGeometry(btnDoProc->geometry());
    btnAbort->hide();
    connect(btnAbort, &QPushButton::clicked, this, &TfrmPagrin::btnAbortClick);

    ProgressBar1 = new QProgressBar(StatusBar1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFormat(QStringLiteral("%v / %m"));
    ProgressBar1->setMaximumWidth(140);
    StatusBar1->addPermanentWidget(ProgressBar1);
    ProgressBar1->hide();
}

void TfrmPagrin::btnDoProcClick() {
    runListOperation(true, [this] { return BatchRun(*m_host).run(ExcelApp); });
}

void TfrmPagrin::btnCountAllPageClick() {
    runListOperation(false, [this] { return TotalPageCount(*m_host).run(ExcelApp); });
}

void TfrmPagrin::runListOperation(bool batchRun, const std::function<RunOutcome()>& operation) {
    // A second start while the first waits is ignored by the operation and must not unlock the list.
    if (m_host->longOperationRunning()) return;
    const ListLock lock([this](bool editable) { setListEditable(editable); });
    m_host->beginOperation();
    RunOutcome outcome;
    try {
        outcome = operation();
    } catch (const AutomationError&) {
        reportFailed(batchRun);
        throw;
    }
    if (outcome == RunOutcome::Stopped && !m_host->closing()) reportStopped(batchRun);
    closeIfStopped(outcome);
}

void TfrmPagrin::btnGetFormatClick() {
    m_host->beginOperation();
    const RunOutcome outcome = HeaderFooterImport(*m_host).run(ExcelApp);
    closeIfStopped(outcome);
}

void TfrmPagrin::btnAbortClick() {
    if (!m_host->longOperationRunning()) return;
    m_host->requestStop(false);
    btnAbort->setEnabled(false);
    StatusBar1->showMessage(StatusBar1->currentMessage() + QStringLiteral("（中断します）"));
}

void TfrmPagrin::keyPressEvent(QKeyEvent* event) {
    // Esc stops a running operation, wherever the focus is: the controls let the key through.
    if (event->key() == Qt::Key_Escape && btnAbort->isVisible() && btnAbort->isEnabled()) {
        btnAbort->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmPagrin::setListEditable(bool editable) {
    m_listLocked = !editable;
    rgpProcPattern->setEnabled(editable);
    TabSheet2->setEnabled(editable);
    btnDoProc->setVisible(editable);
    btnAbort->setVisible(!editable);
    btnAbort->setEnabled(!editable);
    ProgressBar1->setVisible(!editable);
    if (editable) {
        btnFileAdd->setEnabled(true);
        UpdateFileButtons();
        return;
    }
    for (QPushButton* b : {btnFileAdd, btnFileUp, btnFileDown, btnFileUnSelect, btnFileAllUnSelect})
        b->setEnabled(false);
}

void TfrmPagrin::reportStopped(bool batchRun) {
    // The operation left the application as it stood after the last workbook.
    try {
        if (ExcelApp.isObject()) ExcelApp.put(QStringLiteral("ScreenUpdating"), true);
    } catch (const AutomationError&) {
        // The application is gone; the next operation will say so.
    }
    const int workbooks = NextFileRow - 1;
    if (!batchRun || m_host->stageInHand() != OperationStage::BatchRun) {
        // A part sum is no total: left in place, the next run would stamp it into "&N".
        if (!batchRun || m_host->stageInHand() == OperationStage::TotalCount) spnTotalPageNum->setValue(0);
        StatusBar1->showMessage(batchRun ? QStringLiteral("処理を中断しました（どのブックも処理していません）")
                                         : QStringLiteral("総ページ数算出を中断しました"));
        return;
    }
    const int done = m_host->lastRowDone();
    StatusBar1->showMessage(QStringLiteral("処理を中断しました（%1 / %2 ブック処理済み）").arg(done).arg(workbooks));
    if (done < workbooks) StringGrid1->setRow(done + 1);
    m_env.services->showMessage(this,
                                QStringLiteral("処理を中断しました。\n処理済み: %1\n未処理: %2")
                                    .arg(joinedNames(*m_host, 1, done), joinedNames(*m_host, done + 1, workbooks)));
}

void TfrmPagrin::reportFailed(bool batchRun) {
    const int row = m_host->rowInHand();
    if (row <= 0) {
        // The check before the run has said what it found; anything else ended it before the list.
        if (!StatusBar1->currentMessage().startsWith(QStringLiteral("処理を中止しました")))
            StatusBar1->showMessage(QStringLiteral("処理を中止しました（エラー）"));
        return;
    }
    StringGrid1->setRow(row);
    const QString name = m_host->listCell(0, row);
    if (!batchRun || m_host->stageInHand() == OperationStage::TotalCount) {
        StatusBar1->showMessage(QStringLiteral("総ページ数算出を中止しました: %1 でエラー").arg(name));
        return;
    }
    StatusBar1->showMessage(QStringLiteral("処理を中止しました: %1 でエラー（%2 / %3 ブック処理済み）")
                                .arg(name)
                                .arg(m_host->lastRowDone())
                                .arg(NextFileRow - 1));
}

void TfrmPagrin::listChanged() {
    if (m_countedTotal && spnTotalPageNum->value() == *m_countedTotal) spnTotalPageNum->setValue(0);
    m_countedTotal.reset();
}

void TfrmPagrin::closeIfStopped(RunOutcome outcome) {
    if (outcome == RunOutcome::Stopped && m_host->closing()) close();
}

}  // namespace pagrin
