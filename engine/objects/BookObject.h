#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <memory>
#include <utility>

#include "automation/MemberDispatch.h"
#include "engine/objects/BookState.h"

namespace pagrin::engine {

// Base of every object that belongs to an open workbook: it shares ownership of the book's
// state and refuses every call once the book is closed, so an object kept past Close fails
// cleanly instead of reading freed data.
class BookObject : public MemberDispatch {
public:
    Variant invoke(const QString& member, InvokeKind kind, const Arguments& args) override;

protected:
    BookObject(QString className, std::shared_ptr<BookState> book)
        : MemberDispatch(std::move(className)), m_book(std::move(book)) {}

    BookState& book() const { return *m_book; }
    const std::shared_ptr<BookState>& sharedBook() const { return m_book; }

private:
    std::shared_ptr<BookState> m_book;
};

// A new automation object of type T, held in a Variant.
template <class T, class... Args>
Variant newObject(Args&&... args) {
    return Variant(DispatchPtr(std::make_shared<T>(std::forward<Args>(args)...)));
}

// The argument at `position` (or named `name`) as an integer; raises AutomationError naming
// `member` when the caller passed none.
int32_t requiredInt(const Arguments& args, int position, const QString& name, const QString& member);

// The error the collections raise for an index they do not hold.
[[noreturn]] void throwIndexOutOfRange();

}  // namespace pagrin::engine
