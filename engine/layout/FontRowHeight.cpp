// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/FontRowHeight.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/FontFamilies.h"

namespace pagrin::engine {

namespace {
// Room the application keeps above and below the line, in pixels.
constexpr int kRoomPixels = 2;
// Fonts not in the table: measured as their stand-ins are (Liberation Sans, IPA Pゴシック).
constexpr double kLatinAscent = 0.9053;
constexpr double kLatinDescent = 0.2119;
constexpr double kJapaneseAscent = 0.8799;
constexpr double kJapaneseDescent = 0.1958;
}  // namespace

int FontRowHeight::pixels(const QString& fontName, int heightTwips) {
    // Font heights outside what the formats allow (1..409 pt) fall back to 10 pt, as for widths.
    if (heightTwips < 20 || heightTwips > 8180) heightTwips = 200;
    const double em = std::round(heightTwips / 15.0);
    double ascent = kLatinAscent;
    double descent = kLatinDescent;
    if (const FontFamily* family = findFontFamily(fontName)) {
        ascent = family->ascentEm;
        descent = family->descentEm;
    } else if (looksJapaneseFontName(fontName)) {
        ascent = kJapaneseAscent;
        descent = kJapaneseDescent;
    }
    return std::max(1, int(std::lround(em * ascent) + std::lround(em * descent))) + kRoomPixels;
}

}  // namespace pagrin::engine
