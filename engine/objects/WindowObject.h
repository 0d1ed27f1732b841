#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <memory>

#include "automation/MemberDispatch.h"

namespace pagrin::engine {

class WorkbooksObject;

// The application's active window. View (read, put): 1 normal view, 2 page-break preview,
// of the active sheet of the active workbook; the value is kept for a later save. With no
// workbook open, View raises AutomationError.
class WindowObject : public MemberDispatch {
public:
    explicit WindowObject(std::weak_ptr<WorkbooksObject> workbooks);

private:
    std::weak_ptr<WorkbooksObject> m_workbooks;
};

}  // namespace pagrin::engine
