// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowOperationHost.h"

#include <QCoreApplication>
#include <algorithm>

#include "app/TfrmPagrin.h"

namespace pagrin {

namespace {
struct SectionControls {
    QCheckBox* box;
    QLineEdit* edit;
};

SectionControls controlsOf(const TfrmPagrin& w, HeaderFooterSection section) {
    switch (section) {
        case HeaderFooterSection::LeftHeader: return {w.ckbxLeftHeader, w.edtLeftHeader};
        case HeaderFooterSection::CenterHeader: return {w.ckbxCenterHeader, w.edtCenterHeader};
        case HeaderFooterSection::RightHeader: return {w.ckbxRightHeader, w.edtRightHeader};
        case HeaderFooterSection::LeftFooter: return {w.ckbxLeftFooter, w.edtLeftFooter};
        case HeaderFooterSection::CenterFooter: return {w.ckbxCenterFooter, w.edtCenterFooter};
        case HeaderFooterSection::RightFooter: return {w.ckbxRightFooter, w.edtRightFooter};
    }
    return {nullptr, nullptr};
}
}  // namespace

int WindowOperationHost::listRowCount() const {
    return m_window.StringGrid1->rowCount();
}

QString WindowOperationHost::listCell(int column, int row) const {
    return m_window.StringGrid1->cell(column, row);
}

int WindowOperationHost::currentListRow() const {
    return m_window.StringGrid1->row();
}

int32_t WindowOperationHost::firstPageNumber() const {
    return m_window.spnFirstPageNum->value();
}

int32_t WindowOperationHost::totalPageNumber() const {
    return m_window.spnTotalPageNum->value();
}

void WindowOperationHost::setTotalPageNumber(int32_t total) {
    m_window.spnTotalPageNum->setValue(total);
    m_window.totalCounted(total);
}

int WindowOperationHost::itemIndex(OptionGroup group) const {
    switch (group) {
        case OptionGroup::PrintSheets: return m_window.rgpPrintSheets->itemIndex();
        case OptionGroup::FirstPageNum: return m_window.rgpFirstPageNum->itemIndex();
        case OptionGroup::TotalPageNum: return m_window.rgpTotalPageNum->itemIndex();
        case OptionGroup::ProcPattern: return m_window.rgpProcPattern->itemIndex();
    }
    return -1;
}

bool WindowOperationHost::keepChecked(KeepBox box) const {
    return (box == KeepBox::FirstPageNum ? m_window.ckbxFirstPageNum : m_window.ckbxTotalPageNum)->isChecked();
}

bool WindowOperationHost::sectionChecked(HeaderFooterSection section) const {
    return controlsOf(m_window, section).box->isChecked();
}

QString WindowOperationHost::sectionText(HeaderFooterSection section) const {
    return controlsOf(m_window, section).edit->text();
}

void WindowOperationHost::setSectionText(HeaderFooterSection section, const QString& text) {
    controlsOf(m_window, section).edit->setText(text);
}

void WindowOperationHost::selectIndividualFormat() {
    m_window.rgpHeadFootFormat->setItemIndex(0);
    m_window.rgpHeadFootFormatClick();
}

void WindowOperationHost::showStatus(const QString& text) {
    m_window.StatusBar1->showMessage(text);
}

void WindowOperationHost::processEvents() {
    QCoreApplication::processEvents();
}

void WindowOperationHost::beginOperation() {
    m_stopRequested = false;
    m_closing = false;
    m_lastRowDone = 0;
    m_rowInHand = 0;
    m_stageInHand = OperationStage::Check;  // nothing processed yet
    m_progressStage.reset();
}

void WindowOperationHost::workbookStarted(OperationStage stage, int row) {
    m_rowInHand = row;
    m_stageInHand = stage;
    // Each stage (check, count, run) goes over the list once: the bar starts again with it.
    if (m_progressStage != stage) {
        m_progressStage = stage;
        m_window.ProgressBar1->setRange(0, std::max(listRowCount() - 1, 1));
        m_window.ProgressBar1->setValue(0);
    }
}

void WindowOperationHost::workbookFinished(OperationStage stage, int row) {
    m_rowInHand = 0;
    if (stage == OperationStage::BatchRun) m_lastRowDone = row;
    m_window.ProgressBar1->setValue(row);
}

}  // namespace pagrin
