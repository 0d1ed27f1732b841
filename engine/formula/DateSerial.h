#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <optional>

namespace pagrin::engine::formula {

// Serial day numbers as the application counts them (docs/formats/formulas.md, "Dates"). In
// the 1900 system serial 1 is 1900-01-01 and serial 60 the 1900-02-29 that never was, so
// every serial from 61 (1900-03-01) on is one more than the days since 1899-12-31; serial 0 is
// "1900-01-00". In the 1904 system serial 0 is 1904-01-01. The last serial is 9999-12-31.
struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
};

inline constexpr double kMaxSerial1900 = 2958465;  // 9999-12-31
inline constexpr double kMaxSerial1904 = 2957003;

double maxSerial(bool date1904);
// The serial of a calendar date; the day may run past the month (or be 0 or negative) and
// counts on from the month's first day, as DATE does. Nothing when the result lies before
// serial 0 or after 9999-12-31. Precondition: month 1..12.
std::optional<int64_t> serialFromDate(int year, int month, int day, bool date1904);
// The calendar date of a whole serial; precondition 0 <= serial <= maxSerial.
Ymd dateFromSerial(int64_t serial, bool date1904);
// Day of the week of a serial, 0 = Sunday (serial 1 of the 1900 system is a Sunday, as the
// application counts, since it takes 1900 for a leap year).
int weekdayOfSerial(int64_t serial, bool date1904);

}  // namespace pagrin::engine::formula
