#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/model/Chart.h"

namespace pagrin::engine::render::chart {

// A date axis laid out in slots of its base unit, from the earliest date to the latest.
struct DateSlots {
    ChartTimeUnit unit = ChartTimeUnit::Days;
    int64_t first = 0;           // the earliest date in units: a serial day, year * 12 + month - 1, or a year
    size_t count = 0;            // slots from the earliest date to the latest
    std::vector<double> slotOf;  // each date's slot
};

// The slots of `dates` (serial numbers) on `axis`, in its base unit or, where it is automatic,
// years when every date is a 1 January, months when every one is a first of the month, else
// days. Nothing when a date is missing or out of the calendar, or the slots would pass 50,000:
// the points then keep their order.
std::optional<DateSlots> dateSlots(const ChartAxis& axis, const std::vector<double>& dates, bool date1904);

// The serial date where slot `k` starts.
double slotDate(const DateSlots& layout, size_t k, bool date1904);

// The format a date axis shows its dates in: its own, else that of the dates' source where it
// is a date format, else the application's short date.
QString dateAxisFormat(const ChartAxis& axis, const ChartSeries& dated);

}  // namespace pagrin::engine::render::chart
