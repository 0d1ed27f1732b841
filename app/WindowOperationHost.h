#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <optional>

#include "excel/OperationHost.h"

namespace pagrin {

class TfrmPagrin;

// The main window as the long operations see it: every value is read from its control at the
// moment the operation asks for it. A close request while an operation runs sets the stop.
class WindowOperationHost : public OperationHost {
public:
    explicit WindowOperationHost(TfrmPagrin& window) : m_window(window) {}

    int listRowCount() const override;
    QString listCell(int column, int row) const override;
    int currentListRow() const override;
    int32_t firstPageNumber() const override;
    int32_t totalPageNumber() const override;
    void setTotalPageNumber(int32_t total) override;
    int itemIndex(OptionGroup group) const override;
    bool keepChecked(KeepBox box) const override;
    bool sectionChecked(HeaderFooterSection section) const override;
    QString sectionText(HeaderFooterSection section) const override;
    void setSectionText(HeaderFooterSection section, const QString& text) override;
    void selectIndividualFormat() override;
    void showStatus(const QString& text) override;
    void processEvents() override;
    bool stopRequested() const override { return m_stopRequested; }
    void workbookStarted(OperationStage stage, int row) override;
    void workbookFinished(OperationStage stage, int row) override;

    // Clears what the last operation left: the stop, the rows done, the row in hand.
    void beginOperation();
    // `closing`: the window closes once the operation has returned; otherwise it stays.
    void requestStop(bool closing) {
        m_stopRequested = true;
        m_closing = m_closing || closing;
    }
    bool closing() const { return m_closing; }
    // The last row the batch run finished (0: none), and the row started and not finished
    // with its stage (0: none): the one an error came from.
    int lastRowDone() const { return m_lastRowDone; }
    int rowInHand() const { return m_rowInHand; }
    OperationStage stageInHand() const { return m_stageInHand; }

private:
    TfrmPagrin& m_window;
    bool m_stopRequested = false;
    bool m_closing = false;
    int m_lastRowDone = 0;
    int m_rowInHand = 0;
    OperationStage m_stageInHand = OperationStage::BatchRun;
    std::optional<OperationStage> m_progressStage;
};

}  // namespace pagrin
