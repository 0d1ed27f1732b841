// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xlsx/XlsxCharts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format/NumberFormat.h"
#include "engine/model/ChartCells.h"
#include "engine/model/ChartDefaults.h"
#include "engine/ooxml/ReferenceList.h"

namespace pagrin::engine {

namespace {

// The scheme colours of the application's default theme ("Office", 2007-2010), for a workbook
// that has no theme part: dk1, lt1, dk2, lt2, accent1..6, hlink, folHlink.
constexpr ooxml::ThemeColors kOfficeTheme = {0x000000, 0xFFFFFF, 0x1F497D, 0xEEECE1, 0x4F81BD, 0xC0504D,
                                             0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080};

const Sheet* sheetNamed(const Workbook& book, const QString& name) {
    for (const Sheet& s : book.sheets())
        if (s.name().compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// The cells a reference names, with numbers shown as General shows them.
ChartCellValues valuesOf(const Workbook& book, const QString& reference) {
    ChartCellValues out;
    const auto areas = ooxml::parseReferenceList(reference);
    if (!areas) return out;
    for (const ooxml::AreaReference& area : *areas) {
        const Sheet* sheet = sheetNamed(book, area.sheet);
        if (!sheet) continue;
        ChartCellValues part = chartCellValues(*sheet, CellRange{area.firstRow, area.lastRow, area.firstCol, area.lastCol});
        for (size_t i = 0; i < part.numbers.size(); ++i)
            if (!std::isnan(part.numbers[i])) part.texts[i] = format::formatGeneral(part.numbers[i]);
        out.numbers.insert(out.numbers.end(), part.numbers.begin(), part.numbers.end());
        out.texts.insert(out.texts.end(), part.texts.begin(), part.texts.end());
    }
    return out;
}

}  // namespace

XlsxCharts::XlsxCharts(const ooxml::Package& package, const ooxml::Theme* theme, bool date1904)
    : m_package(package), m_colors(theme ? theme->colors : kOfficeTheme), m_date1904(date1904) {}

std::shared_ptr<const Chart> XlsxCharts::read(const QString& partName) {
    auto bytes = m_package.part(partName);
    if (!bytes) return nullptr;
    auto chart = readXlsxChart(*bytes, partName, m_colors, m_date1904);
    if (!chart) return nullptr;
    std::shared_ptr<const Chart> out = chart->chart;
    if (!chart->references.empty()) m_uncached.push_back(std::move(chart.value()));
    return out;
}

void XlsxCharts::fillFromCells(const Workbook& book) {
    for (XlsxChart& uncached : m_uncached) {
        for (const ChartCellReference& ref : uncached.references) {
            if (ref.group >= uncached.chart->groups.size()) continue;
            auto& group = uncached.chart->groups[ref.group];
            if (ref.series >= group.series.size()) continue;
            ChartSeries& series = group.series[ref.series];
            if (!ref.values.isEmpty()) series.values = valuesOf(book, ref.values).numbers;
            if (!ref.categories.isEmpty()) {
                ChartCellValues cells = valuesOf(book, ref.categories);
                if (ref.numericCategories) {
                    series.xValues = std::move(cells.numbers);
                } else {
                    series.categories = std::move(cells.texts);
                    series.categoryValues = std::move(cells.numbers);
                }
            }
            if (!ref.name.isEmpty()) {
                const ChartCellValues name = valuesOf(book, ref.name);
                series.name = name.texts.empty() ? automaticSeriesName(ref.series) : name.texts.front();
            }
        }
        // Colours by point follow the values now known.
        for (ChartGroup& group : uncached.chart->groups) {
            if (!group.varyColors) continue;
            for (ChartSeries& series : group.series)
                colourEachPoint(series, series.values.size(), [&](size_t i) { return automaticChartColor(i, 2, m_colors); });
        }
        // An automatic title names the only series, whose name is known only now.
        Chart& chart = *uncached.chart;
        if (chart.title.shown && chart.title.text.isEmpty() && chart.groups.size() == 1 &&
            chart.groups.front().series.size() == 1)
            chart.title.text = chart.groups.front().series.front().name;
    }
    m_uncached.clear();
}

}  // namespace pagrin::engine
