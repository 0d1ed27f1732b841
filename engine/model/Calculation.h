#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/model/Cell.h"
#include "engine/model/ConditionalFormat.h"

namespace pagrin::engine {

class Workbook;

// The result a formula cell shows once calculated: its type and the value of that type.
struct CalculatedCell {
    uint32_t row = 0;
    uint16_t col = 0;
    CellType type = CellType::Blank;
    double number = 0;  // Number
    QString text;       // Text
    uint8_t code = 0;   // Boolean 0/1, or the error code
};

// A workbook's formulas, calculated as the application calculates them when it opens the
// file (engine/calc; the reader of each file format attaches one). The model only asks it for
// a sheet's results; it is never asked while counting pages.
class Calculation {
public:
    virtual ~Calculation() = default;
    // The calculated results of the formula cells of sheet `sheet` of `book`, which is the
    // workbook this calculation was attached to (or a copy of it). Cells whose formula cannot
    // be calculated are left out: they keep the result the file stores.
    virtual std::vector<CalculatedCell> calculate(const Workbook& book, size_t sheet) = 0;
    // Whether `rule` (one that needsFormulas) holds for the cell at (row, col) of sheet `sheet`,
    // whose shown value is `value`. False when its formulas cannot be read or calculated.
    virtual bool conditionHolds(const Workbook& book, size_t sheet, const CfRule& rule, uint32_t row, uint16_t col,
                                const ComparedValue& value) = 0;
};

}  // namespace pagrin::engine
