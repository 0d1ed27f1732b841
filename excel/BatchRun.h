#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "automation/Variant.h"
#include "excel/OperationHost.h"
#include "excel/RunOutcome.h"

namespace pagrin {

// The batch run of btnDoProc. For each listed workbook, opened for writing, and each visible
// worksheet to process (the first only, or all): set the checked sections from their fields,
// give the sheet the running first page number, replace "&N" by the total, measure the sheet,
// print it, take back the first page number and the sections whose "更新" box is clear; then
// close the workbook unsaved (pattern 0) or save and close it. When the host's total reads 0
// the total page count runs first, as part of this run. The host must outlive the object.
//
// Before the first workbook is opened for the run, every listed workbook is checked for what
// would stop the run later: it opens; when the pattern saves, its file can be written now
// (Workbook.SaveObstacle); every first page number and every section the run would set is
// accepted by the sheet's page setup (tried on the workbook opened read-only, with "&N"
// replaced by the total the run will use). All problems found make one AutomationError, one
// line per workbook and sheet, and nothing is printed, saved or counted. A dry run is checked
// the same way.
//
// Failure: an AutomationError (a file that cannot be opened, a refused member, a printing
// failure, a running page number beyond 32 bits) ends the run at that call. The workbook being
// processed stays open and unsaved, later rows are untouched, workbooks before were saved or
// closed as their pattern said, and the status text keeps its last value.
//
// A dry run goes through the same steps on workbooks opened read-only, prints nothing and
// closes every workbook unsaved: the host's reports then show the numbering plan, and no file
// is written.
class BatchRun {
public:
    enum class Mode { Run, DryRun };

    explicit BatchRun(OperationHost& host, Mode mode = Mode::Run) : m_host(host), m_mode(mode) {}

    // The first line of the error that the check raises; one line per problem follows.
    static QString checkFailedHeading() {
        return QStringLiteral("次の問題があるため処理を始めませんでした。どのブックも印刷・保存していません。");
    }

    // Ignored while another long operation runs on the host. After a stop (asked right after
    // each workbook's pump) the run returns at once with no further call on the application or
    // the host: screen updating stays off and "処理完了" is not shown, since the host is
    // closing and the application will be told to quit. A stop during the automatic total
    // count ends the run before any workbook is opened for writing.
    RunOutcome run(Variant excelApp);

private:
    void processWorkbook(const Variant& excelApp, int row);
    void processSheet(const Variant& excelApp, const Variant& workbook, int row, int32_t index);

    // The check before the run (BatchRun_Check.cpp). Throws the AutomationError that lists
    // every problem found.
    // Returns false when the host asked to stop in one of its pumps.
    bool checkAll(const Variant& excelApp);
    void checkWorkbook(const Variant& excelApp, int row);
    // Opens the row's workbook read-only, or records why it cannot be; null then.
    Variant openForCheck(const Variant& excelApp, int row);
    // The sum of the pages of every visible sheet of the workbooks that open, as the total
    // page count will find it.
    // Empty when the host asked to stop.
    std::optional<int32_t> surveyTotal(const Variant& excelApp, std::vector<bool>& opens);
    // In a check, a step that the application refuses becomes a problem of its sheet and the
    // check goes on; in the run the error ends the run.
    void step(const Variant& sheet, int row, const std::function<void()>& action);
    void addProblem(int row, const QString& message, const QString& sheetName = {});

    OperationHost& m_host;
    Mode m_mode;
    bool m_checking = false;
    bool m_numberingFailed = false;  // in a check: the running number passed 32 bits
    QStringList m_problems;
    int32_t m_runningPageNumber = 0;
    QString m_totalText;
};

}  // namespace pagrin
