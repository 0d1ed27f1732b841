#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <optional>
#include <span>

#include "engine/core/Status.h"
#include "engine/formula/CompiledFormula.h"

namespace pagrin::engine::formula {

// What a BIFF8 formula refers to outside itself, answered by the workbook reader.
class BiffNameResolver {
public:
    virtual ~BiffNameResolver() = default;
    // An EXTERNSHEET entry (XTI, by its 0-based index): the sheets of this workbook it spans
    // (first, last), or nothing when it points into another workbook, to a deleted sheet or
    // past the table.
    struct SheetSpan {
        int firstSheet = 0;
        int lastSheet = 0;
    };
    virtual std::optional<SheetSpan> externSheet(uint16_t xti) const = 0;
    // The name of the NAME record `index` (1-based, as ptgName stores it); nothing if absent.
    // Built-in names (Print_Area ...) answer their text form.
    virtual std::optional<QString> definedName(uint16_t index) const = 0;
    // The name ptgNameX points to: EXTERNNAME `index` (1-based) of the SUPBOOK that XTI `xti`
    // uses, or the NAME `index` when that SUPBOOK is this workbook. Add-in functions and the
    // newer functions ("_xlfn.IFERROR") reach the parser this way.
    virtual std::optional<QString> externalName(uint16_t xti, uint16_t index) const = 0;
};

// Where the tokens came from: cell formulas hold absolute positions in ptgRef; shared formulas
// (SHRFMLA) and names hold offsets in ptgRefN, resolved against `cell`.
enum class BiffFormulaKind {
    Cell,    // FORMULA, ARRAY, SHRFMLA (instantiated for `cell`), conditional formats
    Name,    // NAME: relative references stay offsets from the evaluating cell
};

// Parses the BIFF8 formula tokens (Rgce, MS-XLS 2.5.198.1) `tokens`, with the extra data that
// follows them (RgbExtra: the constant arrays of ptgArray) in `extra`, for the cell `cell`
// (whose sheet is the formula's own sheet). A lone ptgExp or ptgTbl gives an empty formula
// with masterLink() set. Fails with Corrupt when a token is unknown or truncated, the stack
// does not balance, or the nesting passes kMaxNesting. Never reads outside the spans.
Result<CompiledFormula> parseBiffFormula(std::span<const std::byte> tokens, std::span<const std::byte> extra,
                                         const BiffNameResolver& names, const CellPos& cell,
                                         BiffFormulaKind kind = BiffFormulaKind::Cell);

// The FORMULA record's cbFormula-prefixed layout: splits `formulaAndExtra` (cce, rgce, then
// RgbExtra) as stored in FORMULA (after its 20-byte head), ARRAY and SHRFMLA records.
struct BiffTokens {
    std::span<const std::byte> tokens;
    std::span<const std::byte> extra;
};
std::optional<BiffTokens> splitBiffFormula(std::span<const std::byte> formulaAndExtra);

}  // namespace pagrin::engine::formula
