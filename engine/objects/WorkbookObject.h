#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <memory>

#include "engine/objects/BookObject.h"

namespace pagrin::engine {

class WorkbooksObject;

// An open workbook: WorkSheets (read: the collection of worksheets, chart and macro sheets
// left out; get with an index from 1 or a name: that sheet), Close (no argument or False:
// closed unsaved and removed from Workbooks; True: saved first, and left open when saving
// fails), Save (BookState::save: AutomationError with a Japanese message naming the file when
// refused or failed), SaveObstacle (read: why Save would be refused now for reasons of the file,
// in any open mode, as a Japanese message naming it; empty text when it would go ahead), Name,
// FullName, ReadOnly.
class WorkbookObject : public BookObject {
public:
    WorkbookObject(std::shared_ptr<BookState> state, std::weak_ptr<WorkbooksObject> workbooks);

    // Closes the book without saving and leaves the Workbooks collection; later calls on
    // this workbook or any object taken from it raise AutomationError.
    void closeUnsaved();

    const BookState& state() const { return book(); }
    const std::shared_ptr<BookState>& sharedState() const { return sharedBook(); }

private:
    std::weak_ptr<WorkbooksObject> m_workbooks;
};

}  // namespace pagrin::engine
