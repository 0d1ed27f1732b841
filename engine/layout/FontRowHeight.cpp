// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/FontRowHeight.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/FontFamilies.h"

namespace pagrin::engine {

namespace {
// Room the application keeps above and below the line, in pixels.
constexpr int kRoomPixels = 2;
}  // namespace

int FontRowHeight::pixels(const QString& fontName, int heightTwips) {
    // Font heights outside what the formats allow (1..409 pt) fall back to 10 pt, as for widths.
    if (heightTwips < 20 || heightTwips > 8180) heightTwips = 200;
    const double em = std::round(heightTwips / 15.0);
    // Fonts not in the table are measured as their stand-ins are (Liberation Sans, IPA Pゴシック).
    const FontFamily* family = findFontFamily(fontName);
    if (!family)
        family = findFontFamily(looksJapaneseFontName(fontName) ? QStringLiteral("MS PGothic") : QStringLiteral("Arial"));
    const double ascent = family->ascentEm, descent = family->descentEm;
    return std::max(1, int(std::lround(em * ascent) + std::lround(em * descent))) + kRoomPixels;
}

}  // namespace pagrin::engine
