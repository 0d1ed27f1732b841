#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "automation/Variant.h"

namespace pagrin::testing {

// The page count of a worksheet as the batch logic derives it from the automation members:
// 0 when the used range is $A$1 and A1 is blank; otherwise row pages times column pages,
// where n breaks give n + 1 pages unless the last one lies directly below the used area.
inline int derivedPageCount(const Variant& sheet) {
    const Variant used = sheet.read(QStringLiteral("UsedRange"));
    if (used.read(QStringLiteral("Address")).toText() == QLatin1String("$A$1") &&
        sheet.get(QStringLiteral("Cells"), {arg(1), arg(1)}).read(QStringLiteral("value")).isBlank())
        return 0;
    const auto pages = [&](const char* member, const char* extent, const char* start, const char* coordinate) {
        const QString breaks = QString::fromLatin1(member);
        const int last = used.read(QString::fromLatin1(extent)).read(QStringLiteral("Count")).toInt() +
                         used.read(QString::fromLatin1(start)).toInt() - 1;
        const int n = sheet.read(breaks).read(QStringLiteral("Count")).toInt();
        if (n == 0) return 1;
        const Variant lastBreak = sheet.get(breaks, {arg(Variant::byRef(std::make_shared<Variant>(n)))});
        const int location = lastBreak.read(QStringLiteral("Location")).read(QString::fromLatin1(coordinate)).toInt();
        return location - 1 == last ? n : n + 1;
    };
    return pages("HPageBreaks", "Rows", "Row", "Row") * pages("VPageBreaks", "Columns", "Column", "Column");
}

}  // namespace pagrin::testing
