// SPDX-License-Identifier: GPL-3.0-or-later
// The installed fonts that stand in for the fonts workbooks name: installed, and as wide as the
// fonts they replace where they are metric matches, so that numbers fit their columns as in the
// application.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "engine/display/TextWidth.h"
#include "engine/layout/FontFamilies.h"
#include "tests/engine/QStringPrint.h"

using namespace pagrin::engine;

namespace {

// The digit advance of the font a workbook names, as its published metrics give it, in ems.
struct StandIn {
    const char* name;
    const char* substitute;
    double digitEm;
};

TEST(StandInFontTest, MetricMatchesAreInstalledAndAsWideAsTheFontsTheyReplace) {
    const StandIn cases[] = {
        {"Arial Narrow", "Nimbus Sans Narrow", 0.456},  {"Century Gothic", "URW Gothic", 0.554},
        {"Book Antiqua", "P052", 0.5},                  {"Bookman Old Style", "URW Bookman", 0.62},
        {"Century", "C059", 0.556},                     {"SimSun", "IPAMincho", 0.5},
        {"宋体", "IPAMincho", 0.5},                     {"SimHei", "IPAGothic", 0.5},
        {"黑体", "IPAGothic", 0.5},                     {"MingLiU", "IPAMincho", 0.5},
        {"細明體", "IPAMincho", 0.5},                   {"PMingLiU", "IPAMincho", 0.5},
        {"Arial", "Liberation Sans", 0.556},
    };
    for (const StandIn& c : cases) {
        SCOPED_TRACE(c.name);
        const QString family = substituteFontFamily(QString::fromUtf8(c.name));
        EXPECT_EQ(family, QString::fromUtf8(c.substitute));
        ASSERT_TRUE(QFontDatabase::hasFamily(family)) << "not installed: " << c.substitute;
        QFont font(family);
        font.setPixelSize(1000);
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(font);
        EXPECT_TRUE(QFontInfo(font).family().startsWith(family)) << QFontInfo(font).family().toStdString();
        EXPECT_NEAR(metrics.horizontalAdvance(QLatin1Char('0')) / 1000.0, c.digitEm, 0.002);
        EXPECT_NEAR(metrics.horizontalAdvance(QLatin1Char('8')) / 1000.0, c.digitEm, 0.002);
        EXPECT_NEAR(findFontFamily(QString::fromUtf8(c.name))->digitEm, c.digitEm, 0.001);
    }
    // The Chinese fixed-pitch fonts: Latin at half the em, ideographs at the full em.
    for (const char* name : {"SimSun", "SimHei", "MingLiU"}) {
        QFont font(substituteFontFamily(QString::fromUtf8(name)));
        font.setPixelSize(1000);
        const QFontMetricsF metrics(font);
        EXPECT_NEAR(metrics.horizontalAdvance(QLatin1Char('i')), 500, 2) << name;
        EXPECT_NEAR(metrics.horizontalAdvance(QChar(0x4E2D)), 1000, 2) << name;  // 中
    }
}

// Ten digits in Arial Narrow 10 pt take 60 px, so they fit a default 64-px column as in the
// application; measured in Arial's stand-in they would take 70 and show as "#".
TEST(StandInFontTest, NarrowFontsKeepNumbersInTheirColumns) {
    if (!TextWidth::measuresFonts()) GTEST_SKIP() << "no GUI application to measure fonts with";
    Font narrow;
    narrow.name = QStringLiteral("Arial Narrow");
    EXPECT_EQ(TextWidth(narrow).pixels(QStringLiteral("1234567890")), 60);
    EXPECT_EQ(TextWidth(Font{}).pixels(QStringLiteral("1234567890")), 70);
}

}  // namespace
