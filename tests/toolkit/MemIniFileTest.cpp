// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/TempDir.h"
#include "toolkit/MemIniFile.h"

using namespace pagrin;

TEST(MemIniFileTest, IntegerValuesReadAsDecimalOrHexElseDefault) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"0x20", 32},  {"0X1f", 31},      {"-7", -7},       {"abc", 100},        {"", 100},
        {"0x", 100},   {"12abc", 100},    {"1.5", 100},     {"2147483648", 100}, {"0xFFFFFFFF", -1},
        {"+5", 5},     {"0x1FFFFFFFF", 100},
    };
    for (const Case& c : cases) {
        MemIniFile ini(QString{});
        ini.parse(QStringLiteral("[WINDOW]\r\nTop = %1 \r\n").arg(QLatin1String(c.text)));
        EXPECT_EQ(ini.readInteger("WINDOW", "Top", 100), c.expected) << c.text;
    }
}

TEST(MemIniFileTest, ReadingTrimsSkipsCommentsAndLinesBeforeTheFirstSection) {
    MemIniFile ini(QString{});
    ini.parse(QStringLiteral("Top=1\r\n; comment\r\n  [ window ]  \r\n\r\n ;Top=2\r\n  top  =  3  \r\n"));
    EXPECT_EQ(ini.readInteger("WINDOW", "Top", 0), 3);
    EXPECT_EQ(ini.readString("Window", "TOP", "x"), "3");
}

TEST(MemIniFileTest, WritingKeepsUnknownEntriesDropsCommentsAndAppendsMissingOnes) {
    MemIniFile ini(QString{});
    ini.parse(QStringLiteral("; mine\r\n[Extra]\r\n  Colour = blue \r\n\r\n[OPTION]\r\nMine=1\r\nPrintPageType=0\r\n"));
    ini.writeInteger("OPTION", "PrintPageType", 1);
    ini.writeInteger("OPTION", "PageFormatType", -1);
    ini.writeString("Pagrin", "Version", "0.0.1.1");
    EXPECT_EQ(ini.toBytes(), QByteArray("[Extra]\r\nColour=blue\r\n\r\n"
                                        "[OPTION]\r\nMine=1\r\nPrintPageType=1\r\nPageFormatType=-1\r\n\r\n"
                                        "[Pagrin]\r\nVersion=0.0.1.1\r\n\r\n"));
}

TEST(MemIniFileTest, UpdateFileFailsCleanlyInAMissingFolder) {
    pagrin::testing::TempDir dir;
    MemIniFile ini(dir.file("no/such/folder/pagrin.ini"));
    ini.writeInteger("WINDOW", "Top", 1);
    QString error;
    EXPECT_FALSE(ini.updateFile(&error));
    EXPECT_FALSE(error.isEmpty());

    MemIniFile ok(dir.file("pagrin.ini"));
    ok.writeInteger("WINDOW", "Top", 1);
    ASSERT_TRUE(ok.updateFile());
    EXPECT_EQ(MemIniFile(dir.file("pagrin.ini")).readInteger("WINDOW", "Top", 0), 1);
}
