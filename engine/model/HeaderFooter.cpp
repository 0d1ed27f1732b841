// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/HeaderFooter.h"

namespace pagrin::engine {

HeaderFooter HeaderFooter::split(const QString& text) {
    HeaderFooter parts;
    QString* current = &parts.center;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c != u'&' || i + 1 == n) {
            current->append(c);
            ++i;
            continue;
        }
        const QChar code = text.at(i + 1);
        if (code == u'L' || code == u'C' || code == u'R') {
            current = code == u'L' ? &parts.left : code == u'C' ? &parts.center : &parts.right;
            i += 2;
        } else if (code == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 2);
            const qsizetype end = close < 0 ? n : close + 1;
            current->append(QStringView(text).mid(i, end - i));
            i = end;
        } else {
            current->append(QStringView(text).mid(i, 2));  // "&&" and every other code stay whole
            i += 2;
        }
    }
    return parts;
}

QString HeaderFooter::compose() const {
    QString text;
    if (!left.isEmpty()) text += QStringLiteral("&L") + left;
    if (!center.isEmpty()) text += QStringLiteral("&C") + center;
    if (!right.isEmpty()) text += QStringLiteral("&R") + right;
    return text;
}

}  // namespace pagrin::engine
