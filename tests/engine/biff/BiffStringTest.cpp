// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/biff/FragmentCursor.h"
#include "engine/biff/GlobalsRecords.h"
#include "engine/biff/SharedStringTable.h"
#include "tests/engine/QStringPrint.h"
#include "tests/engine/cfb/CompoundFileBuilder.h"

using namespace pagrin::engine::biff;
using pagrin::testing::bytesOf;

namespace {

using Fragments = std::vector<std::vector<std::byte>>;

std::vector<std::span<const std::byte>> spans(const Fragments& fragments) {
    return {fragments.begin(), fragments.end()};
}

TEST(BiffStringTest, CharactersContinueWithAFreshWidthFlag) {
    struct Case {
        const char* fault;
        Fragments fragments;
        QString expected;
    } cases[] = {
        {"8-bit string in one record", {bytesOf({3, 0, 0, 'a', 'b', 'c'})}, "abc"},
        {"16-bit string in one record", {bytesOf({2, 0, 1, 0xE5, 0x65, 0x2C, 0x67})}, "日本"},
        {"8-bit start, 16-bit rest after CONTINUE",
         {bytesOf({3, 0, 0, 'a'}), bytesOf({1, 0x2C, 0x67, 0xE5, 0x65})},
         "a本日"},
        {"16-bit start, 8-bit rest after CONTINUE", {bytesOf({3, 0, 1, 0xE5, 0x65}), bytesOf({0, 'x', 'y'})}, "日xy"},
        {"split right after the header", {bytesOf({2, 0, 0}), bytesOf({0, 'o', 'k'})}, "ok"},
        {"split over three records",
         {bytesOf({4, 0, 0, 'a'}), bytesOf({0, 'b'}), bytesOf({1, 'c', 0, 'd', 0})},
         "abcd"},
    };
    for (const auto& c : cases) {
        FragmentCursor in(spans(c.fragments));
        EXPECT_EQ(in.readUnicodeString(), c.expected) << c.fault;
        EXPECT_TRUE(in.ok()) << c.fault;
    }
}

TEST(BiffStringTest, StringLongerThanItsDataFailsWithoutReadingPast) {
    const Fragments fragments{bytesOf({200, 0, 1, 'a', 0}), bytesOf({0, 'b'})};
    FragmentCursor in(spans(fragments));
    in.readUnicodeString();
    EXPECT_FALSE(in.ok());
}

TEST(BiffStringTest, SharedStringsSkipRichRunsAndPhoneticDataAcrossContinue) {
    Fragments fragments{bytesOf({
        5, 0, 0,    0,   3,   0,   0,   0,  // 5 references, 3 unique strings
        2, 0, 0,    'h', 'i',               // "hi"
        3, 0, 0x08, 1,   0,   'r', 'i',     // "ric..." rich, 1 run; the last character goes on
    })};
    fragments.push_back(bytesOf({0, 'h', 0, 0, 1, 0}));  // flag, 'h', the 4-byte run
    fragments.push_back(bytesOf({
        1,
        0,
        0x05,
        3,
        0,
        0,
        0,
        0x71,
        0x5C,  // 16-bit with 3 bytes of phonetic data
        1,
        2,
        3,
    }));
    auto table = SharedStringTable::read(spans(fragments));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 3u);
    // Each decoded on its own, in any order, from where the walk over the table found it.
    EXPECT_EQ(table->at(2), "山");
    EXPECT_EQ(table->at(0), "hi");
    EXPECT_EQ(table->at(1), "rih");
    EXPECT_EQ(table->at(3), "");
}

TEST(BiffStringTest, SharedStringCountLargerThanTheDataIsRefused) {
    const Fragments fragments{bytesOf({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 'a'})};
    EXPECT_FALSE(SharedStringTable::read(spans(fragments)));
}

}  // namespace
