// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/PageRecords.h"

#include <algorithm>

#include "engine/biff/FragmentCursor.h"
#include "engine/core/ByteCursor.h"
#include "engine/core/ByteWriter.h"

namespace pagrin::engine::biff {

std::optional<QString> decodeHeaderFooter(std::span<const std::byte> data) {
    if (data.empty()) return QString();
    // Some writers store an empty text as its character count alone, without the option byte;
    // the application reads it as empty.
    if (data.size() == 2 && data[0] == std::byte{0} && data[1] == std::byte{0}) return QString();
    FragmentCursor in(data);
    QString text = in.readUnicodeString();
    if (!in.ok()) return std::nullopt;
    return text;
}

std::optional<HeaderFooterExtra> decodeHeaderFooterExtra(std::span<const std::byte> data) {
    constexpr size_t kFrtHeaderSize = 12;
    constexpr size_t kGuidSize = 16;
    FragmentCursor in(data);
    in.skip(kFrtHeaderSize);
    bool anyGuidByte = false;
    for (size_t i = 0; i < kGuidSize / 2; ++i) anyGuidByte |= in.readU16() != 0;
    const uint16_t flags = in.readU16();
    uint16_t counts[4] = {};
    for (uint16_t& count : counts) count = in.readU16();
    if (!in.ok()) return std::nullopt;
    HeaderFooterExtra extra;
    extra.sheetView = !anyGuidByte;
    extra.differentOddEven = flags & 0x0001;
    extra.differentFirst = flags & 0x0002;
    extra.scaleWithDoc = flags & 0x0004;
    extra.alignWithMargins = flags & 0x0008;
    // A string is present only when its count is not zero, and then holds that many characters.
    QString* texts[4] = {&extra.evenHeader, &extra.evenFooter, &extra.firstHeader, &extra.firstFooter};
    for (int i = 0; i < 4; ++i) {
        if (counts[i] == 0) continue;
        *texts[i] = in.readUnicodeString();
        if (!in.ok() || texts[i]->size() != counts[i]) return std::nullopt;
    }
    return extra;
}

std::optional<Setup> decodeSetup(std::span<const std::byte> data) {
    ByteCursor in(data);
    Setup s;
    s.paperSize = in.readU16();
    s.scale = in.readU16();
    s.pageStart = in.readI16();
    s.fitWidth = in.readU16();
    s.fitHeight = in.readU16();
    const uint16_t flags = in.readU16();
    in.readU16();  // horizontal and vertical resolution
    in.readU16();
    s.headerMargin = in.readDouble();
    s.footerMargin = in.readDouble();
    s.copies = in.readU16();
    if (!in.ok()) return std::nullopt;
    s.leftToRight = flags & 0x0001;
    s.portrait = flags & 0x0002;
    s.noPrinterSettings = flags & 0x0004;
    s.usePage = flags & 0x0080;
    s.noOrientation = flags & 0x0040;
    s.notes = flags & 0x0020;
    s.endNotes = flags & 0x0200;
    return s;
}

std::optional<double> decodeMargin(std::span<const std::byte> data) {
    ByteCursor in(data);
    const double value = in.readDouble();
    if (!in.ok()) return std::nullopt;
    return value;
}

std::optional<uint16_t> decodeU16(std::span<const std::byte> data) {
    ByteCursor in(data);
    const uint16_t value = in.readU16();
    if (!in.ok()) return std::nullopt;
    return value;
}

std::optional<std::vector<uint16_t>> decodePageBreaks(std::span<const std::byte> data) {
    ByteCursor in(data);
    const uint16_t count = in.readU16();
    if (!in.ok() || count > in.remaining() / 6) return std::nullopt;
    std::vector<uint16_t> breaks;
    breaks.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        breaks.push_back(in.readU16());
        in.skip(4);  // the extent of the break across the sheet
    }
    return breaks;
}

std::vector<std::byte> encodeHeaderFooter(const QString& text) {
    ByteWriter out;
    if (text.isEmpty()) return out.take();
    const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
    out.u16(uint16_t(text.size()));
    out.u8(wide ? 1 : 0);
    for (QChar c : text) wide ? out.u16(c.unicode()) : out.u8(uint8_t(c.unicode()));
    return out.take();
}

namespace {
constexpr size_t kSetupPageStartAt = 4;
constexpr size_t kSetupFlagsAt = 10;
constexpr size_t kSetupSize = 34;
}  // namespace

std::vector<std::byte> setupWithFirstPage(std::span<const std::byte> setup, std::optional<int16_t> firstPage) {
    std::vector<std::byte> data(setup.begin(), setup.end());
    if (data.size() < kSetupFlagsAt + 2) return data;
    ByteCursor in(setup);
    in.seek(kSetupFlagsAt);
    uint16_t flags = in.readU16();
    flags = firstPage ? uint16_t(flags | kSetupUsePage) : uint16_t(flags & ~kSetupUsePage);
    if (firstPage) ByteWriter::patchU16(data, kSetupPageStartAt, uint16_t(*firstPage));
    ByteWriter::patchU16(data, kSetupFlagsAt, flags);
    return data;
}

std::vector<std::byte> defaultSetup(std::optional<int16_t> firstPage) {
    constexpr uint16_t kPortrait = 0x0002;
    constexpr uint16_t kNoPrinterSettings = 0x0004;
    ByteWriter out;
    out.u16(0);    // paper size: undefined without printer settings
    out.u16(100);  // scale
    out.u16(uint16_t(firstPage.value_or(1)));
    out.u16(1);  // fit width
    out.u16(1);  // fit height
    out.u16(kPortrait | kNoPrinterSettings | (firstPage ? kSetupUsePage : 0));
    out.u16(0);  // resolutions: undefined without printer settings
    out.u16(0);
    out.f64(0.5);
    out.f64(0.5);
    out.u16(1);
    auto data = out.take();
    data.resize(kSetupSize);
    return data;
}

}  // namespace pagrin::engine::biff
