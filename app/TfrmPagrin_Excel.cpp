// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the operations on the listed workbooks. The operations read the window
// through its OperationHost; a close request that arrives while one waits in the event loop
// is held until it returns.
#include "app/TfrmPagrin.h"
#include "app/WindowOperationHost.h"
#include "excel/BatchRun.h"
#include "excel/HeaderFooterImport.h"
#include "excel/TotalPageCount.h"

namespace pagrin {

void TfrmPagrin::btnDoProcClick() {
    const RunOutcome outcome = BatchRun(*m_host).run(ExcelApp);
    closeIfStopped(outcome);
}

void TfrmPagrin::btnCountAllPageClick() {
    const RunOutcome outcome = TotalPageCount(*m_host).run(ExcelApp);
    closeIfStopped(outcome);
}

void TfrmPagrin::btnGetFormatClick() {
    const RunOutcome outcome = HeaderFooterImport(*m_host).run(ExcelApp);
    closeIfStopped(outcome);
}

void TfrmPagrin::closeIfStopped(RunOutcome outcome) {
    if (outcome == RunOutcome::Stopped) close();
}

}  // namespace pagrin
