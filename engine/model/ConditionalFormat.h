#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "engine/style/ConditionalRule.h"
#include "engine/core/CellRange.h"
#include "engine/model/Cell.h"

namespace pagrin::engine {

// One CONDFMT record with its CF rules: the cells they apply to and the rules in order.
struct ConditionalFormat {
    std::vector<CellRange> ranges;
    std::vector<CfRule> rules;

    bool covers(uint32_t row, uint16_t col) const;
};

// A cell's value as conditional formatting compares it: a number, a text, a Boolean, an
// error (which no rule matches), or nothing (an empty position, compared as 0 or "").
struct ComparedValue {
    enum class Kind { Empty, Number, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;
};

// True when a cell-value rule holds for `value`. A rule whose operands are not constants
// (they need a formula engine) and a formula rule never hold. docs/formats/page-rendering.md,
// "Conditional formatting", has the comparison rules.
bool ruleHolds(const CfRule& rule, const ComparedValue& value);

// What the rules that hold for the cell at (row, col) among `formats` change, taken in order
// (file order; priority order for .xlsx): each sets what no earlier rule that holds has set (the
// font colour, bold, italic, strike-through, the fill as one), until one whose stopIfTrue is set
// holds. Nothing when none holds. A rule that needs formulas holds when `formulaHolds` says so
// (never without it).
using FormulaRuleCheck = std::function<bool(const CfRule&)>;
std::optional<DifferentialFormat> conditionalFormatFor(const std::vector<ConditionalFormat>& formats, uint32_t row,
                                                       uint16_t col, const ComparedValue& value,
                                                       const FormulaRuleCheck& formulaHolds = {});

}  // namespace pagrin::engine
