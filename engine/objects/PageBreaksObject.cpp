// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/PageBreaksObject.h"

#include "engine/objects/PageBreakObject.h"

namespace pagrin::engine {

namespace {
const std::vector<PageBreak>& breaksOf(BookState& book, size_t sheet, PageBreaksObject::Axis axis) {
    const PageLayout& layout = book.layout(sheet);
    return axis == PageBreaksObject::Axis::Rows ? layout.rowBreaks : layout.columnBreaks;
}
}  // namespace

PageBreaksObject::PageBreaksObject(std::shared_ptr<BookState> book, size_t sheet, Axis axis)
    : BookObject(axis == Axis::Rows ? QStringLiteral("HPageBreaks") : QStringLiteral("VPageBreaks"), std::move(book)) {
    addProperty(QStringLiteral("Count"),
                [this, sheet, axis] { return Variant(int32_t(breaksOf(this->book(), sheet, axis).size())); });
    addMember(QStringLiteral("Item"), [this, sheet, axis](InvokeKind, const Arguments& args) {
        const Variant* index = findArgument(args, 0, QStringLiteral("Index"));
        if (!index) throwIndexOutOfRange();
        return breakAt(sharedBook(), sheet, axis, *index);
    });
}

QString PageBreaksObject::memberName(Axis axis) {
    return axis == Axis::Rows ? QStringLiteral("HPageBreaks") : QStringLiteral("VPageBreaks");
}

Variant PageBreaksObject::breakAt(std::shared_ptr<BookState> book, size_t sheet, Axis axis, const Variant& index) {
    const auto& breaks = breaksOf(*book, sheet, axis);
    const int32_t i = index.toInt();
    if (i < 1 || size_t(i) > breaks.size()) throwIndexOutOfRange();
    return newObject<PageBreakObject>(std::move(book), sheet, axis == Axis::Rows, breaks[size_t(i) - 1]);
}

}  // namespace pagrin::engine
