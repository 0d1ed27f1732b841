// SPDX-License-Identifier: GPL-3.0-or-later
// The position-only check of cell records against the full decoder: a workbook accepted by
// the check must decode, so both must refuse exactly the same records.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/biff/CellRecords.h"
#include "tests/engine/cfb/CompoundFileBuilder.h"

using namespace pagrin::engine::biff;
using pagrin::testing::bytesOf;

namespace {

class Positions : public CellSink {
public:
    void cell(const CellRecord& c) override { cells.emplace_back(c.row, c.col); }
    std::vector<std::pair<uint16_t, uint16_t>> cells;
};

std::vector<std::pair<uint16_t, uint16_t>> positionsOf(const CellSpan& span) {
    std::vector<std::pair<uint16_t, uint16_t>> out;
    for (uint16_t i = 0; i < span.count; ++i) out.emplace_back(span.row, uint16_t(span.firstCol + i));
    return out;
}

TEST(CellRecordsTest, SpanRefusesExactlyWhatDecodingRefuses) {
    struct Case {
        const char* record;
        RecordId id;
        std::vector<std::byte> data;
    } cases[] = {
        {"LABELSST", RecordId::LabelSst, bytesOf({3, 0, 2, 0, 15, 0, 7, 0, 0, 0})},
        {"NUMBER", RecordId::Number, bytesOf({3, 0, 2, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"RK", RecordId::Rk, bytesOf({3, 0, 2, 0, 15, 0, 0x06, 0, 0, 0})},
        {"BLANK", RecordId::Blank, bytesOf({3, 0, 2, 0, 15, 0})},
        {"BOOLERR", RecordId::BoolErr, bytesOf({3, 0, 2, 0, 15, 0, 1, 0})},
        {"FORMULA", RecordId::Formula, bytesOf({3, 0, 2, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0})},
        {"LABEL 8-bit", RecordId::Label, bytesOf({3, 0, 2, 0, 15, 0, 2, 0, 0, 'a', 'b'})},
        {"LABEL 16-bit", RecordId::Label, bytesOf({3, 0, 2, 0, 15, 0, 2, 0, 1, 0xE5, 0x65, 0x2C, 0x67})},
        {"RSTRING with runs", RecordId::RString, bytesOf({3, 0, 2, 0, 15, 0, 1, 0, 0, 'a', 1, 0, 0, 0})},
        {"MULRK of two", RecordId::MulRk, bytesOf({3, 0, 2, 0, 15, 0, 2, 0, 0, 0, 15, 0, 6, 0, 0, 0, 3, 0})},
        {"MULBLANK of three", RecordId::MulBlank, bytesOf({3, 0, 2, 0, 15, 0, 15, 0, 15, 0, 4, 0})},
        {"MULBLANK wrapping past column 65535", RecordId::MulBlank, bytesOf({3, 0, 0xFF, 0xFF, 15, 0, 15, 0, 1, 0})},
    };
    for (const auto& c : cases) {
        // Every shortening of a whole record, down to nothing.
        for (size_t size = c.data.size() + 1; size-- > 0;) {
            const std::span<const std::byte> data(c.data.data(), size);
            Positions decoded;
            const bool decodes = decodeCells(c.id, data, decoded);
            const auto span = cellSpan(c.id, data);
            ASSERT_EQ(span.has_value(), decodes) << c.record << " of " << size << " bytes";
            if (span) {
                EXPECT_EQ(positionsOf(*span), decoded.cells) << c.record << " of " << size << " bytes";
            }
        }
    }
}

TEST(CellRecordsTest, LabelSstSpanNamesItsSharedString) {
    const auto span = cellSpan(RecordId::LabelSst, bytesOf({3, 0, 2, 0, 15, 0, 0x10, 0x27, 0, 0}));
    ASSERT_TRUE(span);
    EXPECT_TRUE(span->sharedText);
    EXPECT_EQ(span->sstIndex, 10000u);
}

TEST(CellRecordsTest, NonCellRecordHasNoSpan) {
    EXPECT_FALSE(cellSpan(RecordId::Row, bytesOf({3, 0, 2, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
}

}  // namespace
