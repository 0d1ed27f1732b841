// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/WinLook.h"

#include <QApplication>
#include <QPalette>

namespace pagrin {

QString mappedFamily(const QString& windowsFace) {
    if (windowsFace == QStringLiteral("ＭＳ Ｐゴシック")) return QStringLiteral("IPAPGothic");
    if (windowsFace == QStringLiteral("ＭＳ ゴシック")) return QStringLiteral("IPAGothic");
    if (windowsFace == QStringLiteral("ＭＳ 明朝")) return QStringLiteral("IPAMincho");
    if (windowsFace == QStringLiteral("ＭＳ Ｐ明朝")) return QStringLiteral("IPAPMincho");
    return windowsFace;
}

QFont mappedFont(const QString& windowsFace, int pixelSize, bool bold) {
    QFont font(mappedFamily(windowsFace));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QColor clWindow() {
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor clInactiveCaptionText() {
    return QColor(0xD4, 0xD0, 0xC8);
}

void setFieldColor(QWidget* field, const QColor& color) {
    QPalette p = field->palette();
    p.setColor(QPalette::All, QPalette::Base, color);
    field->setPalette(p);
}

QColor fieldColor(const QWidget* field) {
    return field->palette().color(QPalette::Active, QPalette::Base);
}

}  // namespace pagrin
