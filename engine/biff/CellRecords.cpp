// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/CellRecords.h"

#include <cstring>

#include "engine/biff/FragmentCursor.h"
#include "engine/core/ByteCursor.h"

namespace pagrin::engine::biff {

namespace {
using Kind = CellRecord::Kind;

CellRecord readHeader(ByteCursor& in) {
    CellRecord cell;
    cell.row = in.readU16();
    cell.col = in.readU16();
    cell.xf = in.readU16();
    return cell;
}

// FORMULA keeps its cached result in 8 bytes: a double, or, when the top two bytes are FFFF,
// a tagged value whose first byte says its kind.
bool decodeFormulaResult(ByteCursor& in, CellRecord& cell) {
    auto value = in.readBytes(8);
    if (!in.ok()) return false;
    cell.formula = true;
    if (value[6] == std::byte{0xFF} && value[7] == std::byte{0xFF}) {
        const auto tag = std::to_integer<uint8_t>(value[0]);
        cell.code = std::to_integer<uint8_t>(value[2]);
        switch (tag) {
            case 0:
                cell.kind = Kind::FormulaString;
                break;
            case 1:
                cell.kind = Kind::Boolean;
                break;
            case 2:
                cell.kind = Kind::Error;
                break;
            default:  // 3: the empty string
                cell.kind = Kind::InlineText;
                break;
        }
        return true;
    }
    cell.kind = Kind::Number;
    std::memcpy(&cell.number, value.data(), 8);
    if (!(cell.number == cell.number)) cell.number = 0;  // writers never store NaN results; keep arithmetic sane
    return true;
}
}  // namespace

double decodeRk(uint32_t rk) {
    double value;
    if (rk & 0x02) {
        value = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

std::optional<CellSpan> cellSpan(RecordId id, std::span<const std::byte> data) {
    ByteCursor in(data);
    CellSpan span;
    span.row = in.readU16();
    span.firstCol = in.readU16();
    span.count = 1;
    size_t minimum = 6;  // row, column, format
    switch (id) {
        case RecordId::MulRk:
        case RecordId::MulBlank:
            if (data.size() < 6) return std::nullopt;
            span.count = uint16_t((data.size() - 6) / (id == RecordId::MulRk ? 6 : 2));
            return span;
        case RecordId::LabelSst:
            minimum = 10;
            in.skip(2);
            span.sharedText = true;
            span.sstIndex = in.readU32();
            break;
        case RecordId::Number:
        case RecordId::Formula:
            minimum = 14;
            break;
        case RecordId::Rk:
            minimum = 10;
            break;
        case RecordId::BoolErr:
            minimum = 8;
            break;
        case RecordId::Blank:
            break;
        case RecordId::Label:
        case RecordId::RString: {
            // The characters must all be there, as readUnicodeString requires of one fragment.
            in.skip(2);
            const size_t chars = in.readU16();
            const bool wide = in.readU8() & 0x01;
            if (!in.ok() || in.remaining() < chars * (wide ? 2 : 1)) return std::nullopt;
            break;
        }
        default:
            return std::nullopt;
    }
    if (data.size() < minimum) return std::nullopt;
    return span;
}

bool decodeCells(RecordId id, std::span<const std::byte> data, CellSink& out) {
    ByteCursor in(data);
    if (id == RecordId::MulRk || id == RecordId::MulBlank) {
        // row, first column, n entries, last column
        const uint16_t row = in.readU16();
        const uint16_t first = in.readU16();
        const size_t entry = id == RecordId::MulRk ? 6 : 2;
        if (!in.ok() || data.size() < 6) return false;
        const size_t count = (data.size() - 6) / entry;
        CellRecord cell;
        cell.row = row;
        if (id == RecordId::MulRk) cell.kind = Kind::Number;
        for (size_t i = 0; i < count; ++i) {
            cell.col = uint16_t(first + i);
            cell.xf = in.readU16();
            if (id == RecordId::MulRk) cell.number = decodeRk(in.readU32());
            out.cell(cell);
        }
        return true;
    }

    CellRecord cell = readHeader(in);
    switch (id) {
        case RecordId::LabelSst:
            cell.kind = Kind::SharedText;
            cell.sstIndex = in.readU32();
            break;
        case RecordId::Number:
            cell.kind = Kind::Number;
            cell.number = in.readDouble();
            break;
        case RecordId::Rk:
            cell.kind = Kind::Number;
            cell.number = decodeRk(in.readU32());
            break;
        case RecordId::Blank:
            cell.kind = Kind::Blank;
            break;
        case RecordId::BoolErr:
            cell.code = in.readU8();
            cell.kind = in.readU8() ? Kind::Error : Kind::Boolean;
            break;
        case RecordId::Label:
        case RecordId::RString: {
            FragmentCursor text(data.subspan(std::min<size_t>(6, data.size())));
            cell.kind = Kind::InlineText;
            cell.text = text.readUnicodeString();
            if (!text.ok()) return false;
            break;
        }
        case RecordId::Formula:
            if (!decodeFormulaResult(in, cell)) return false;
            break;
        default:
            return false;
    }
    if (!in.ok()) return false;
    out.cell(cell);
    return true;
}

}  // namespace pagrin::engine::biff
