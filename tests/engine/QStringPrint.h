#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Lets GoogleTest show QString values as text in failure messages.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << (text.size() > 200 ? text.left(200) + QStringLiteral("...") : text).toStdString() << "\" ("
        << text.size() << " characters)";
}
