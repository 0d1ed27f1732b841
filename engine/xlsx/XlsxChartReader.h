#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/model/Chart.h"
#include "engine/ooxml/Color.h"

namespace pagrin::engine {

// A reference of a series whose part caches no values for it (openpyxl writes none): the caller
// reads them from the workbook's cells once every sheet is read.
struct ChartCellReference {
    size_t group = 0;   // Chart::groups index
    size_t series = 0;  // ChartGroup::series index
    QString values;      // "Sheet1!$B$1:$B$4", "" when cached
    QString categories;  // likewise for the categories or x values
    bool numericCategories = false;  // c:numRef: x values of a scatter series
    QString name;        // likewise for the series name
};

struct XlsxChart {
    std::shared_ptr<Chart> chart;
    std::vector<ChartCellReference> references;
};

// Reads a chart part (c:chartSpace, ECMA-376 Part 1 §21.2) into the model, with its automatic
// colours resolved from `theme` as the application chooses them. Fails with Corrupt when the
// part is not well-formed XML or holds no c:chart; chart types that are not drawn are left out.
Result<XlsxChart> readXlsxChart(std::span<const std::byte> bytes, const QString& partName,
                                const ooxml::ThemeColors& theme, bool date1904);

// The fill colour the application gives series (or point) `index` of a chart of style
// `style` (c:style, 1..48) when the file leaves it automatic.
uint32_t automaticChartColor(size_t index, int style, const ooxml::ThemeColors& theme);

}  // namespace pagrin::engine
