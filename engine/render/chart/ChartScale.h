#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <vector>

#include "engine/model/Chart.h"

namespace pagrin::engine::render::chart {

// A value axis's range and major unit.
struct AxisScale {
    double min = 0;
    double max = 1;
    double unit = 0.2;
    bool reversed = false;

    // Where `value` lies between min (0) and max (1), reversed where the axis is; values far
    // outside are held a little beyond the ends so that what is drawn stays bounded.
    double fraction(double value) const;
    // The tick values from min to max, at most a few hundred.
    std::vector<double> ticks() const;
    // The minor tick values: a fifth of the major unit apart, as the application's automatic
    // minor unit; none where there would be more than a thousand.
    std::vector<double> minorTicks() const;
};

// The scale of `axis` over data from `low` to `high` (NaN when there is none). What the file
// fixes is kept; the rest is chosen as docs/formats/charts.md describes: min 0 unless the data
// keep within a sixth of their largest value, max 5% above the data, a unit of 1, 2 or 5 times
// a power of ten giving at most 10 intervals, min and max on whole units.
AxisScale scaleAxis(const ChartAxis& axis, double low, double high);

// The number of the largest series of `groups`' series, capped as they are drawn.
size_t pointCount(const std::vector<const ChartGroup*>& groups);

// The values the series of a group put on the value axis: their own, or the sums of those
// stacked below, or those sums as fractions of the category's total (100%).
struct StackedValues {
    std::vector<std::vector<double>> bottom;  // per series, per point: where the bar or area starts
    std::vector<std::vector<double>> top;     // where it ends (NaN: no value)
};
StackedValues stackValues(const ChartGroup& group);

// The most points of one series that are drawn.
size_t drawnPoints(const ChartSeries& series);

}  // namespace pagrin::engine::render::chart
