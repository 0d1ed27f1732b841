#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <functional>

#include "engine/core/Status.h"
#include "engine/formula/CompiledFormula.h"

namespace pagrin::engine::formula {

struct TextFormulaOptions {
    // Sheet names to indices (case-insensitive); -1 for a sheet this workbook lacks, which
    // compiles to an external reference (#REF! when evaluated). Without it every qualified
    // reference is external.
    std::function<int(const QString&)> sheetIndex;
    SheetLimits limits = kOoxmlLimits;
    // Relative coordinates become offsets from the evaluating cell (defined names).
    bool callerRelative = false;
};

// Parses an A1-style formula as .xlsx stores it (ECMA-376 Part 1 §18.17; no leading '=',
// though one is accepted) for the cell `cell`. Fails with Corrupt, naming the position, on a
// syntax error or nesting beyond kMaxNesting. Unknown functions parse (they evaluate to #NAME?).
Result<CompiledFormula> parseTextFormula(const QString& text, const CellPos& cell,
                                         const TextFormulaOptions& options = {});

}  // namespace pagrin::engine::formula
