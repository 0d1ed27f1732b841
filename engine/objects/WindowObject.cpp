// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/WindowObject.h"

#include "automation/AutomationError.h"
#include "engine/objects/WorkbooksObject.h"

namespace pagrin::engine {

namespace {
// XlWindowView values that a BIFF8 sheet can store.
constexpr int32_t kNormalView = 1;
constexpr int32_t kPageBreakPreview = 2;

std::shared_ptr<BookState> activeBook(const std::weak_ptr<WorkbooksObject>& workbooks) {
    auto collection = workbooks.lock();
    auto book = collection ? collection->activeBook() : nullptr;
    if (!book) throw AutomationError(QStringLiteral("開いているブックがないため、ウィンドウの表示を変えられません"));
    return book;
}
}  // namespace

WindowObject::WindowObject(std::weak_ptr<WorkbooksObject> workbooks)
    : MemberDispatch(QStringLiteral("Window")), m_workbooks(std::move(workbooks)) {
    addProperty(
        QStringLiteral("View"),
        [this] {
            auto book = activeBook(m_workbooks);
            return Variant(int32_t(book->view(book->activeSheet())));
        },
        [this](const Variant& value) {
            const int32_t view = value.toInt();
            if (view != kNormalView && view != kPageBreakPreview)
                throw AutomationError(QStringLiteral("ウィンドウの表示 %1 には対応していません").arg(view));
            auto book = activeBook(m_workbooks);
            book->setView(book->activeSheet(), view);
        });
}

}  // namespace pagrin::engine
