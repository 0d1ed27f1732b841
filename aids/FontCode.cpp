// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/FontCode.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <optional>

namespace pagrin {

QString fontCode(const QFont& font) {
    const int points = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    return QStringLiteral("&\"") + font.family() + QStringLiteral("\"&") + QString::number(points);
}

bool isHeaderFooterEditName(const QString& objectName) {
    static const QStringList names = {
        QStringLiteral("edtLeftHeader"),   QStringLiteral("edtLeftFooter"),  QStringLiteral("edtCenterHeader"),
        QStringLiteral("edtCenterFooter"), QStringLiteral("edtRightHeader"), QStringLiteral("edtRightFooter"),
    };
    return names.contains(objectName, Qt::CaseSensitive);
}

void pasteThroughClipboard(QLineEdit& edit, const QString& text, QClipboard& clipboard) {
    std::optional<QString> saved;
    if (const QMimeData* data = clipboard.mimeData(); data && data->hasText()) saved = clipboard.text();
    clipboard.setText(text);
    edit.paste();
    if (saved) clipboard.setText(*saved);
}

}  // namespace pagrin
