// SPDX-License-Identifier: GPL-3.0-or-later
// WMF records of text and bitmaps.
#include "engine/metafile/DibImage.h"
#include "engine/metafile/WmfDecoder.h"

namespace pagrin::engine::metafile {

// (MS-WMF META_TEXTOUT, META_EXTTEXTOUT).
void WmfDecoder::text(ByteCursor& c, bool extended) {
    QPointF at;
    uint16_t options = 0;
    QRectF rect;
    uint16_t length = 0;
    if (extended) {
        at = readYX(c);
        length = c.readU16();
        options = c.readU16();
        if (options & (kEtoOpaque | kEtoClipped)) {
            const QPointF topLeft(c.readI16(), c.readI16());
            const QPointF bottomRight(c.readI16(), c.readI16());
            rect = QRectF(topLeft, bottomRight);
        }
    } else {
        length = c.readU16();
    }
    const auto bytes = c.readBytes(length);
    if (!c.ok()) return;
    c.skip(length % 2);
    std::vector<double> dx;
    if (extended) {
        if (c.remaining() >= size_t(length) * 2)
            for (uint16_t i = 0; i < length; ++i) dx.push_back(c.readI16());
    } else {
        at = readYX(c);
        if (!c.ok()) return;
    }
    const QString text = m_gdi.decodeText(bytes, &dx);
    if (dx.size() != size_t(text.size())) dx.clear();
    m_gdi.textOut(at, text, dx, options, rect);
}

// The bitmap records: a raster operation, the source and destination rectangles (in reverse
// order), then the DIB; a record with no room for a bitmap paints with the brush.
void WmfDecoder::bitmap(WmfRecord function, std::span<const std::byte> record) {
    ByteCursor c(record);
    c.skip(kWmfRecordHeader);
    const size_t fixedWords = uint16_t(function) >> 8;
    const bool noBitmap = record.size() <= kWmfRecordHeader + fixedWords * 2;
    uint32_t rop = 0x00CC0020;
    uint16_t usage = 0;
    QRectF source;
    QRectF dest;
    if (function == WmfRecord::SetDibToDev) {
        usage = c.readU16();
        c.skip(4);
        const QPointF src = readYX(c);
        const QPointF size = readYX(c);
        const QPointF to = readYX(c);
        source = QRectF(src, QSizeF(size.x(), size.y()));
        dest = QRectF(to, QSizeF(size.x(), size.y()));
    } else {
        rop = c.readU32();
        if (function == WmfRecord::StretchDib) usage = c.readU16();
        const bool stretch = function != WmfRecord::DibBitBlt && function != WmfRecord::BitBlt;
        QPointF srcSize;
        if (stretch) srcSize = readYX(c);
        const QPointF src = readYX(c);
        if (noBitmap) c.skip(2);
        const QPointF size = readYX(c);
        const QPointF to = readYX(c);
        source = QRectF(src, stretch ? QSizeF(srcSize.x(), srcSize.y()) : QSizeF(size.x(), size.y()));
        dest = QRectF(to, QSizeF(size.x(), size.y()));
    }
    if (!c.ok()) return;
    if (noBitmap) {
        m_gdi.patBlt(dest, rop);
        return;
    }
    if (function == WmfRecord::BitBlt || function == WmfRecord::StretchBlt) return;  // Bitmap16: not drawn
    const QImage image = decodePackedDib(rest(record, c), usage, m_gdi.palette());
    if (image.isNull()) return;
    const QRectF fromTop(source.x(), image.height() - source.y() - source.height(), source.width(), source.height());
    m_gdi.drawImage(dest, image, fromTop, rop);
}

// The window that the records set before they draw: the picture's extent when the file has no

}  // namespace pagrin::engine::metafile
