// SPDX-License-Identifier: GPL-3.0-or-later
// The batch run's check before it starts: every workbook is opened read-only and given what
// the run would give it, so that whatever the application would refuse half-way through the
// run is found while nothing has been printed or saved.
#include "automation/AutomationError.h"
#include "excel/BatchRun.h"
#include "excel/CountSheetPages.h"
#include "excel/ExcelCalls.h"
#include "excel/PageArithmetic.h"

namespace pagrin {

namespace {
constexpr int kFirstSheetOnly = 0;
constexpr int kPrintOnly = 0;
}  // namespace

bool BatchRun::checkAll(const Variant& excelApp) {
    m_checking = true;
    m_numberingFailed = false;
    m_problems.clear();
    setScreenUpdating(excelApp, false);
    const int rowCount = m_host.listRowCount();
    std::vector<bool> opens(size_t(std::max(rowCount, 1)), true);

    // The run replaces "&N" by the total it counts first when the host's reads 0.
    int32_t total = m_host.totalPageNumber();
    if (total == 0) {
        const std::optional<int32_t> counted = surveyTotal(excelApp, opens);
        if (!counted) return false;
        total = *counted;
    }
    m_totalText = QString::number(total);
    m_runningPageNumber = m_host.firstPageNumber();
    for (int row = 1; row < rowCount; ++row) {
        if (!opens[size_t(row)]) continue;
        checkWorkbook(excelApp, row);
        m_host.processEvents();
        if (m_host.stopRequested()) return false;
    }
    m_checking = false;
    if (m_problems.isEmpty()) return true;
    setScreenUpdating(excelApp, true);
    m_host.showStatus(QStringLiteral("処理を中止しました（事前確認で問題が見つかりました）"));
    throw AutomationError(checkFailedHeading() + u'\n' + m_problems.join(u'\n'));
}

void BatchRun::checkWorkbook(const Variant& excelApp, int row) {
    m_host.workbookStarted(OperationStage::Check, row);
    // Scoped so that the workbook and its sheets are released before the host hears of it.
    if (const Variant workbook = openForCheck(excelApp, row); workbook.isObject()) {
        m_host.showStatus(QStringLiteral("事前確認中…") + m_host.listCell(0, row));
        if (m_host.itemIndex(OptionGroup::ProcPattern) > kPrintOnly) {
            const QString obstacle = workbook.read(QStringLiteral("SaveObstacle")).toText();
            if (!obstacle.isEmpty()) addProblem(row, obstacle);
        }
        try {
            const int32_t sheetCount =
                m_host.itemIndex(OptionGroup::PrintSheets) == kFirstSheetOnly ? 1 : worksheetCount(workbook);
            for (int32_t i = 1; i <= sheetCount; ++i) processSheet(excelApp, workbook, row, i);
        } catch (const AutomationError& e) {
            addProblem(row, e.message());
        }
        closeUnsaved(workbook);
    }
    m_host.workbookFinished(OperationStage::Check, row);
}

Variant BatchRun::openForCheck(const Variant& excelApp, int row) {
    try {
        return openWorkbook(excelApp, m_host.workbookPath(row), true);
    } catch (const AutomationError& e) {
        addProblem(row, e.message());
        return {};
    }
}

std::optional<int32_t> BatchRun::surveyTotal(const Variant& excelApp, std::vector<bool>& opens) {
    int32_t total = 0;
    bool fits = true;
    const int rowCount = m_host.listRowCount();
    for (int row = 1; row < rowCount; ++row) {
        {
            const Variant workbook = openForCheck(excelApp, row);
            opens[size_t(row)] = workbook.isObject();
            if (!workbook.isObject()) continue;
            m_host.showStatus(QStringLiteral("事前確認中…") + m_host.listCell(0, row));
            try {
                const int32_t sheetCount = worksheetCount(workbook);
                for (int32_t i = 1; i <= sheetCount; ++i)
                    if (worksheetVisible(workbook, i) && fits)
                        total = addPages(total, CountSheetPages(excelApp, worksheet(workbook, i)));
            } catch (const AutomationError& e) {
                // Counted no further: the total page count would end at the same place.
                addProblem(row, QStringLiteral("総ページ数を算出できません: ") + e.message());
                fits = false;
            }
            closeUnsaved(workbook);
        }
        m_host.processEvents();
        if (m_host.stopRequested()) return std::nullopt;
    }
    return total;
}

void BatchRun::step(const Variant& sheet, int row, const std::function<void()>& action) {
    if (!m_checking) {
        action();
        return;
    }
    try {
        action();
    } catch (const AutomationError& e) {
        addProblem(row, e.message(), sheet.read(QStringLiteral("Name")).toText());
    }
}

void BatchRun::addProblem(int row, const QString& message, const QString& sheetName) {
    const QString path = m_host.workbookPath(row);
    QString line = messageNamingFile(message, path);
    if (!sheetName.isEmpty() && !message.contains(path)) line += QStringLiteral(" のシート「%1」").arg(sheetName);
    m_problems << QStringLiteral("・") + line;
}

}  // namespace pagrin
