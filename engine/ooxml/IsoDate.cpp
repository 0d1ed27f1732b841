// SPDX-License-Identifier: GPL-3.0-or-later
// 'd' cells (ST_Xstring holding ISO 8601, ECMA-376 Part 1 §18.17.4.1) to serial dates.
#include <QDate>
#include <QRegularExpression>

#include "engine/ooxml/Worksheet.h"

namespace pagrin::engine::ooxml {

// Matches the text against one pattern with optional date and time halves, then adds whole days
// and a fraction of a day.
std::optional<double> isoDateToSerial(QStringView text, bool date1904) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:(\d{4})-(\d{2})-(\d{2}))?(?:T?(\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?)?(Z|[+-]\d{2}:\d{2})?$)"));
    const QString trimmed = text.trimmed().toString();
    const auto m = pattern.match(trimmed);
    // Every part of the pattern is optional, so an empty string matches and needs its own check.
    if (!m.hasMatch() || trimmed.isEmpty()) return std::nullopt;
    double serial = 0;
    if (m.hasCaptured(1)) {
        const QDate date(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
        if (!date.isValid()) return std::nullopt;
        // 1900 system: day 1 is 1900-01-01 and the non-existent 1900-02-29 is day 60.
        const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 31);
        int64_t days = base.daysTo(date);
        // 1900-02-28 is day 59; 1900-03-01 lies 60 days after the base and becomes 61, leaving 60
        // free.
        if (!date1904 && date >= QDate(1900, 3, 1)) ++days;
        // The upper limit is 9999-12-31 in the 1900 system; dates before the base are refused.
        if (days < 0 || days > 2958465) return std::nullopt;
        serial = double(days);
    }
    if (m.hasCaptured(4)) {
        const int h = m.capturedView(4).toInt();
        const int mi = m.capturedView(5).toInt();
        const double sec = m.hasCaptured(6) ? m.capturedView(6).toDouble() + (m.hasCaptured(7) ? (QStringLiteral("0.") + m.captured(7)).toDouble() : 0) : 0;
        if (h > 24 || mi > 59 || sec >= 61) return std::nullopt;
        // 18:30 gives 66600 / 86400, about 0.7708.
        serial += (h * 3600 + mi * 60 + sec) / 86400.0;
    }
    return serial;
}

}  // namespace pagrin::engine::ooxml
