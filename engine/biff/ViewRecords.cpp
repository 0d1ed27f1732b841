// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/ViewRecords.h"

#include "engine/core/ByteCursor.h"

namespace pagrin::engine::biff {

std::optional<Window2> decodeWindow2(std::span<const std::byte> data) {
    ByteCursor in(data);
    Window2 w;
    w.flags = in.readU16();
    w.topRow = in.readU16();
    w.leftCol = in.readU16();
    if (!in.ok()) return std::nullopt;
    // Chart sheets end the record here; the zooms are optional.
    in.skip(4);  // grid line colour, reserved
    w.zoomPageBreakPreview = in.readU16();
    w.zoomNormal = in.readU16();
    if (!in.ok()) w.zoomPageBreakPreview = w.zoomNormal = 0;
    return w;
}

std::optional<Selection> decodeSelection(std::span<const std::byte> data) {
    ByteCursor in(data);
    Selection s;
    s.pane = in.readU8();
    s.activeRow = in.readU16();
    s.activeCol = in.readU16();
    in.readU16();  // which of the ranges holds the active cell
    const uint16_t count = in.readU16();
    if (!in.ok() || count > in.remaining() / 6) return std::nullopt;
    for (uint16_t i = 0; i < count; ++i) {
        CellRange r;
        r.firstRow = in.readU16();
        r.lastRow = in.readU16();
        r.firstCol = in.readU8();
        r.lastCol = in.readU8();
        s.ranges.push_back(r);
    }
    return s;
}

std::optional<int> decodeScl(std::span<const std::byte> data) {
    ByteCursor in(data);
    const int16_t num = in.readI16();
    const int16_t den = in.readI16();
    if (!in.ok() || den == 0) return std::nullopt;
    return int(num) * 100 / int(den);
}

}  // namespace pagrin::engine::biff
