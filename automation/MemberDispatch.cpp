// SPDX-License-Identifier: GPL-3.0-or-later
#include "automation/MemberDispatch.h"

#include "automation/AutomationError.h"

namespace pagrin {

namespace {
// Enough for every object of ours but the application; more grow the list as usual.
constexpr size_t kUsualMemberCount = 12;
}  // namespace

MemberDispatch::MemberDispatch(QString className) : m_className(std::move(className)) {
    m_members.reserve(kUsualMemberCount);
}

const MemberDispatch::Entry* MemberDispatch::find(const QString& name) const {
    // Case folding keeps the length of a name, so a length check rules most entries out cheaply.
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it)
        if (it->name.size() == name.size() && it->name.compare(name, Qt::CaseInsensitive) == 0) return &*it;
    return nullptr;
}

Variant MemberDispatch::invoke(const QString& member, InvokeKind kind, const Arguments& args) {
    const Entry* entry = find(member);
    if (!entry)
        throw AutomationError(
            QStringLiteral("%1 オブジェクトに「%2」というメンバーはありません").arg(m_className, member));
    if (entry->handler) return entry->handler(kind, args);
    if (kind != InvokeKind::Put) return entry->getter();
    if (!entry->setter || args.empty())
        throw AutomationError(QStringLiteral("%1 の「%2」は設定できません").arg(m_className, entry->name));
    entry->setter(args.back().value);
    return {};
}

void MemberDispatch::addMember(const QString& name, Handler handler) {
    m_members.push_back({name, std::move(handler), {}, {}});
}

void MemberDispatch::addProperty(const QString& name, Getter getter, Setter setter) {
    m_members.push_back({name, {}, std::move(getter), std::move(setter)});
}

bool MemberDispatch::hasMember(const QString& name) const { return find(name) != nullptr; }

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
