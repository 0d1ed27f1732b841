// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "aids/FontCode.h"
#include "tests/support/QtPrinters.h"

using namespace pagrin;

TEST(FontCodeTest, FaceStandsBetweenQuotesUnchangedAndTheSizeInWholePoints) {
    struct Case {
        const char* fault;
        QString family;
        double points;
        bool bold;
        QString expected;
    };
    const Case cases[] = {
        {"face with blanks and full-width characters altered", "ＭＳ Ｐゴシック", 9, false, "&\"ＭＳ Ｐゴシック\"&9"},
        {"two-digit size cut", "DejaVu Sans", 10, false, "&\"DejaVu Sans\"&10"},
        {"style leaks into the code", "IPAMincho", 12, true, "&\"IPAMincho\"&12"},
        {"fractional size not rounded to whole points", "IPAGothic", 10.5, false, "&\"IPAGothic\"&11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QFont font(c.family);
        font.setPointSizeF(c.points);
        font.setBold(c.bold);
        font.setUnderline(c.bold);
        EXPECT_EQ(fontCode(font), c.expected);
    }
    // The initial font's code, character by character.
    QFont initial(QStringLiteral("ＭＳ Ｐゴシック"));
    initial.setPointSize(9);
    const QString code = fontCode(initial);
    EXPECT_EQ(code.size(), 2 + 8 + 2 + 1);
}

TEST(FontCodeTest, OnlyTheSixHeaderFooterEditsAreTargets) {
    for (const char* name : {"edtLeftHeader", "edtLeftFooter", "edtCenterHeader", "edtCenterFooter", "edtRightHeader",
                             "edtRightFooter"})
        EXPECT_TRUE(isHeaderFooterEditName(QLatin1String(name))) << name;
    for (const char* name : {"edtleftheader", "edtMarginTop", "spnFirstPageNum", "", "edtLeftHeader "})
        EXPECT_FALSE(isHeaderFooterEditName(QLatin1String(name))) << name;
}
