// SPDX-License-Identifier: GPL-3.0-or-later
// NOTE and TXO records on hand-made bytes: a comment's cell, author and shown flag, and its
// text and runs however the CONTINUE records split them.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "engine/biff/CommentRecords.h"
#include "tests/engine/QStringPrint.h"
#include "tests/engine/cfb/CompoundFileBuilder.h"

using namespace pagrin::engine;
using namespace pagrin::engine::biff;
using pagrin::testing::putU16;

namespace {

using Bytes = std::vector<std::byte>;

void putU8(Bytes& out, uint8_t v) { out.push_back(std::byte(v)); }

Bytes note(uint16_t row, uint16_t col, uint16_t flags, uint16_t id, const char* author) {
    Bytes out;
    for (uint16_t v : {row, col, flags, id}) putU16(out, v);
    putU16(out, uint16_t(strlen(author)));
    putU8(out, 0);
    for (const char* c = author; *c; ++c) putU8(out, uint8_t(*c));
    putU8(out, 0);  // unused2
    return out;
}

// A TXO record's own data: cchText and cbRuns after the flags, rotation and control data.
Bytes txo(uint16_t chars, uint16_t runBytes) {
    Bytes out(10, std::byte{0});
    putU16(out, chars);
    putU16(out, runBytes);
    putU16(out, 0);  // ifntEmpty
    return out;
}

// A CONTINUE holding characters: its option byte, then 8- or 16-bit characters.
Bytes chars(const std::u16string& text, bool wide) {
    Bytes out;
    putU8(out, wide ? 1 : 0);
    for (char16_t c : text) wide ? putU16(out, c) : putU8(out, uint8_t(c));
    return out;
}

// TxORuns: each run (character, font, 4 unused bytes), then the last run at cchText.
Bytes runs(std::initializer_list<std::pair<uint16_t, uint16_t>> list, uint16_t chars) {
    Bytes out;
    for (auto [position, font] : list) {
        putU16(out, position);
        putU16(out, font);
        putU16(out, 0), putU16(out, 0);
    }
    putU16(out, chars);
    for (int i = 0; i < 6; ++i) putU8(out, 0);
    return out;
}

std::optional<TextObject> decode(std::initializer_list<Bytes> records) {
    std::vector<std::span<const std::byte>> fragments;
    for (const Bytes& r : records) fragments.emplace_back(r);
    return decodeTextObject(fragments);
}

TEST(CommentRecordsTest, NoteGivesCellObjectAuthorAndShownFlag) {
    const Bytes shown = note(4, 2, 0x0002, 7, "Writer");
    const auto n = decodeNote(shown);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->row, 4);
    EXPECT_EQ(n->col, 2);
    EXPECT_EQ(n->objectId, 7);
    EXPECT_TRUE(n->shown);
    EXPECT_EQ(n->author, u"Writer");
    // fRwHidden and fColHidden say nothing about the box.
    EXPECT_FALSE(decodeNote(note(4, 2, 0x0180, 7, "W"))->shown);
}

TEST(CommentRecordsTest, DamagedNotesKeepWhatTheyCan) {
    Bytes noAuthor = note(1, 1, 0, 3, "Writer");
    noAuthor.resize(10);  // the author's count cut off
    const auto kept = decodeNote(noAuthor);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->objectId, 3);
    EXPECT_TRUE(kept->author.isEmpty());
    Bytes tooShort = note(1, 1, 0, 3, "W");
    tooShort.resize(7);
    EXPECT_FALSE(decodeNote(tooShort));
}

TEST(CommentRecordsTest, TextAndRunsAcrossContinueRecords) {
    // "Author:\nnote" with a bold run from 0 and a plain one from 8; the second CONTINUE
    // changes to 16-bit characters with its own option byte.
    const std::u16string first = u"Author:\n", second = u"n\u00F6te";
    const auto t = decode({txo(12, 24), chars(first, false), chars(second, true), runs({{0, 5}, {8, 6}}, 12)});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, QString::fromUtf16(u"Author:\nn\u00F6te"));
    ASSERT_EQ(t->runs.size(), 2u);
    EXPECT_EQ(t->runs[0], (TextRun{0, 5}));
    EXPECT_EQ(t->runs[1], (TextRun{8, 6}));
}

TEST(CommentRecordsTest, ShortOrMissingPiecesLeaveAUsableText) {
    struct Case {
        const char* what;
        std::optional<TextObject> decoded;
        bool present;
        const char16_t* text;
        size_t runs;
    };
    const Case cases[] = {
        {"no text at all", decode({txo(0, 0)}), true, u"", 0},
        {"the TXO itself cut short", decode({Bytes(11, std::byte{0})}), false, u"", 0},
        {"the text's CONTINUE missing", decode({txo(4, 16)}), true, u"", 0},
        {"the runs' CONTINUE missing", decode({txo(4, 16), chars(u"abcd", false)}), true, u"abcd", 0},
        {"runs in the text's own CONTINUE", decode({txo(4, 16), [] {
             Bytes both = chars(u"abcd", false), r = runs({{1, 5}}, 4);
             both.insert(both.end(), r.begin(), r.end());
             return both;
         }()}),
         true, u"abcd", 1},
        {"a run past the text ends the runs", decode({txo(4, 24), chars(u"abcd", false), runs({{0, 5}, {9, 6}}, 4)}),
         true, u"abcd", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.decoded.has_value(), c.present);
        if (!c.decoded) continue;
        EXPECT_EQ(c.decoded->text, QString::fromUtf16(c.text));
        EXPECT_EQ(c.decoded->runs.size(), c.runs);
    }
}

}  // namespace
