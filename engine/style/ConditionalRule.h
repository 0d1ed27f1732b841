#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>
#include <optional>

namespace pagrin::engine {

// A conditional format's rule as plain values: what it compares and what it changes. The .xls
// reader decodes it from a CF record ([MS-XLS] 2.4.42); the model keeps it per range.
// A constant operand of a cell-value rule: a formula of one ptgInt, ptgNum (perhaps negated by
// ptgUminus), ptgStr or ptgBool. Any other formula needs a formula engine.
struct CfOperand {
    enum class Kind { Number, Text, Boolean };
    Kind kind = Kind::Number;
    double number = 0;  // Number; Boolean 0 or 1
    QString text;       // Text
};

// What a rule changes ([MS-XLS] 2.5.95 "DXFN"): each field only when the rule sets it.
struct DifferentialFormat {
    std::optional<uint16_t> fontColor;  // palette index (icvFore of DXFFntD)
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> strike;
    std::optional<uint8_t> pattern;  // DXFPat fls
    std::optional<uint16_t> patternFore;
    std::optional<uint16_t> patternBack;
};

// CF ([MS-XLS] 2.4.42 "CF"): one rule of the CONDFMT before it.
struct CfRule {
    enum class Type : uint8_t { CellValue = 1, Formula = 2 };
    Type type = Type::CellValue;
    // cp: 1 between, 2 not between, 3 equal, 4 not equal, 5 greater, 6 less, 7 greater or
    // equal, 8 less or equal.
    uint8_t comparison = 0;
    // The operands when they are constants; empty when a formula engine would be needed.
    std::optional<CfOperand> first;
    std::optional<CfOperand> second;
    DifferentialFormat format;
    // A formula rule, or a cell-value rule with an operand that is not a constant: it holds or
    // not as the workbook's formula engine says (Workbook::conditionalFormat).
    bool needsFormulas = false;
    // Rules after this one are not looked at where it holds. Always so for the rules of an .xls
    // file, whose CONDFMT applies its first rule that holds; an .xlsx rule says (stopIfTrue).
    bool stopIfTrue = true;
    // Where the reader of the workbook's file finds the rule's formulas (for .xls, the CF
    // record's index among its sheet's records); the model does not look inside.
    uint32_t formulaKey = 0;
};
}  // namespace pagrin::engine
