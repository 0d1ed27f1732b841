// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/metafile/DibImage.h"

#include <cstring>

#include "engine/core/ByteCursor.h"
#include "engine/metafile/Metafile.h"

namespace pagrin::engine::metafile {

namespace {

// Decodes a device-independent bitmap by rebuilding it as a BMP file in memory and handing that to
// Qt's image loader. readHeader validates the header and fills a DibHeader, whose sizes decide
// where the masks, colour table and bits lie. decodeDib then writes file header, info header,
// masks, table and bits in that order, while an embedded JPEG or PNG goes to the loader directly.
// decodePackedDib finds where the bits begin and passes both halves to decodeDib, which reads the
// header again. Input that fails a size check gives a null image.
constexpr size_t kFileHeaderSize = 14;  // BITMAPFILEHEADER
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiJpeg = 4;
constexpr uint32_t kBiPng = 5;

// Both header forms are read into this one shape. The height keeps its sign, where negative means
// rows stored from the top down, and maskBytes counts only masks that follow the header.
struct DibHeader {
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t coloursUsed = 0;
    size_t colourEntry = 4;  // RGBQUAD; a core header has RGBTRIPLE
    size_t maskBytes = 0;

    // At 4 bits a full table has 16 entries: coloursUsed 0 gives 16, 10 gives 10, and 300 is held
    // to 16.
    size_t colours() const {
        if (bitCount > 8) return coloursUsed;  // an optional table for true-colour bitmaps
        const size_t full = size_t(1) << bitCount;
        return coloursUsed && coloursUsed < full ? coloursUsed : full;
    }
    size_t tableBytes() const { return maskBytes + colours() * colourEntry; }
};

bool readHeader(std::span<const std::byte> info, DibHeader& h) {
    ByteCursor c(info);
    h.headerSize = c.readU32();
    if (h.headerSize == 12) {  // BITMAPCOREHEADER
        h.width = c.readU16();
        h.height = c.readU16();
        c.readU16();
        h.bitCount = c.readU16();
        h.colourEntry = 3;
    } else if (h.headerSize >= 40 && h.headerSize <= info.size()) {
        h.width = c.readI32();
        h.height = c.readI32();
        c.readU16();
        h.bitCount = c.readU16();
        h.compression = c.readU32();
        c.skip(12);
        h.coloursUsed = c.readU32();
        // Three 4-byte masks follow a 40-byte header. Longer headers hold their masks within
        // headerSize, so counting them here would shift the colour table.
        if (h.headerSize == 40 && h.compression == kBiBitfields) h.maskBytes = 12;
    } else {
        return false;
    }
    if (!c.ok() || h.width <= 0 || h.height == 0) return false;
    // Neither factor exceeds 2^31, so the 64-bit product cannot wrap before it is compared.
    if (uint64_t(h.width) * uint64_t(std::abs(h.height)) > kMaxBitmapPixels) return false;
    switch (h.bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        case 0:
            return h.compression == kBiJpeg || h.compression == kBiPng;
        default:
            return false;
    }
}

void putU32(QByteArray& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[qsizetype(at) + i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

QImage decodeDib(std::span<const std::byte> info, std::span<const std::byte> bits, uint32_t usage,
                 const std::vector<QColor>& palette) {
    DibHeader h;
    if (!readHeader(info, h)) return {};
    if (h.compression == kBiJpeg || h.compression == kBiPng) {
        QImage embedded;
        embedded.loadFromData(reinterpret_cast<const uchar*>(bits.data()), qsizetype(bits.size()));
        return embedded;
    }
    // DIB_PAL_COLORS: each table entry is a 16-bit index into the selected palette; a BMP file
    // needs the colours themselves.
    const bool paletteIndices = usage == 1 && h.bitCount <= 8 && h.colourEntry == 4;
    const size_t entryBytes = paletteIndices ? 2 : h.colourEntry;
    const size_t tableBytes = h.maskBytes + h.colours() * entryBytes;
    if (h.headerSize + tableBytes > info.size()) return {};
    if (h.compression == kBiRgb || h.compression == kBiBitfields) {
        // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which makes 8 words or 32
        // bytes. Run-length data has no size that follows from the dimensions, so it skips this
        // check.
        const uint64_t stride = ((uint64_t(h.width) * h.bitCount + 31) / 32) * 4;
        if (stride * uint64_t(std::abs(h.height)) > bits.size()) return {};
    }
    QByteArray file;
    const size_t outTable = h.maskBytes + h.colours() * h.colourEntry;
    file.resize(qsizetype(kFileHeaderSize + h.headerSize + outTable + bits.size()));
    char* out = file.data();
    out[0] = 'B';
    out[1] = 'M';
    std::memcpy(out + kFileHeaderSize, info.data(), h.headerSize + h.maskBytes);
    char* table = out + kFileHeaderSize + h.headerSize + h.maskBytes;
    if (paletteIndices) {
        ByteCursor c(info.subspan(h.headerSize + h.maskBytes));
        for (size_t i = 0; i < h.colours(); ++i) {
            // The 2-byte index grows into a 4-byte entry in blue, green, red order. An index past
            // the palette's end becomes black.
            const uint16_t index = c.readU16();
            const QColor colour = index < palette.size() ? palette[index] : QColor(Qt::black);
            table[4 * i] = char(colour.blue());
            table[4 * i + 1] = char(colour.green());
            table[4 * i + 2] = char(colour.red());
            table[4 * i + 3] = 0;
        }
    } else {
        std::memcpy(table, info.data() + h.headerSize + h.maskBytes, outTable - h.maskBytes);
    }
    if (!bits.empty()) std::memcpy(table + (outTable - h.maskBytes), bits.data(), bits.size());
    putU32(file, 2, uint32_t(file.size()));
    // The offset of the bits counts the table as written, not as read: with a 40-byte header and
    // 256 four-byte entries it is 14 + 40 + 1024 = 1078.
    putU32(file, 10, uint32_t(kFileHeaderSize + h.headerSize + outTable));
    QImage image;
    image.loadFromData(file, "BMP");
    return image;
}

QImage decodePackedDib(std::span<const std::byte> dib, uint32_t usage, const std::vector<QColor>& palette) {
    DibHeader h;
    if (!readHeader(dib, h)) return {};
    const bool paletteIndices = usage == 1 && h.bitCount <= 8 && h.colourEntry == 4;
    // This must agree with decodeDib on the entry size, or the bits would start at the wrong byte.
    // With 256 palette indices and a 40-byte header they start at 40 + 512 = 552.
    const size_t infoBytes = h.headerSize + h.maskBytes + h.colours() * (paletteIndices ? 2 : h.colourEntry);
    if (infoBytes > dib.size()) return {};
    return decodeDib(dib.first(infoBytes), dib.subspan(infoBytes), usage, palette);
}

}  // namespace pagrin::engine::metafile
