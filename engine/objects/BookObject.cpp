// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/BookObject.h"

#include "automation/AutomationError.h"

namespace pagrin::engine {

Variant BookObject::invoke(const QString& member, InvokeKind kind, const Arguments& args) {
    m_book->requireOpen();
    return MemberDispatch::invoke(member, kind, args);
}

int32_t requiredInt(const Arguments& args, int position, const QString& name, const QString& member) {
    const Variant* value = findArgument(args, position, name);
    if (!value || value->isEmpty())
        throw AutomationError(QStringLiteral("「%1」に必要な引数 %2 がありません").arg(member, name));
    return value->toInt();
}

void throwIndexOutOfRange() { throw AutomationError(QStringLiteral("インデックスが有効範囲にありません")); }

}  // namespace pagrin::engine
