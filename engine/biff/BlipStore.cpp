// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/BlipStore.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/biff/OfficeArtHeader.h"
#include "engine/core/ByteCursor.h"
#include "engine/zip/Inflate.h"

namespace pagrin::engine::biff {

namespace {

// OfficeArt record types (MS-ODRAW 2.2 and 2.2.23-2.2.29).
constexpr uint16_t kDggContainer = 0xF000;
constexpr uint16_t kBStoreContainer = 0xF001;
constexpr uint16_t kFbse = 0xF007;
constexpr uint16_t kBlipEmf = 0xF01A;
constexpr uint16_t kBlipWmf = 0xF01B;
constexpr uint16_t kBlipPict = 0xF01C;
constexpr uint16_t kBlipJpeg = 0xF01D;
constexpr uint16_t kBlipPng = 0xF01E;
constexpr uint16_t kBlipDib = 0xF01F;
constexpr uint16_t kBlipTiff = 0xF029;
constexpr uint16_t kBlipJpegCmyk = 0xF02A;

constexpr size_t kHeaderSize = 8;
// OfficeArtFBSE fields before nameData: btWin32, btMacOS, rgbUid, tag, size, cRef, foDelay,
// unused1, cbName, unused2, unused3.
constexpr size_t kFbseFixedSize = 36;
constexpr size_t kUidSize = 16;
// The OfficeArtMetafileHeader in front of a metafile's compressed data.
constexpr size_t kMetafileHeaderSize = 34;
constexpr size_t kBitmapFileHeaderSize = 14;

// A record with its data; one that claims more data than is left ends the walk.
struct Header : OfficeArtHeader {
    std::span<const std::byte> body;
};

std::optional<Header> readHeader(ByteCursor& cursor) {
    if (cursor.remaining() < kHeaderSize) return std::nullopt;
    Header header;
    if (!readOfficeArtHeader(cursor, header) || header.length > cursor.remaining()) return std::nullopt;
    header.body = cursor.readBytes(header.length);
    return header;
}

// The instances that carry a second UID (rgbUid2) before the picture (MS-ODRAW 2.2.24-2.2.30).
bool hasSecondUid(uint16_t type, uint16_t instance) {
    switch (type) {
    case kBlipEmf: return instance == 0x3D5;
    case kBlipWmf: return instance == 0x217;
    case kBlipPict: return instance == 0x543;
    case kBlipJpeg:
    case kBlipJpegCmyk: return instance == 0x46B || instance == 0x6E3;
    case kBlipPng: return instance == 0x6E1;
    case kBlipDib: return instance == 0x7A9;
    case kBlipTiff: return instance == 0x6E5;
    default: return false;
    }
}

void putU32(std::vector<std::byte>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = std::byte((value >> (8 * i)) & 0xFF);
}

// A DIB is a BITMAPINFOHEADER, its colour table and its bits; a BMP file adds the 14-byte
// BITMAPFILEHEADER that says where the bits start.
bool bmpFromDib(std::span<const std::byte> dib, std::vector<std::byte>& file) {
    ByteCursor cursor(dib);
    const uint32_t headerSize = cursor.readU32();
    cursor.seek(14);
    const uint16_t bitCount = cursor.readU16();
    const uint32_t compression = cursor.readU32();
    cursor.seek(32);
    const uint32_t coloursUsed = cursor.readU32();
    if (!cursor.ok() || headerSize < 40 || headerSize > dib.size()) return false;
    uint64_t colours = coloursUsed ? coloursUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
    const uint64_t masks = (headerSize == 40 && compression == 3) ? 12 : 0;  // BI_BITFIELDS
    const uint64_t bitsAt = kBitmapFileHeaderSize + headerSize + masks + colours * 4;
    if (bitsAt > kBitmapFileHeaderSize + dib.size()) return false;
    file.assign(kBitmapFileHeaderSize + dib.size(), std::byte{0});
    file[0] = std::byte('B');
    file[1] = std::byte('M');
    putU32(file, 2, uint32_t(file.size()));
    putU32(file, 10, uint32_t(bitsAt));
    std::memcpy(file.data() + kBitmapFileHeaderSize, dib.data(), dib.size());
    return true;
}

// OfficeArtMetafileHeader (MS-ODRAW 2.2.31): cbSize (the metafile's size), rcBounds, ptSize,
// cbSave (the stored size), compression (0x00 DEFLATE, 0xFE none), filter.
constexpr uint8_t kCompressionDeflate = 0x00;
constexpr uint8_t kCompressionNone = 0xFE;
// No picture of a workbook needs more; a larger claim is refused before inflating.
constexpr uint64_t kMaxMetafileSize = uint64_t(64) << 20;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr double kEmuPerInch = 914400;

// A WMF BLIP is stored without its placeable header (MS-WMF META_PLACEABLE); rcBounds keeps its
// box in logical units and ptSize its size in EMUs, so the header is put back: without it a WMF
// whose records set no window would have no extent.
void restorePlaceableHeader(std::vector<std::byte>& wmf, const int32_t bounds[4], int32_t widthEmu) {
    if (wmf.size() >= 4 && ByteCursor(wmf).readU32() == kPlaceableKey) return;
    const int64_t width = int64_t(bounds[2]) - bounds[0];
    if (width <= 0 || int64_t(bounds[3]) - bounds[1] <= 0 || widthEmu <= 0) return;
    for (int i = 0; i < 4; ++i)
        if (bounds[i] < INT16_MIN || bounds[i] > INT16_MAX) return;
    const double inch = std::clamp(double(width) * kEmuPerInch / widthEmu, 1.0, 65535.0);
    std::vector<std::byte> header(22, std::byte{0});
    const auto put16 = [&](size_t at, uint32_t v) {
        header[at] = std::byte(v & 0xFF);
        header[at + 1] = std::byte((v >> 8) & 0xFF);
    };
    put16(0, kPlaceableKey & 0xFFFF);
    put16(2, kPlaceableKey >> 16);
    for (int i = 0; i < 4; ++i) put16(6 + 2 * size_t(i), uint32_t(uint16_t(int16_t(bounds[i]))));
    put16(14, uint32_t(inch + 0.5));
    uint16_t checksum = 0;  // the XOR of the ten words before it
    for (size_t at = 0; at < 20; at += 2) checksum ^= uint16_t(std::to_integer<uint16_t>(header[at]) | std::to_integer<uint16_t>(header[at + 1]) << 8);
    put16(20, checksum);
    wmf.insert(wmf.begin(), header.begin(), header.end());
}

// The metafile after the header: stored as it is, or DEFLATE-compressed in a zlib wrapper
// (two bytes before the compressed data, which a raw inflate does not expect).
bool readMetafile(std::span<const std::byte> afterUids, bool wmf, std::vector<std::byte>& out) {
    ByteCursor cursor(afterUids);
    const uint32_t size = cursor.readU32();
    int32_t bounds[4];
    for (int32_t& b : bounds) b = cursor.readI32();
    const int32_t widthEmu = cursor.readI32();
    cursor.readI32();
    const uint32_t saved = cursor.readU32();
    const uint8_t compression = cursor.readU8();
    cursor.readU8();
    const auto stored = cursor.readBytes(std::min<size_t>(saved, cursor.remaining()));
    if (!cursor.ok() || stored.empty() || size > kMaxMetafileSize) return false;
    if (compression == kCompressionNone) {
        out.assign(stored.begin(), stored.end());
    } else if (compression == kCompressionDeflate) {
        auto data = stored;
        const auto b0 = std::to_integer<uint8_t>(data[0]);
        if (data.size() >= 2 && (b0 & 0x0F) == 8 && (b0 * 256 + std::to_integer<uint8_t>(data[1])) % 31 == 0)
            data = data.subspan(2);
        auto inflated = zip::inflateRaw(data, size, std::max<uint64_t>(size, 1));
        if (!inflated) return false;
        out = std::move(inflated.value());
    } else {
        return false;
    }
    if (wmf) restorePlaceableHeader(out, bounds, widthEmu);
    return true;
}

Blip readBlip(const Header& header) {
    Blip blip;
    const size_t uids = kUidSize * (hasSecondUid(header.type, header.instance) ? 2 : 1);
    const auto afterUids = [&](size_t extra) -> std::span<const std::byte> {
        if (header.body.size() < uids + extra) return {};
        return header.body.subspan(uids + extra);
    };
    switch (header.type) {
    case kBlipEmf: blip.kind = BlipKind::Emf; break;
    case kBlipWmf: blip.kind = BlipKind::Wmf; break;
    case kBlipPict: blip.kind = BlipKind::Pict; break;
    case kBlipJpeg:
    case kBlipJpegCmyk: blip.kind = BlipKind::Jpeg; break;
    case kBlipPng: blip.kind = BlipKind::Png; break;
    case kBlipDib: blip.kind = BlipKind::Dib; break;
    case kBlipTiff: blip.kind = BlipKind::Tiff; break;
    default: return blip;
    }
    if (blip.kind == BlipKind::Emf || blip.kind == BlipKind::Wmf || blip.kind == BlipKind::Pict) {
        if (!readMetafile(afterUids(0), blip.kind == BlipKind::Wmf, blip.data)) return Blip{};
        return blip;
    }
    // Bitmaps: the UIDs, a one-byte tag, then the file.
    const auto file = afterUids(1);
    if (file.empty()) return Blip{};
    if (blip.kind == BlipKind::Dib) {
        if (!bmpFromDib(file, blip.data)) return Blip{};
    } else {
        blip.data.assign(file.begin(), file.end());
    }
    return blip;
}

Blip readStoreEntry(const Header& entry) {
    if (entry.type != kFbse) return readBlip(entry);
    ByteCursor cursor(entry.body);
    cursor.skip(kFbseFixedSize - 3);
    const uint8_t nameLength = cursor.readU8();
    cursor.skip(2 + nameLength);
    if (!cursor.ok()) return Blip{};
    // The picture follows inside the FBSE; without it (a picture kept in a delay stream, which
    // workbooks do not have) the entry is missing.
    const auto blip = readHeader(cursor);
    return blip ? readBlip(*blip) : Blip{};
}

}  // namespace

std::vector<Blip> decodeBlipStore(std::span<const std::byte> officeArt) {
    std::vector<Blip> store;
    ByteCursor top(officeArt);
    while (auto container = readHeader(top)) {
        if (container->type != kDggContainer) continue;
        ByteCursor inDgg(container->body);
        while (auto part = readHeader(inDgg)) {
            if (part->type != kBStoreContainer) continue;
            ByteCursor entries(part->body);
            while (auto entry = readHeader(entries)) store.push_back(readStoreEntry(*entry));
            return store;
        }
    }
    return store;
}

}  // namespace pagrin::engine::biff
