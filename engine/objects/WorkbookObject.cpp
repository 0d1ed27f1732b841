// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/WorkbookObject.h"

#include "automation/AutomationError.h"
#include "engine/objects/WorkbooksObject.h"
#include "engine/objects/WorksheetObject.h"
#include "engine/objects/WorksheetsObject.h"

namespace pagrin::engine {

WorkbookObject::WorkbookObject(std::shared_ptr<BookState> state, std::weak_ptr<WorkbooksObject> workbooks)
    : BookObject(QStringLiteral("Workbook"), std::move(state)), m_workbooks(std::move(workbooks)) {
    addMember(QStringLiteral("WorkSheets"), [this](InvokeKind kind, const Arguments& args) {
        if (kind == InvokeKind::Read || args.empty()) return newObject<WorksheetsObject>(sharedBook());
        return newObject<WorksheetObject>(sharedBook(), WorksheetsObject::resolve(book(), args.front().value));
    });
    addMember(QStringLiteral("Close"), [this](InvokeKind, const Arguments& args) {
        // Without SaveChanges, alerts being off, the book closes as False would: unsaved.
        const Variant* saveChanges = findArgument(args, 0, QStringLiteral("SaveChanges"));
        if (saveChanges && !saveChanges->isEmpty() && saveChanges->toBool()) book().save();
        closeUnsaved();
        return Variant();
    });
    addMember(QStringLiteral("Save"), [this](InvokeKind, const Arguments&) {
        book().save();
        return Variant();
    });
    addProperty(QStringLiteral("SaveObstacle"), [this] { return Variant(book().saveObstacle()); });
    addProperty(QStringLiteral("Name"), [this] { return Variant(book().fileName()); });
    addProperty(QStringLiteral("FullName"), [this] { return Variant(book().path()); });
    addProperty(QStringLiteral("ReadOnly"), [this] { return Variant(book().readOnly()); });
}

void WorkbookObject::closeUnsaved() {
    if (!book().isOpen()) return;
    book().close();
    if (auto workbooks = m_workbooks.lock()) workbooks->remove(book());
}

}  // namespace pagrin::engine
