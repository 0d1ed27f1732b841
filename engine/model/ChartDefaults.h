#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <array>
#include <cstddef>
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
