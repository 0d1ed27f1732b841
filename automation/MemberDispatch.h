#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <functional>
#include <vector>

#include "automation/Dispatch.h"

namespace pagrin {

// Base for objects that answer a fixed table of members. Names are matched without regard
// to case, as automation servers do; an unknown member raises AutomationError naming it.
// When a name is added twice, the later entry answers.
//
// Callers create these objects by the dozen for every sheet they look at (each Range,
// PageBreak, ... is a fresh object), so the table is a short flat list searched in place:
// building it costs one allocation, and no name is copied or case-converted per call. Pass
// names as QStringLiteral so that adding them allocates nothing.
class MemberDispatch : public Dispatch {
public:
    using Handler = std::function<Variant(InvokeKind, const Arguments&)>;
    using Getter = std::function<Variant()>;
    using Setter = std::function<void(const Variant&)>;

    Variant invoke(const QString& member, InvokeKind kind, const Arguments& args) override;

protected:
    explicit MemberDispatch(QString className);

    void addMember(const QString& name, Handler handler);
    // A property: read (or get) calls getter; put calls setter, or is refused when there is none.
    void addProperty(const QString& name, Getter getter, Setter setter = {});
    bool hasMember(const QString& name) const;
    const QString& className() const { return m_className; }

private:
    struct Entry {
        QString name;
        Handler handler;  // set for a member; a property has getter (and setter) instead
        Getter getter;
        Setter setter;
    };
    const Entry* find(const QString& name) const;

    QString m_className;
    std::vector<Entry> m_members;
};

// The argument at a position among the positional ones, or the named one (case-insensitive);
// nullptr when the caller passed neither.
const Variant* findArgument(const Arguments& args, int position, const QString& name = {});

}  // namespace pagrin
