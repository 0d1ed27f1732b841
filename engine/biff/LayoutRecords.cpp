// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/LayoutRecords.h"

#include "engine/core/ByteCursor.h"

namespace pagrin::engine::biff {

std::optional<RowInfo> decodeRow(std::span<const std::byte> data) {
    ByteCursor in(data);
    RowInfo row;
    row.row = in.readU16();
    in.skip(4);  // first and last column with cells
    row.height = in.readU16() & 0x7FFF;
    in.skip(4);  // reserved, unused
    const uint32_t flags = in.readU32();
    if (!in.ok()) return std::nullopt;
    row.hidden = flags & 0x0020;
    row.customHeight = flags & 0x0040;
    row.formatted = flags & 0x0080;
    row.xf = uint16_t((flags >> 16) & 0x0FFF);
    return row;
}

std::optional<ColInfo> decodeColInfo(std::span<const std::byte> data) {
    ByteCursor in(data);
    ColInfo col;
    col.firstCol = in.readU16();
    col.lastCol = in.readU16();
    col.width = in.readU16();
    col.xf = in.readU16();
    const uint16_t flags = in.readU16();
    if (!in.ok()) return std::nullopt;
    col.hidden = flags & 0x0001;
    col.customWidth = flags & 0x0002;
    return col;
}

std::optional<DefaultRowHeight> decodeDefaultRowHeight(std::span<const std::byte> data) {
    ByteCursor in(data);
    DefaultRowHeight d;
    const uint16_t flags = in.readU16();
    d.height = in.readU16();
    if (!in.ok()) return std::nullopt;
    d.custom = flags & 0x0001;
    d.hidden = flags & 0x0002;
    return d;
}

std::optional<std::vector<CellRange>> decodeMergedCells(std::span<const std::byte> data) {
    ByteCursor in(data);
    const uint16_t count = in.readU16();
    if (!in.ok() || count > in.remaining() / 8) return std::nullopt;
    std::vector<CellRange> ranges;
    ranges.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        CellRange r;
        r.firstRow = in.readU16();
        r.lastRow = in.readU16();
        r.firstCol = in.readU16();
        r.lastCol = in.readU16();
        ranges.push_back(r);
    }
    return ranges;
}

}  // namespace pagrin::engine::biff
