// SPDX-License-Identifier: GPL-3.0-or-later
// WMF records of state, mapping, objects, lines, shapes, regions and clipping.
#include "engine/metafile/WmfDecoder.h"

#include <QStringDecoder>
#include <cmath>

#include "engine/metafile/DibImage.h"

namespace pagrin::engine::metafile {

// Decodes one record, header included, with its own cursor, so a short record cannot borrow
// parameters from the next one. Parameters are read in stored order, mostly the reverse of the GDI
// call's, which is why several cases read into locals first: C++ does not fix the order in which
// the arguments of one call are evaluated.
void WmfDecoder::play(WmfRecord function, std::span<const std::byte> record) {
    ByteCursor c(record);
    c.skip(kWmfRecordHeader);
    switch (function) {
        case WmfRecord::SetWindowOrg:
            m_gdi.setWindowOrg(readYX(c));
            break;
        case WmfRecord::SetViewportOrg:
            m_gdi.setViewportOrg(readYX(c));
            break;
        case WmfRecord::SetWindowExt:
        case WmfRecord::SetViewportExt: {
            const QPointF ext = readYX(c);
            if (function == WmfRecord::SetWindowExt)
                m_gdi.setWindowExt(QSizeF(ext.x(), ext.y()));
            else
                m_gdi.setViewportExt(QSizeF(ext.x(), ext.y()));
            break;
        }
        case WmfRecord::OffsetWindowOrg:
            m_gdi.offsetWindowOrg(readYX(c));
            break;
        case WmfRecord::OffsetViewportOrg:
            m_gdi.offsetViewportOrg(readYX(c));
            break;
        case WmfRecord::ScaleWindowExt:
        case WmfRecord::ScaleViewportExt: {
            // Separate declarators are evaluated left to right, so the four reads match the stored
            // order: y before x, and each denominator before its numerator.
            const double yDen = c.readI16(), yNum = c.readI16(), xDen = c.readI16(), xNum = c.readI16();
            if (function == WmfRecord::ScaleWindowExt)
                m_gdi.scaleWindowExt(xNum, xDen, yNum, yDen);
            else
                m_gdi.scaleViewportExt(xNum, xDen, yNum, yDen);
            break;
        }
        case WmfRecord::SetMapMode:
            m_gdi.setMapMode(c.readU16());
            break;
        case WmfRecord::SetBkMode:
            m_gdi.setBkMode(c.readU16());
            break;
        case WmfRecord::SetPolyFillMode:
            m_gdi.setPolyFillMode(c.readU16());
            break;
        case WmfRecord::SetTextAlign:
            m_gdi.setTextAlign(c.readU16());
            break;
        case WmfRecord::SetTextCharExtra:
            m_gdi.setTextCharExtra(c.readI16());
            break;
        case WmfRecord::SetBkColor:
            m_gdi.setBkColor(m_gdi.colorRef(c.readU32()));
            break;
        case WmfRecord::SetTextColor:
            m_gdi.setTextColor(m_gdi.colorRef(c.readU32()));
            break;
        case WmfRecord::SaveDc:
            m_gdi.saveDc();
            break;
        case WmfRecord::RestoreDc:
            m_gdi.restoreDc(c.readI16());
            break;
        case WmfRecord::SelectObject:
            m_gdi.selectObject(c.readU16());
            break;
        case WmfRecord::SelectPalette:
            m_gdi.selectPalette(c.readU16());
            break;
        case WmfRecord::DeleteObject:
            // Goes through remove() so that the slot becomes free again: after deleting object 2
            // while 5 is the lowest free slot, the next create record lands in 2, as the file's
            // later indices expect.
            remove(c.readU16());
            break;
        case WmfRecord::CreatePenIndirect: {
            GdiPen pen;
            pen.style = c.readU16();
            pen.width = std::abs(c.readI16());
            // The width is stored as a point whose y has no use; it still has to be read because
            // the colour follows it.
            c.readI16();
            pen.color = m_gdi.colorRef(c.readU32());
            add(pen);
            break;
        }
        case WmfRecord::CreateBrushIndirect: {
            const uint16_t style = c.readU16();
            const QColor color = m_gdi.colorRef(c.readU32());
            // The hatch comes last in the record, so style and colour are read before this call.
            add(logBrush(style, color, c.readU16()));
            break;
        }
        case WmfRecord::DibCreatePatternBrush: {
            // Two words precede the packed DIB: the style, passed over, and the colour usage. Both
            // must be read before rest() is called, since it starts at the cursor.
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
        case WmfRecord::CreateFontIndirect:
            createFont(c);
            break;
        case WmfRecord::CreateRegion:
            createRegion(c);
            break;
        case WmfRecord::SelectClipRegion: {
            // Regions are kept in logical units and mapped here with the transform in force at
            // selection, so a later window change does not alter this path. An index that holds no
            // region takes the null branch.
            if (const GdiRegion* r = region(c.readU16())) {
                const QPainterPath area = m_gdi.logicalToDevice().map(r->area);
                m_gdi.selectClipRegion(&area, kRgnCopy);
            } else {
                m_gdi.selectClipRegion(nullptr, kRgnCopy);
            }
            break;
        }
        case WmfRecord::OffsetClipRgn:
            m_gdi.offsetClip(readYX(c));
            break;
        case WmfRecord::IntersectClipRect:
            m_gdi.intersectClipRect(readBottomRightTopLeft(c));
            break;
        case WmfRecord::ExcludeClipRect:
            m_gdi.excludeClipRect(readBottomRightTopLeft(c));
            break;
        case WmfRecord::FillRegion: {
            const uint16_t r = c.readU16();
            const uint16_t b = c.readU16();
            // Both lookups give null for an empty slot and for an object of another type, so a
            // record with a wrong index draws nothing.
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
        case WmfRecord::MoveTo:
            m_gdi.moveTo(readYX(c));
            break;
        case WmfRecord::LineTo:
            m_gdi.lineTo(readYX(c));
            break;
        case WmfRecord::SetPixel: {
            // The colour is stored ahead of the point, so it needs a statement of its own before
            // readYX.
            const QColor colour = m_gdi.colorRef(c.readU32());
            m_gdi.setPixel(readYX(c), colour);
            break;
        }
        case WmfRecord::Rectangle:
            m_gdi.rectangle(readBottomRightTopLeft(c));
            break;
        case WmfRecord::Ellipse:
            m_gdi.ellipse(readBottomRightTopLeft(c));
            break;
        case WmfRecord::RoundRect: {
            // The corner's height and width come before the box, again y first.
            const QPointF corner = readYX(c);
            m_gdi.roundRect(readBottomRightTopLeft(c), QSizeF(corner.x(), corner.y()));
            break;
        }
        case WmfRecord::Arc:
        case WmfRecord::Pie:
        case WmfRecord::Chord: {
            // Stored back to front: end point, start point, then the box. The call below takes
            // them as start, end.
            const QPointF end = readYX(c);
            const QPointF start = readYX(c);
            const QRectF box = readBottomRightTopLeft(c);
            // A record cut short is dropped here, before an arc could be built from coordinates
            // that were not all read.
            if (!c.ok()) break;
            const auto kind = function == WmfRecord::Arc   ? GdiPlayer::ArcKind::Arc
                              : function == WmfRecord::Pie ? GdiPlayer::ArcKind::Pie
                                                           : GdiPlayer::ArcKind::Chord;
            m_gdi.arc(kind, box, start, end);
            break;
        }
        case WmfRecord::Polygon:
        case WmfRecord::Polyline: {
            // Points are stored x before y, unlike the other parameters. When the record is too
            // short for its count (3 points need 12 bytes), the list comes back empty instead of
            // partly filled.
            const auto points = readWmfPoints(c, c.readU16());
            if (function == WmfRecord::Polygon)
                m_gdi.polygon(points);
            else
                m_gdi.polyline(points);
            break;
        }
        case WmfRecord::PolyPolygon: {
            const uint16_t polys = c.readU16();
            // Checks that the counts fit in the record before the vector is sized from a number
            // the file supplies.
            if (size_t(polys) * 2 > c.remaining()) break;
            std::vector<uint32_t> counts(polys);
            size_t total = 0;
            // Stores each polygon's count and adds it up in one pass. Counts of 4 and 3 give a
            // total of 7, so 28 bytes of points must follow.
            for (uint32_t& n : counts) total += (n = c.readU16());
            m_gdi.polyPolygon(readWmfPoints(c, total), counts);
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
        case WmfRecord::ExtTextOut:
            text(c, function == WmfRecord::ExtTextOut);
            break;
        case WmfRecord::DibBitBlt:
        case WmfRecord::DibStretchBlt:
        case WmfRecord::StretchDib:
        case WmfRecord::SetDibToDev:
        case WmfRecord::BitBlt:
        case WmfRecord::StretchBlt:
            // Takes the whole record, not the cursor, because bitmap() compares the record's size
            // with its fixed form to tell whether a bitmap is present.
            bitmap(function, record);
            break;
        // Unhandled functions need no skipping here: the caller moves on by the record's size,
        // whatever was read.
        default:
            break;
    }
}

// Height, Width, Escapement, Orientation, Weight, Italic, Underline, StrikeOut, CharSet,
// OutPrecision, ClipPrecision, Quality, PitchAndFamily, Facename (MS-WMF Font object).
void WmfDecoder::createFont(ByteCursor& c) {
    // The fixed fields must all be present, while the face name may be shorter than its 32 bytes.
    GdiFont font;
    font.height = c.readI16();
    font.width = c.readI16();
    font.escapement = c.readI16();
    // Orientation is read to keep the cursor in step, then dropped; the font carries the
    // escapement alone.
    c.readI16();
    font.weight = c.readI16();
    font.italic = c.readU8();
    font.underline = c.readU8();
    font.strikeOut = c.readU8();
    font.charSet = c.readU8();
    c.skip(4);
    // Tested before the name is read, so it covers just the fixed fields. The empty object keeps
    // the slot taken, and later indices stay right.
    if (!c.ok()) {
        add(std::monostate{});
        return;
    }
    // Takes what is left, up to 32 bytes: a record with 10 bytes remaining gives a 10-byte field.
    // The name ends at the first zero byte or, without one, at the end of the field.
    const auto name = c.readBytes(std::min<size_t>(32, c.remaining()));
    size_t length = 0;
    while (length < name.size() && name[length] != std::byte{0}) ++length;
    // The face name is in the font's own code page (a Japanese face name in code page 932).
    font.face = QString::fromLatin1(reinterpret_cast<const char*>(name.data()), qsizetype(length));
    // Plain ASCII names read the same in either code page, so a decoder is built just for bytes
    // from 0x80 up. Character sets 128 (Shift-JIS) and 1 (default) use Shift_JIS, others
    // windows-1252. If Qt has no such decoder, the Latin-1 reading above stands.
    if (std::any_of(name.begin(), name.begin() + qsizetype(length), [](std::byte b) { return uint8_t(b) >= 0x80; })) {
        QStringDecoder decoder(font.charSet == 128 || font.charSet == 1 ? "Shift_JIS" : "windows-1252");
        if (decoder.isValid())
            font.face = decoder.decode(QByteArrayView(reinterpret_cast<const char*>(name.data()), qsizetype(length)));
    }
    add(font);
}

// nextInChain, ObjectType, ObjectCount, RegionSize, ScanCount, MaxScan, BoundingRectangle, then
// ScanCount scans: Count, Top, Bottom, Count / 2 (Left, Right) pairs, Count2 (MS-WMF Region object).
void WmfDecoder::createRegion(ByteCursor& c) {
    // Ten bytes lie before the scan count; MaxScan after it is passed over too, as the loop relies
    // on each scan's own count.
    c.skip(2 + 2 + 4 + 2);
    const uint16_t scans = c.readU16();
    c.skip(2);
    const QPointF topLeft(c.readI16(), c.readI16());
    const QPointF bottomRight(c.readI16(), c.readI16());
    GdiRegion region;
    for (uint16_t s = 0; s < scans && c.ok(); ++s) {
        // Counts coordinates, not pairs: 4 means two left/right pairs, read at i = 0 and 2. The
        // test on i + 1 leaves out an odd last coordinate.
        const uint16_t count = c.readU16();
        const double top = c.readI16();
        const double bottom = c.readI16();
        for (uint16_t i = 0; i + 1 < count && c.ok(); i += 2) {
            const double left = c.readI16();
            const double right = c.readI16();
            // A pair that ran past the record is not added; the rectangles read before it stay in
            // the region.
            if (c.ok()) region.area.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
        }
        // The count is repeated after the pairs and must be consumed, or the next scan would start
        // one word early.
        c.readU16();
    }
    // The bounding box stands in for the area when the region declares no scans. A region whose
    // declared scans gave nothing stays empty.
    if (region.area.isEmpty() && scans == 0) region.area.addRect(QRectF(topLeft, bottomRight).normalized());
    // With the default odd-even rule, an area covered by two rectangles would become a hole;
    // winding fill makes the region their union.
    region.area.setFillRule(Qt::WindingFill);
    add(std::move(region));
}

// TextOut: StringLength, String (padded to 16 bits), YStart, XStart. ExtTextOut: Y, X,
// StringLength, fwOpts, Rectangle when ETO_OPAQUE or ETO_CLIPPED, String, optional Dx

}  // namespace pagrin::engine::metafile
