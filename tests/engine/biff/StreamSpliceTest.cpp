// SPDX-License-Identifier: GPL-3.0-or-later
// Splicing records into a workbook stream: the bytes around the edits stay, and every
// absolute position that moves (BOUNDSHEET, INDEX, EXTSST) follows its record while the
// relative ones (DBCELL) still reach theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/biff/StreamSplice.h"
#include "engine/core/ByteCursor.h"
#include "tests/engine/cfb/CompoundFileBuilder.h"

using namespace pagrin::engine;
using namespace pagrin::engine::biff;
using pagrin::testing::putU16;
using pagrin::testing::putU32;

namespace {

uint32_t u32At(const std::vector<std::byte>& bytes, size_t at) {
    ByteCursor in(bytes);
    in.seek(at);
    return in.readU32();
}

// A workbook stream with one sheet: globals BOF, WINDOW1, BOUNDSHEET, SST, EXTSST, EOF; sheet
// BOF, INDEX, HEADER, DEFCOLWIDTH, ROW, NUMBER, DBCELL, WINDOW2, EOF. Remembers where each
// record starts.
struct Book {
    std::vector<std::byte> stream;
    std::map<std::string, uint32_t> at;
    std::vector<RecordRef> globals, sheet;

    void record(std::vector<RecordRef>& refs, const std::string& name, RecordId id, std::vector<std::byte> data) {
        at[name] = uint32_t(stream.size());
        refs.push_back({uint32_t(stream.size()), uint16_t(id), uint16_t(data.size())});
        putU16(stream, uint16_t(id));
        putU16(stream, uint16_t(data.size()));
        stream.insert(stream.end(), data.begin(), data.end());
    }
    static std::vector<std::byte> zeros(size_t n) { return std::vector<std::byte>(n); }

    Book() {
        record(globals, "bof0", RecordId::Bof, zeros(16));
        record(globals, "window1", RecordId::Window1, zeros(18));
        record(globals, "boundsheet", RecordId::BoundSheet, zeros(8));
        std::vector<std::byte> sst;
        putU32(sst, 1);
        putU32(sst, 1);
        for (int b : {2, 0, 0, int('h'), int('i')}) sst.push_back(std::byte(b));
        record(globals, "sst", RecordId::Sst, sst);
        record(globals, "extsst", RecordId::ExtSst, zeros(10));
        record(globals, "eof0", RecordId::Eof, {});
        record(sheet, "bof1", RecordId::Bof, zeros(16));
        record(sheet, "index", RecordId::Index, zeros(20));
        record(sheet, "header", RecordId::Header, zeros(0));
        record(sheet, "defcolwidth", RecordId::DefColWidth, zeros(2));
        record(sheet, "row", RecordId::Row, zeros(16));
        record(sheet, "number", RecordId::Number, zeros(14));
        record(sheet, "dbcell", RecordId::DbCell, zeros(6));
        record(sheet, "window2", RecordId::Window2, zeros(18));
        record(sheet, "eof1", RecordId::Eof, {});
        // Absolute positions: the sheet's BOF, DEFCOLWIDTH, the DBCELL, the string "hi";
        // relative: DBCELL back to its ROW, then to the first cell after that ROW.
        patch("boundsheet", 0, at["bof1"]);
        patch("extsst", 2, at["sst"] + 12);
        patch("index", 12, at["defcolwidth"]);
        patch("index", 16, at["dbcell"]);
        patch("dbcell", 0, at["dbcell"] - at["row"]);
        stream[at["dbcell"] + 8] = std::byte(at["number"] - (at["row"] + 20));
    }
    void patch(const std::string& record, size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) stream[at[record] + 4 + offset + i] = std::byte((value >> (8 * i)) & 0xFF);
    }
};

}  // namespace

TEST(StreamSpliceTest, PositionsFollowTheRecordsTheyName) {
    const struct {
        const char* why;
        std::function<void(const Book&, StreamSplice&)> edit;
        int globalsShift;  // bytes the edit adds before the SST and the sheet
        int sheetShift;    // bytes it adds inside the sheet before DEFCOLWIDTH
    } cases[] = {
        {"a record inserted in the sheet",
         [](const Book& b, StreamSplice& s) { s.insertBefore(b.at.at("defcolwidth"), encodeRecord(RecordId::Footer, Book::zeros(7))); },
         0, 11},
        {"a sheet record that grows",
         [](const Book& b, StreamSplice& s) { s.replace(b.sheet[2], encodeRecord(RecordId::Header, Book::zeros(30)), b.stream); },
         0, 30},
        {"a globals record that grows moves the strings and the sheet",
         [](const Book& b, StreamSplice& s) { s.replace(b.globals[1], encodeRecord(RecordId::Window1, Book::zeros(20)), b.stream); },
         2, 0},
        {"two insertions at one place keep their order",
         [](const Book& b, StreamSplice& s) {
             s.insertBefore(b.at.at("defcolwidth"), encodeRecord(RecordId::Header, Book::zeros(1)));
             s.insertBefore(b.at.at("defcolwidth"), encodeRecord(RecordId::Footer, Book::zeros(2)));
         },
         0, 11},
    };
    for (const auto& c : cases) {
        Book b;
        StreamSplice splice;
        c.edit(b, splice);
        splice.fixOffsets(b.stream, {&b.globals, &b.sheet}, true);
        const auto out = splice.apply(b.stream);
        ASSERT_EQ(out.size(), b.stream.size() + size_t(c.globalsShift + c.sheetShift)) << c.why;
        const auto moved = [&](const char* name) { return uint32_t(int(b.at.at(name)) + c.globalsShift); };
        const uint32_t boundsheet = moved("boundsheet");
        EXPECT_EQ(u32At(out, boundsheet + 4), moved("bof1")) << c.why;
        EXPECT_EQ(u32At(out, moved("extsst") + 6), moved("sst") + 12) << c.why;
        const uint32_t index = moved("index");
        EXPECT_EQ(u32At(out, index + 4 + 12), moved("defcolwidth") + uint32_t(c.sheetShift)) << c.why;
        EXPECT_EQ(u32At(out, index + 4 + 16), moved("dbcell") + uint32_t(c.sheetShift)) << c.why;
        // The DBCELL still reaches back to its ROW, which moved with it.
        EXPECT_EQ(u32At(out, moved("dbcell") + uint32_t(c.sheetShift) + 4), b.at.at("dbcell") - b.at.at("row")) << c.why;
        // The ROW and everything after it is the same bytes.
        EXPECT_TRUE(std::equal(b.stream.begin() + b.at.at("row"), b.stream.begin() + b.at.at("dbcell"),
                               out.begin() + moved("row") + c.sheetShift))
            << c.why;
    }
}

TEST(StreamSpliceTest, ReplacingARecordByItsOwnBytesIsNoEdit) {
    Book b;
    StreamSplice splice;
    const RecordRef& window2 = b.sheet[7];
    std::vector<std::byte> same(b.stream.begin() + window2.offset, b.stream.begin() + window2.end());
    splice.replace(window2, same, b.stream);
    splice.fixOffsets(b.stream, {&b.globals, &b.sheet}, true);
    EXPECT_TRUE(splice.empty());
    EXPECT_TRUE(splice.apply(b.stream) == b.stream);
}

TEST(StreamSpliceTest, EditsThatWouldCorruptTheStreamAreRefused) {
    const auto grown = [](RecordId id) { return encodeRecord(id, Book::zeros(40)); };
    const struct {
        const char* why;
        std::function<void(const Book&, StreamSplice&)> edit;
        bool valid;
    } cases[] = {
        {"an insertion before a replaced record",
         [&](const Book& b, StreamSplice& s) {
             s.replace(b.sheet[2], grown(RecordId::Header), b.stream);
             s.insertBefore(b.at.at("header"), grown(RecordId::Footer));
         },
         true},
        {"one record replaced twice",
         [&](const Book& b, StreamSplice& s) {
             s.replace(b.sheet[2], grown(RecordId::Header), b.stream);
             s.replace(b.sheet[2], encodeRecord(RecordId::Header, Book::zeros(41)), b.stream);
         },
         false},
        {"a replacement over the bytes of another (a record read at two offsets)",
         [&](const Book& b, StreamSplice& s) {
             s.replace(b.sheet[1], grown(RecordId::Index), b.stream);
             s.replace(RecordRef{b.sheet[1].offset + 4, uint16_t(RecordId::Header), 4}, grown(RecordId::Header),
                       b.stream);
         },
         false},
        {"an insertion inside a replaced record",
         [&](const Book& b, StreamSplice& s) {
             s.replace(b.sheet[1], grown(RecordId::Index), b.stream);
             s.insertBefore(b.sheet[1].offset + 8, grown(RecordId::Footer));
         },
         false},
        {"an insertion past the end of the stream",
         [&](const Book& b, StreamSplice& s) { s.insertBefore(uint32_t(b.stream.size() + 1), grown(RecordId::Footer)); },
         false},
    };
    for (const auto& c : cases) {
        Book b;
        StreamSplice splice;
        c.edit(b, splice);
        EXPECT_EQ(splice.validate(b.stream.size()).isOk(), c.valid) << c.why;
    }
}
