// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/CondFmtRecords.h"

#include "engine/core/ByteCursor.h"

namespace pagrin::engine::biff {

namespace {
// DXFN's first 32 flag bits ([MS-XLS] 2.5.95): the "ninch" bits say a field is not set; the
// ibitAtr bits say which blocks follow.
constexpr uint32_t kFlsNinch = 1u << 16;
constexpr uint32_t kIcvForeNinch = 1u << 17;
constexpr uint32_t kIcvBackNinch = 1u << 18;
constexpr uint32_t kAtrNum = 1u << 25;
constexpr uint32_t kAtrFont = 1u << 26;
constexpr uint32_t kAtrAlignment = 1u << 27;
constexpr uint32_t kAtrBorder = 1u << 28;
constexpr uint32_t kAtrPattern = 1u << 29;
// The second flag word: fIfmtUser, a number format given as a string (DXFNumUsr).
constexpr uint16_t kFormatByString = 0x0001;
// DXFFntD ([MS-XLS] 2.5.97): 118 bytes; offsets of the fields read.
constexpr size_t kFontBlock = 118;
constexpr size_t kFontTs = 68;       // ts: ftsItalic 0x02, ftsStrikeout 0x80
constexpr size_t kFontWeight = 72;   // bls
constexpr size_t kFontColor = 80;    // icvFore; 0xFFFFFFFF: not set
constexpr size_t kFontTsNinch = 88;  // the same bits: not set
constexpr size_t kFontWeightNinch = 100;
constexpr uint32_t kItalic = 0x02;
constexpr uint32_t kStrike = 0x80;
constexpr uint16_t kBold = 700;

uint32_t u32At(std::span<const std::byte> d, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::to_integer<uint32_t>(d[at + size_t(i)]);
    return v;
}

std::optional<CfOperand> constant(std::span<const std::byte> rgce) {
    constexpr uint8_t kPtgUminus = 0x13, kPtgStr = 0x17, kPtgBool = 0x1D, kPtgInt = 0x1E, kPtgNum = 0x1F;
    ByteCursor in(rgce);
    CfOperand operand;
    switch (in.readU8()) {
        case kPtgInt:
            operand.number = in.readU16();
            break;
        case kPtgNum:
            operand.number = in.readDouble();
            break;
        case kPtgBool:
            operand.kind = CfOperand::Kind::Boolean;
            operand.number = in.readU8() != 0 ? 1 : 0;
            break;
        case kPtgStr: {  // ShortXLUnicodeString: count, fHighByte, characters
            operand.kind = CfOperand::Kind::Text;
            const uint8_t count = in.readU8();
            const bool wide = in.readU8() & 0x01;
            for (uint8_t i = 0; i < count && in.ok(); ++i) operand.text += QChar(wide ? in.readU16() : in.readU8());
            break;
        }
        default:
            return std::nullopt;
    }
    if (in.ok() && !in.atEnd() && operand.kind == CfOperand::Kind::Number && in.readU8() == kPtgUminus)
        operand.number = -operand.number;
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return operand;
}
}  // namespace

std::optional<std::vector<CellRange>> decodeCondFmt(std::span<const std::byte> data) {
    ByteCursor in(data);
    in.skip(2 + 2 + 8);  // ccf, nID, refBound
    const uint16_t count = in.readU16();
    if (!in.ok() || size_t(count) * 8 > in.remaining()) return std::nullopt;
    std::vector<CellRange> ranges;
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t firstRow = in.readU16();
        const uint16_t lastRow = in.readU16();
        const uint16_t firstCol = in.readU16();
        const uint16_t lastCol = in.readU16();
        if (firstRow <= lastRow && firstCol <= lastCol) ranges.push_back({firstRow, lastRow, firstCol, lastCol});
    }
    return ranges;
}

namespace {
// The rule and where its formulas lie.
std::optional<std::pair<CfRule, CfFormulas>> decodeCfRecord(std::span<const std::byte> data) {
    ByteCursor in(data);
    CfRule rule;
    const uint8_t type = in.readU8();
    rule.comparison = in.readU8();
    const uint16_t firstSize = in.readU16();
    const uint16_t secondSize = in.readU16();
    const uint32_t flags = in.readU32();
    const uint16_t flags2 = in.readU16();
    if (!in.ok()) return std::nullopt;
    rule.type = type == 1 ? CfRule::Type::CellValue : CfRule::Type::Formula;
    if (flags & kAtrNum) {
        if (flags2 & kFormatByString) {
            in.skip(in.readU16() - 2);  // cb counts itself
        } else {
            in.skip(2);
        }
    }
    if (flags & kAtrFont) {
        const auto font = in.readBytes(kFontBlock);
        if (!in.ok()) return std::nullopt;
        const uint32_t ts = u32At(font, kFontTs);
        const uint32_t tsNinch = u32At(font, kFontTsNinch);
        if (!(tsNinch & kItalic)) rule.format.italic = (ts & kItalic) != 0;
        if (!(tsNinch & kStrike)) rule.format.strike = (ts & kStrike) != 0;
        if (u32At(font, kFontWeightNinch) == 0)
            rule.format.bold = (u32At(font, kFontWeight) & 0xFFFF) >= kBold;
        const uint32_t color = u32At(font, kFontColor);
        if (color != 0xFFFFFFFFu) rule.format.fontColor = uint16_t(color & 0x7F);
    }
    if (flags & kAtrAlignment) in.skip(8);
    if (flags & kAtrBorder) in.skip(8);
    if (flags & kAtrPattern) {
        const uint16_t pattern = in.readU16();
        const uint16_t colors = in.readU16();
        if (!(flags & kFlsNinch)) rule.format.pattern = uint8_t(pattern >> 10);
        if (!(flags & kIcvForeNinch)) rule.format.patternFore = colors & 0x7F;
        if (!(flags & kIcvBackNinch)) rule.format.patternBack = (colors >> 7) & 0x7F;
    }
    if (flags & (1u << 30)) in.skip(2);  // ibitAtrProt: DXFProt
    const auto first = in.readBytes(firstSize);
    const auto second = in.readBytes(secondSize);
    if (!in.ok()) return std::nullopt;
    if (rule.type == CfRule::Type::CellValue) {
        rule.first = constant(first);
        rule.second = constant(second);
    }
    rule.needsFormulas = rule.type == CfRule::Type::Formula ? !first.empty()
                                                            : (!first.empty() && !rule.first) ||
                                                                  (!second.empty() && !rule.second);
    return std::pair{rule, CfFormulas{first, second}};
}
}  // namespace

std::optional<CfRule> decodeCf(std::span<const std::byte> data) {
    auto record = decodeCfRecord(data);
    if (!record) return std::nullopt;
    return record->first;
}

std::optional<CfFormulas> decodeCfFormulas(std::span<const std::byte> data) {
    auto record = decodeCfRecord(data);
    if (!record) return std::nullopt;
    return record->second;
}

}  // namespace pagrin::engine::biff
