// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/FontFamilies.h"

#include <algorithm>

namespace pagrin::engine {

namespace {

// Japanese and Chinese fonts draw digits at half the em (half-width forms); Latin ones vary per
// design. The stand-ins and their metric matches: docs/formats/page-rendering.md, "Fonts".
// Ascents and descents are the stand-ins' own, which metric matches share with the fonts they
// replace; 游ゴシック's and メイリオ's: docs/formats/page-layout.md, "Heights of rows".
const FontFamily kFamilies[] = {
    {"arial", {"arial"}, 0.556, "Liberation Sans", 0.9053, 0.2119},
    {"arialnarrow", {"arialnarrow"}, 0.456, "Nimbus Sans Narrow", 0.9053, 0.2119},
    {"centurygothic", {"centurygothic"}, 0.554, "URW Gothic", 1.019, 0.26},
    {"bookantiqua", {"bookantiqua"}, 0.5, "P052", 1.109, 0.283},
    {"bookman", {"bookmanoldstyle"}, 0.62, "URW Bookman", 1.034, 0.29},
    {"century", {"century", "centuryschoolbook"}, 0.556, "C059", 1.116, 0.302},
    {"garamond", {"garamond"}, 0.5, "Liberation Serif", 0.8911, 0.2163},
    {"impact", {"impact"}, 0.456, "Nimbus Sans Narrow", 0.9053, 0.2119},
    {"calibri", {"calibri"}, 0.507, "Carlito", 0.9521, 0.2686},
    {"cambria", {"cambria"}, 0.556, "Caladea", 1.05, 0.25},
    {"times", {"timesnewroman"}, 0.5, "Liberation Serif", 0.8911, 0.2163},
    {"courier", {"couriernew"}, 0.6, "Liberation Mono", 0.8325, 0.3003},
    {"tahoma", {"tahoma"}, 0.546, "DejaVu Sans", 0.9282, 0.2358},
    {"verdana", {"verdana"}, 0.636, "DejaVu Sans", 0.9282, 0.2358},
    {"mspgothic", {"mspgothic", "mspゴシック"}, 0.5, "IPAPGothic", 0.8799, 0.1958},
    {"msgothic", {"msgothic", "msゴシック"}, 0.5, "IPAGothic", 0.8799, 0.1958},
    {"mspmincho", {"mspmincho", "msp明朝"}, 0.5, "IPAPMincho", 0.8799, 0.2222},
    {"msmincho", {"msmincho", "ms明朝"}, 0.5, "IPAMincho", 0.8799, 0.2222},
    {"yugothic", {"yugothic", "游ゴシック"}, 0.5, "IPAPGothic", 1.25, 0.28},
    {"meiryo", {"meiryo", "メイリオ", "meiryoui"}, 0.556, "IPAPGothic", 1.0601, 0.4399},
    // Chinese fonts (half-width digits and Latin, full-width ideographs) by the fixed-pitch IPA
    // fonts; PMingLiU's proportional Latin too, as IPAPMincho's digits are wider than its
    // half-width ones. Ideographs the IPA fonts lack come from the system's fallback (AR PL UMing).
    {"simsun", {"simsun", "宋体"}, 0.5, "IPAMincho", 0.8799, 0.2222},
    {"nsimsun", {"nsimsun", "新宋体"}, 0.5, "IPAMincho", 0.8799, 0.2222},
    {"simhei", {"simhei", "黑体"}, 0.5, "IPAGothic", 0.8799, 0.1958},
    {"mingliu", {"mingliu", "細明體", "细明体"}, 0.5, "IPAMincho", 0.8799, 0.2222},
    {"pmingliu", {"pmingliu", "新細明體", "新细明体"}, 0.5, "IPAMincho", 0.8799, 0.2222},
};

// Full-width letters become ASCII (NFKC), case and spaces stop mattering.
QString key(const QString& name) {
    QString folded = name.normalized(QString::NormalizationForm_KC).toCaseFolded();
    folded.remove(QLatin1Char(' '));
    return folded;
}

}  // namespace

const FontFamily* findFontFamily(const QString& fontName) {
    const QString wanted = key(fontName);
    for (const FontFamily& family : kFamilies) {
        for (const char* name : family.names) {
            if (name && wanted == QString::fromUtf8(name)) return &family;
        }
    }
    return nullptr;
}

bool looksJapaneseFontName(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

QString substituteFontFamily(const QString& fontName) {
    if (const FontFamily* family = findFontFamily(fontName)) return QString::fromLatin1(family->substitute);
    return looksJapaneseFontName(fontName) ? QStringLiteral("IPAPGothic") : QStringLiteral("Liberation Sans");
}

}  // namespace pagrin::engine
