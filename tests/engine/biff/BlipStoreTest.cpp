// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook's picture store: which pictures come out, in which order, and what a broken
// store gives.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/biff/BlipStore.h"
#include "engine/zip/Inflate.h"

using namespace pagrin::engine::biff;

namespace {

using Bytes = std::vector<std::byte>;

void putU16(Bytes& out, uint16_t v) {
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte(v >> 8));
}
void putU32(Bytes& out, uint32_t v) {
    putU16(out, uint16_t(v & 0xFFFF));
    putU16(out, uint16_t(v >> 16));
}
Bytes text(const char* s) {
    Bytes out(std::strlen(s));
    std::memcpy(out.data(), s, out.size());
    return out;
}

// An OfficeArt record: version/instance, type, length, body.
Bytes record(uint16_t version, uint16_t instance, uint16_t type, const Bytes& body) {
    Bytes out;
    putU16(out, uint16_t(version | (instance << 4)));
    putU16(out, type);
    putU32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A bitmap BLIP: UIDs, the tag byte, the file.
Bytes bitmapBlip(uint16_t type, uint16_t instance, int uids, const Bytes& file) {
    Bytes body(size_t(16 * uids), std::byte{0x11});
    body.push_back(std::byte{0xFF});
    body.insert(body.end(), file.begin(), file.end());
    return record(0, instance, type, body);
}

// An FBSE holding a BLIP.
Bytes fbse(const Bytes& blip) {
    Bytes body(36, std::byte{0});
    body.insert(body.end(), blip.begin(), blip.end());
    return record(2, 0, 0xF007, body);
}

Bytes store(const std::vector<Bytes>& entries) {
    Bytes content;
    for (const Bytes& e : entries) content.insert(content.end(), e.begin(), e.end());
    const Bytes bstore = record(0xF, uint16_t(entries.size()), 0xF001, content);
    Bytes dgg = record(0, 0, 0xF006, Bytes(16, std::byte{0}));  // OfficeArtFDGG first, as written
    dgg.insert(dgg.end(), bstore.begin(), bstore.end());
    return record(0xF, 0, 0xF000, dgg);
}

// A metafile BLIP: one UID, the OfficeArtMetafileHeader (cbSize, rcBounds, ptSize, cbSave,
// compression, filter 0xFE), then the stored data.
// `box`: rcBounds (left, top, right, bottom) and ptSize (EMUs).
Bytes metafileBlip(uint16_t type, uint16_t instance, uint32_t declaredSize, uint8_t compression, const Bytes& stored,
                   std::initializer_list<int32_t> box = {0, 0, 0, 0, 0, 0}) {
    Bytes body(16, std::byte{0x22});
    putU32(body, declaredSize);
    for (int32_t v : box) putU32(body, uint32_t(v));
    putU32(body, uint32_t(stored.size()));
    body.push_back(std::byte{compression});
    body.push_back(std::byte{0xFE});
    body.insert(body.end(), stored.begin(), stored.end());
    return record(0, instance, type, body);
}

// DEFLATE data in the zlib wrapper Office writes: a two-byte header, the raw stream, the
// Adler-32 checksum (not checked).
Bytes zlibWrapped(const Bytes& data) {
    Bytes out{std::byte{0x78}, std::byte{0x9C}};
    const auto raw = pagrin::engine::zip::deflateRaw(data);
    out.insert(out.end(), raw.begin(), raw.end());
    putU32(out, 0);
    return out;
}

Bytes dib24(int width, int height) {
    Bytes out;
    putU32(out, 40);
    putU32(out, uint32_t(width));
    putU32(out, uint32_t(height));
    putU16(out, 1);
    putU16(out, 24);
    for (int i = 0; i < 6; ++i) putU32(out, 0);
    out.resize(out.size() + size_t(((width * 3 + 3) / 4 * 4) * height), std::byte{0x7F});
    return out;
}

TEST(BlipStoreTest, EntriesComeOutInOrderWithTheirFiles) {
    const Bytes png = text("\x89PNG-file");
    const Bytes jpeg = text("\xFF\xD8jpeg-file");
    const Bytes data = store({
        fbse(bitmapBlip(0xF01E, 0x6E0, 1, png)),
        fbse(bitmapBlip(0xF01E, 0x6E1, 2, png)),
        fbse(bitmapBlip(0xF01D, 0x46A, 1, jpeg)),
        fbse(record(0, 0x3D4, 0xF01A, Bytes(60, std::byte{1}))),  // EMF, compression 0x01 unknown
        fbse(bitmapBlip(0xF01F, 0x7A8, 1, dib24(2, 2))),
        record(2, 0, 0xF007, Bytes(36, std::byte{0})),  // an FBSE without its picture
    });
    const std::vector<Blip> blips = decodeBlipStore(data);
    ASSERT_EQ(blips.size(), 6u);
    EXPECT_EQ(blips[0].kind, BlipKind::Png);
    EXPECT_EQ(blips[0].data, png);
    EXPECT_EQ(blips[1].data, png) << "the second UID is skipped";
    EXPECT_EQ(blips[2].kind, BlipKind::Jpeg);
    EXPECT_EQ(blips[2].data, jpeg);
    EXPECT_EQ(blips[3].kind, BlipKind::Missing);
    EXPECT_EQ(blips[4].kind, BlipKind::Dib);
    ASSERT_GT(blips[4].data.size(), 14u);
    EXPECT_EQ(blips[4].data[0], std::byte('B'));
    EXPECT_EQ(blips[4].data[10], std::byte(54)) << "bits start after the file and info headers";
    EXPECT_EQ(blips[5].kind, BlipKind::Missing);
}

TEST(BlipStoreTest, MetafilesComeOutInflated) {
    Bytes emf = text(" EMF-like records ");
    emf.resize(300, std::byte{0x5A});
    const Bytes wmf = text("\x01\x00\x09\x00wmf-records");
    struct Case {
        const char* what;
        Bytes blip;
        BlipKind kind;
        Bytes data;
    };
    const Case cases[] = {
        {"EMF deflated in a zlib wrapper", metafileBlip(0xF01A, 0x3D4, uint32_t(emf.size()), 0x00, zlibWrapped(emf)),
         BlipKind::Emf, emf},
        {"EMF with a second UID", [&] {
             Bytes b = metafileBlip(0xF01A, 0x3D5, uint32_t(emf.size()), 0x00, zlibWrapped(emf));
             b.insert(b.begin() + 8, 16, std::byte{0x33});
             b[4] = std::byte(uint8_t(b.size() - 8));
             b[5] = std::byte(uint8_t((b.size() - 8) >> 8));
             return b;
         }(),
         BlipKind::Emf, emf},
        {"WMF stored without compression", metafileBlip(0xF01B, 0x216, uint32_t(wmf.size()), 0xFE, wmf), BlipKind::Wmf,
         wmf},
        {"WMF with its box: the placeable header comes back, 1440 units an inch",
         metafileBlip(0xF01B, 0x216, uint32_t(wmf.size()), 0xFE, wmf, {-10, 20, 1430, 740, 914400, 457200}), BlipKind::Wmf,
         [&] {
             Bytes out;
             for (uint16_t w : {0xCDD7, 0x9AC6, 0, 0xFFF6, 20, 1430, 740, 1440, 0, 0}) putU16(out, w);
             uint16_t sum = 0;
             for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(out[i]) | uint8_t(out[i + 1]) << 8);
             putU16(out, sum);
             out.insert(out.end(), wmf.begin(), wmf.end());
             return out;
         }()},
        {"PICT deflated without the wrapper", metafileBlip(0xF01C, 0x542, 4, 0x00, pagrin::engine::zip::deflateRaw(text("pict"))),
         BlipKind::Pict, text("pict")},
        {"inflates beyond its declared size", metafileBlip(0xF01A, 0x3D4, 10, 0x00, zlibWrapped(emf)), BlipKind::Missing, {}},
        {"declares more than 64 MiB", metafileBlip(0xF01A, 0x3D4, 0x7FFFFFFF, 0x00, zlibWrapped(emf)), BlipKind::Missing,
         {}},
        {"compressed data that is not DEFLATE", metafileBlip(0xF01A, 0x3D4, 300, 0x00, text("\x78\x9C\xFF\xFF\xFF")),
         BlipKind::Missing, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Blip> blips = decodeBlipStore(store({fbse(c.blip)}));
        ASSERT_EQ(blips.size(), 1u);
        EXPECT_EQ(blips[0].kind, c.kind);
        EXPECT_EQ(blips[0].data, c.data);
    }
}

TEST(BlipStoreTest, BrokenStoresGiveWhatCouldBeRead) {
    const Bytes png = text("\x89PNG-file");
    const Bytes whole = store({fbse(bitmapBlip(0xF01E, 0x6E0, 1, png)), fbse(bitmapBlip(0xF01E, 0x6E0, 1, png))});
    struct Case {
        const char* what;
        Bytes data;
        size_t entries;
    };
    Bytes badLength = whole;
    badLength[4] = std::byte{0xFF};  // the container claims more than there is
    badLength[7] = std::byte{0x7F};
    const Case cases[] = {
        {"nothing", {}, 0},
        {"cut inside the header", Bytes(whole.begin(), whole.begin() + 5), 0},
        {"container longer than the data", badLength, 0},
        {"a DIB whose header lies about its size", store({fbse(bitmapBlip(0xF01F, 0x7A8, 1, text("\xFF\xFF\xFF\x7Fxx")))}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Blip> blips = decodeBlipStore(c.data);
        EXPECT_EQ(blips.size(), c.entries);
        for (const Blip& blip : blips) EXPECT_EQ(blip.kind, BlipKind::Missing);
    }
}

}  // namespace
