#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <QRect>
#include <QSize>
#include <span>

#include "engine/core/Status.h"

namespace pagrin::engine::metafile {

// The EMF header record (MS-EMF EMR_HEADER): the ink's bounds in device pixels, the picture's
// frame in 0.01 mm, and the reference device's size in pixels and millimetres.
struct EmfHeader {
    QRect bounds;
    QRect frame;
    QSize devicePixels;
    QSizeF deviceMm;
    uint32_t handles = 0;
};

// Reads the header; Corrupt when the first record is no EMF header.
Result<EmfHeader> readEmfHeader(std::span<const std::byte> bytes);

// Plays the records after the header (see playMetafile). Unsupported when the file's drawing
// is held only in EMF+ comments.
Status playEmf(QPainter& painter, const QRectF& target, std::span<const std::byte> bytes);

}  // namespace pagrin::engine::metafile
