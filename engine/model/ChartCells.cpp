// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/ChartCells.h"

#include <limits>

#include "engine/model/ChartDefaults.h"

namespace pagrin::engine {

ChartCellValues chartCellValues(const Sheet& sheet, const CellRange& range) {
    ChartCellValues out;
    for (uint32_t r = range.firstRow; r <= range.lastRow; ++r) {
        for (uint32_t c = range.firstCol; c <= range.lastCol; ++c) {
            if (out.numbers.size() >= kMaxChartPoints) return out;
            const Cell* cell = sheet.cell(r, uint16_t(c));
            const bool number = cell && cell->type == CellType::Number;
            out.numbers.push_back(number ? cell->number() : std::numeric_limits<double>::quiet_NaN());
            out.texts.push_back(cell && cell->type == CellType::Text ? sheet.text(*cell) : QString());
        }
    }
    return out;
}

}  // namespace pagrin::engine
