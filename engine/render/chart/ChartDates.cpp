// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/chart/ChartDates.h"

#include <algorithm>
#include <cmath>

#include "engine/format/NumberFormat.h"
#include "engine/formula/DateSerial.h"

namespace pagrin::engine::render::chart {

namespace {

// Converts the dates of a date axis to slot positions and back. dateSlots numbers each date in the
// axis's unit through unitOf and keeps its distance from the earliest one; slotDate undoes that
// numbering to find the date a slot starts on. The two must agree on the numbering and be given
// the same date1904, or labels would no longer match the points.
constexpr size_t kMaxSlots = 50000;
// The format of a date axis whose dates have none of their own (General numbers): the
// application's short date in its Japanese interface.
const char* const kShortDate = "yyyy/m/d";

// Months count on across years, so neighbouring months always differ by one: March 2024 is 2024 *
// 12 + 2 = 24290, which slotDate splits again into 24290 / 12 = 2024 and 24290 % 12 + 1 = 3.
int64_t unitOf(const formula::Ymd& d, ChartTimeUnit unit, int64_t serial) {
    switch (unit) {
        case ChartTimeUnit::Years: return d.year;
        case ChartTimeUnit::Months: return int64_t(d.year) * 12 + d.month - 1;
        case ChartTimeUnit::Days: break;
    }
    return serial;
}

}  // namespace

std::optional<DateSlots> dateSlots(const ChartAxis& axis, const std::vector<double>& dates, bool date1904) {
    if (dates.empty()) return std::nullopt;
    std::vector<int64_t> serials;
    std::vector<formula::Ymd> days;
    serials.reserve(dates.size());
    days.reserve(dates.size());
    for (double v : dates) {
        // One unusable date rejects the whole layout. The test comes before the cast below, which
        // is undefined for NaN or a value too large for the integer.
        if (!std::isfinite(v) || v < 0 || v > formula::maxSerial(date1904)) return std::nullopt;
        // The time of day is dropped, so 45000.25 and 45000.75 share a slot.
        serials.push_back(int64_t(std::floor(v)));
        days.push_back(formula::dateFromSerial(serials.back(), date1904));
    }
    DateSlots out;
    // Years are tried before months because a 1 January is also a first of the month; where
    // neither fits, the unit stays at Days.
    if (axis.baseUnit) {
        out.unit = *axis.baseUnit;
    } else if (std::all_of(days.begin(), days.end(), [](const formula::Ymd& d) { return d.day == 1 && d.month == 1; })) {
        out.unit = ChartTimeUnit::Years;
    } else if (std::all_of(days.begin(), days.end(), [](const formula::Ymd& d) { return d.day == 1; })) {
        out.unit = ChartTimeUnit::Months;
    }
    std::vector<int64_t> units(dates.size());
    for (size_t i = 0; i < dates.size(); ++i) units[i] = unitOf(days[i], out.unit, serials[i]);
    const auto [low, high] = std::minmax_element(units.begin(), units.end());
    if (uint64_t(*high - *low) >= kMaxSlots) return std::nullopt;
    out.first = *low;
    out.count = size_t(*high - *low) + 1;
    // Slots follow the input order, and equal dates share one: January, April and February of one
    // year give 0, 3, 1 with a count of 4, March staying empty.
    for (int64_t u : units) out.slotOf.push_back(double(u - out.first));
    return out;
}

double slotDate(const DateSlots& layout, size_t k, bool date1904) {
    const int64_t u = layout.first + int64_t(k);
    switch (layout.unit) {
        case ChartTimeUnit::Years: return double(formula::serialFromDate(int(u), 1, 1, date1904).value_or(0));
        case ChartTimeUnit::Months:
            return double(formula::serialFromDate(int(u / 12), int(u % 12) + 1, 1, date1904).value_or(0));
        case ChartTimeUnit::Days: break;
    }
    return double(u);
}

QString dateAxisFormat(const ChartAxis& axis, const ChartSeries& dated) {
    if (!axis.format.isEmpty()) return axis.format;
    if (!dated.categoryFormat.isEmpty() && format::isDateFormat(dated.categoryFormat)) return dated.categoryFormat;
    return QString::fromLatin1(kShortDate);
}

}  // namespace pagrin::engine::render::chart
