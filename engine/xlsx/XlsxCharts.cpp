// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xlsx/XlsxCharts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format/NumberFormat.h"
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

// The cells a reference names, row by row, at most kMaxChartPoints of them; each as a number
// (NaN for none) and as its shown text.
struct CellValues {
    std::vector<double> numbers;
    std::vector<QString> texts;
};

CellValues valuesOf(const Workbook& book, const QString& reference) {
    CellValues out;
    const auto areas = ooxml::parseReferenceList(reference);
    if (!areas) return out;
    for (const ooxml::AreaReference& area : *areas) {
        const Sheet* sheet = sheetNamed(book, area.sheet);
        if (!sheet) continue;
        for (uint32_t r = area.firstRow; r <= area.lastRow; ++r) {
            for (uint32_t c = area.firstCol; c <= area.lastCol; ++c) {
                if (out.numbers.size() >= kMaxChartPoints) return out;
                const Cell* cell = sheet->cell(r, uint16_t(c));
                double number = std::numeric_limits<double>::quiet_NaN();
                QString text;
                if (cell && cell->type == CellType::Number) {
                    number = cell->number();
                    text = format::formatGeneral(number);
                } else if (cell && cell->type == CellType::Text) {
                    text = sheet->text(*cell);
                }
                out.numbers.push_back(number);
                out.texts.push_back(text);
            }
        }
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
                CellValues cells = valuesOf(book, ref.categories);
                if (ref.numericCategories) series.xValues = std::move(cells.numbers);
                else series.categories = std::move(cells.texts);
            }
            if (!ref.name.isEmpty()) {
                const CellValues name = valuesOf(book, ref.name);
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
