// SPDX-License-Identifier: GPL-3.0-or-later
#include "excel/HeaderFooterImport.h"

#include "excel/ExcelCalls.h"
#include "excel/LongOperationGuard.h"

namespace pagrin {

RunOutcome HeaderFooterImport::run(Variant excelApp) {
    LongOperationGuard guard(m_host);
    if (!guard.acquired()) return RunOutcome::Ignored;

    m_host.selectIndividualFormat();
    setScreenUpdating(excelApp, false);
    {
        const int row = m_host.currentListRow();
        const Variant workbook = openWorkbook(excelApp, m_host.workbookPath(row), true);
        m_host.showStatus(QStringLiteral("書式取り込み処理中…") + m_host.listCell(0, row));
        const Variant sheet = worksheet(workbook, 1);
        for (HeaderFooterSection section : kLeftToRightPairs)
            m_host.setSectionText(section, pageSetup(sheet).read(sectionMember(section)).toText());
        closeUnsaved(workbook);
    }
    m_host.processEvents();
    if (m_host.stopRequested()) return RunOutcome::Stopped;
    // The current row is read anew: the user may have moved it during the pump.
    m_host.showStatus(QStringLiteral("書式取り込み処理完了…") + m_host.listCell(0, m_host.currentListRow()));
    setScreenUpdating(excelApp, true);
    return RunOutcome::Completed;
}

}  // namespace pagrin
