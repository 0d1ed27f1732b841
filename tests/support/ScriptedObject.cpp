// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedObject.h"

#include "automation/AutomationError.h"

namespace pagrin::testing {

namespace {
const char* kindText(InvokeKind kind) {
    switch (kind) {
        case InvokeKind::Read: return "read";
        case InvokeKind::Get: return "get";
        case InvokeKind::Put: return "put";
        case InvokeKind::Method: return "method";
    }
    return "";
}
}  // namespace

QString RecordedCall::text() const {
    QString line = object + QLatin1Char('.') + member + QLatin1Char(' ') + QLatin1String(kindText(kind));
    if (args.empty()) return line;
    QStringList parts;
    for (const Argument& a : args)
        parts << (a.name.isEmpty() ? a.value.debugText() : a.name + QStringLiteral(":=") + a.value.debugText());
    return line + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QStringList CallLog::lines() const {
    QStringList out;
    for (const RecordedCall& c : m_calls) out << c.text();
    return out;
}

QStringList CallLog::linesFor(const QStringList& members) const {
    QStringList out;
    for (const RecordedCall& c : m_calls)
        if (members.contains(c.member, Qt::CaseInsensitive)) out << c.text();
    return out;
}

ScriptedObject::ScriptedObject(QString name, std::shared_ptr<CallLog> log)
    : m_name(std::move(name)), m_log(std::move(log)) {}

std::shared_ptr<ScriptedObject> ScriptedObject::create(QString name, std::shared_ptr<CallLog> log) {
    return std::make_shared<ScriptedObject>(std::move(name), std::move(log));
}

ScriptedObject& ScriptedObject::set(const QString& member, Variant value) {
    m_values.insert(member.toLower(), std::move(value));
    return *this;
}

ScriptedObject& ScriptedObject::on(const QString& member, Handler handler) {
    m_handlers.insert(member.toLower(), std::move(handler));
    return *this;
}

ScriptedObject& ScriptedObject::fail(const QString& member, const QString& message) {
    return on(member, [message](InvokeKind, const Arguments&) -> Variant { throw AutomationError(message); });
}

Variant ScriptedObject::value(const QString& member) const {
    return m_values.value(member.toLower());
}

Variant ScriptedObject::invoke(const QString& member, InvokeKind kind, const Arguments& args) {
    m_log->record(RecordedCall{m_name, member, kind, args});
    const QString key = member.toLower();
    if (const auto h = m_handlers.constFind(key); h != m_handlers.constEnd()) return (*h)(kind, args);
    const auto v = m_values.find(key);
    if (v == m_values.end())
        throw AutomationError(QStringLiteral("%1 に「%2」というメンバーはありません").arg(m_name, member));
    if (kind == InvokeKind::Put) {
        // A by-reference argument is stored by its value: the callee keeps no link to the slot.
        *v = args.empty() ? Variant() : args.back().value.target();
        return {};
    }
    return *v;
}

}  // namespace pagrin::testing
