// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/MaxDigitWidth.h"

#include <algorithm>
#include <cmath>

namespace pagrin::engine {

namespace {

// A font family under its spellings, and its digit advance as a fraction of the em.
struct Family {
    const char* id;
    const char* names[3];  // as key() folds them; unused slots are null
    double digitEm;
};

// Japanese fonts draw digits at half the em (half-width forms); Latin ones vary per design.
const Family kFamilies[] = {
    {"arial", {"arial"}, 0.556},
    {"calibri", {"calibri"}, 0.507},
    {"times", {"timesnewroman"}, 0.5},
    {"courier", {"couriernew"}, 0.6},
    {"tahoma", {"tahoma"}, 0.546},
    {"verdana", {"verdana"}, 0.636},
    {"mspgothic", {"mspgothic", "mspゴシック"}, 0.5},
    {"msgothic", {"msgothic", "msゴシック"}, 0.5},
    {"mspmincho", {"mspmincho", "msp明朝"}, 0.5},
    {"msmincho", {"msmincho", "ms明朝"}, 0.5},
    {"yugothic", {"yugothic", "游ゴシック"}, 0.5},
    {"meiryo", {"meiryo", "メイリオ", "meiryoui"}, 0.556},
};

// Widths the application is known to use at 96 dpi. Calibri 11 and Arial 10 give the familiar
// 64-pixel default column of 8.43 characters; ＭＳ Ｐゴシック 11 gives the 72-pixel column of
// 8.38 characters that Japanese workbooks show.
struct Known {
    const char* id;
    int heightTwips;
    int pixels;
};

const Known kKnown[] = {
    {"arial", 160, 6},     {"arial", 180, 6},     {"arial", 200, 7},     {"arial", 220, 8},     {"arial", 240, 9},
    {"calibri", 200, 7},   {"calibri", 220, 7},   {"calibri", 240, 8},   {"times", 200, 7},     {"times", 240, 8},
    {"mspgothic", 180, 6}, {"mspgothic", 200, 7}, {"mspgothic", 220, 8}, {"mspgothic", 240, 8}, {"msgothic", 200, 7},
    {"msgothic", 220, 8},  {"mspmincho", 220, 8}, {"msmincho", 220, 8},  {"yugothic", 220, 8},  {"meiryo", 220, 8},
};

// Full-width letters become ASCII (NFKC), case and spaces stop mattering.
QString key(const QString& name) {
    QString folded = name.normalized(QString::NormalizationForm_KC).toCaseFolded();
    folded.remove(QLatin1Char(' '));
    return folded;
}

const Family* findFamily(const QString& fontName) {
    const QString wanted = key(fontName);
    for (const Family& family : kFamilies) {
        for (const char* name : family.names) {
            if (name && wanted == QString::fromUtf8(name)) return &family;
        }
    }
    return nullptr;
}

bool looksJapanese(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

}  // namespace

int MaxDigitWidth::pixels(const QString& fontName, int heightTwips) {
    // Font heights outside what FONT records allow (1..409 pt) fall back to 10 pt.
    if (heightTwips < 20 || heightTwips > 8180) heightTwips = 200;
    const Family* family = findFamily(fontName);
    if (family) {
        for (const Known& known : kKnown) {
            if (known.heightTwips == heightTwips && qstrcmp(known.id, family->id) == 0) return known.pixels;
        }
    }
    // The em in whole pixels at 96 dpi (twips / 15), as the font engine rounds it.
    const double em = std::round(heightTwips / 15.0);
    const double digitEm = family ? family->digitEm : (looksJapanese(fontName) ? 0.5 : 0.556);
    return std::max(1, static_cast<int>(std::floor(em * digitEm + 0.5)));
}

}  // namespace pagrin::engine
