// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/WorkbookFile.h"
#include "engine/objects/WorkbooksObject.h"

#include <QFileInfo>
#include <algorithm>

#include "automation/AutomationError.h"
#include "engine/objects/BookObject.h"
#include "engine/objects/WorkbookObject.h"

namespace pagrin::engine {

WorkbooksObject::WorkbooksObject(std::shared_ptr<PrintSession> printing)
    : MemberDispatch(QStringLiteral("Workbooks")), m_printing(std::move(printing)) {
    addMember(QStringLiteral("Open"), [this](InvokeKind, const Arguments& args) { return open(args); });
    addProperty(QStringLiteral("Count"), [this] { return Variant(int32_t(m_books.size())); });
    addMember(QStringLiteral("Item"), [this](InvokeKind, const Arguments& args) {
        const Variant* index = findArgument(args, 0, QStringLiteral("Index"));
        if (!index) throwIndexOutOfRange();
        return item(*index);
    });
}

Variant WorkbooksObject::open(const Arguments& args) {
    const Variant* file = findArgument(args, 0, QStringLiteral("FileName"));
    if (!file || file->isBlank()) throw AutomationError(QStringLiteral("開くブックのファイル名が指定されていません"));
    const Variant* readOnly = findArgument(args, 2, QStringLiteral("ReadOnly"));
    const QString path = file->toText();
    // One file has one workbook: opening it again hands back the one already open.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        for (const auto& b : m_books)
            if (QFileInfo(b->state().path()).canonicalFilePath() == canonical) return Variant(DispatchPtr(b));

    auto model = openWorkbook(path);
    if (!model) {
        const Status status = model.status();
        throw AutomationError(status.message().isEmpty() ? openFailureMessage(status, path) : status.message());
    }
    auto state = std::make_shared<BookState>(std::move(model).value(), path,
                                             readOnly && !readOnly->isEmpty() && readOnly->toBool());
    state->setPrintSession(m_printing);
    auto book = std::make_shared<WorkbookObject>(state, weak_from_this());
    m_books.push_back(book);
    return Variant(DispatchPtr(book));
}

void WorkbooksObject::closeAll() {
    // Closing removes the book from m_books; work on a copy.
    const auto books = m_books;
    for (const auto& book : books) book->closeUnsaved();
    m_books.clear();
}

void WorkbooksObject::remove(const BookState& book) {
    std::erase_if(m_books, [&](const auto& b) { return &b->state() == &book; });
}

std::shared_ptr<BookState> WorkbooksObject::activeBook() const {
    std::shared_ptr<BookState> active;
    for (const auto& b : m_books)
        if (!active || b->sharedState()->activationOrder() > active->activationOrder()) active = b->sharedState();
    return active;
}

Variant WorkbooksObject::item(const Variant& index) const {
    if (index.type() == Variant::Type::Text) {
        const QString name = index.toText();
        for (const auto& b : m_books)
            if (b->state().fileName().compare(name, Qt::CaseInsensitive) == 0) return Variant(DispatchPtr(b));
        throwIndexOutOfRange();
    }
    const int32_t i = index.toInt();
    if (i < 1 || size_t(i) > m_books.size()) throwIndexOutOfRange();
    return Variant(DispatchPtr(m_books[size_t(i) - 1]));
}

}  // namespace pagrin::engine
