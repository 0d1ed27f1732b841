// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/metafile/WmfPlayer.h"

#include <algorithm>

#include "engine/core/ByteCursor.h"
#include "engine/metafile/GdiPlayer.h"
#include "engine/metafile/Metafile.h"
#include "engine/metafile/WmfDecoder.h"

namespace pagrin::engine::metafile {

namespace {

Status corrupt(QString why, int64_t offset) { return Status::corrupt(QStringLiteral("WMF"), offset, std::move(why)); }

// placeable header.
QRectF windowOf(std::span<const std::byte> bytes, size_t first) {
    // Walks the records without drawing and stops once it has both an origin and an extent, so the
    // first of each counts.
    ByteCursor c(bytes);
    c.seek(first);
    std::optional<QPointF> org;
    std::optional<QPointF> ext;
    for (size_t n = 0; n < kMaxRecords && c.remaining() >= kWmfRecordHeader && !(org && ext); ++n) {
        const size_t at = c.position();
        // Sizes are in 16-bit words. Doubling in 64 bits keeps a size of 0x80000000 from wrapping
        // to 0.
        const uint64_t size = uint64_t(c.readU32()) * 2;
        const auto function = WmfRecord(c.readU16());
        // A size below the 6-byte header would keep the walk from moving past the record; one
        // beyond the end would leave the data.
        if (size < kWmfRecordHeader || size > bytes.size() - at || function == WmfRecord::Eof) break;
        if (function == WmfRecord::SetWindowOrg && !org) org = readYX(c);
        if (function == WmfRecord::SetWindowExt && !ext) ext = readYX(c);
        c.seek(at + size_t(size));
    }
    // The extent is essential, but a missing origin counts as (0, 0). Extents may be negative:
    // origin (0, 100) with extent (200, -100) normalizes to a 200 by 100 box at (0, 0).
    if (!ext || ext->x() == 0 || ext->y() == 0) return {};
    const QPointF origin = org.value_or(QPointF());
    return QRectF(origin, QSizeF(ext->x(), ext->y())).normalized();
}

}  // namespace

Result<WmfHeader> readWmfHeader(std::span<const std::byte> bytes) {
    ByteCursor c(bytes);
    WmfHeader h;
    if (c.readU32() == kPlaceableKey) {
        h.placeable = true;
        c.readU16();
        // Unlike record parameters, this box is stored left, top, right, bottom.
        const double left = c.readI16(), top = c.readI16(), right = c.readI16(), bottom = c.readI16();
        h.bounds = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
        h.inch = c.readU16();
        // Jumps over the reserved field and the checksum, which is not compared.
        c.seek(kPlaceableHeaderSize);
    } else {
        // Without the key, those four bytes belong to the WMF header itself and must be read
        // again.
        c.seek(0);
    }
    const size_t start = c.position();
    const uint16_t type = c.readU16();
    const uint16_t headerWords = c.readU16();
    c.skip(2 + 4);
    h.objects = c.readU16();
    // The header's size is given in words: 9 words are the 18 bytes of kWmfHeaderSize added below.
    if (!c.ok() || (type != 1 && type != 2) || headerWords != 9)
        return corrupt(QStringLiteral("no WMF header"), int64_t(start));
    h.firstRecord = start + kWmfHeaderSize;
    // A placeable header with an empty box is treated like a missing one and falls back to the
    // records' window.
    if (!h.placeable || h.bounds.isEmpty()) h.bounds = windowOf(bytes, h.firstRecord);
    return h;
}

Status playWmf(QPainter& painter, const QRectF& target, std::span<const std::byte> bytes,
               std::optional<QRectF> bounds) {
    auto header = readWmfHeader(bytes);
    if (!header) return header.status();
    const QRectF box = bounds ? *bounds : header->bounds;
    // Written as negated comparisons so that a NaN extent in the caller's bounds is refused too.
    if (!(box.width() > 0) || !(box.height() > 0) || !target.isValid())
        return corrupt(QStringLiteral("the picture has no extent"), 0);
    // The device is the picture's box in logical units: the application that plays a WMF sets
    // the window and viewport to it, and the records' own SetWindowOrg/SetWindowExt then
    // replace the window while the viewport stays (MS-WMF, placeable metafiles).
    DeviceFrame frame;
    frame.device = box;
    // Without a usable inch value, 1440 units per inch are assumed, about 0.0176 mm each.
    const double unitsPerInch = header->placeable && header->inch > 0 ? header->inch : 1440.0;
    frame.pixelMm = 25.4 / unitsPerInch;
    // With 1440 units per inch this gives 15 units, one pixel at 96 dpi; otherwise a thousandth of
    // the longer side.
    frame.hairline =
        header->placeable && header->inch > 0 ? header->inch / 96.0 : std::max(box.width(), box.height()) / 1000;
    GdiPlayer gdi(painter, target, frame);
    // Window and viewport start out equal, so logical units map one to one until a record changes
    // them. The mode comes first because GDI heeds extents in the isotropic and anisotropic modes.
    gdi.setMapMode(kMmAnisotropic);
    gdi.setWindowOrg(box.topLeft());
    gdi.setWindowExt(box.size());
    gdi.setViewportOrg(box.topLeft());
    gdi.setViewportExt(box.size());
    // Some writers declare fewer objects than they create; a table too small would drop them.
    const size_t tableSize = std::clamp<size_t>(header->objects, 64, kMaxObjects);
    WmfDecoder decoder(gdi, tableSize);
    ByteCursor c(bytes);
    c.seek(header->firstRecord);
    for (size_t n = 0; n < kMaxRecords && c.remaining() >= kWmfRecordHeader && !gdi.exhausted(); ++n) {
        const size_t at = c.position();
        const uint64_t size = uint64_t(c.readU32()) * 2;
        const auto function = WmfRecord(c.readU16());
        if (size < kWmfRecordHeader || size > bytes.size() - at || function == WmfRecord::Eof) break;
        decoder.play(function, bytes.subspan(at, size_t(size)));
        // Seeks from the record's start, so the decoder need not consume all its parameters.
        c.seek(at + size_t(size));
    }
    return Status::ok();
}

}  // namespace pagrin::engine::metafile
