#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFont>
#include <QString>

namespace pagrin::engine::render {

// The font printed text is drawn in: the installed stand-in of the font a workbook names
// (substituteFontFamily), without ligatures or kerning where the script needs no shaping. A
// ligature glyph ("fi", "ti") is one glyph for two letters, which PDF readers extract as one
// sign or as nothing, so that the printed text could not be searched or copied; and the
// application draws cell text letter by letter, as TextWidth measures it. Scripts that need
// shaping (Arabic, Indic) keep it. Qt 6.4 has no per-feature switch (QFont::setFeature came
// with 6.7); PreferNoShaping is its switch for all of them.
QFont printFont(const QString& fontName);

}  // namespace pagrin::engine::render
