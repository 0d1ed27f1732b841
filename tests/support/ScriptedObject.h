#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "automation/Dispatch.h"
#include "tests/support/QtPrinters.h"

namespace pagrin::testing {

struct RecordedCall {
    QString object;  // the scripted object's name
    QString member;  // as the caller spelled it
    InvokeKind kind;
    Arguments args;

    // "Book.Close method(False)", "Excel.Visible put(False)", "Sheet.HPageBreaks get(&2)",
    // "Books.Open method(FileName:=\"/a.xls\", readOnly:=True)", "Range.Address read".
    QString text() const;
};

// Every call on every scripted object of one test, in order.
class CallLog {
public:
    void record(RecordedCall call) { m_calls.push_back(std::move(call)); }
    const std::vector<RecordedCall>& calls() const { return m_calls; }
    QStringList lines() const;
    // Only the lines whose member is one of these names (case-insensitive).
    QStringList linesFor(const QStringList& members) const;
    void clear() { m_calls.clear(); }

private:
    std::vector<RecordedCall> m_calls;
};

// An automation object answering from a script. Members hold values (a read or get returns
// the value, a put stores it) or handlers; a member with neither raises AutomationError, as
// a real server does for an unknown name. Every call is recorded in the shared log first.
class ScriptedObject : public Dispatch {
public:
    using Handler = std::function<Variant(InvokeKind, const Arguments&)>;

    ScriptedObject(QString name, std::shared_ptr<CallLog> log);
    static std::shared_ptr<ScriptedObject> create(QString name, std::shared_ptr<CallLog> log);

    const QString& name() const { return m_name; }

    ScriptedObject& set(const QString& member, Variant value);
    ScriptedObject& on(const QString& member, Handler handler);
    ScriptedObject& fail(const QString& member, const QString& message);
    Variant value(const QString& member) const;

    Variant invoke(const QString& member, InvokeKind kind, const Arguments& args) override;

private:
    QString m_name;
    std::shared_ptr<CallLog> m_log;
    QHash<QString, Variant> m_values;    // lower-case member name
    QHash<QString, Handler> m_handlers;  // lower-case member name
};

}  // namespace pagrin::testing
