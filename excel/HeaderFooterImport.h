#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "automation/Variant.h"
#include "excel/OperationHost.h"
#include "excel/RunOutcome.h"

namespace pagrin {

// Copies the six header/footer sections of the first worksheet (visible or not) of the
// workbook on the list's current row into the host's six edit fields, after switching the
// format group to "個別に指定". The workbook is opened read-only and closed unsaved; no check
// box is ticked or cleared. The host must outlive the object.
//
// Failure: an AutomationError ends the import at that call; the fields written before keep
// their new texts, the workbook (if opened) stays open read-only, screen updating stays off.
class HeaderFooterImport {
public:
    explicit HeaderFooterImport(OperationHost& host) : m_host(host) {}

    // The click of btnGetFormat: ignored while another long operation runs on the host. After
    // a stop during the pump the fields are filled and the workbook closed, but the completion
    // text and screen updating on are left out (the host is closing).
    RunOutcome run(Variant excelApp);

private:
    OperationHost& m_host;
};

}  // namespace pagrin
