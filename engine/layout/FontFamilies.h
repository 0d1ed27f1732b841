#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

namespace pagrin::engine {

// The fonts office workbooks name, under their spellings, with what the engine needs of them:
// the digit advance as a fraction of the em (see MaxDigitWidth), the installed font that is
// metric-compatible or closest, to measure and draw with, and the font's extent above and
// below the baseline as the system's font engine lays lines (OS/2 usWinAscent and
// usWinDescent, in ems; see FontRowHeight). The one font mapping of the engine.
struct FontFamily {
    const char* id;
    const char* names[3];  // as the lookup folds them (NFKC, case-folded, no spaces); unused slots null
    double digitEm;
    const char* substitute;  // installed family
    double ascentEm;
    double descentEm;
};

// The family of a font name as a FONT record spells it (full-width or ASCII, any case:
// "ＭＳ Ｐゴシック", "MS PGothic"), or null for a font not in the table.
const FontFamily* findFontFamily(const QString& fontName);
// True for names in Japanese script (an unknown Japanese font is most likely a Gothic).
bool looksJapaneseFontName(const QString& fontName);
// The installed family that stands in for `fontName`: IPA fonts for the Japanese and Chinese
// ones, Liberation for Arial, Times New Roman and Courier New, Carlito and Caladea for Calibri and
// Cambria, URW base35 fonts for Arial Narrow, Century Gothic, Book Antiqua, Bookman Old Style
// and Century; IPAPGothic for another Japanese name, Liberation Sans for any other.
QString substituteFontFamily(const QString& fontName);

}  // namespace pagrin::engine
