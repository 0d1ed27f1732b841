// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/formula/Value.h"

#include <QStringList>

namespace pagrin::engine::formula {

namespace {

struct ErrorName {
    ErrorCode code;
    const char16_t* text;
};
constexpr ErrorName kErrorNames[] = {
    {ErrorCode::Null, u"#NULL!"}, {ErrorCode::Div0, u"#DIV/0!"}, {ErrorCode::Value, u"#VALUE!"},
    {ErrorCode::Ref, u"#REF!"},   {ErrorCode::Name, u"#NAME?"},  {ErrorCode::Num, u"#NUM!"},
    {ErrorCode::NA, u"#N/A"},
};

}  // namespace

QString errorText(ErrorCode code) {
    for (const auto& e : kErrorNames)
        if (e.code == code) return QString::fromUtf16(e.text);
    return QString::fromUtf16(kErrorNames[2].text);
}

bool parseErrorText(const QString& text, ErrorCode& out) {
    for (const auto& e : kErrorNames) {
        if (text.compare(QString::fromUtf16(e.text), Qt::CaseInsensitive) == 0) {
            out = e.code;
            return true;
        }
    }
    return false;
}

Value Value::reference(std::vector<Area> areas) {
    return Value(Data(std::in_place_index<5>, std::make_shared<const std::vector<Area>>(std::move(areas))));
}

Value Value::array(Array array) {
    return Value(Data(std::in_place_index<6>, std::make_shared<const Array>(std::move(array))));
}

bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Blank: return true;
        case Value::Type::Number: return a.asNumber() == b.asNumber();
        case Value::Type::Text: return a.asText() == b.asText();
        case Value::Type::Boolean: return a.asBoolean() == b.asBoolean();
        case Value::Type::Error: return a.asError() == b.asError();
        case Value::Type::Reference: return a.areas() == b.areas();
        case Value::Type::Array: return a.asArray() == b.asArray();
    }
    return false;
}

QString Value::debugText() const {
    switch (type()) {
        case Type::Blank: return QStringLiteral("(blank)");
        case Type::Number: return QString::number(asNumber(), 'g', 17);
        case Type::Text: return u'"' + asText() + u'"';
        case Type::Boolean: return asBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case Type::Error: return errorText(asError());
        case Type::Reference: {
            QStringList parts;
            for (const Area& a : areas())
                parts << QStringLiteral("S%1:%2!R%3C%4:R%5C%6")
                             .arg(a.firstSheet)
                             .arg(a.lastSheet)
                             .arg(a.firstRow + 1)
                             .arg(a.firstCol + 1)
                             .arg(a.lastRow + 1)
                             .arg(a.lastCol + 1);
            return parts.join(u',');
        }
        case Type::Array: {
            QString out = QStringLiteral("{");
            const Array& arr = asArray();
            for (uint32_t r = 0; r < arr.rows(); ++r) {
                if (r) out += u';';
                for (uint32_t c = 0; c < arr.cols(); ++c) {
                    if (c) out += u',';
                    out += arr.at(r, c).debugText();
                }
            }
            return out + u'}';
        }
    }
    return {};
}

}  // namespace pagrin::engine::formula
