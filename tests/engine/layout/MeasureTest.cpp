// SPDX-License-Identifier: GPL-3.0-or-later
// The unit conversions the layout rests on: paper sizes, digit widths, column widths.
#include <gtest/gtest.h>

#include "engine/layout/ColumnWidth.h"
#include "engine/layout/MaxDigitWidth.h"
#include "engine/layout/PaperSize.h"

using namespace pagrin::engine;

namespace {

TEST(PaperSizeTest, CommonCodesGiveTheirPortraitSize) {
    struct Row {
        int code;
        double widthMm;
        double heightMm;
    };
    const Row rows[] = {
        {9, 210, 297},  {1, 215.9, 279.4}, {8, 297, 420},  {5, 215.9, 355.6},
        {11, 148, 210}, {13, 182, 257},    {12, 257, 364}, {43, 100, 148},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const PaperSize size = PaperSize::fromBiffCode(row.code);
        EXPECT_NEAR(size.widthMm, row.widthMm, 0.01);
        EXPECT_NEAR(size.heightMm, row.heightMm, 0.01);
    }
}

TEST(PaperSizeTest, UnknownCodesFallBackToA4) {
    for (int code : {0, -1, 48, 256, 32767}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(PaperSize::isKnownCode(code));
        EXPECT_DOUBLE_EQ(PaperSize::fromBiffCode(code).heightMm, 297.0);
    }
}

TEST(MaxDigitWidthTest, KnownFontsGiveTheApplicationsWidths) {
    struct Row {
        const char* font;
        int heightTwips;
        int pixels;
    };
    const Row rows[] = {
        {"Arial", 200, 7},      {"arial", 200, 7},         {"Calibri", 220, 7},         {"ＭＳ Ｐゴシック", 220, 8},
        {"MS PGothic", 220, 8}, {"ＭＳ ゴシック", 220, 8}, {"Times New Roman", 240, 8}, {"游ゴシック", 220, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.font);
        EXPECT_EQ(MaxDigitWidth::pixels(QString::fromUtf8(row.font), row.heightTwips), row.pixels);
    }
}

TEST(MaxDigitWidthTest, OtherFontsAndSizesGetAPlausibleWidth) {
    // Larger type never gives narrower digits, and nothing collapses to zero.
    for (const char* font : {"Arial", "Unknown Sans", "ＭＳ Ｐゴシック", ""}) {
        SCOPED_TRACE(font);
        int previous = 0;
        for (int twips = 20; twips <= 1440; twips += 20) {
            const int pixels = MaxDigitWidth::pixels(QString::fromUtf8(font), twips);
            EXPECT_GE(pixels, std::max(previous, 1)) << twips;
            previous = pixels;
        }
    }
    EXPECT_EQ(MaxDigitWidth::pixels(QStringLiteral("Arial"), 0), 7) << "a zero height is taken as 10 pt";
}

TEST(ColumnWidthTest, ConvertsFileUnitsToPixels) {
    // 2340/256 = 9.14 characters with padding: the 8.43-character standard column, 64 px at
    // MDW 7. 2304 (9 characters) is the 8.38-character Japanese standard column, 72 px at MDW 8.
    EXPECT_EQ(ColumnWidth::pixelsFromWidth256(2340, 7), 64);
    EXPECT_EQ(ColumnWidth::pixelsFromWidth256(2304, 8), 72);
    EXPECT_EQ(ColumnWidth::pixelsFromWidth256(2432, 8), 76);
    EXPECT_EQ(ColumnWidth::pixelsFromWidth256(0, 7), 0);
    EXPECT_EQ(ColumnWidth::pixelsFromDefaultChars(8, 7), 64);
    EXPECT_EQ(ColumnWidth::pixelsFromDefaultChars(8, 8), 72);
    EXPECT_EQ(ColumnWidth::pixelsFromDefaultChars(0, 7), 0);
    EXPECT_EQ(ColumnWidth::twipsFromPixels(64), 960);
}

}  // namespace
