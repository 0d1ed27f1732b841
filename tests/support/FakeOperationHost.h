#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHash>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "excel/OperationHost.h"
#include "tests/support/ScriptedObject.h"

namespace pagrin::testing {

// A host with plain fields in place of the window's controls, defaulting to the window's
// initial state (all worksheets, no numbering, no replacement, pattern "印刷"). It records the
// status texts, the totals written and the pumps; with a log, status texts and pumps are also
// recorded there as "Host.showStatus method(...)" and "Host.processEvents method", in order
// with the spreadsheet calls. onPump runs inside processEvents(), as a click or a close
// request handled by the pump would.
class FakeOperationHost : public OperationHost {
public:
    explicit FakeOperationHost(std::shared_ptr<CallLog> log = {}) : m_log(std::move(log)) {}

    // Lists the workbooks by full path, splitting each into folder and file name.
    void listFiles(const QStringList& paths);
    void check(HeaderFooterSection section, const QString& text);

    std::vector<std::array<QString, 2>> rows;  // rows[r - 1] = {file name, folder}
    int currentRow = 1;
    int32_t firstPage = 1;
    int32_t total = 0;
    QHash<OptionGroup, int> indexes = {{OptionGroup::PrintSheets, 1},
                                       {OptionGroup::FirstPageNum, 0},
                                       {OptionGroup::TotalPageNum, 0},
                                       {OptionGroup::ProcPattern, 0}};
    QHash<KeepBox, bool> keep;
    QHash<HeaderFooterSection, bool> checked;
    QHash<HeaderFooterSection, QString> texts;
    bool individualFormatSelected = false;
    bool stop = false;
    std::function<void()> onPump;

    QStringList statuses;
    QStringList workbookEvents;        // "started count 1", "finished run 2", ...
    std::vector<SheetReport> reports;  // the sheet objects themselves are not kept
    std::vector<int32_t> totalsWritten;
    int pumps = 0;

    int listRowCount() const override { return static_cast<int>(rows.size()) + 1; }
    QString listCell(int column, int row) const override;
    int currentListRow() const override { return currentRow; }
    int32_t firstPageNumber() const override { return firstPage; }
    int32_t totalPageNumber() const override { return total; }
    void setTotalPageNumber(int32_t value) override;
    int itemIndex(OptionGroup group) const override { return indexes.value(group); }
    bool keepChecked(KeepBox box) const override { return keep.value(box); }
    bool sectionChecked(HeaderFooterSection section) const override { return checked.value(section); }
    QString sectionText(HeaderFooterSection section) const override { return texts.value(section); }
    void setSectionText(HeaderFooterSection section, const QString& text) override { texts[section] = text; }
    void selectIndividualFormat() override { individualFormatSelected = true; }
    void showStatus(const QString& text) override;
    void processEvents() override;
    bool stopRequested() const override { return stop; }
    void workbookStarted(OperationStage stage, int row) override;
    void sheetProcessed(const SheetReport& report) override;
    void workbookFinished(OperationStage stage, int row) override;

private:
    void record(const QString& member, Arguments args = {});
    std::shared_ptr<CallLog> m_log;
};

// The batch run checks every workbook before it starts. For tests of the run's own steps:
// the logged calls after the check (after the pump that follows its last status text), and
// the status texts or workbook events without the check's.
QStringList afterCheck(const QStringList& loggedCalls);
QStringList withoutCheck(const QStringList& statusesOrEvents);

}  // namespace pagrin::testing
