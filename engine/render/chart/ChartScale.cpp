// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/chart/ChartScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/model/ChartDefaults.h"

namespace pagrin::engine::render::chart {

namespace {

// Turns chart data into value axis ranges, tick values and stacked sums. scaleAxis picks min, max
// and unit from the low and high of the data and from what the axis fixes; ticks, minorTicks and
// fraction then work from those fields alone, with the reversed flag. stackValues is independent
// of the axis and gives each series a bottom and a top per point, the top being NaN where there is
// no finite value.
constexpr double kLargest = 1e300;  // values are held within this, so that differences stay finite
constexpr size_t kMaxTicks = 200;

// NaN passes through the clamp, so scaleAxis and stackValues test for it beforehand.
double held(double v) { return std::clamp(v, -kLargest, kLargest); }

// The smallest of 1, 2, 5 times a power of ten that divides `range` into at most 10 parts.
double niceUnit(double range) {
    if (!(range > 0) || !std::isfinite(range)) return 1;
    const double rough = range / 10;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // A range of 105 gives a rough step of 10.5 and a power of 10; 10 is too small, so the unit is
    // 20. The slack keeps rounding from pushing an exact fit to the next step.
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= rough * (1 - 1e-9)) return step * power;
    return 10 * power;
}

}  // namespace

double AxisScale::fraction(double value) const {
    const double span = max - min;
    double f = span > 0 ? (held(value) - min) / span : 0;
    // On an axis of 0 to 10, the value 25 gives 2.5 and is held at 2, or -1 when reversed.
    f = std::clamp(f, -1.0, 2.0);
    return reversed ? 1 - f : f;
}

std::vector<double> AxisScale::ticks() const {
    std::vector<double> out;
    if (!(unit > 0) || !(max >= min)) return out;
    // Without the slack, 0.6 / 0.2 comes out just below 3 and the last tick would be lost.
    const double count = std::floor((max - min) / unit + 1e-9);
    if (!std::isfinite(count) || count > double(kMaxTicks)) return {min, max};
    for (int k = 0; k <= int(count); ++k) {
        double v = min + k * unit;
        // Whole units print without the noise of binary fractions (0.30000000000000004).
        if (std::abs(v) < unit * 1e-9) v = 0;
        out.push_back(v);
    }
    return out;
}

std::vector<double> AxisScale::minorTicks() const {
    std::vector<double> out;
    const double step = unit / 5;
    if (!(step > 0) || !(max >= min)) return out;
    const double count = std::floor((max - min) / step + 1e-9);
    if (!std::isfinite(count) || count > 1000) return out;
    for (int k = 0; k <= int(count); ++k) out.push_back(min + k * step);
    return out;
}

AxisScale scaleAxis(const ChartAxis& axis, double low, double high) {
    AxisScale s;
    s.reversed = axis.reversed;
    if (std::isnan(low) || std::isnan(high)) low = high = 0;
    low = held(low);
    high = held(high);
    // A fixed min above a fixed max is lowered to it, so the two stay in order.
    if (axis.min) low = std::min(held(*axis.min), axis.max ? held(*axis.max) : low);
    if (axis.max) high = std::max(held(*axis.max), low);
    double min = low, max = high;
    // Data from 90 to 100 spread over a tenth of their largest value, so min starts at 85 and max
    // at 100.75; the unit is 2 and the axis runs from 84 to 102. Data from 10 to 100 start at 0
    // and end at 120 in steps of 20.
    if (!axis.min) {
        // Zero stays on the axis unless the data keep within a sixth of their largest value.
        if (low >= 0) min = high > 0 && (high - low) / high < 1.0 / 6 ? low - (high - low) / 2 : 0;
        else if (high <= 0 && !axis.max) min = low - (high - low) * 0.05;
    }
    if (!axis.max) {
        if (high <= 0) max = low < 0 && (high - low) / -low < 1.0 / 6 ? high + (high - low) / 2 : 0;
        else max = high + (high - min) * 0.05;
    }
    // Happens when all values are equal: data of just 5 give 0 to 5, and no data give 0 to 1.
    if (max == min) {
        if (max == 0) max = 1;
        else if (max > 0 && !axis.min) min = 0;
        else if (!axis.max) max = 0;
        if (max == min) max = min + 1;
    }
    s.unit = axis.majorUnit && (max - min) / *axis.majorUnit <= double(kMaxTicks) ? *axis.majorUnit : niceUnit(max - min);
    if (!axis.min) min = std::floor(min / s.unit) * s.unit;
    // The slack keeps a max that is already on a whole unit, but for rounding, from gaining an
    // extra interval.
    if (!axis.max) max = std::ceil(max / s.unit - 1e-9) * s.unit;
    // Also reached when a fixed min lies above all the data; the axis then covers one unit of
    // value from `low`.
    if (!std::isfinite(min) || !std::isfinite(max) || max <= min) {
        min = low;
        max = low + 1;
    }
    s.min = min;
    s.max = max;
    return s;
}

size_t drawnPoints(const ChartSeries& series) {
    // Categories count too, so names beyond the last value still get their place.
    return std::min(std::max(series.values.size(), series.categories.size()), kMaxChartPoints);
}

size_t pointCount(const std::vector<const ChartGroup*>& groups) {
    size_t n = 0;
    for (const ChartGroup* g : groups)
        for (const ChartSeries& s : g->series) n = std::max(n, drawnPoints(s));
    return n;
}

StackedValues stackValues(const ChartGroup& group) {
    StackedValues out;
    const bool stacked = group.grouping == ChartGrouping::Stacked || group.grouping == ChartGrouping::PercentStacked;
    const bool percent = group.grouping == ChartGrouping::PercentStacked;
    size_t n = 0;
    for (const ChartSeries& s : group.series) n = std::max(n, std::min(s.values.size(), kMaxChartPoints));
    std::vector<double> totals(n, 0), positive(n, 0), negative(n, 0);
    if (percent)
        for (const ChartSeries& s : group.series)
            for (size_t i = 0; i < std::min(s.values.size(), n); ++i)
                if (std::isfinite(s.values[i])) totals[i] += std::abs(s.values[i]);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const ChartSeries& s : group.series) {
        std::vector<double> bottom(n, 0), top(n, nan);
        for (size_t i = 0; i < std::min(s.values.size(), n); ++i) {
            double v = s.values[i];
            if (!std::isfinite(v)) {
                // A stack goes on past a missing value.
                if (stacked) bottom[i] = positive[i];
                continue;
            }
            v = held(v);
            // Shares are of the sum of magnitudes: 30, -10 and 60 become 0.3, -0.1 and 0.6. A
            // category totalling zero gives 0.
            if (percent) v = totals[i] > 0 ? v / totals[i] : 0;
            if (!stacked) {
                top[i] = v;
                continue;
            }
            // Positive and negative values stack apart from zero: 3, -2, 4 cover 0 to 3, 0 to -2
            // and 3 to 7.
            double& base = v >= 0 ? positive[i] : negative[i];
            bottom[i] = base;
            base = held(base + v);
            top[i] = base;
        }
        out.bottom.push_back(std::move(bottom));
        out.top.push_back(std::move(top));
    }
    return out;
}

}  // namespace pagrin::engine::render::chart
