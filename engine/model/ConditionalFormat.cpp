// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/ConditionalFormat.h"

#include <algorithm>

namespace pagrin::engine {

namespace {

// The application orders values of different kinds: numbers before texts before Booleans.
int rankOf(ComparedValue::Kind kind) {
    switch (kind) {
        case ComparedValue::Kind::Text:
            return 1;
        case ComparedValue::Kind::Boolean:
            return 2;
        default:
            return 0;
    }
}
int rankOf(CfOperand::Kind kind) {
    return kind == CfOperand::Kind::Text ? 1 : kind == CfOperand::Kind::Boolean ? 2 : 0;
}

// <0, 0, >0 as `value` is below, equal to or above `operand`. An empty position is 0 against a
// number and "" against a text; texts compare without regard to case.
int compare(const ComparedValue& value, const CfOperand& operand) {
    ComparedValue v = value;
    if (v.kind == ComparedValue::Kind::Empty)
        v.kind = operand.kind == CfOperand::Kind::Text ? ComparedValue::Kind::Text : ComparedValue::Kind::Number;
    const int rankV = rankOf(v.kind);
    const int rankO = rankOf(operand.kind);
    if (rankV != rankO) return rankV - rankO;
    if (v.kind == ComparedValue::Kind::Text) return QString::compare(v.text, operand.text, Qt::CaseInsensitive);
    return v.number < operand.number ? -1 : v.number > operand.number ? 1 : 0;
}
}  // namespace

bool ConditionalFormat::covers(uint32_t row, uint16_t col) const {
    return std::any_of(ranges.begin(), ranges.end(), [&](const CellRange& r) {
        return row >= r.firstRow && row <= r.lastRow && col >= r.firstCol && col <= r.lastCol;
    });
}

bool ruleHolds(const CfRule& rule, const ComparedValue& value) {
    if (rule.type != CfRule::Type::CellValue || !rule.first || value.kind == ComparedValue::Kind::Error)
        return false;
    const int first = compare(value, *rule.first);
    switch (rule.comparison) {
        case 1:  // between, either operand the lower bound
        case 2: {
            if (!rule.second) return false;
            const int second = compare(value, *rule.second);
            const bool inside = (first >= 0 && second <= 0) || (first <= 0 && second >= 0);
            return rule.comparison == 1 ? inside : !inside;
        }
        case 3:
            return first == 0;
        case 4:
            return first != 0;
        case 5:
            return first > 0;
        case 6:
            return first < 0;
        case 7:
            return first >= 0;
        case 8:
            return first <= 0;
        default:
            return false;
    }
}

namespace {
// Lays what `rule` sets over `out` where `out` has nothing yet; a fill counts as one thing.
void combine(DifferentialFormat& out, const DifferentialFormat& rule) {
    if (!out.fontColor) out.fontColor = rule.fontColor;
    if (!out.bold) out.bold = rule.bold;
    if (!out.italic) out.italic = rule.italic;
    if (!out.strike) out.strike = rule.strike;
    if (!out.pattern && !out.patternFore && !out.patternBack) {
        out.pattern = rule.pattern;
        out.patternFore = rule.patternFore;
        out.patternBack = rule.patternBack;
    }
}
}  // namespace

std::optional<DifferentialFormat> conditionalFormatFor(const std::vector<ConditionalFormat>& formats, uint32_t row,
                                                       uint16_t col, const ComparedValue& value,
                                                       const FormulaRuleCheck& formulaHolds) {
    std::optional<DifferentialFormat> out;
    for (const ConditionalFormat& f : formats) {
        if (!f.covers(row, col)) continue;
        for (const CfRule& rule : f.rules) {
            const bool holds = rule.needsFormulas ? formulaHolds && formulaHolds(rule) : ruleHolds(rule, value);
            if (!holds) continue;
            if (!out) out.emplace();
            combine(*out, rule.format);
            if (rule.stopIfTrue) return out;
        }
    }
    return out;
}

}  // namespace pagrin::engine
