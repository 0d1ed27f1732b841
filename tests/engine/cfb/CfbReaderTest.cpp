// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/cfb/CfbReader.h"
#include "tests/engine/cfb/CompoundFileBuilder.h"

using namespace pagrin::engine;
using pagrin::testing::CompoundFileBuilder;

namespace {

std::vector<std::byte> pattern(size_t size) {
    std::vector<std::byte> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = std::byte((i * 7 + i / 251) & 0xFF);
    return data;
}

// A compound file with a large "Workbook" stream (regular sectors) and a small "Small" one
// (mini stream), which each test may damage before reading it.
class CfbReaderTest : public ::testing::Test {
protected:
    CfbReaderTest() {
        m_builder.addStream("Workbook", pattern(5000)).addStream("Small", pattern(300));
        m_bytes = m_builder.build();
    }

    void truncateTo(size_t n) { m_bytes.resize(n); }
    void corruptFatEntry(uint32_t index, uint32_t value) {
        const size_t at = m_builder.sectorOffset(m_builder.firstFatSector()) + index * 4;
        for (int i = 0; i < 4; ++i) m_bytes[at + i] = std::byte((value >> (8 * i)) & 0xFF);
    }
    void corruptHeaderU32(size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) m_bytes[offset + i] = std::byte((value >> (8 * i)) & 0xFF);
    }
    uint32_t workbookStart() const { return m_builder.streamStart(0); }

    // The content of a stream, or the failure on the way to it.
    Result<std::vector<std::byte>> read(const QString& name) {
        auto reader = cfb::CfbReader::parse(m_bytes);
        if (!reader) return reader.status();
        auto entry = reader->findStream(name);
        if (!entry) return entry.status();
        if (!entry.value()) return Status::failure(StatusCode::NotBiff8, "missing");
        return reader->readStream(*entry.value());
    }

    CompoundFileBuilder m_builder;
    std::vector<std::byte> m_bytes;
};

TEST_F(CfbReaderTest, ReadsRegularAndMiniStreamsWhole) {
    auto big = read("Workbook");
    ASSERT_TRUE(big) << big.status().toString().toStdString();
    EXPECT_EQ(*big, pattern(5000));
    auto small = read("small");  // names match without regard to case
    ASSERT_TRUE(small) << small.status().toString().toStdString();
    EXPECT_EQ(*small, pattern(300));
}

TEST_F(CfbReaderTest, MissingStreamIsNullNotAFailure) {
    auto reader = cfb::CfbReader::parse(m_bytes);
    ASSERT_TRUE(reader);
    auto entry = reader->findStream(u"Book");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry.value(), nullptr);
}

TEST_F(CfbReaderTest, FatCycleIsReportedAsCorrupt) {
    corruptFatEntry(workbookStart() + 1, workbookStart());
    auto result = read("Workbook");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.status().code(), StatusCode::Corrupt);
    EXPECT_EQ(result.status().stream(), "Workbook");
    EXPECT_EQ(result.status().offset(), 2 * 512);
}

TEST_F(CfbReaderTest, ChainIntoNowhereIsCorrupt) {
    corruptFatEntry(workbookStart(), 0x00FFFFFF);
    EXPECT_EQ(read("Workbook").status().code(), StatusCode::Corrupt);
}

TEST_F(CfbReaderTest, ChainEndingBeforeTheStreamSizeIsCorrupt) {
    corruptFatEntry(workbookStart() + 3, 0xFFFFFFFE);
    auto result = read("Workbook");
    EXPECT_EQ(result.status().code(), StatusCode::Corrupt);
    EXPECT_EQ(result.status().offset(), 4 * 512);
}

TEST_F(CfbReaderTest, TruncatedFileIsCorruptAtEveryLength) {
    const size_t full = m_bytes.size();
    const auto original = m_bytes;
    for (size_t n : {size_t(8), size_t(100), size_t(511), size_t(512), size_t(1024), size_t(3000), full - 600}) {
        m_bytes = original;
        truncateTo(n);
        EXPECT_EQ(read("Workbook").status().code(), StatusCode::Corrupt) << "cut to " << n;
    }
}

TEST_F(CfbReaderTest, HeaderLiesAreCorrupt) {
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, uint32_t>> patches;  // header offset, new 32-bit value
    } cases[] = {
        {"FAT sector count larger than the file", {{44, 100000}}},
        {"directory outside the file", {{48, 5000}}},
        {"sector shift of 16", {{30, 0x0006'0010}}},
        {"DIFAT chain into nowhere", {{44, 110}, {68, 4000}, {72, 1}}},
        {"DIFAT chain looping on itself", {{44, 3}, {68, 0}, {72, 1}}},
    };
    const auto original = m_bytes;
    for (const auto& c : cases) {
        m_bytes = original;
        for (auto [offset, value] : c.patches) corruptHeaderU32(offset, value);
        EXPECT_EQ(read("Workbook").status().code(), StatusCode::Corrupt) << c.what;
    }
}

TEST_F(CfbReaderTest, StreamSizeBeyondTheFileIsRefusedBeforeAllocating) {
    auto reader = cfb::CfbReader::parse(m_bytes);
    ASSERT_TRUE(reader);
    cfb::DirectoryEntry huge = *reader->findStream(u"Workbook").value();
    huge.size = uint64_t(1) << 40;
    EXPECT_EQ(reader->readStream(huge).status().code(), StatusCode::Corrupt);
}

TEST(CfbReaderVersionTest, ReadsVersion4FilesWith4096ByteSectors) {
    CompoundFileBuilder builder(4);
    builder.addStream("Workbook", pattern(9000)).addStream("Small", pattern(100));
    const auto bytes = builder.build();
    auto reader = cfb::CfbReader::parse(bytes);
    ASSERT_TRUE(reader) << reader.status().toString().toStdString();
    EXPECT_EQ(reader->header().sectorSize(), 4096u);
    EXPECT_EQ(*reader->readStream(*reader->findStream(u"Workbook").value()), pattern(9000));
    EXPECT_EQ(*reader->readStream(*reader->findStream(u"Small").value()), pattern(100));
}

TEST(CfbReaderSignatureTest, ForeignBytesAreNamedForWhatTheyAre) {
    struct Case {
        std::vector<std::byte> bytes;
        StatusCode code;
    } cases[] = {
        {{}, StatusCode::EmptyFile},
        {pagrin::testing::bytesOf({'P', 'K', 3, 4, 20, 0}), StatusCode::ZipArchive},
        {pagrin::testing::bytesOf({'a', ',', 'b', '\n'}), StatusCode::NotCompoundFile},
        {pagrin::testing::bytesOf({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0}), StatusCode::Corrupt},
    };
    for (const auto& c : cases) EXPECT_EQ(cfb::CfbReader::parse(c.bytes).status().code(), c.code);
}

}  // namespace
