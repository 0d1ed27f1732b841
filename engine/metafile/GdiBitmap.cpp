// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps and raster operations of the GDI player (MS-WMF Ternary Raster Operation).
// A page printed to PDF or a printer has no destination pixels to combine with, so each
// operation is drawn as what it shows on a white page: the source, the source with its white or
// black pixels left out, the inverted source, or the brush.
#include "engine/metafile/GdiPlayer.h"

namespace pagrin::engine::metafile {

namespace {

constexpr uint32_t kBlackness = 0x00000042;
constexpr uint32_t kNotSrcErase = 0x001100A6;
constexpr uint32_t kNotSrcCopy = 0x00330008;
constexpr uint32_t kSrcErase = 0x00440328;
constexpr uint32_t kDstInvert = 0x00550009;
constexpr uint32_t kPatInvert = 0x005A0049;
constexpr uint32_t kSrcInvert = 0x00660046;
constexpr uint32_t kSrcAnd = 0x008800C6;
constexpr uint32_t kDestination = 0x00AA0029;
constexpr uint32_t kMergePaint = 0x00BB0226;
constexpr uint32_t kMergeCopy = 0x00C000CA;
constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr uint32_t kSrcPaint = 0x00EE0086;
constexpr uint32_t kPatCopy = 0x00F00021;
constexpr uint32_t kPatPaint = 0x00FB0A09;
constexpr uint32_t kWhiteness = 0x00FF0062;

// The pixels of `image` that equal `colour` become transparent.
QImage withoutColour(const QImage& image, QRgb colour) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == (colour & 0x00FFFFFF)) line[x] = 0;
    }
    return out;
}

}  // namespace

void GdiPlayer::patBlt(const QRectF& box, uint32_t rop) {
    QTransform toPage;
    if (m_pathOpen || !prepare(toPage)) return;
    QPainterPath area;
    area.addRect(box.normalized());
    m_painter.setTransform(toPage);
    switch (rop) {
        case kBlackness:
            m_painter.fillPath(area, Qt::black);
            break;
        case kWhiteness:
            m_painter.fillPath(area, Qt::white);
            break;
        case kDstInvert:
        case kDestination:
            break;
        default:
            m_painter.fillPath(area, qbrush(m_dc.brush));
            break;
    }
}

void GdiPlayer::drawImage(const QRectF& dest, const QImage& image, const QRectF& source, uint32_t rop) {
    QTransform toPage;
    if (m_pathOpen || image.isNull() || !prepare(toPage)) return;
    switch (rop) {
        case kBlackness:
        case kWhiteness:
        case kPatCopy:
        case kPatInvert:
        case kPatPaint:
        case kDstInvert:
        case kDestination:
            patBlt(dest, rop);
            return;
        default:
            break;
    }
    m_work += size_t(image.width()) * size_t(image.height()) / 16;
    if (exhausted()) return;
    QRectF from = source.normalized().intersected(QRectF(image.rect()));
    if (from.isEmpty()) from = QRectF(image.rect());
    QImage picture = image.copy(from.toAlignedRect());
    // A negative width or height mirrors the bitmap (MS-WMF META_STRETCHDIB).
    picture = picture.mirrored(dest.width() < 0, dest.height() < 0);
    switch (rop) {
        case kSrcAnd:
        case kMergeCopy:
            picture = withoutColour(picture, qRgb(255, 255, 255));
            break;
        case kSrcPaint:
        case kSrcInvert:
        case kSrcErase:
            picture = withoutColour(picture, qRgb(0, 0, 0));
            break;
        case kNotSrcCopy:
        case kNotSrcErase:
        case kMergePaint:
            picture.invertPixels();
            break;
        case kSrcCopy:
        default:
            break;
    }
    // GDI stretches by repeating or dropping pixels unless told to blend (SetStretchBltMode
    // HALFTONE, which pictures rarely ask for); smoothing would blur a small bitmap's cells.
    m_painter.save();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setTransform(toPage);
    m_painter.drawImage(dest.normalized(), picture);
    m_painter.restore();
}

}  // namespace pagrin::engine::metafile
