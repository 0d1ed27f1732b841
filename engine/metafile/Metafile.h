#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRectF>
#include <cstddef>
#include <span>

#include "engine/core/Status.h"

class QPainter;

namespace pagrin::engine::metafile {

// The vector picture formats a workbook's picture can be (MS-EMF, MS-WMF, Apple's PICT).
enum class MetafileKind { None, Emf, Wmf, PlaceableWmf, Pict };

// What the first bytes of a picture say about it. `bounds` is the picture's extent in its own
// units (EMF: the frame in 0.01 mm; WMF: the placeable header's box, else the window the
// records set, in logical units), empty when unknown; `sizeMm` its natural size in millimetres
// where the file tells it (EMF frame, placeable WMF box over units per inch), else empty.
struct MetafileInfo {
    MetafileKind kind = MetafileKind::None;
    QRectF bounds;
    QSizeF sizeMm;
};

// Recognises an EMF (header record with the " EMF" signature), a WMF with or without the
// placeable header (key 0x9AC6CDD7) and a PICT (a 512-byte file header or none, then a
// version-2 opcode stream); anything else is None. Reads only `bytes`.
MetafileInfo probeMetafile(std::span<const std::byte> bytes);

// Plays an EMF or WMF onto `painter`, its picture frame stretched over `target` (in the
// painter's coordinates). The painter's state (transform, clip, pen, brush, font) is restored
// afterwards; drawing is clipped to `target` and to the painter's own clip.
// Fails (Unsupported) for PICT, for EMF files whose drawing is held only in EMF+ records and for
// bytes that are no metafile; fails (Corrupt) when the header cannot be read. A record that is
// malformed ends the picture there, with what was drawn until then kept (still ok).
// Bounded: at most kMaxRecords records, kMaxObjects object-table slots, kMaxSaveDepth nested
// SaveDC states, bitmaps of at most kMaxBitmapPixels pixels; it never reads past `bytes`.
Status playMetafile(QPainter& painter, const QRectF& target, std::span<const std::byte> bytes);

inline constexpr size_t kMaxRecords = 500'000;
inline constexpr size_t kMaxObjects = 65'536;
inline constexpr size_t kMaxSaveDepth = 256;
inline constexpr size_t kMaxBitmapPixels = size_t(4096) * 4096;

}  // namespace pagrin::engine::metafile
