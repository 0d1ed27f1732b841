#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace pagrin {

class Dispatch;
class Variant;
using DispatchPtr = std::shared_ptr<Dispatch>;

// How a member is invoked (the automation kinds): Read takes no arguments and its result is
// used; Get is a property read with arguments; Put assigns; Method calls.
enum class InvokeKind { Read, Get, Put, Method };

struct Argument;
using Arguments = std::vector<Argument>;

// A late-bound value, as automation passes it around. Objects are reference counted: the
// object lives while a Variant holds it. A by-reference value points at a slot that the
// callee may read (and, in automation, write); every accessor reads through it.
class Variant {
public:
    enum class Type { Empty, Null, Boolean, Integer, Double, Date, Text, Object, ByRef };

    Variant() = default;
    Variant(bool value) : m_value(value) {}
    Variant(int32_t value) : m_value(value) {}
    Variant(double value) : m_value(value) {}
    Variant(const QString& value) : m_value(value) {}
    Variant(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}
    Variant(DispatchPtr object);

    static Variant null();
    static Variant date(double oleDate);
    static Variant byRef(std::shared_ptr<Variant> slot);

    // The type as stored; ByRef is reported as ByRef (use target() to see through it).
    Type storedType() const;
    // The type of the value, seen through a by-reference slot.
    Type type() const { return target().storedType(); }
    const Variant& target() const;
    bool isByRef() const { return storedType() == Type::ByRef; }
    std::shared_ptr<Variant> refSlot() const;

    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isObject() const { return type() == Type::Object; }
    // Empty or the empty text: what a blank cell answers.
    bool isBlank() const;

    // Variant comparison with True: an integer (or number) -1, or Boolean True.
    bool equalsTrue() const;

    // Conversions raise AutomationError when the value cannot be converted.
    QString toText() const;
    int32_t toInt() const;  // 32-bit range checked; numbers are rounded half to even
    double toDouble() const;
    bool toBool() const;
    DispatchPtr toObject() const;

    // Calls on the object this variant holds; raise AutomationError when it holds none.
    Variant read(const QString& member) const;
    Variant get(const QString& member, Arguments args) const;
    void put(const QString& member, const Variant& value) const;
    Variant call(const QString& member, Arguments args = {}) const;

    // A readable rendering for logs and test output: texts quoted, by-reference marked with &.
    QString debugText() const;

    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct DateValue {
        double oleDate;
        bool operator==(const DateValue&) const = default;
    };
    std::variant<std::monostate, NullTag, bool, int32_t, double, DateValue, QString, DispatchPtr,
                 std::shared_ptr<Variant>>
        m_value;
};

// One argument of a call: positional when name is empty, named otherwise.
struct Argument {
    QString name;
    Variant value;
};

// Argument builders: arg(v) is positional, named("FileName", v) is named.
Argument arg(Variant value);
Argument named(const QString& name, Variant value);

}  // namespace pagrin
