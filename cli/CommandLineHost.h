#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QStringList>
#include <vector>

#include "cli/Language.h"
#include "cli/Progress.h"
#include "cli/RunOptions.h"
#include "excel/OperationHost.h"

namespace pagrin::cli {

// One processed sheet, as the run reported it.
struct SheetResult {
    int32_t index = 0;
    QString name;
    std::optional<int32_t> firstPageNumber;
    int32_t pages = 0;
    bool printed = false;
    std::array<std::optional<QString>, 6> sections;  // by position in kHeadersThenFooters
};

// One workbook of the run: its sheets, and whether it went through to its close.
struct WorkbookResult {
    QString path;  // as given on the command line
    std::vector<SheetResult> sheets;
    bool finished = false;
};

// The window's controls as the command line sets them: the list holds the given files (as
// absolute paths), the options are fixed for the whole operation, the edit fields take what
// an import reads. Progress goes to `progress`, one step per workbook; the operations' own
// status texts are not shown. The pump does nothing and no stop is ever asked.
class CommandLineHost : public OperationHost {
public:
    CommandLineHost(const RunOptions& options, Progress& progress, Language language);

    // The results so far, one entry per row (index row - 1), in list order.
    const std::vector<WorkbookResult>& workbooks() const { return m_workbooks; }
    // The row (from 1) and stage of the workbook that was started and not finished: the one an
    // error came from. 0 when none.
    int unfinishedRow() const { return m_unfinishedRow; }
    OperationStage unfinishedStage() const { return m_unfinishedStage; }
    // The stage of the workbook started last: Check when the check before the run found
    // problems (they are reported together, with no unfinished row).
    OperationStage lastStage() const { return m_lastStage; }

    int listRowCount() const override { return static_cast<int>(m_rows.size()) + 1; }
    QString listCell(int column, int row) const override;
    int currentListRow() const override { return 1; }
    int32_t firstPageNumber() const override { return m_options.firstPage; }
    int32_t totalPageNumber() const override { return m_total; }
    void setTotalPageNumber(int32_t total) override { m_total = total; }
    int itemIndex(OptionGroup group) const override;
    bool keepChecked(KeepBox box) const override;
    bool sectionChecked(HeaderFooterSection section) const override;
    QString sectionText(HeaderFooterSection section) const override;
    void setSectionText(HeaderFooterSection section, const QString& text) override;
    void selectIndividualFormat() override {}
    void showStatus(const QString&) override {}
    void processEvents() override {}
    bool stopRequested() const override { return false; }
    void workbookStarted(OperationStage stage, int row) override;
    void sheetProcessed(const SheetReport& report) override;
    void workbookFinished(OperationStage stage, int row) override;

private:
    RunOptions m_options;
    Progress& m_progress;
    Language m_language;
    std::vector<std::array<QString, 2>> m_rows;  // {file name, folder}
    int32_t m_total;
    std::vector<WorkbookResult> m_workbooks;
    int m_unfinishedRow = 0;
    OperationStage m_unfinishedStage = OperationStage::BatchRun;
    OperationStage m_lastStage = OperationStage::BatchRun;
};

}  // namespace pagrin::cli
