#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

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

    void requestStop() { m_stopRequested = true; }

private:
    TfrmPagrin& m_window;
    bool m_stopRequested = false;
};

}  // namespace pagrin
