// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet's conditional formats: rules with their differential formats, in priority order.
#include "engine/xlsx/XlsxSheetReader.h"

#include "engine/ooxml/ReferenceList.h"

namespace pagrin::engine {

namespace {

// cellIs operators (ST_ConditionalFormattingOperator, §18.18.15) as the comparisons of the .xls
// CF record number them (1 between ... 8 lessThanOrEqual); 0 for any other.
uint8_t comparisonOf(const QString& op) {
    static const char* const kOperators[] = {"between",  "notBetween", "equal",              "notEqual",
                                             "greaterThan", "lessThan", "greaterThanOrEqual", "lessThanOrEqual"};
    for (uint8_t i = 0; i < std::size(kOperators); ++i)
        if (op == QLatin1String(kOperators[i])) return uint8_t(i + 1);
    return 0;
}

// A rule operand that is a constant: a number, a quoted text or a Boolean; nothing for a formula.
std::optional<CfOperand> constantOf(const QString& text) {
    CfOperand operand;
    bool number = false;
    operand.number = text.trimmed().toDouble(&number);
    if (number) return operand;
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) {
        const QString inner = text.mid(1, text.size() - 2);
        if (inner.count(u'"') != inner.count(QStringLiteral("\"\"")) * 2) return std::nullopt;
        operand.kind = CfOperand::Kind::Text;
        operand.text = QString(inner).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return operand;
    }
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        operand.kind = CfOperand::Kind::Boolean;
        operand.number = text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        return operand;
    }
    return std::nullopt;
}

// Rule types whose condition the file states as a formula (the application writes one for each
// of these: SEARCH for containsText, LEFT for beginsWith, ...).
bool formulaRule(const QString& type) {
    static const char* const kTypes[] = {"expression",     "containsText",     "notContainsText", "beginsWith",
                                         "endsWith",       "containsBlanks",   "notContainsBlanks",
                                         "containsErrors", "notContainsErrors", "timePeriod"};
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return type == QLatin1String(t); });
}

}  // namespace

// The rules with a differential format the model can apply: cell value comparisons and rules
// stated as a formula, each as a format of its own, in priority order (the lowest number
// first), each that holds laying what it sets over the later ones' until one that stops. Each rule's key counts all rules of the part
// in document order, as XlsxFormulas keeps their formulas. Colour scales, data bars, icon
// sets and the top/average/duplicate rules are not read.
void XlsxSheetReader::conditionalFormats(const ooxml::Worksheet& part) {
    struct Ranked {
        int32_t priority;
        ConditionalFormat format;
    };
    std::vector<Ranked> ranked;
    uint32_t key = 0;
    for (const ooxml::ConditionalFormatting& cf : part.conditionalFormats) {
        std::vector<CellRange> ranges;
        if (const auto refs = ooxml::parseReferenceList(QString(cf.sqref).replace(u' ', u','))) {
            for (const ooxml::AreaReference& r : *refs)
                ranges.push_back(CellRange{std::min<uint32_t>(r.firstRow, kLargestLastRow),
                                           std::min<uint32_t>(r.lastRow, kLargestLastRow), r.firstCol, r.lastCol});
        }
        for (const ooxml::ConditionalRule& r : cf.rules) {
            const uint32_t ruleKey = key++;
            if (ranges.empty() || !r.dxfId || *r.dxfId >= m_dxfs.size() || r.formulas.empty()) continue;
            CfRule rule;
            rule.format = m_dxfs[*r.dxfId];
            rule.formulaKey = ruleKey;
            rule.stopIfTrue = r.stopIfTrue;
            if (r.type == QLatin1String("cellIs")) {
                rule.type = CfRule::Type::CellValue;
                rule.comparison = comparisonOf(r.op);
                if (rule.comparison == 0) continue;
                rule.first = constantOf(r.formulas[0]);
                if (r.formulas.size() > 1) rule.second = constantOf(r.formulas[1]);
                rule.needsFormulas = !rule.first || (r.formulas.size() > 1 && !rule.second);
            } else if (formulaRule(r.type)) {
                rule.type = CfRule::Type::Formula;
                rule.needsFormulas = true;
            } else {
                continue;
            }
            ranked.push_back({r.priority, ConditionalFormat{ranges, {std::move(rule)}}});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.priority < b.priority; });
    for (Ranked& r : ranked) m_sheet.m_conditionalFormats.push_back(std::move(r.format));
}

}  // namespace pagrin::engine
