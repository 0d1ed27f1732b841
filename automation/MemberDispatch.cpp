// SPDX-License-Identifier: GPL-3.0-or-later
#include "automation/MemberDispatch.h"

#include "automation/AutomationError.h"

namespace pagrin {

Variant MemberDispatch::invoke(const QString& member, InvokeKind kind, const Arguments& args) {
    const auto it = m_members.constFind(member.toLower());
    if (it == m_members.constEnd())
        throw AutomationError(QStringLiteral("%1 オブジェクトに「%2」というメンバーはありません").arg(m_className, member));
    return (*it)(kind, args);
}

void MemberDispatch::addMember(const QString& name, Handler handler) {
    m_members.insert(name.toLower(), std::move(handler));
}

void MemberDispatch::addProperty(const QString& name, std::function<Variant()> getter,
                                 std::function<void(const Variant&)> setter) {
    addMember(name, [this, name, getter = std::move(getter), setter = std::move(setter)](
                        InvokeKind kind, const Arguments& args) -> Variant {
        if (kind != InvokeKind::Put) return getter();
        if (!setter || args.empty())
            throw AutomationError(QStringLiteral("%1 の「%2」は設定できません").arg(m_className, name));
        setter(args.back().value);
        return {};
    });
}

bool MemberDispatch::hasMember(const QString& name) const {
    return m_members.contains(name.toLower());
}

const Variant* findArgument(const Arguments& args, int position, const QString& name) {
    int index = 0;
    for (const Argument& a : args) {
        if (a.name.isEmpty()) {
            if (index == position) return &a.value;
            ++index;
        } else if (!name.isEmpty() && a.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &a.value;
        }
    }
    return nullptr;
}

}  // namespace pagrin
