// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/objects/CellAddress.h"
#include "tests/support/QtPrinters.h"

using pagrin::engine::CellAddress;
using pagrin::engine::CellRange;

TEST(CellAddressTest, ColumnLettersCarryOverAtEachLetterCount) {
    const struct {
        int column;
        const char* letters;
    } cases[] = {{0, "A"},    {25, "Z"},   {26, "AA"},   {51, "AZ"},    {52, "BA"},
                 {255, "IV"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& c : cases) EXPECT_EQ(CellAddress::columnLetters(c.column), c.letters) << c.column;
}

TEST(CellAddressTest, FormatWritesOneCellWithoutAColon) {
    EXPECT_EQ(CellAddress::format(CellRange{0, 0, 0, 0}), "$A$1");
    EXPECT_EQ(CellAddress::format(CellRange{1, 9, 1, 3}), "$B$2:$D$10");
    EXPECT_EQ(CellAddress::format(CellRange{65535, 65535, 255, 255}), "$IV$65536");
    // A single row or column is still a range.
    EXPECT_EQ(CellAddress::format(CellRange{4, 4, 0, 2}), "$A$5:$C$5");
}

TEST(CellAddressTest, ParseAcceptsRelativeAbsoluteAndReversedCorners) {
    const struct {
        const char* text;
        CellRange range;
    } cases[] = {
        {"A1", {0, 0, 0, 0}},
        {"$A$1", {0, 0, 0, 0}},
        {"b2", {1, 1, 1, 1}},
        {"$B$2:$D$10", {1, 9, 1, 3}},
        {"D10:B2", {1, 9, 1, 3}},
        {"B$2:$D10", {1, 9, 1, 3}},
        {"IV65536", {65535, 65535, 255, 255}},
        {" A1 ", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto parsed = CellAddress::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.range) << c.text;
    }
}

TEST(CellAddressTest, ParseRefusesTextsThatNameNoCellOfTheSheet) {
    for (const char* text :
         {"", "A", "1", "A0", "IW1", "A65537", "XFD1", "A1:", ":B2", "A1:B2:C3", "R1C1", "Sheet1!A1", "$$A1", "見出し"})
        EXPECT_FALSE(CellAddress::parse(QString::fromUtf8(text))) << text;
}
