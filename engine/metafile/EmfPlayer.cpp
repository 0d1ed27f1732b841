// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/metafile/EmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/ByteCursor.h"
#include "engine/metafile/DibImage.h"
#include "engine/metafile/EmfRecords.h"
#include "engine/metafile/GdiPlayer.h"
#include "engine/metafile/Metafile.h"

namespace pagrin::engine::metafile {

namespace {

constexpr size_t kRecordHeader = 8;

Status corrupt(QString why, int64_t offset) { return Status::corrupt(QStringLiteral("EMF"), offset, std::move(why)); }

QPointF readPointL(ByteCursor& c) {
    const double x = c.readI32();
    return QPointF(x, c.readI32());
}

QPointF readPointS(ByteCursor& c) {
    const double x = c.readI16();
    return QPointF(x, c.readI16());
}

// RectL: left, top, right, bottom.
QRectF readRectL(ByteCursor& c) {
    const QPointF topLeft = readPointL(c);
    return QRectF(topLeft, readPointL(c));
}

QSizeF readSizeL(ByteCursor& c) {
    const double cx = c.readI32();
    return QSizeF(cx, c.readI32());
}

float readFloat(ByteCursor& c) {
    const uint32_t bits = c.readU32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QTransform readXForm(ByteCursor& c) {
    const float m11 = readFloat(c), m12 = readFloat(c), m21 = readFloat(c), m22 = readFloat(c);
    const float dx = readFloat(c), dy = readFloat(c);
    return QTransform(m11, m12, m21, m22, dx, dy);
}

// `count` points of 8 (PointL) or 4 (PointS) bytes, or none when the record is shorter.
std::vector<QPointF> readPoints(ByteCursor& c, uint64_t count, bool small) {
    std::vector<QPointF> points;
    if (count * (small ? 4 : 8) > c.remaining()) return points;
    points.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) points.push_back(small ? readPointS(c) : readPointL(c));
    return points;
}

// A byte range of the record named by an offset from the record's start and a size.
std::span<const std::byte> slice(std::span<const std::byte> record, uint32_t offset, uint32_t size) {
    if (offset > record.size() || size > record.size() - offset) return {};
    return record.subspan(offset, size);
}

class EmfDecoder {
public:
    EmfDecoder(GdiPlayer& gdi) : m_gdi(gdi) {}
    // Returns whether the record drew something (for telling EMF+-only files apart).
    bool play(EmfRecord type, std::span<const std::byte> record);
    bool sawEmfPlus = false;

private:
    void polyRecord(EmfRecord type, ByteCursor& c);
    void polyPolyRecord(EmfRecord type, ByteCursor& c);
    void polyDraw(ByteCursor& c, bool small);
    void text(std::span<const std::byte> record, bool wide);
    void stretchDiBits(std::span<const std::byte> record);
    void blt(std::span<const std::byte> record, bool stretch);
    void extCreatePen(std::span<const std::byte> record);
    void dibPatternBrush(std::span<const std::byte> record, bool mono);
    void extSelectClipRgn(ByteCursor& c);
    void createFont(ByteCursor& c);

    GdiPlayer& m_gdi;
};

bool EmfDecoder::play(EmfRecord type, std::span<const std::byte> record) {
    ByteCursor c(record);
    c.skip(kRecordHeader);
    switch (type) {
    case EmfRecord::SetWindowExtEx: m_gdi.setWindowExt(readSizeL(c)); return false;
    case EmfRecord::SetWindowOrgEx: m_gdi.setWindowOrg(readPointL(c)); return false;
    case EmfRecord::SetViewportExtEx: m_gdi.setViewportExt(readSizeL(c)); return false;
    case EmfRecord::SetViewportOrgEx: m_gdi.setViewportOrg(readPointL(c)); return false;
    case EmfRecord::ScaleViewportExtEx:
    case EmfRecord::ScaleWindowExtEx: {
        const double xNum = c.readI32(), xDen = c.readI32(), yNum = c.readI32(), yDen = c.readI32();
        if (type == EmfRecord::ScaleWindowExtEx)
            m_gdi.scaleWindowExt(xNum, xDen, yNum, yDen);
        else
            m_gdi.scaleViewportExt(xNum, xDen, yNum, yDen);
        return false;
    }
    case EmfRecord::SetMapMode: m_gdi.setMapMode(c.readU32()); return false;
    case EmfRecord::SetBkMode: m_gdi.setBkMode(c.readU32()); return false;
    case EmfRecord::SetPolyFillMode: m_gdi.setPolyFillMode(c.readU32()); return false;
    case EmfRecord::SetTextAlign: m_gdi.setTextAlign(c.readU32()); return false;
    case EmfRecord::SetTextColor: m_gdi.setTextColor(m_gdi.colorRef(c.readU32())); return false;
    case EmfRecord::SetBkColor: m_gdi.setBkColor(m_gdi.colorRef(c.readU32())); return false;
    case EmfRecord::SetArcDirection: m_gdi.setArcDirection(c.readU32()); return false;
    case EmfRecord::SetMiterLimit: m_gdi.setMiterLimit(std::clamp<double>(c.readU32(), 1, 100)); return false;
    case EmfRecord::SaveDc: m_gdi.saveDc(); return false;
    case EmfRecord::RestoreDc: m_gdi.restoreDc(c.readI32()); return false;
    case EmfRecord::SetWorldTransform: m_gdi.setWorldTransform(readXForm(c)); return false;
    case EmfRecord::ModifyWorldTransform: {
        const QTransform t = readXForm(c);
        m_gdi.modifyWorldTransform(t, c.readU32());
        return false;
    }
    case EmfRecord::SelectObject: m_gdi.selectObject(c.readU32()); return false;
    case EmfRecord::DeleteObject: m_gdi.deleteObject(c.readU32()); return false;
    case EmfRecord::SelectPalette: m_gdi.selectPalette(c.readU32()); return false;
    case EmfRecord::CreatePen: {
        const uint32_t index = c.readU32();
        GdiPen pen;
        pen.style = c.readU32();
        pen.width = std::abs(c.readI32());
        c.readI32();
        pen.color = m_gdi.colorRef(c.readU32());
        if (c.ok()) m_gdi.createObject(index, pen);
        return false;
    }
    case EmfRecord::ExtCreatePen: extCreatePen(record); return false;
    case EmfRecord::CreateBrushIndirect: {
        const uint32_t index = c.readU32();
        const uint32_t style = c.readU32();
        const QColor color = m_gdi.colorRef(c.readU32());
        const GdiBrush brush = logBrush(style, color, c.readU32());
        if (c.ok()) m_gdi.createObject(index, brush);
        return false;
    }
    case EmfRecord::CreateMonoBrush:
    case EmfRecord::CreateDibPatternBrushPt: dibPatternBrush(record, type == EmfRecord::CreateMonoBrush); return false;
    case EmfRecord::CreatePalette: {
        const uint32_t index = c.readU32();
        c.readU16();
        GdiPalette palette = readPalette(c, c.readU16());
        if (c.ok()) m_gdi.createObject(index, std::move(palette));
        return false;
    }
    case EmfRecord::ExtCreateFontIndirectW: createFont(c); return false;
    case EmfRecord::MoveToEx: m_gdi.moveTo(readPointL(c)); return false;
    case EmfRecord::LineTo: m_gdi.lineTo(readPointL(c)); return true;
    case EmfRecord::SetPixelV: {
        const QPointF p = readPointL(c);
        m_gdi.setPixel(p, m_gdi.colorRef(c.readU32()));
        return true;
    }
    case EmfRecord::Rectangle: m_gdi.rectangle(readRectL(c)); return true;
    case EmfRecord::Ellipse: m_gdi.ellipse(readRectL(c)); return true;
    case EmfRecord::RoundRect: {
        const QRectF box = readRectL(c);
        m_gdi.roundRect(box, readSizeL(c));
        return true;
    }
    case EmfRecord::Arc:
    case EmfRecord::ArcTo:
    case EmfRecord::Chord:
    case EmfRecord::Pie: {
        const QRectF box = readRectL(c);
        const QPointF start = readPointL(c);
        const QPointF end = readPointL(c);
        if (!c.ok()) return false;
        const auto kind = type == EmfRecord::Arc     ? GdiPlayer::ArcKind::Arc
                          : type == EmfRecord::ArcTo ? GdiPlayer::ArcKind::ArcTo
                          : type == EmfRecord::Chord ? GdiPlayer::ArcKind::Chord
                                                     : GdiPlayer::ArcKind::Pie;
        m_gdi.arc(kind, box, start, end);
        return true;
    }
    case EmfRecord::AngleArc: {
        const QPointF center = readPointL(c);
        const double radius = c.readU32();
        const double start = readFloat(c);
        const double sweep = readFloat(c);
        if (c.ok()) m_gdi.angleArc(center, radius, start, sweep);
        return true;
    }
    case EmfRecord::PolyBezier:
    case EmfRecord::Polygon:
    case EmfRecord::Polyline:
    case EmfRecord::PolyBezierTo:
    case EmfRecord::PolylineTo:
    case EmfRecord::PolyBezier16:
    case EmfRecord::Polygon16:
    case EmfRecord::Polyline16:
    case EmfRecord::PolyBezierTo16:
    case EmfRecord::PolylineTo16: polyRecord(type, c); return true;
    case EmfRecord::PolyPolyline:
    case EmfRecord::PolyPolygon:
    case EmfRecord::PolyPolyline16:
    case EmfRecord::PolyPolygon16: polyPolyRecord(type, c); return true;
    case EmfRecord::PolyDraw:
    case EmfRecord::PolyDraw16: polyDraw(c, type == EmfRecord::PolyDraw16); return true;
    case EmfRecord::BeginPath: m_gdi.beginPath(); return false;
    case EmfRecord::EndPath: m_gdi.endPath(); return false;
    case EmfRecord::AbortPath: m_gdi.abortPath(); return false;
    case EmfRecord::CloseFigure: m_gdi.closeFigure(); return false;
    case EmfRecord::FillPath: m_gdi.fillPath(); return true;
    case EmfRecord::StrokePath: m_gdi.strokePath(); return true;
    case EmfRecord::StrokeAndFillPath: m_gdi.strokeAndFillPath(); return true;
    case EmfRecord::SelectClipPath: m_gdi.selectClipPath(c.readU32()); return false;
    case EmfRecord::IntersectClipRect: m_gdi.intersectClipRect(readRectL(c)); return false;
    case EmfRecord::ExcludeClipRect: m_gdi.excludeClipRect(readRectL(c)); return false;
    case EmfRecord::OffsetClipRgn: m_gdi.offsetClip(readPointL(c)); return false;
    case EmfRecord::ExtSelectClipRgn: extSelectClipRgn(c); return false;
    case EmfRecord::ExtTextOutA:
    case EmfRecord::ExtTextOutW: text(record, type == EmfRecord::ExtTextOutW); return true;
    case EmfRecord::StretchDiBits:
    case EmfRecord::SetDiBitsToDevice: stretchDiBits(record); return true;
    case EmfRecord::BitBlt:
    case EmfRecord::StretchBlt:
    case EmfRecord::AlphaBlend:
    case EmfRecord::TransparentBlt: blt(record, type != EmfRecord::BitBlt); return true;
    case EmfRecord::Comment:
        if (c.readU32() >= 4 && c.readU32() == kEmfPlusIdentifier) sawEmfPlus = true;
        return false;
    default: return false;
    }
}

// Bounds, count, then the points (MS-EMF EMR_POLYGON and its kin, and the 16-bit forms).
void EmfDecoder::polyRecord(EmfRecord type, ByteCursor& c) {
    c.skip(16);
    const uint32_t count = c.readU32();
    const bool small = uint32_t(type) >= uint32_t(EmfRecord::PolyBezier16);
    const auto points = readPoints(c, count, small);
    switch (small ? EmfRecord(uint32_t(type) - 83) : type) {
    case EmfRecord::PolyBezier: m_gdi.polyBezier(points); break;
    case EmfRecord::Polygon: m_gdi.polygon(points); break;
    case EmfRecord::Polyline: m_gdi.polyline(points); break;
    case EmfRecord::PolyBezierTo: m_gdi.polyBezierTo(points); break;
    case EmfRecord::PolylineTo: m_gdi.polylineTo(points); break;
    default: break;
    }
}

// Bounds, the number of polygons, the number of points, the count of each, then the points.
void EmfDecoder::polyPolyRecord(EmfRecord type, ByteCursor& c) {
    c.skip(16);
    const uint32_t polys = c.readU32();
    const uint32_t total = c.readU32();
    if (uint64_t(polys) * 4 > c.remaining()) return;
    std::vector<uint32_t> counts(polys);
    for (uint32_t& n : counts) n = c.readU32();
    const bool small = type == EmfRecord::PolyPolyline16 || type == EmfRecord::PolyPolygon16;
    const auto points = readPoints(c, total, small);
    if (type == EmfRecord::PolyPolygon || type == EmfRecord::PolyPolygon16)
        m_gdi.polyPolygon(points, counts);
    else
        m_gdi.polyPolyline(points, counts);
}

// PolyDraw: points with a type each: PT_MOVETO 6, PT_LINETO 2, PT_BEZIERTO 4, PT_CLOSEFIGURE 1.
void EmfDecoder::polyDraw(ByteCursor& c, bool small) {
    c.skip(16);
    const uint32_t count = c.readU32();
    const auto points = readPoints(c, count, small);
    if (points.size() != count || c.remaining() < count) return;
    for (size_t i = 0; i < points.size(); ++i) {
        const uint8_t kind = c.readU8();
        switch (kind & 0x06) {
        case 0x06: m_gdi.moveTo(points[i]); break;
        case 0x04:
            if (i + 2 < points.size()) {
                m_gdi.polyBezierTo(std::span<const QPointF>(points).subspan(i, 3));
                i += 2;
            }
            break;
        default: m_gdi.lineTo(points[i]); break;
        }
    }
}

void EmfDecoder::createFont(ByteCursor& c) {
    const uint32_t index = c.readU32();
    GdiFont font;
    font.height = c.readI32();
    font.width = c.readI32();
    font.escapement = c.readI32();
    c.readI32();  // orientation: the glyphs turn with the escapement
    font.weight = c.readI32();
    font.italic = c.readU8();
    font.underline = c.readU8();
    font.strikeOut = c.readU8();
    font.charSet = c.readU8();
    c.skip(4);
    const auto face = c.readBytes(64);
    if (!c.ok()) return;
    QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.data()), 32);
    name.truncate(name.indexOf(QChar(0)) < 0 ? name.size() : name.indexOf(QChar(0)));
    font.face = name;
    m_gdi.createObject(index, font);
}

// ihPen, offBmi, cbBmi, offBits, cbBits, then LogPenEx (MS-EMF EMR_EXTCREATEPEN, LogPenEx).
void EmfDecoder::extCreatePen(std::span<const std::byte> record) {
    ByteCursor c(record);
    c.skip(kRecordHeader);
    const uint32_t index = c.readU32();
    c.skip(16);
    GdiPen pen;
    pen.style = c.readU32();
    const uint32_t width = c.readU32();
    const uint32_t brushStyle = c.readU32();
    pen.color = m_gdi.colorRef(c.readU32());
    c.readU32();
    const uint32_t entries = c.readU32();
    if (!c.ok()) return;
    // A cosmetic pen is one pixel wide whatever its width says.
    pen.width = (pen.style & kPsGeometric) ? double(width) : 0;
    if (brushStyle == 1) pen.style = (pen.style & ~uint32_t(kPsStyleMask)) | kPsNull;  // BS_NULL
    for (uint32_t i = 0; i < entries && i < 64 && c.remaining() >= 4; ++i) pen.dashes.push_back(c.readU32());
    m_gdi.createObject(index, pen);
}

// ihBrush, Usage, offBmi, cbBmi, offBits, cbBits (MS-EMF EMR_CREATEDIBPATTERNBRUSHPT, EMR_CREATEMONOBRUSH).
void EmfDecoder::dibPatternBrush(std::span<const std::byte> record, bool mono) {
    ByteCursor c(record);
    c.skip(kRecordHeader);
    const uint32_t index = c.readU32();
    const uint32_t usage = c.readU32();
    const uint32_t offBmi = c.readU32(), cbBmi = c.readU32(), offBits = c.readU32(), cbBits = c.readU32();
    if (!c.ok()) return;
    GdiBrush brush;
    brush.kind = BrushKind::Pattern;
    brush.pattern = decodeDib(slice(record, offBmi, cbBmi), slice(record, offBits, cbBits), mono ? 0 : usage,
                              m_gdi.palette());
    m_gdi.createObject(index, brush);
}

// RgnDataSize, RegionMode, then RegionData: a 32-byte header (dwSize, iType, nCount, nRgnSize,
// rcBound) and nCount rectangles in device units (MS-EMF EMR_EXTSELECTCLIPRGN, RegionData).
void EmfDecoder::extSelectClipRgn(ByteCursor& c) {
    const uint32_t size = c.readU32();
    const uint32_t mode = c.readU32();
    if (!c.ok()) return;
    if (size < 32) {
        m_gdi.selectClipRegion(nullptr, mode);
        return;
    }
    c.skip(8);
    const uint32_t count = c.readU32();
    c.skip(4 + 16);
    if (!c.ok() || uint64_t(count) * 16 > c.remaining()) return;
    QPainterPath area;
    for (uint32_t i = 0; i < count; ++i) area.addRect(readRectL(c).normalized());
    area.setFillRule(Qt::WindingFill);
    m_gdi.selectClipRegion(&area, mode);
}

// Bounds, iGraphicsMode, exScale, eyScale, then EmrText: Reference, Chars, offString, Options,
// Rectangle, offDx (MS-EMF EMR_EXTTEXTOUTW, EmrText).
void EmfDecoder::text(std::span<const std::byte> record, bool wide) {
    ByteCursor c(record);
    c.skip(kRecordHeader + 16 + 12);
    const QPointF reference = readPointL(c);
    const uint32_t chars = c.readU32();
    const uint32_t offString = c.readU32();
    const uint32_t options = c.readU32();
    const QRectF rect = readRectL(c);
    const uint32_t offDx = c.readU32();
    if (!c.ok() || chars > record.size()) return;
    const auto bytes = slice(record, offString, chars * (wide ? 2 : 1));
    if (bytes.size() != chars * (wide ? 2u : 1u)) return;
    // One advance per character (per byte for 8-bit text), or an x and a y advance with ETO_PDY.
    std::vector<double> dx;
    const uint64_t step = (options & kEtoPdy) ? 8 : 4;
    if (offDx != 0) {
        const auto advances = slice(record, offDx, uint32_t(std::min<uint64_t>(chars * step, UINT32_MAX)));
        if (advances.size() == chars * step) {
            ByteCursor d(advances);
            for (uint32_t i = 0; i < chars; ++i) {
                dx.push_back(d.readI32());
                if (step == 8) d.readI32();
            }
        }
    }
    QString text;
    if (wide) {
        text.resize(qsizetype(chars));
        std::memcpy(text.data(), bytes.data(), bytes.size());
    } else {
        text = m_gdi.decodeText(bytes, &dx);
    }
    if (dx.size() != size_t(text.size())) dx.clear();
    m_gdi.textOut(reference, text, dx, options, rect);
}

// Bounds, xDest, yDest, xSrc, ySrc, cxSrc, cySrc, offBmiSrc, cbBmiSrc, offBitsSrc, cbBitsSrc,
// UsageSrc, then BitBltRasterOperation, cxDest, cyDest for StretchDIBits or iStartScan,
// cScans for SetDIBitsToDevice (MS-EMF EMR_STRETCHDIBITS, EMR_SETDIBITSTODEVICE).
void EmfDecoder::stretchDiBits(std::span<const std::byte> record) {
    ByteCursor c(record);
    c.skip(kRecordHeader + 16);
    const QPointF dest = readPointL(c);
    const QPointF srcAt = readPointL(c);
    const QSizeF srcSize = readSizeL(c);
    const uint32_t offBmi = c.readU32(), cbBmi = c.readU32(), offBits = c.readU32(), cbBits = c.readU32();
    const uint32_t usage = c.readU32();
    const uint32_t rop = c.readU32();
    QSizeF destSize = readSizeL(c);
    if (!c.ok()) return;
    const bool toDevice = ByteCursor(record).readU32() == uint32_t(EmfRecord::SetDiBitsToDevice);
    const QImage image = decodeDib(slice(record, offBmi, cbBmi), slice(record, offBits, cbBits), usage, m_gdi.palette());
    if (image.isNull()) return;
    if (toDevice) destSize = srcSize;
    // Source y counts from the bitmap's bottom for a bottom-up DIB; pictures use the whole of
    // it in practice, so the rectangle is taken from the top as Qt holds the image.
    const QRectF source(srcAt.x(), image.height() - srcAt.y() - srcSize.height(), srcSize.width(), srcSize.height());
    m_gdi.drawImage(QRectF(dest, destSize), image, source, toDevice ? 0x00CC0020 : rop);
}

// Bounds, xDest, yDest, cxDest, cyDest, BitBltRasterOperation, xSrc, ySrc, XformSrc,
// BkColorSrc, UsageSrc, offBmiSrc, cbBmiSrc, offBitsSrc, cbBitsSrc[, cxSrc, cySrc]
// (MS-EMF EMR_BITBLT, EMR_STRETCHBLT; AlphaBlend and TransparentBlt share the layout).
void EmfDecoder::blt(std::span<const std::byte> record, bool stretch) {
    ByteCursor c(record);
    c.skip(kRecordHeader + 16);
    const QPointF dest = readPointL(c);
    const QSizeF destSize = readSizeL(c);
    const uint32_t rop = c.readU32();
    const QPointF srcAt = readPointL(c);
    c.skip(24 + 4);
    const uint32_t usage = c.readU32();
    const uint32_t offBmi = c.readU32(), cbBmi = c.readU32(), offBits = c.readU32(), cbBits = c.readU32();
    QSizeF srcSize = destSize;
    if (stretch) srcSize = readSizeL(c);
    if (!c.ok()) return;
    const uint32_t recordType = ByteCursor(record).readU32();
    const QRectF destRect(dest, destSize);
    if (cbBmi == 0) {  // no source: the operation paints with the brush
        m_gdi.patBlt(destRect, rop);
        return;
    }
    const QImage image = decodeDib(slice(record, offBmi, cbBmi), slice(record, offBits, cbBits), usage, m_gdi.palette());
    const bool blend = recordType == uint32_t(EmfRecord::AlphaBlend) || recordType == uint32_t(EmfRecord::TransparentBlt);
    m_gdi.drawImage(destRect, image, QRectF(srcAt, srcSize), blend ? 0x00CC0020 : rop);
}

}  // namespace

Result<EmfHeader> readEmfHeader(std::span<const std::byte> bytes) {
    ByteCursor c(bytes);
    const uint32_t type = c.readU32();
    const uint32_t size = c.readU32();
    EmfHeader h;
    const QRectF bounds = readRectL(c);
    const QRectF frame = readRectL(c);
    const uint32_t signature = c.readU32();
    c.skip(12);
    h.handles = c.readU16();
    c.skip(14);
    const QSizeF device = readSizeL(c);
    const QSizeF mm = readSizeL(c);
    if (!c.ok() || type != uint32_t(EmfRecord::Header) || signature != kEmfSignature || size < 88 || size > bytes.size())
        return corrupt(QStringLiteral("no EMF header record"), 0);
    h.bounds = bounds.toRect();
    h.frame = frame.toRect();
    h.devicePixels = device.toSize();
    h.deviceMm = mm;
    // The header may also give the device's size in micrometres, more exact than millimetres.
    if (size >= 108) {
        c.seek(100);
        const QSizeF um = readSizeL(c);
        if (c.ok() && um.width() > 0 && um.height() > 0) h.deviceMm = um / 1000;
    }
    return h;
}

Status playEmf(QPainter& painter, const QRectF& target, std::span<const std::byte> bytes) {
    auto header = readEmfHeader(bytes);
    if (!header) return header.status();
    DeviceFrame frame;
    const QSize& px = header->devicePixels;
    const QSizeF& mm = header->deviceMm;
    const bool deviceKnown = px.width() > 0 && px.height() > 0 && mm.width() > 0 && mm.height() > 0;
    frame.pixelMm = deviceKnown ? mm.width() / px.width() : 0.25;
    // The frame (0.01 mm, inclusive) in the reference device's pixels, else the ink's bounds.
    const QRectF frameMm(QPointF(header->frame.left() / 100.0, header->frame.top() / 100.0),
                         QPointF(header->frame.right() / 100.0, header->frame.bottom() / 100.0));
    if (deviceKnown && frameMm.width() > 0 && frameMm.height() > 0) {
        const double sx = px.width() / mm.width(), sy = px.height() / mm.height();
        frame.device = QRectF(frameMm.left() * sx, frameMm.top() * sy, frameMm.width() * sx, frameMm.height() * sy);
    } else {
        frame.device = QRectF(QPointF(header->bounds.left(), header->bounds.top()),
                              QPointF(header->bounds.right() + 1.0, header->bounds.bottom() + 1.0));
    }
    if (!(frame.device.width() > 0) || !(frame.device.height() > 0) || !target.isValid())
        return corrupt(QStringLiteral("the picture has no extent"), 8);
    frame.hairline = 1;

    GdiPlayer gdi(painter, target, frame);
    EmfDecoder decoder(gdi);
    ByteCursor c(bytes);
    size_t records = 0;
    size_t drawn = 0;
    c.seek(ByteCursor(bytes.subspan(4)).readU32());
    while (c.remaining() >= kRecordHeader && records++ < kMaxRecords && !gdi.exhausted()) {
        const size_t at = c.position();
        const uint32_t type = c.readU32();
        const uint32_t size = c.readU32();
        if (size < kRecordHeader || size > bytes.size() - at) break;
        if (type == uint32_t(EmfRecord::Eof)) break;
        drawn += decoder.play(EmfRecord(type), bytes.subspan(at, size)) ? 1 : 0;
        c.seek(at + size);
    }
    if (decoder.sawEmfPlus && drawn == 0)
        return Status::failure(StatusCode::Unsupported, QStringLiteral("EMF+ records only"));
    return Status::ok();
}

}  // namespace pagrin::engine::metafile
