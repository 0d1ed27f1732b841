#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <memory>
#include <vector>

#include "engine/model/Workbook.h"
#include "engine/ooxml/Package.h"
#include "engine/ooxml/Theme.h"
#include "engine/xlsx/XlsxChartReader.h"

namespace pagrin::engine {

// The chart parts of one workbook: read as the drawings name them, then, once every sheet is
// read, given the values of cells that a part references but caches nothing for.
class XlsxCharts {
public:
    // `theme` is the workbook's, or null for the application's default theme.
    XlsxCharts(const ooxml::Package& package, const ooxml::Theme* theme, bool date1904);

    // The chart of a part; nothing when the part is missing or cannot be read.
    std::shared_ptr<const Chart> read(const QString& partName);
    // Fills the series that cache nothing from the workbook's cells.
    void fillFromCells(const Workbook& book);

private:
    const ooxml::Package& m_package;
    ooxml::ThemeColors m_colors;
    bool m_date1904;
    std::vector<XlsxChart> m_uncached;
};

}  // namespace pagrin::engine
