#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHash>
#include <functional>

#include "automation/Dispatch.h"

namespace pagrin {

// Base for objects that answer a fixed table of members. Names are matched without regard
// to case, as automation servers do; an unknown member raises AutomationError naming it.
class MemberDispatch : public Dispatch {
public:
    using Handler = std::function<Variant(InvokeKind, const Arguments&)>;

    Variant invoke(const QString& member, InvokeKind kind, const Arguments& args) override;

protected:
    explicit MemberDispatch(QString className) : m_className(std::move(className)) {}

    void addMember(const QString& name, Handler handler);
    // A property: read (or get) calls getter; put calls setter, or is refused when there is none.
    void addProperty(const QString& name, std::function<Variant()> getter,
                     std::function<void(const Variant&)> setter = {});
    bool hasMember(const QString& name) const;
    const QString& className() const { return m_className; }

private:
    QString m_className;
    QHash<QString, Handler> m_members;  // keyed by lower-case name
};

// The argument at a position among the positional ones, or the named one (case-insensitive);
// nullptr when the caller passed neither.
const Variant* findArgument(const Arguments& args, int position, const QString& name = {});

}  // namespace pagrin
