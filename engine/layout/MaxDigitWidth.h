#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

namespace pagrin::engine {

// The maximum digit width (MDW) of a font: the width in pixels at 96 dpi of its widest digit,
// the unit in which the .xls format measures column widths. The application measures it on
// the screen through the system's font engine; we run without a GUI and without the
// application's fonts, so we answer from a table of the fonts office workbooks use, and
// estimate from the font's typical digit advance for any other font or size.
class MaxDigitWidth {
public:
    // Pixels (at least 1) for a font name as the FONT record spells it (full-width or ASCII,
    // any case: "ＭＳ Ｐゴシック", "MS PGothic") and a height in twips (1/20 point).
    static int pixels(const QString& fontName, int heightTwips);
};

}  // namespace pagrin::engine
