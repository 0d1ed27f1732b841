// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/WorksheetsObject.h"

#include "engine/objects/WorksheetObject.h"

namespace pagrin::engine {

WorksheetsObject::WorksheetsObject(std::shared_ptr<BookState> book)
    : BookObject(QStringLiteral("Worksheets"), std::move(book)) {
    addProperty(QStringLiteral("Count"), [this] { return Variant(int32_t(this->book().worksheets().size())); });
    addMember(QStringLiteral("Item"), [this](InvokeKind, const Arguments& args) {
        const Variant* index = findArgument(args, 0, QStringLiteral("Index"));
        if (!index) throwIndexOutOfRange();
        return newObject<WorksheetObject>(sharedBook(), resolve(this->book(), *index));
    });
}

size_t WorksheetsObject::resolve(const BookState& book, const Variant& index) {
    const auto& sheets = book.worksheets();
    if (index.type() == Variant::Type::Text) {
        const QString name = index.toText();
        for (size_t i : sheets)
            if (book.sheet(i).name().compare(name, Qt::CaseInsensitive) == 0) return i;
        throwIndexOutOfRange();
    }
    const int32_t i = index.toInt();
    if (i < 1 || size_t(i) > sheets.size()) throwIndexOutOfRange();
    return sheets[size_t(i) - 1];
}

}  // namespace pagrin::engine
