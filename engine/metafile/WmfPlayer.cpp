// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/metafile/WmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <QStringDecoder>
#include <set>

#include "engine/core/ByteCursor.h"
#include "engine/metafile/DibImage.h"
#include "engine/metafile/GdiPlayer.h"
#include "engine/metafile/Metafile.h"
#include "engine/metafile/WmfRecords.h"

namespace pagrin::engine::metafile {

namespace {

constexpr size_t kRecordHeader = 6;  // RecordSize (in 16-bit words), RecordFunction

Status corrupt(QString why, int64_t offset) { return Status::corrupt(QStringLiteral("WMF"), offset, std::move(why)); }

// WMF parameters come in reverse order: y before x, bottom-right before top-left.
QPointF readYX(ByteCursor& c) {
    const double y = c.readI16();
    return QPointF(c.readI16(), y);
}

QRectF readBottomRightTopLeft(ByteCursor& c) {
    const QPointF bottomRight = readYX(c);
    return QRectF(readYX(c), bottomRight);
}

std::vector<QPointF> readPoints(ByteCursor& c, size_t count) {
    std::vector<QPointF> points;
    if (count * 4 > c.remaining()) return points;
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double x = c.readI16();
        points.emplace_back(x, c.readI16());
    }
    return points;
}

std::span<const std::byte> rest(std::span<const std::byte> record, const ByteCursor& c) {
    return record.subspan(std::min(c.position(), record.size()));
}

class WmfDecoder {
public:
    WmfDecoder(GdiPlayer& gdi, size_t tableSize) : m_gdi(gdi) {
        for (uint32_t i = 0; i < tableSize; ++i) m_free.insert(m_free.end(), i);
    }
    void play(WmfRecord function, std::span<const std::byte> record);

private:
    // Every object record takes the lowest free slot, even one GDI could not create
    // (MS-WMF, "Object Table"); a full table drops it.
    void add(GdiObject object) {
        if (m_free.empty()) return;
        m_gdi.createObject(*m_free.begin(), std::move(object));
        m_free.erase(m_free.begin());
    }
    void remove(uint32_t index) {
        if (!m_gdi.object(index)) return;
        m_gdi.deleteObject(index);
        m_free.insert(index);
    }
    const GdiRegion* region(uint32_t index) const {
        const GdiObject* found = m_gdi.object(index);
        return found ? std::get_if<GdiRegion>(found) : nullptr;
    }
    const GdiBrush* brush(uint32_t index) const {
        const GdiObject* found = m_gdi.object(index);
        return found ? std::get_if<GdiBrush>(found) : nullptr;
    }
    void createFont(ByteCursor& c);
    void createRegion(ByteCursor& c);
    void text(ByteCursor& c, bool extended);
    void bitmap(WmfRecord function, std::span<const std::byte> record);

    GdiPlayer& m_gdi;
    std::set<uint32_t> m_free;
};

void WmfDecoder::play(WmfRecord function, std::span<const std::byte> record) {
    ByteCursor c(record);
    c.skip(kRecordHeader);
    switch (function) {
    case WmfRecord::SetWindowOrg: m_gdi.setWindowOrg(readYX(c)); break;
    case WmfRecord::SetViewportOrg: m_gdi.setViewportOrg(readYX(c)); break;
    case WmfRecord::SetWindowExt:
    case WmfRecord::SetViewportExt: {
        const QPointF ext = readYX(c);
        if (function == WmfRecord::SetWindowExt)
            m_gdi.setWindowExt(QSizeF(ext.x(), ext.y()));
        else
            m_gdi.setViewportExt(QSizeF(ext.x(), ext.y()));
        break;
    }
    case WmfRecord::OffsetWindowOrg: m_gdi.offsetWindowOrg(readYX(c)); break;
    case WmfRecord::OffsetViewportOrg: m_gdi.offsetViewportOrg(readYX(c)); break;
    case WmfRecord::ScaleWindowExt:
    case WmfRecord::ScaleViewportExt: {
        const double yDen = c.readI16(), yNum = c.readI16(), xDen = c.readI16(), xNum = c.readI16();
        if (function == WmfRecord::ScaleWindowExt)
            m_gdi.scaleWindowExt(xNum, xDen, yNum, yDen);
        else
            m_gdi.scaleViewportExt(xNum, xDen, yNum, yDen);
        break;
    }
    case WmfRecord::SetMapMode: m_gdi.setMapMode(c.readU16()); break;
    case WmfRecord::SetBkMode: m_gdi.setBkMode(c.readU16()); break;
    case WmfRecord::SetPolyFillMode: m_gdi.setPolyFillMode(c.readU16()); break;
    case WmfRecord::SetTextAlign: m_gdi.setTextAlign(c.readU16()); break;
    case WmfRecord::SetTextCharExtra: m_gdi.setTextCharExtra(c.readI16()); break;
    case WmfRecord::SetBkColor: m_gdi.setBkColor(m_gdi.colorRef(c.readU32())); break;
    case WmfRecord::SetTextColor: m_gdi.setTextColor(m_gdi.colorRef(c.readU32())); break;
    case WmfRecord::SaveDc: m_gdi.saveDc(); break;
    case WmfRecord::RestoreDc: m_gdi.restoreDc(c.readI16()); break;
    case WmfRecord::SelectObject: m_gdi.selectObject(c.readU16()); break;
    case WmfRecord::SelectPalette: m_gdi.selectPalette(c.readU16()); break;
    case WmfRecord::DeleteObject: remove(c.readU16()); break;
    case WmfRecord::CreatePenIndirect: {
        GdiPen pen;
        pen.style = c.readU16();
        pen.width = std::abs(c.readI16());
        c.readI16();
        pen.color = m_gdi.colorRef(c.readU32());
        add(pen);
        break;
    }
    case WmfRecord::CreateBrushIndirect: {
        const uint16_t style = c.readU16();
        const QColor color = m_gdi.colorRef(c.readU32());
        add(logBrush(style, color, c.readU16()));
        break;
    }
    case WmfRecord::DibCreatePatternBrush: {
        c.readU16();
        const uint16_t usage = c.readU16();
        GdiBrush brush;
        brush.kind = BrushKind::Pattern;
        brush.color = Qt::black;
        brush.pattern = decodePackedDib(rest(record, c), usage, m_gdi.palette());
        add(brush);
        break;
    }
    case WmfRecord::CreatePatternBrush:  // a device-dependent bitmap: drawn as mid grey
        add(GdiBrush{BrushKind::Solid, QColor(0x80, 0x80, 0x80), 0, {}});
        break;
    case WmfRecord::CreatePalette: {
        c.readU16();
        add(readPalette(c, c.readU16()));
        break;
    }
    case WmfRecord::CreateFontIndirect: createFont(c); break;
    case WmfRecord::CreateRegion: createRegion(c); break;
    case WmfRecord::SelectClipRegion: {
        if (const GdiRegion* r = region(c.readU16())) {
            const QPainterPath area = m_gdi.logicalToDevice().map(r->area);
            m_gdi.selectClipRegion(&area, kRgnCopy);
        } else {
            m_gdi.selectClipRegion(nullptr, kRgnCopy);
        }
        break;
    }
    case WmfRecord::OffsetClipRgn: m_gdi.offsetClip(readYX(c)); break;
    case WmfRecord::IntersectClipRect: m_gdi.intersectClipRect(readBottomRightTopLeft(c)); break;
    case WmfRecord::ExcludeClipRect: m_gdi.excludeClipRect(readBottomRightTopLeft(c)); break;
    case WmfRecord::FillRegion: {
        const uint16_t r = c.readU16();
        const uint16_t b = c.readU16();
        if (region(r) && brush(b)) m_gdi.fillRegion(region(r)->area, *brush(b));
        break;
    }
    case WmfRecord::FrameRegion: {
        const uint16_t r = c.readU16();
        const uint16_t b = c.readU16();
        const QPointF size = readYX(c);
        if (region(r) && brush(b)) m_gdi.frameRegion(region(r)->area, *brush(b), QSizeF(size.x(), size.y()));
        break;
    }
    case WmfRecord::PaintRegion:
        if (const GdiRegion* r = region(c.readU16())) {
            m_gdi.paintRegion(r->area);
        }
        break;
    case WmfRecord::MoveTo: m_gdi.moveTo(readYX(c)); break;
    case WmfRecord::LineTo: m_gdi.lineTo(readYX(c)); break;
    case WmfRecord::SetPixel: {
        const QColor colour = m_gdi.colorRef(c.readU32());
        m_gdi.setPixel(readYX(c), colour);
        break;
    }
    case WmfRecord::Rectangle: m_gdi.rectangle(readBottomRightTopLeft(c)); break;
    case WmfRecord::Ellipse: m_gdi.ellipse(readBottomRightTopLeft(c)); break;
    case WmfRecord::RoundRect: {
        const QPointF corner = readYX(c);
        m_gdi.roundRect(readBottomRightTopLeft(c), QSizeF(corner.x(), corner.y()));
        break;
    }
    case WmfRecord::Arc:
    case WmfRecord::Pie:
    case WmfRecord::Chord: {
        const QPointF end = readYX(c);
        const QPointF start = readYX(c);
        const QRectF box = readBottomRightTopLeft(c);
        if (!c.ok()) break;
        const auto kind = function == WmfRecord::Arc   ? GdiPlayer::ArcKind::Arc
                          : function == WmfRecord::Pie ? GdiPlayer::ArcKind::Pie
                                                       : GdiPlayer::ArcKind::Chord;
        m_gdi.arc(kind, box, start, end);
        break;
    }
    case WmfRecord::Polygon:
    case WmfRecord::Polyline: {
        const auto points = readPoints(c, c.readU16());
        if (function == WmfRecord::Polygon)
            m_gdi.polygon(points);
        else
            m_gdi.polyline(points);
        break;
    }
    case WmfRecord::PolyPolygon: {
        const uint16_t polys = c.readU16();
        if (size_t(polys) * 2 > c.remaining()) break;
        std::vector<uint32_t> counts(polys);
        size_t total = 0;
        for (uint32_t& n : counts) total += (n = c.readU16());
        m_gdi.polyPolygon(readPoints(c, total), counts);
        break;
    }
    case WmfRecord::PatBlt: {
        const uint32_t rop = c.readU32();
        const QPointF size = readYX(c);
        const QPointF at = readYX(c);
        if (c.ok()) m_gdi.patBlt(QRectF(at, QSizeF(size.x(), size.y())), rop);
        break;
    }
    case WmfRecord::TextOut:
    case WmfRecord::ExtTextOut: text(c, function == WmfRecord::ExtTextOut); break;
    case WmfRecord::DibBitBlt:
    case WmfRecord::DibStretchBlt:
    case WmfRecord::StretchDib:
    case WmfRecord::SetDibToDev:
    case WmfRecord::BitBlt:
    case WmfRecord::StretchBlt: bitmap(function, record); break;
    default: break;
    }
}

// Height, Width, Escapement, Orientation, Weight, Italic, Underline, StrikeOut, CharSet,
// OutPrecision, ClipPrecision, Quality, PitchAndFamily, Facename (MS-WMF Font object).
void WmfDecoder::createFont(ByteCursor& c) {
    GdiFont font;
    font.height = c.readI16();
    font.width = c.readI16();
    font.escapement = c.readI16();
    c.readI16();
    font.weight = c.readI16();
    font.italic = c.readU8();
    font.underline = c.readU8();
    font.strikeOut = c.readU8();
    font.charSet = c.readU8();
    c.skip(4);
    if (!c.ok()) {
        add(std::monostate{});
        return;
    }
    const auto name = c.readBytes(std::min<size_t>(32, c.remaining()));
    size_t length = 0;
    while (length < name.size() && name[length] != std::byte{0}) ++length;
    // The face name is in the font's own code page (a Japanese face name in code page 932).
    font.face = QString::fromLatin1(reinterpret_cast<const char*>(name.data()), qsizetype(length));
    if (std::any_of(name.begin(), name.begin() + qsizetype(length), [](std::byte b) { return uint8_t(b) >= 0x80; })) {
        QStringDecoder decoder(font.charSet == 128 || font.charSet == 1 ? "Shift_JIS" : "windows-1252");
        if (decoder.isValid()) font.face = decoder.decode(QByteArrayView(reinterpret_cast<const char*>(name.data()), qsizetype(length)));
    }
    add(font);
}

// nextInChain, ObjectType, ObjectCount, RegionSize, ScanCount, MaxScan, BoundingRectangle, then
// ScanCount scans: Count, Top, Bottom, Count / 2 (Left, Right) pairs, Count2 (MS-WMF Region object).
void WmfDecoder::createRegion(ByteCursor& c) {
    c.skip(2 + 2 + 4 + 2);
    const uint16_t scans = c.readU16();
    c.skip(2);
    const QPointF topLeft(c.readI16(), c.readI16());
    const QPointF bottomRight(c.readI16(), c.readI16());
    GdiRegion region;
    for (uint16_t s = 0; s < scans && c.ok(); ++s) {
        const uint16_t count = c.readU16();
        const double top = c.readI16();
        const double bottom = c.readI16();
        for (uint16_t i = 0; i + 1 < count && c.ok(); i += 2) {
            const double left = c.readI16();
            const double right = c.readI16();
            if (c.ok()) region.area.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
        }
        c.readU16();
    }
    if (region.area.isEmpty() && scans == 0) region.area.addRect(QRectF(topLeft, bottomRight).normalized());
    region.area.setFillRule(Qt::WindingFill);
    add(std::move(region));
}

// TextOut: StringLength, String (padded to 16 bits), YStart, XStart. ExtTextOut: Y, X,
// StringLength, fwOpts, Rectangle when ETO_OPAQUE or ETO_CLIPPED, String, optional Dx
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
    c.skip(kRecordHeader);
    const size_t fixedWords = uint16_t(function) >> 8;
    const bool noBitmap = record.size() <= kRecordHeader + fixedWords * 2;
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
// placeable header.
QRectF windowOf(std::span<const std::byte> bytes, size_t first) {
    ByteCursor c(bytes);
    c.seek(first);
    std::optional<QPointF> org;
    std::optional<QPointF> ext;
    for (size_t n = 0; n < kMaxRecords && c.remaining() >= kRecordHeader && !(org && ext); ++n) {
        const size_t at = c.position();
        const uint64_t size = uint64_t(c.readU32()) * 2;
        const auto function = WmfRecord(c.readU16());
        if (size < kRecordHeader || size > bytes.size() - at || function == WmfRecord::Eof) break;
        if (function == WmfRecord::SetWindowOrg && !org) org = readYX(c);
        if (function == WmfRecord::SetWindowExt && !ext) ext = readYX(c);
        c.seek(at + size_t(size));
    }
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
        const double left = c.readI16(), top = c.readI16(), right = c.readI16(), bottom = c.readI16();
        h.bounds = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
        h.inch = c.readU16();
        c.seek(kPlaceableHeaderSize);
    } else {
        c.seek(0);
    }
    const size_t start = c.position();
    const uint16_t type = c.readU16();
    const uint16_t headerWords = c.readU16();
    c.skip(2 + 4);
    h.objects = c.readU16();
    if (!c.ok() || (type != 1 && type != 2) || headerWords != 9) return corrupt(QStringLiteral("no WMF header"), int64_t(start));
    h.firstRecord = start + kWmfHeaderSize;
    if (!h.placeable || h.bounds.isEmpty()) h.bounds = windowOf(bytes, h.firstRecord);
    return h;
}

Status playWmf(QPainter& painter, const QRectF& target, std::span<const std::byte> bytes, std::optional<QRectF> bounds) {
    auto header = readWmfHeader(bytes);
    if (!header) return header.status();
    const QRectF box = bounds ? *bounds : header->bounds;
    if (!(box.width() > 0) || !(box.height() > 0) || !target.isValid())
        return corrupt(QStringLiteral("the picture has no extent"), 0);
    // The device is the picture's box in logical units: the application that plays a WMF sets
    // the window and viewport to it, and the records' own SetWindowOrg/SetWindowExt then
    // replace the window while the viewport stays (MS-WMF, placeable metafiles).
    DeviceFrame frame;
    frame.device = box;
    const double unitsPerInch = header->placeable && header->inch > 0 ? header->inch : 1440.0;
    frame.pixelMm = 25.4 / unitsPerInch;
    frame.hairline = header->placeable && header->inch > 0 ? header->inch / 96.0 : std::max(box.width(), box.height()) / 1000;
    GdiPlayer gdi(painter, target, frame);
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
    for (size_t n = 0; n < kMaxRecords && c.remaining() >= kRecordHeader && !gdi.exhausted(); ++n) {
        const size_t at = c.position();
        const uint64_t size = uint64_t(c.readU32()) * 2;
        const auto function = WmfRecord(c.readU16());
        if (size < kRecordHeader || size > bytes.size() - at || function == WmfRecord::Eof) break;
        decoder.play(function, bytes.subspan(at, size_t(size)));
        c.seek(at + size_t(size));
    }
    return Status::ok();
}

}  // namespace pagrin::engine::metafile
