// SPDX-License-Identifier: GPL-3.0-or-later
#include "automation/Variant.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <limits>

#include "automation/AutomationError.h"
#include "automation/Dispatch.h"

namespace pagrin {

namespace {

[[noreturn]] void conversionError(const QString& from, const char* to) {
    throw AutomationError(QStringLiteral("バリアント型 (%1) を %2 に変換できません").arg(from, QLatin1String(to)));
}

QString typeName(Variant::Type type) {
    switch (type) {
        case Variant::Type::Empty: return QStringLiteral("Empty");
        case Variant::Type::Null: return QStringLiteral("Null");
        case Variant::Type::Boolean: return QStringLiteral("Boolean");
        case Variant::Type::Integer: return QStringLiteral("Integer");
        case Variant::Type::Double: return QStringLiteral("Double");
        case Variant::Type::Date: return QStringLiteral("Date");
        case Variant::Type::Text: return QStringLiteral("String");
        case Variant::Type::Object: return QStringLiteral("Dispatch");
        case Variant::Type::ByRef: return QStringLiteral("ByRef");
    }
    return {};
}

QString numberText(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

// OLE dates count days from 1899-12-30.
QString dateText(double oleDate) {
    const QDate epoch(1899, 12, 30);
    const double days = std::floor(oleDate);
    QString text = epoch.addDays(static_cast<qint64>(days)).toString(QStringLiteral("yyyy/MM/dd"));
    const int seconds = static_cast<int>(std::lround((oleDate - days) * 86400.0));
    if (seconds > 0 && seconds < 86400)
        text += QLatin1Char(' ') + QTime(0, 0).addSecs(seconds).toString(QStringLiteral("h:mm:ss"));
    return text;
}

int32_t roundToInt32(double value, const QString& from) {
    if (!std::isfinite(value)) conversionError(from, "Integer");
    const double rounded = std::nearbyint(value);  // default rounding mode: half to even
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        throw AutomationError(QStringLiteral("オーバーフローしました"));
    return static_cast<int32_t>(rounded);
}

}  // namespace

Variant::Variant(DispatchPtr object) : m_value(std::move(object)) {
    if (!std::get<DispatchPtr>(m_value)) m_value = std::monostate{};
}

Variant Variant::null() {
    Variant v;
    v.m_value = NullTag{};
    return v;
}

Variant Variant::date(double oleDate) {
    Variant v;
    v.m_value = DateValue{oleDate};
    return v;
}

Variant Variant::byRef(std::shared_ptr<Variant> slot) {
    Variant v;
    v.m_value = std::move(slot);
    return v;
}

Variant::Type Variant::storedType() const {
    return static_cast<Type>(m_value.index());
}

const Variant& Variant::target() const {
    const Variant* v = this;
    while (const auto* slot = std::get_if<std::shared_ptr<Variant>>(&v->m_value)) v = slot->get();
    return *v;
}

std::shared_ptr<Variant> Variant::refSlot() const {
    if (const auto* slot = std::get_if<std::shared_ptr<Variant>>(&m_value)) return *slot;
    return nullptr;
}

bool Variant::isBlank() const {
    const Variant& v = target();
    if (v.storedType() == Type::Empty) return true;
    const auto* text = std::get_if<QString>(&v.m_value);
    return text && text->isEmpty();
}

bool Variant::equalsTrue() const {
    const Variant& v = target();
    switch (v.storedType()) {
        case Type::Boolean: return std::get<bool>(v.m_value);
        case Type::Integer: return std::get<int32_t>(v.m_value) == -1;
        case Type::Double: return std::get<double>(v.m_value) == -1.0;
        default: return false;
    }
}

QString Variant::toText() const {
    const Variant& v = target();
    switch (v.storedType()) {
        case Type::Empty: return {};
        case Type::Boolean: return std::get<bool>(v.m_value) ? QStringLiteral("True") : QStringLiteral("False");
        case Type::Integer: return QString::number(std::get<int32_t>(v.m_value));
        case Type::Double: return numberText(std::get<double>(v.m_value));
        case Type::Date: return dateText(std::get<DateValue>(v.m_value).oleDate);
        case Type::Text: return std::get<QString>(v.m_value);
        default: conversionError(typeName(v.storedType()), "String");
    }
}

double Variant::toDouble() const {
    const Variant& v = target();
    switch (v.storedType()) {
        case Type::Empty: return 0.0;
        case Type::Boolean: return std::get<bool>(v.m_value) ? -1.0 : 0.0;
        case Type::Integer: return std::get<int32_t>(v.m_value);
        case Type::Double: return std::get<double>(v.m_value);
        case Type::Date: return std::get<DateValue>(v.m_value).oleDate;
        case Type::Text: {
            bool ok = false;
            const double d = std::get<QString>(v.m_value).trimmed().toDouble(&ok);
            if (!ok) conversionError(typeName(Type::Text), "Double");
            return d;
        }
        default: conversionError(typeName(v.storedType()), "Double");
    }
}

int32_t Variant::toInt() const {
    const Variant& v = target();
    switch (v.storedType()) {
        case Type::Integer: return std::get<int32_t>(v.m_value);
        case Type::Text: {
            const QString text = std::get<QString>(v.m_value).trimmed();
            bool ok = false;
            const qlonglong whole = text.toLongLong(&ok);
            if (ok) {
                if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
                    throw AutomationError(QStringLiteral("オーバーフローしました"));
                return static_cast<int32_t>(whole);
            }
            return roundToInt32(toDouble(), typeName(Type::Text));
        }
        default: return roundToInt32(toDouble(), typeName(v.storedType()));
    }
}

bool Variant::toBool() const {
    const Variant& v = target();
    if (v.storedType() == Type::Boolean) return std::get<bool>(v.m_value);
    if (v.storedType() == Type::Text) {
        const QString text = std::get<QString>(v.m_value).trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    return toDouble() != 0.0;
}

DispatchPtr Variant::toObject() const {
    const Variant& v = target();
    if (v.storedType() != Type::Object) conversionError(typeName(v.storedType()), "Dispatch");
    return std::get<DispatchPtr>(v.m_value);
}

static DispatchPtr objectFor(const Variant& v, const QString& member) {
    if (!v.isObject())
        throw AutomationError(QStringLiteral("オブジェクトがないため「%1」を呼び出せません").arg(member));
    return v.toObject();
}

Variant Variant::read(const QString& member) const {
    return objectFor(*this, member)->invoke(member, InvokeKind::Read, {});
}

Variant Variant::get(const QString& member, Arguments args) const {
    return objectFor(*this, member)->invoke(member, InvokeKind::Get, args);
}

void Variant::put(const QString& member, const Variant& value) const {
    objectFor(*this, member)->invoke(member, InvokeKind::Put, {arg(value)});
}

Variant Variant::call(const QString& member, Arguments args) const {
    return objectFor(*this, member)->invoke(member, InvokeKind::Method, args);
}

QString Variant::debugText() const {
    switch (storedType()) {
        case Type::Empty: return QStringLiteral("Empty");
        case Type::Null: return QStringLiteral("Null");
        case Type::Text: return QLatin1Char('"') + std::get<QString>(m_value) + QLatin1Char('"');
        case Type::Object: return QStringLiteral("<object>");
        case Type::ByRef: return QLatin1Char('&') + target().debugText();
        case Type::Date: return QStringLiteral("#%1#").arg(toText());
        default: return toText();
    }
}

bool operator==(const Variant& a, const Variant& b) {
    return a.target().m_value == b.target().m_value;
}

Argument arg(Variant value) {
    return Argument{QString(), std::move(value)};
}

Argument named(const QString& name, Variant value) {
    return Argument{name, std::move(value)};
}

}  // namespace pagrin
