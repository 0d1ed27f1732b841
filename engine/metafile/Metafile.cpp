// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/metafile/Metafile.h"

#include <QPicture>

#include "engine/core/ByteCursor.h"
#include "engine/metafile/EmfPlayer.h"
#include "engine/metafile/WmfPlayer.h"
#include "engine/metafile/WmfRecords.h"

namespace pagrin::engine::metafile {

namespace {

// A QuickDraw picture: picSize, picFrame (top, left, bottom, right, big-endian), then the
// version opcode, 0x1101 for version 1 or 0x0011 0x02FF for version 2; files on disk put a
// 512-byte header of their own in front.
std::optional<QRectF> pictFrame(std::span<const std::byte> bytes, size_t at) {
    if (bytes.size() < at + 14) return std::nullopt;
    const auto u8 = [&](size_t i) { return std::to_integer<uint8_t>(bytes[at + i]); };
    const auto i16 = [&](size_t i) { return double(int16_t(uint16_t(u8(i) << 8 | u8(i + 1)))); };
    const bool v1 = u8(10) == 0x11 && u8(11) == 0x01;
    const bool v2 = u8(10) == 0x00 && u8(11) == 0x11 && u8(12) == 0x02 && u8(13) == 0xFF;
    if (!v1 && !v2) return std::nullopt;
    return QRectF(QPointF(i16(4), i16(2)), QPointF(i16(8), i16(6))).normalized();
}

// What the records of a WMF without a placeable header or window draw over, measured by
// playing them once at one logical unit per unit.
std::optional<QRectF> measuredBounds(std::span<const std::byte> bytes) {
    QPicture recording;
    QPainter painter(&recording);
    const QRectF identity(-32768, -32768, 65536, 65536);
    const Status played = playWmf(painter, identity, bytes, identity);
    painter.end();
    const QRect drawn = recording.boundingRect();
    if (!played.isOk() || drawn.isEmpty()) return std::nullopt;
    return QRectF(drawn);
}

}  // namespace

MetafileInfo probeMetafile(std::span<const std::byte> bytes) {
    MetafileInfo info;
    if (auto emf = readEmfHeader(bytes)) {
        info.kind = MetafileKind::Emf;
        const QRect& f = emf->frame;
        info.bounds = QRectF(QPointF(f.left(), f.top()), QPointF(f.right(), f.bottom())).normalized();
        info.sizeMm = info.bounds.size() / 100;
        return info;
    }
    if (auto wmf = readWmfHeader(bytes)) {
        info.kind = wmf->placeable ? MetafileKind::PlaceableWmf : MetafileKind::Wmf;
        info.bounds = wmf->bounds;
        if (wmf->placeable && wmf->inch > 0) info.sizeMm = wmf->bounds.size() * (25.4 / wmf->inch);
        return info;
    }
    for (size_t at : {size_t(0), size_t(512)}) {
        if (auto frame = pictFrame(bytes, at)) {
            info.kind = MetafileKind::Pict;
            info.bounds = *frame;
            info.sizeMm = frame->size() * (25.4 / 72);  // QuickDraw counts in points
            return info;
        }
    }
    return info;
}

Status playMetafile(QPainter& painter, const QRectF& target, std::span<const std::byte> bytes) {
    switch (probeMetafile(bytes).kind) {
        case MetafileKind::Emf:
            return playEmf(painter, target, bytes);
        case MetafileKind::Wmf:
        case MetafileKind::PlaceableWmf: {
            auto header = readWmfHeader(bytes);
            if (!header) return header.status();
            if (header->bounds.isEmpty()) {
                const auto measured = measuredBounds(bytes);
                if (!measured) return Status::failure(StatusCode::Corrupt, QStringLiteral("WMF draws nothing"));
                return playWmf(painter, target, bytes, measured);
            }
            return playWmf(painter, target, bytes);
        }
        case MetafileKind::Pict:
            return Status::failure(StatusCode::Unsupported, QStringLiteral("PICT pictures are not drawn"));
        case MetafileKind::None:
            break;
    }
    return Status::failure(StatusCode::Unsupported, QStringLiteral("not a metafile"));
}

}  // namespace pagrin::engine::metafile
