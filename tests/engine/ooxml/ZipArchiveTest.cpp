// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include "engine/zip/ZipRewriter.h"
#include "tests/engine/ooxml/XlsxFixture.h"

using namespace pagrin::engine;
using namespace pagrin::engine::zip;
using pagrin::testing::asBytes;
using pagrin::testing::xlsxBytes;

namespace {

// Parses ZIP packages from the test data, reads their entries, and rewrites them with entries
// replaced or added, parsing the result again to compare it with the source. Damaged files and
// single changed bytes check that bad input ends in a Corrupt status. A parsed archive points into
// the bytes it was given, so each test keeps that vector alive and unchanged while it uses the
// archive. The packages listed here serve both the reading test and the copying test.
const char* const kRealPackages[] = {"xlsxwriter_print.xlsx", "openpyxl_book.xlsx", "lo_xlwt_pagesetup.xlsx",
                                     "lo_printareas.xlsx", "gnumeric_book.xlsx", "zip64_descriptor.xlsx",
                                     "strict_book.xlsx"};

TEST(ZipArchiveTest, EveryEntryOfTheRealPackagesInflatesAndMatchesItsCrc) {
    for (const char* name : kRealPackages) {
        SCOPED_TRACE(name);
        const auto bytes = xlsxBytes(name);
        // xlsxBytes gives an empty vector for a file it cannot open, so a missing package fails
        // here and not as a parse error.
        ASSERT_FALSE(bytes.empty());
        auto zip = ZipArchive::parse(bytes);
        ASSERT_TRUE(zip) << zip.status().toString().toStdString();
        ASSERT_NE(zip->find(u"[content_types].xml"), nullptr);  // names match ignoring case
        for (const ZipEntry& e : zip->entries()) {
            // No checksum is compared in this test: read itself fails on a CRC mismatch, as the
            // broken_crc case below shows, so success covers it.
            auto data = zip->read(e);
            ASSERT_TRUE(data) << data.status().toString().toStdString();
            EXPECT_EQ(data->size(), e.uncompressedSize);
        }
    }
}

TEST(ZipArchiveTest, DataDescriptorsAndZip64RecordsAreRead) {
    const auto bytes = xlsxBytes("zip64_descriptor.xlsx");
    auto zip = ZipArchive::parse(bytes);
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->usesZip64());
    ASSERT_EQ(zip->entries().size(), 5u);
    const ZipEntry& sheet = *zip->find(u"xl/worksheets/sheet1.xml");
    // Bit 3 of the flags says that the CRC and sizes follow the data in a descriptor.
    EXPECT_TRUE(sheet.flags & 0x0008);
    EXPECT_TRUE(sheet.zip64);
    // The record ends after the 24-byte ZIP64 descriptor (signature, CRC, two 8-byte sizes).
    EXPECT_EQ(sheet.recordEnd, sheet.dataOffset + sheet.compressedSize + 24);
}

TEST(ZipArchiveTest, DamagedArchivesAreRefusedWithTheReason) {
    struct Case {
        const char* file;
        const char* entry;  // null: the archive itself is refused
        const char* detail;
    };
    // The truncated file already fails in parse. The other two parse well and fail only when the
    // named entry is read, since its data is not checked before that.
    const Case cases[] = {
        {"broken_truncated.xlsx", nullptr, "no end-of-central-directory"},
        {"broken_crc.xlsx", "xl/worksheets/sheet1.xml", "CRC-32 mismatch"},
        {"broken_bomb.xlsx", "xl/worksheets/sheet1.xml", "beyond the allowed ratio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = xlsxBytes(c.file);
        auto zip = ZipArchive::parse(bytes);
        Status status = zip.status();
        if (c.entry) {
            ASSERT_TRUE(zip);
            status = zip->read(*zip->find(QString::fromLatin1(c.entry))).status();
        }
        EXPECT_EQ(status.code(), StatusCode::Corrupt);
        // All three cases share the code Corrupt, so the detail text is what proves that the
        // intended check refused the file.
        EXPECT_TRUE(status.detail().contains(QLatin1StringView(c.detail))) << status.toString().toStdString();
    }
}

TEST(ZipArchiveTest, StructuralLiesAreRefused) {
    const auto good = xlsxBytes("strict_book.xlsx");
    auto zip = ZipArchive::parse(good);
    ASSERT_TRUE(zip);
    // Both pointers lie in the same buffer, so their difference is the central directory's offset
    // in the file.
    const size_t cd = size_t(zip->centralDirectory().data() - good.data());
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    // Each case changes one byte. In a central record the compressed size takes bytes 20 to 23,
    // low byte first, so 0x7F in byte 23 claims at least 0x7F000000 bytes, about 2 GB. The local
    // header offset starts at byte 42; adding the first record's centralSize reaches that field in
    // the second record, and 10 replaces its low byte.
    const Case cases[] = {
        {"local header signature", 0, 'X'},
        {"central header signature", cd, 'X'},
        {"second entry's offset points into the first", cd + zip->entries()[0].centralSize + 42, 10},
        {"compressed size beyond the archive", cd + 23, 0x7F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy keeps the damage of one case out of the next, and leaves the bytes behind
        // zip alone.
        auto bad = good;
        bad[c.offset] = std::byte(c.value);
        auto parsed = ZipArchive::parse(bad);
        EXPECT_EQ(parsed.status().code(), StatusCode::Corrupt);
    }
}

// Every entry but the replaced one keeps its local record byte for byte, in the same order.
TEST(ZipRewriterTest, UntouchedEntriesAreCopiedByteForByte) {
    for (const char* name : kRealPackages) {
        SCOPED_TRACE(name);
        const auto bytes = xlsxBytes(name);
        auto zip = ZipArchive::parse(bytes);
        ASSERT_TRUE(zip);
        // Taken from the archive so that the replacement carries the name exactly as it is stored.
        const QString replaced = zip->find(u"xl/workbook.xml")->name;
        const QByteArray newText = "<replaced/>";
        // The two asBytes calls view the same buffer of newText, so their begin and end form a
        // valid range.
        const EntryReplacement r{replaced, std::vector<std::byte>(asBytes(newText).begin(), asBytes(newText).end())};
        auto saved = rewrite(*zip, std::span(&r, 1));
        ASSERT_TRUE(saved) << saved.status().toString().toStdString();
        auto again = ZipArchive::parse(*saved);
        ASSERT_TRUE(again) << again.status().toString().toStdString();
        // Must hold before the loop, which uses one index for both entry lists.
        ASSERT_EQ(again->entries().size(), zip->entries().size());
        EXPECT_EQ(again->usesZip64(), zip->usesZip64());
        for (size_t i = 0; i < zip->entries().size(); ++i) {
            const ZipEntry& before = zip->entries()[i];
            const ZipEntry& after = again->entries()[i];
            ASSERT_EQ(before.name, after.name);
            // The times are compared before the replaced entry is skipped, so it has to keep its
            // old ones too.
            EXPECT_EQ(before.modTime, after.modTime);
            EXPECT_EQ(before.modDate, after.modDate);
            auto data = again->read(after);
            ASSERT_TRUE(data) << data.status().toString().toStdString();
            if (before.name == replaced) {
                EXPECT_EQ(pagrin::testing::asText(*data), newText);
                continue;
            }
            // A record runs from its local header to recordEnd, which takes in a data descriptor
            // if there is one. Each side uses its own offsets, because a replacement of another
            // length moves the records after it.
            const auto oldRecord = zip->bytes().subspan(before.localHeaderOffset, before.recordEnd - before.localHeaderOffset);
            const auto newRecord = again->bytes().subspan(after.localHeaderOffset, after.recordEnd - after.localHeaderOffset);
            EXPECT_TRUE(std::ranges::equal(oldRecord, newRecord)) << before.name.toStdString();
            EXPECT_EQ(before.flags, after.flags);
            EXPECT_EQ(before.zip64, after.zip64);
        }
    }
}

TEST(ZipRewriterTest, NothingReplacedGivesTheSameArchive) {
    const auto bytes = xlsxBytes("xlsxwriter_print.xlsx");
    auto zip = ZipArchive::parse(bytes);
    ASSERT_TRUE(zip);
    auto saved = rewrite(*zip, {});
    ASSERT_TRUE(saved);
    // Compares the whole file, so the central directory and end records must come out unchanged as
    // well.
    EXPECT_TRUE(std::ranges::equal(*saved, bytes));
}

TEST(ZipRewriterTest, NewEntriesAreAddedAndDuplicatesRefused) {
    const auto bytes = xlsxBytes("strict_book.xlsx");
    auto zip = ZipArchive::parse(bytes);
    ASSERT_TRUE(zip);
    // Text and entry name are both outside ASCII, so the name must survive being written and
    // parsed for find to succeed.
    const QByteArray text = "新しい";
    std::vector<EntryReplacement> add{{QStringLiteral("xl/新.xml"), {asBytes(text).begin(), asBytes(text).end()}}};
    auto saved = rewrite(*zip, add);
    ASSERT_TRUE(saved);
    auto again = ZipArchive::parse(*saved);
    ASSERT_TRUE(again);
    const ZipEntry* added = again->find(u"xl/新.xml");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(pagrin::testing::asText(*again->read(*added)), text);

    add.push_back(add.front());
    // The source archive does not hold this name; the clash is between the two equal items of the
    // list itself.
    EXPECT_EQ(rewrite(*zip, add).status().code(), StatusCode::Corrupt);
}

}  // namespace
