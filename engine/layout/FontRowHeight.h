#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

namespace pagrin::engine {

// The height in pixels at 96 dpi of a row that holds one line of a font, as the application
// fits rows whose height was not set by hand: the font's ascent and descent, each rounded to
// whole pixels at the font's size in whole pixels (as the system's font engine reports them),
// and two pixels of room. Calibri 11 gives the familiar 20 pixels (15 points), Arial 10 gives
// 17 (12.75), ＭＳ Ｐゴシック 11 gives 18 (13.5) and 游ゴシック 11 gives 25 (18.75).
// docs/formats/page-layout.md, "Heights of rows".
class FontRowHeight {
public:
    // For a font name as the workbook spells it and a size in twips (1/20 point).
    static int pixels(const QString& fontName, int heightTwips);
};

}  // namespace pagrin::engine
