#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QColor>
#include <QImage>
#include <cstddef>
#include <span>
#include <vector>

namespace pagrin::engine::metafile {

// A device-independent bitmap as metafiles carry it (MS-WMF DeviceIndependentBitmap object:
// a BITMAPINFOHEADER or BITMAPCOREHEADER, its colour table, then the bits). `usage` is
// DIB_RGB_COLORS (0) or DIB_PAL_COLORS (1, the colour table holds 16-bit indices into
// `palette`). Returns a null image when the header is not one of these, the bitmap is wider or
// taller than the bits hold, or it has more than kMaxBitmapPixels pixels. Reads only the spans.
QImage decodeDib(std::span<const std::byte> info, std::span<const std::byte> bits, uint32_t usage,
                 const std::vector<QColor>& palette);

// The same for a DIB whose header and bits follow each other, as WMF records hold them.
QImage decodePackedDib(std::span<const std::byte> dib, uint32_t usage, const std::vector<QColor>& palette);

}  // namespace pagrin::engine::metafile
