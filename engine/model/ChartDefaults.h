#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/model/Chart.h"

namespace pagrin::engine {

// The marker the application gives a series whose marker is automatic, by the series' index:
// the cycle of an automatic [MS-XLS] MarkerFormat (fAuto) and of c:marker's c:symbol "auto"
// (c:symbol, ECMA-376 Part 1 §21.2.2): diamond, square, triangle, X, star, dot, dash, circle, plus.
inline ChartMarkerSymbol automaticMarker(size_t seriesIndex) {
    static constexpr std::array<ChartMarkerSymbol, 9> kCycle = {
        ChartMarkerSymbol::Diamond, ChartMarkerSymbol::Square, ChartMarkerSymbol::Triangle,
        ChartMarkerSymbol::X,       ChartMarkerSymbol::Star,   ChartMarkerSymbol::Dot,
        ChartMarkerSymbol::Dash,    ChartMarkerSymbol::Circle, ChartMarkerSymbol::Plus,
    };
    return kCycle[seriesIndex % kCycle.size()];
}

// The name the application's Japanese interface gives a series without one (系列1, 系列2, ...).
inline QString automaticSeriesName(size_t seriesIndex) {
    return QStringLiteral("系列%1").arg(seriesIndex + 1);
}

// Where the data labels of `group` sit: `stated` where the application allows it for the chart
// type ([MS-OI29500] 2.1.1456, dLblPos), else the application's default for the type: outside
// the end of a clustered bar, in the middle of a stacked one, an area or a doughnut ring, right
// of a line or scatter point, best fit on a pie. docs/formats/charts.md names the sources.
inline ChartLabelPosition labelPositionFor(const ChartGroup& group, std::optional<ChartLabelPosition> stated) {
    using P = ChartLabelPosition;
    const auto allowed = [&](std::initializer_list<P> set) {
        return stated && std::find(set.begin(), set.end(), *stated) != set.end();
    };
    switch (group.type) {
        case ChartType::Bar:
            if (group.grouping == ChartGrouping::Clustered)
                return allowed({P::InsideBase, P::InsideEnd, P::OutsideEnd, P::Centre}) ? *stated : P::OutsideEnd;
            return allowed({P::InsideBase, P::InsideEnd, P::Centre}) ? *stated : P::Centre;
        case ChartType::Line:
        case ChartType::Scatter:
            return allowed({P::Left, P::Right, P::Bottom, P::Top, P::Centre}) ? *stated : P::Right;
        case ChartType::Pie:
            return allowed({P::BestFit, P::OutsideEnd, P::InsideEnd, P::Centre}) ? *stated : P::BestFit;
        case ChartType::Area:
        case ChartType::Doughnut: break;
    }
    return P::Centre;
}

// The chart's only series, which an automatic title names; null when it has none or several
// (the series may be in any of its groups).
inline const ChartSeries* onlySeries(const Chart& chart) {
    const ChartSeries* only = nullptr;
    for (const ChartGroup& g : chart.groups)
        for (const ChartSeries& s : g.series) {
            if (only) return nullptr;
            only = &s;
        }
    return only;
}

// The most points of one series that a reader keeps: the application's own limit for a 2-D
// series (32,000 points before version 2010). A file that caches more gets the first ones.
constexpr size_t kMaxChartPoints = 32000;

// Gives each of the first `count` points of a series that has no format of its own the fill
// `colourOf(index)` and the series' line, as a chart that varies colours by point draws them.
// The series' points stay sorted by index.
template <typename ColourOf>
void colourEachPoint(ChartSeries& series, size_t count, ColourOf colourOf) {
    std::sort(series.points.begin(), series.points.end(),
              [](const ChartPointFormat& a, const ChartPointFormat& b) { return a.index < b.index; });
    std::vector<ChartPointFormat> merged;
    merged.reserve(std::max(count, series.points.size()));
    auto stated = series.points.begin();
    for (uint32_t i = 0; i < count; ++i) {
        while (stated != series.points.end() && stated->index < i) merged.push_back(*stated++);
        if (stated != series.points.end() && stated->index == i) merged.push_back(*stated++);
        else merged.push_back({i, ChartFill{colourOf(i)}, series.line});
    }
    merged.insert(merged.end(), stated, series.points.end());
    series.points = std::move(merged);
}

}  // namespace pagrin::engine
