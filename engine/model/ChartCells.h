#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <vector>

#include "engine/core/CellRange.h"
#include "engine/model/Sheet.h"

namespace pagrin::engine {

// The cells of a range that a chart series references, row by row, at most kMaxChartPoints:
// each as a number (NaN where the cell holds none) and as its text (the text of a text cell,
// "" otherwise). For charts whose file caches no values.
struct ChartCellValues {
    std::vector<double> numbers;
    std::vector<QString> texts;
};
ChartCellValues chartCellValues(const Sheet& sheet, const CellRange& range);

}  // namespace pagrin::engine
