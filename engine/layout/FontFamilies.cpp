// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/FontFamilies.h"

#include <algorithm>

namespace pagrin::engine {

namespace {

// Japanese and Chinese fonts draw digits at half the em (half-width forms); Latin ones vary per
// design. The stand-ins and their metric matches: docs/formats/page-rendering.md, "Fonts".
const FontFamily kFamilies[] = {
    {"arial", {"arial"}, 0.556, "Liberation Sans"},
    {"arialnarrow", {"arialnarrow"}, 0.456, "Nimbus Sans Narrow"},
    {"centurygothic", {"centurygothic"}, 0.554, "URW Gothic"},
    {"bookantiqua", {"bookantiqua"}, 0.5, "P052"},
    {"bookman", {"bookmanoldstyle"}, 0.62, "URW Bookman"},
    {"century", {"century", "centuryschoolbook"}, 0.556, "C059"},
    {"garamond", {"garamond"}, 0.5, "Liberation Serif"},
    {"impact", {"impact"}, 0.456, "Nimbus Sans Narrow"},
    {"calibri", {"calibri"}, 0.507, "Carlito"},
    {"cambria", {"cambria"}, 0.556, "Caladea"},
    {"times", {"timesnewroman"}, 0.5, "Liberation Serif"},
    {"courier", {"couriernew"}, 0.6, "Liberation Mono"},
    {"tahoma", {"tahoma"}, 0.546, "DejaVu Sans"},
    {"verdana", {"verdana"}, 0.636, "DejaVu Sans"},
    {"mspgothic", {"mspgothic", "mspゴシック"}, 0.5, "IPAPGothic"},
    {"msgothic", {"msgothic", "msゴシック"}, 0.5, "IPAGothic"},
    {"mspmincho", {"mspmincho", "msp明朝"}, 0.5, "IPAPMincho"},
    {"msmincho", {"msmincho", "ms明朝"}, 0.5, "IPAMincho"},
    {"yugothic", {"yugothic", "游ゴシック"}, 0.5, "IPAPGothic"},
    {"meiryo", {"meiryo", "メイリオ", "meiryoui"}, 0.556, "IPAPGothic"},
    // Chinese fonts (half-width digits and Latin, full-width ideographs) by the fixed-pitch IPA
    // fonts; PMingLiU's proportional Latin too, as IPAPMincho's digits are wider than its
    // half-width ones. Ideographs the IPA fonts lack come from the system's fallback (AR PL UMing).
    {"simsun", {"simsun", "宋体"}, 0.5, "IPAMincho"},
    {"nsimsun", {"nsimsun", "新宋体"}, 0.5, "IPAMincho"},
    {"simhei", {"simhei", "黑体"}, 0.5, "IPAGothic"},
    {"mingliu", {"mingliu", "細明體", "细明体"}, 0.5, "IPAMincho"},
    {"pmingliu", {"pmingliu", "新細明體", "新细明体"}, 0.5, "IPAMincho"},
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
