// SPDX-License-Identifier: GPL-3.0-or-later
#include "excel/BatchRun.h"

#include <array>
#include <memory>
#include <optional>

#include "automation/AutomationError.h"
#include "excel/CountSheetPages.h"
#include "excel/ExcelCalls.h"
#include "excel/LongOperationGuard.h"
#include "excel/PageArithmetic.h"
#include "excel/TotalPageCode.h"
#include "excel/TotalPageCount.h"

namespace pagrin {

namespace {

constexpr int kFirstSheetOnly = 0;
constexpr int kConsecutiveNumbering = 1;
constexpr int kReplaceTotal = 1;
constexpr int kPrintOnly = 0;
constexpr int kPrintAndSave = 2;

Variant byRef(const Variant& value) { return Variant::byRef(std::make_shared<Variant>(value)); }

}  // namespace

RunOutcome BatchRun::run(Variant excelApp) {
    LongOperationGuard guard(m_host);
    if (!guard.acquired()) return RunOutcome::Ignored;

    if (!checkAll(excelApp)) return RunOutcome::Stopped;
    m_runningPageNumber = m_host.firstPageNumber();
    if (m_host.totalPageNumber() == 0 && TotalPageCount(m_host).countAll(excelApp) == RunOutcome::Stopped)
        return RunOutcome::Stopped;
    setScreenUpdating(excelApp, false);
    m_totalText = QString::number(m_host.totalPageNumber());
    m_host.showStatus(QStringLiteral("処理開始"));

    const int rowCount = m_host.listRowCount();
    for (int row = 1; row < rowCount; ++row) {
        processWorkbook(excelApp, row);
        m_host.processEvents();
        if (m_host.stopRequested()) return RunOutcome::Stopped;
    }
    setScreenUpdating(excelApp, true);
    m_host.showStatus(QStringLiteral("処理完了"));
    return RunOutcome::Completed;
}

// Returns with the workbook closed and released, ready for the pump.
void BatchRun::processWorkbook(const Variant& excelApp, int row) {
    const bool dryRun = m_mode == Mode::DryRun;
    m_host.workbookStarted(OperationStage::BatchRun, row);
    {
        // Scoped so that the workbook and its sheets are released before the host hears of it.
        const Variant workbook = openWorkbook(excelApp, m_host.workbookPath(row), dryRun);
        m_host.showStatus(QStringLiteral("処理中…") + m_host.listCell(0, row));
        const int32_t sheetCount =
            m_host.itemIndex(OptionGroup::PrintSheets) == kFirstSheetOnly ? 1 : worksheetCount(workbook);
        for (int32_t i = 1; i <= sheetCount; ++i) processSheet(excelApp, workbook, row, i);

        if (dryRun || m_host.itemIndex(OptionGroup::ProcPattern) <= kPrintOnly) {
            closeUnsaved(workbook);
        } else {
            workbook.call(QStringLiteral("Save"));
            workbook.call(QStringLiteral("Close"));
        }
    }
    m_host.workbookFinished(OperationStage::BatchRun, row);
}

void BatchRun::processSheet(const Variant& excelApp, const Variant& workbook, int row, int32_t index) {
    // A hidden sheet is neither changed, measured nor printed, and takes no page number.
    if (!worksheetVisible(workbook, index)) return;
    const Variant sheet = worksheet(workbook, index);
    SheetReport report{row, index, sheet, {}, 0, false, {}};

    for (size_t i = 0; i < kHeadersThenFooters.size(); ++i) {
        const HeaderFooterSection section = kHeadersThenFooters[i];
        if (!m_host.sectionChecked(section)) continue;
        const QString text = m_host.sectionText(section);
        step(sheet, row, [&] { pageSetup(sheet).put(sectionMember(section), text); });
        report.sections[i] = text;
    }

    std::optional<int32_t> savedFirstPage;
    if (m_host.itemIndex(OptionGroup::FirstPageNum) == kConsecutiveNumbering && !m_numberingFailed) {
        savedFirstPage = pageSetup(sheet).read(QStringLiteral("FirstPageNumber")).toInt();
        step(sheet, row, [&] { pageSetup(sheet).put(QStringLiteral("FirstPageNumber"), byRef(m_runningPageNumber)); });
        report.firstPageNumber = m_runningPageNumber;
    }

    // Saved after the fields were applied, so a take-back keeps the field texts.
    std::optional<std::array<QString, 6>> savedSections;
    if (m_host.itemIndex(OptionGroup::TotalPageNum) == kReplaceTotal) {
        savedSections.emplace();
        for (size_t i = 0; i < kHeadersThenFooters.size(); ++i) {
            const QString member = sectionMember(kHeadersThenFooters[i]);
            const QString text = pageSetup(sheet).read(member).toText();
            (*savedSections)[i] = text;
            const QString replaced = replaceTotalPageCode(text, m_totalText);
            if (replaced == text) continue;
            step(sheet, row, [&] { pageSetup(sheet).put(member, replaced); });
            report.sections[i] = replaced;
        }
    }

    step(sheet, row, [&] { report.pages = CountSheetPages(excelApp, sheet); });
    if (!m_numberingFailed) {
        try {
            m_runningPageNumber = addPages(m_runningPageNumber, report.pages);
        } catch (const AutomationError& e) {
            if (!m_checking) throw;
            // Past 32 bits the run would end here; the numbers after it would mean nothing.
            addProblem(row, e.message(), sheet.read(QStringLiteral("Name")).toText());
            m_numberingFailed = true;
        }
    }
    // A check tries what the run would set and leaves the rest: the workbook is closed unsaved.
    if (m_checking) return;

    const int pattern = m_host.itemIndex(OptionGroup::ProcPattern);
    if (m_mode == Mode::Run && (pattern == kPrintOnly || pattern == kPrintAndSave)) {
        sheet.call(QStringLiteral("PrintOut"));
        report.printed = true;
    }

    // The options are read again here, as the window shows them now; only what was changed
    // above can be taken back.
    if (savedFirstPage && m_host.itemIndex(OptionGroup::FirstPageNum) == kConsecutiveNumbering &&
        !m_host.keepChecked(KeepBox::FirstPageNum))
        pageSetup(sheet).put(QStringLiteral("FirstPageNumber"), byRef(*savedFirstPage));

    if (savedSections && m_host.itemIndex(OptionGroup::TotalPageNum) == kReplaceTotal &&
        !m_host.keepChecked(KeepBox::TotalPageNum)) {
        for (HeaderFooterSection section : kLeftToRightPairs) {
            const auto slot = static_cast<size_t>(section);  // kHeadersThenFooters follows the enum order
            pageSetup(sheet).put(sectionMember(section), byRef((*savedSections)[slot]));
        }
    }
    m_host.sheetProcessed(report);
}

}  // namespace pagrin
