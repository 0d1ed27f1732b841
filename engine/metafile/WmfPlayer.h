#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <QRectF>
#include <optional>
#include <span>

#include "engine/core/Status.h"

namespace pagrin::engine::metafile {

// What the WMF's headers tell (MS-WMF META_HEADER, META_PLACEABLE). Without the
// placeable header, `bounds` is the window that the first SetWindowOrg and SetWindowExt records
// set, or empty when the records set none.
struct WmfHeader {
    bool placeable = false;
    QRectF bounds;      // logical units
    uint16_t inch = 0;  // logical units per inch (placeable header only)
    uint16_t objects = 0;
    size_t firstRecord = 0;
};

// Reads the headers; Corrupt when there is no WMF header.
Result<WmfHeader> readWmfHeader(std::span<const std::byte> bytes);

// Plays the records (see playMetafile). `bounds`, when given, replaces the header's: the caller
// measured what the records draw.
Status playWmf(QPainter& painter, const QRectF& target, std::span<const std::byte> bytes,
               std::optional<QRectF> bounds = std::nullopt);

}  // namespace pagrin::engine::metafile
