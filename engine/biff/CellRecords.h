#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/biff/RecordIds.h"

namespace pagrin::engine::biff {

// What one cell record says about one cell.
struct CellRecord {
    enum class Kind : uint8_t {
        Number,
        SharedText,  // text by index into the SST
        InlineText,  // text held in the record
        Boolean,
        Error,
        Blank,          // a formatted blank
        FormulaString,  // formula whose string result is in the STRING record that follows
    };
    uint16_t row = 0;
    uint16_t col = 0;
    uint16_t xf = 0;
    Kind kind = Kind::Blank;
    bool formula = false;
    double number = 0;
    uint32_t sstIndex = 0;
    uint8_t code = 0;  // Boolean 0/1 or error code
    QString text;
};

// Receives the cells of one record as they are decoded. The record passed in lives only for
// the call. A sheet holds tens of thousands of cells, so they are handed over one at a time
// rather than gathered in a container per record.
class CellSink {
public:
    virtual void cell(const CellRecord& cell) = 0;

protected:
    ~CellSink() = default;
};

// True for the record ids decodeCells understands. Inline: asked of every record of a sheet.
inline bool isCellRecord(RecordId id) {
    switch (id) {
        case RecordId::LabelSst:
        case RecordId::Label:
        case RecordId::RString:
        case RecordId::Number:
        case RecordId::Rk:
        case RecordId::MulRk:
        case RecordId::Formula:
        case RecordId::BoolErr:
        case RecordId::Blank:
        case RecordId::MulBlank:
            return true;
        default:
            return false;
    }
}

// At most how many cells decodeCells hands over for a record of this id and data size
// (several for MULRK and MULBLANK, else one; 0 for other ids): lets a reader reserve room.
inline size_t cellCountBound(RecordId id, size_t dataSize) {
    if (id == RecordId::MulRk) return dataSize < 6 ? 0 : (dataSize - 6) / 6;
    if (id == RecordId::MulBlank) return dataSize < 6 ? 0 : (dataSize - 6) / 2;
    return isCellRecord(id) ? 1 : 0;
}
// Hands the cells of one cell record (several for MULRK and MULBLANK) to `out`, in column
// order. Returns false, having handed over nothing, when the data is too short for the record
// it claims to be.
bool decodeCells(RecordId id, std::span<const std::byte> data, CellSink& out);
// Where the cells of one cell record lie, read from its fields without decoding any value:
// `count` cells at columns firstCol, firstCol + 1, ... of `row` (a column past 65535 wraps to
// 0, as the 16-bit column of a decoded cell does).
struct CellSpan {
    uint16_t row = 0;
    uint16_t firstCol = 0;
    uint16_t count = 0;
    bool sharedText = false;  // a LABELSST cell, naming shared string `sstIndex`
    uint32_t sstIndex = 0;
};
// The positions decodeCells would hand over for this record, or nothing exactly when
// decodeCells would refuse it: a check as strict as decoding at a fraction of its cost.
std::optional<CellSpan> cellSpan(RecordId id, std::span<const std::byte> data);
// The value an RK number stands for.
double decodeRk(uint32_t rk);

}  // namespace pagrin::engine::biff
