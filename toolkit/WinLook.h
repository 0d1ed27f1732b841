#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QColor>
#include <QFont>
#include <QWidget>

namespace pagrin {

// The Windows faces the program's windows are designed in, mapped to the metric-compatible
// IPA fonts: "ＭＳ Ｐゴシック" → IPAPGothic, "ＭＳ ゴシック" → IPAGothic, "ＭＳ 明朝" → IPAMincho,
// "ＭＳ Ｐ明朝" → IPAPMincho. Other names pass through. Sizes are in pixels.
QFont mappedFont(const QString& windowsFace, int pixelSize, bool bold = false);
QString mappedFamily(const QString& windowsFace);

// The two field backgrounds: an enabled field has clWindow (the palette's base colour), a
// disabled one clInactiveCaptionText. Desktop palettes have no inactive-caption-text role; we
// use the light grey that Windows gives it by default.
QColor clWindow();
QColor clInactiveCaptionText();

// Sets a field's background in every colour group (so it shows whether enabled or not).
void setFieldColor(QWidget* field, const QColor& color);
QColor fieldColor(const QWidget* field);

}  // namespace pagrin
