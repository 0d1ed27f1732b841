// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/formula/DateSerial.h"

namespace pagrin::engine::formula {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Ymd civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

const int64_t kEpoch1900 = daysFromCivil(1899, 12, 31);
const int64_t kEpoch1904 = daysFromCivil(1904, 1, 1);
const int64_t kMarch1900 = daysFromCivil(1900, 3, 1);

}  // namespace

double maxSerial(bool date1904) { return date1904 ? kMaxSerial1904 : kMaxSerial1900; }

std::optional<int64_t> serialFromDate(int year, int month, int day, bool date1904) {
    const int64_t first = daysFromCivil(year, month, 1);
    int64_t serial = first - (date1904 ? kEpoch1904 : kEpoch1900);
    // The application's 1900-02-29: every first-of-month from March 1900 on sits one serial
    // later than the days counted. Days are then counted on linearly from the first, so
    // DATE(1900,2,29) and DATE(1900,3,0) both give 60.
    if (!date1904 && first >= kMarch1900) ++serial;
    serial += int64_t(day) - 1;
    if (serial < 0 || serial > int64_t(maxSerial(date1904))) return std::nullopt;
    return serial;
}

Ymd dateFromSerial(int64_t serial, bool date1904) {
    if (date1904) return civilFromDays(kEpoch1904 + serial);
    if (serial == 0) return {1900, 1, 0};
    if (serial == 60) return {1900, 2, 29};
    return civilFromDays(kEpoch1900 + serial - (serial > 60 ? 1 : 0));
}

int weekdayOfSerial(int64_t serial, bool date1904) {
    // 1900 system: serial 1 (1900-01-01) counts as a Sunday; 1904 system: serial 0 was a Friday.
    const int64_t base = date1904 ? serial + 5 : serial + 6;
    return int(((base % 7) + 7) % 7);
}

}  // namespace pagrin::engine::formula
