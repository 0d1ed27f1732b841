#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The criteria of COUNTIF, SUMIF, AVERAGEIF and their -IFS forms, and wildcard matching.

#include <QString>

#include "engine/formula/EvalCore.h"

namespace pagrin::engine::formula::detail {

// "Case-insensitive match with * (any run), ? (any one character) and ~ escaping the next."
bool wildcardMatch(const QString& pattern, const QString& text);

class Criterion {
public:
    // From the criterion argument: a number, Boolean, or text such as ">=10", "<>", "a*", "=".
    Criterion(const Value& criterion, bool date1904);
    bool matches(const Value& cell) const;

private:
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge } m_op = Op::Eq;
    Value m_value;            // number, text, Boolean or error to compare with; Blank for "=" / "<>"
    bool m_wildcard = false;  // text with * or ? (Eq and Ne only)
    bool m_date1904 = false;
};

}  // namespace pagrin::engine::formula::detail
