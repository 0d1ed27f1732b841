// SPDX-License-Identifier: GPL-3.0-or-later
// EMF records of state, mapping, objects, lines, shapes, paths and clipping.
#include "engine/metafile/EmfDecoder.h"

#include <algorithm>
#include <cmath>

#include "engine/metafile/DibImage.h"

namespace pagrin::engine::metafile {

// Translates EMF records, one per call, into calls on the GDI player, which keeps the mapping,
// objects, path and clip between them. Records must therefore come in file order, since a drawing
// record uses what earlier ones set up. Short records are read right in the switch; longer ones go
// to helpers that get either a cursor already past the record header or the whole record. Objects
// are stored under the index the record names, after its fixed fields have been read successfully.
// The result follows the record type rather than what was painted, except that a truncated arc
// counts as not drawn, and unhandled types are ignored.
bool EmfDecoder::play(EmfRecord type, std::span<const std::byte> record) {
    ByteCursor c(record);
    c.skip(kEmfRecordHeader);
    switch (type) {
        case EmfRecord::SetWindowExtEx:
            m_gdi.setWindowExt(readSizeL(c));
            return false;
        case EmfRecord::SetWindowOrgEx:
            m_gdi.setWindowOrg(readPointL(c));
            return false;
        case EmfRecord::SetViewportExtEx:
            m_gdi.setViewportExt(readSizeL(c));
            return false;
        case EmfRecord::SetViewportOrgEx:
            m_gdi.setViewportOrg(readPointL(c));
            return false;
        case EmfRecord::ScaleViewportExtEx:
        case EmfRecord::ScaleWindowExtEx: {
            // The declarators are evaluated from left to right, so the four reads follow the
            // record's order: numerator before denominator, x before y. Both scaling records share
            // this layout.
            const double xNum = c.readI32(), xDen = c.readI32(), yNum = c.readI32(), yDen = c.readI32();
            if (type == EmfRecord::ScaleWindowExtEx)
                m_gdi.scaleWindowExt(xNum, xDen, yNum, yDen);
            else
                m_gdi.scaleViewportExt(xNum, xDen, yNum, yDen);
            return false;
        }
        case EmfRecord::SetMapMode:
            m_gdi.setMapMode(c.readU32());
            return false;
        case EmfRecord::SetBkMode:
            m_gdi.setBkMode(c.readU32());
            return false;
        case EmfRecord::SetPolyFillMode:
            m_gdi.setPolyFillMode(c.readU32());
            return false;
        case EmfRecord::SetTextAlign:
            m_gdi.setTextAlign(c.readU32());
            return false;
        case EmfRecord::SetTextColor:
            m_gdi.setTextColor(m_gdi.colorRef(c.readU32()));
            return false;
        case EmfRecord::SetBkColor:
            m_gdi.setBkColor(m_gdi.colorRef(c.readU32()));
            return false;
        case EmfRecord::SetArcDirection:
            m_gdi.setArcDirection(c.readU32());
            return false;
        case EmfRecord::SetMiterLimit:
            // The limit is held between 1 and 100, so a stored 0 becomes 1 and 500 becomes 100.
            m_gdi.setMiterLimit(std::clamp<double>(c.readU32(), 1, 100));
            return false;
        case EmfRecord::SaveDc:
            m_gdi.saveDc();
            return false;
        case EmfRecord::RestoreDc:
            // Read as signed because GDI counts back from the latest save with negative numbers:
            // -1 restores the most recent state.
            m_gdi.restoreDc(c.readI32());
            return false;
        case EmfRecord::SetWorldTransform:
            m_gdi.setWorldTransform(readXForm(c));
            return false;
        case EmfRecord::ModifyWorldTransform: {
            // The matrix is read into a local first because the mode follows it in the record.
            // With both reads as arguments of one call, their order would not be fixed.
            const QTransform t = readXForm(c);
            m_gdi.modifyWorldTransform(t, c.readU32());
            return false;
        }
        case EmfRecord::SelectObject:
            m_gdi.selectObject(c.readU32());
            return false;
        case EmfRecord::DeleteObject:
            m_gdi.deleteObject(c.readU32());
            return false;
        case EmfRecord::SelectPalette:
            m_gdi.selectPalette(c.readU32());
            return false;
        case EmfRecord::CreatePen: {
            const uint32_t index = c.readU32();
            GdiPen pen;
            pen.style = c.readU32();
            // The width is stored as a point of which only x counts, and its sign is dropped, so
            // -3 gives a pen 3 wide. The y part is still read, since the colour comes right after
            // it.
            pen.width = std::abs(c.readI32());
            c.readI32();
            pen.color = m_gdi.colorRef(c.readU32());
            // A record that ended too early creates nothing, so whatever the index held before
            // stays in place.
            if (c.ok()) m_gdi.createObject(index, pen);
            return false;
        }
        case EmfRecord::ExtCreatePen:
            extCreatePen(record);
            return false;
        case EmfRecord::CreateBrushIndirect: {
            const uint32_t index = c.readU32();
            const uint32_t style = c.readU32();
            const QColor color = m_gdi.colorRef(c.readU32());
            // Style and colour are already in locals, which leaves a single read among the
            // arguments and keeps the field order certain. That last field is the hatch.
            const GdiBrush brush = logBrush(style, color, c.readU32());
            if (c.ok()) m_gdi.createObject(index, brush);
            return false;
        }
        case EmfRecord::CreateMonoBrush:
        case EmfRecord::CreateDibPatternBrushPt:
            // The two records have the same layout. The flag only makes the helper ignore the
            // stored usage for the monochrome form.
            dibPatternBrush(record, type == EmfRecord::CreateMonoBrush);
            return false;
        case EmfRecord::CreatePalette: {
            const uint32_t index = c.readU32();
            // The first 16-bit word is the palette's version and is passed over; the second is the
            // number of entries to read.
            c.readU16();
            GdiPalette palette = readPalette(c, c.readU16());
            if (c.ok()) m_gdi.createObject(index, std::move(palette));
            return false;
        }
        case EmfRecord::ExtCreateFontIndirectW:
            createFont(c);
            return false;
        case EmfRecord::MoveToEx:
            m_gdi.moveTo(readPointL(c));
            return false;
        case EmfRecord::LineTo:
            m_gdi.lineTo(readPointL(c));
            return true;
        case EmfRecord::SetPixelV: {
            const QPointF p = readPointL(c);
            m_gdi.setPixel(p, m_gdi.colorRef(c.readU32()));
            return true;
        }
        case EmfRecord::Rectangle:
            m_gdi.rectangle(readRectL(c));
            return true;
        case EmfRecord::Ellipse:
            m_gdi.ellipse(readRectL(c));
            return true;
        case EmfRecord::RoundRect: {
            // The box must be taken before the corner size, which follows it in the record, so it
            // gets its own statement.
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
            // These four kinds share one layout: box, start point, end point. Leaving here with
            // false keeps a cut-off record from being counted as drawing.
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
        case EmfRecord::PolylineTo16:
            polyRecord(type, c);
            return true;
        case EmfRecord::PolyPolyline:
        case EmfRecord::PolyPolygon:
        case EmfRecord::PolyPolyline16:
        case EmfRecord::PolyPolygon16:
            polyPolyRecord(type, c);
            return true;
        case EmfRecord::PolyDraw:
        case EmfRecord::PolyDraw16:
            polyDraw(c, type == EmfRecord::PolyDraw16);
            return true;
        case EmfRecord::BeginPath:
            m_gdi.beginPath();
            return false;
        case EmfRecord::EndPath:
            m_gdi.endPath();
            return false;
        case EmfRecord::AbortPath:
            m_gdi.abortPath();
            return false;
        case EmfRecord::CloseFigure:
            m_gdi.closeFigure();
            return false;
        case EmfRecord::FillPath:
            m_gdi.fillPath();
            return true;
        case EmfRecord::StrokePath:
            m_gdi.strokePath();
            return true;
        case EmfRecord::StrokeAndFillPath:
            m_gdi.strokeAndFillPath();
            return true;
        case EmfRecord::SelectClipPath:
            m_gdi.selectClipPath(c.readU32());
            return false;
        case EmfRecord::IntersectClipRect:
            m_gdi.intersectClipRect(readRectL(c));
            return false;
        case EmfRecord::ExcludeClipRect:
            m_gdi.excludeClipRect(readRectL(c));
            return false;
        case EmfRecord::OffsetClipRgn:
            m_gdi.offsetClip(readPointL(c));
            return false;
        case EmfRecord::ExtSelectClipRgn:
            extSelectClipRgn(c);
            return false;
        case EmfRecord::ExtTextOutA:
        case EmfRecord::ExtTextOutW:
            text(record, type == EmfRecord::ExtTextOutW);
            return true;
        case EmfRecord::StretchDiBits:
        case EmfRecord::SetDiBitsToDevice:
            stretchDiBits(record);
            return true;
        case EmfRecord::BitBlt:
        case EmfRecord::StretchBlt:
        case EmfRecord::AlphaBlend:
        case EmfRecord::TransparentBlt:
            blt(record, type != EmfRecord::BitBlt);
            return true;
        case EmfRecord::Comment:
            // The first value is the length of the comment's data. The identifier is read only
            // when at least 4 bytes are claimed, so an empty comment is never matched against it.
            // Once set, the flag is not cleared by later records.
            if (c.readU32() >= 4 && c.readU32() == kEmfPlusIdentifier) sawEmfPlus = true;
            return false;
        default:
            return false;
    }
}

// Bounds, count, then the points (MS-EMF EMR_POLYGON and its kin, and the 16-bit forms).
void EmfDecoder::polyRecord(EmfRecord type, ByteCursor& c) {
    // The 16 bytes are the bounding rectangle. It is not needed, because the player works from the
    // points themselves.
    c.skip(16);
    const uint32_t count = c.readU32();
    // This relies on the numbering of the record types: among those that reach this method, the
    // 16-bit forms are the ones from PolyBezier16 upwards.
    const bool small = uint32_t(type) >= uint32_t(EmfRecord::PolyBezier16);
    // If the record is too short for the count, the list comes back empty rather than partly
    // filled. With 24 bytes left, a count of 4 needs 32 bytes as 32-bit points and yields none,
    // but only 16 as 16-bit points and yields all four.
    const auto points = readPoints(c, count, small);
    // Each 16-bit type lies 83 above its 32-bit twin, so Polygon16, which is 86, becomes Polygon,
    // which is 3. One switch can then serve both forms, as the points are already in a common
    // type.
    switch (small ? EmfRecord(uint32_t(type) - 83) : type) {
        case EmfRecord::PolyBezier:
            m_gdi.polyBezier(points);
            break;
        case EmfRecord::Polygon:
            m_gdi.polygon(points);
            break;
        case EmfRecord::Polyline:
            m_gdi.polyline(points);
            break;
        case EmfRecord::PolyBezierTo:
            m_gdi.polyBezierTo(points);
            break;
        case EmfRecord::PolylineTo:
            m_gdi.polylineTo(points);
            break;
        default:
            break;
    }
}

// Bounds, the number of polygons, the number of points, the count of each, then the points.
void EmfDecoder::polyPolyRecord(EmfRecord type, ByteCursor& c) {
    c.skip(16);
    const uint32_t polys = c.readU32();
    const uint32_t total = c.readU32();
    // The check comes before the vector is allocated, so a huge count cannot claim memory the
    // record does not back. It multiplies in 64 bits because 0x40000000 * 4 would wrap to 0 in 32
    // bits and pass.
    if (uint64_t(polys) * 4 > c.remaining()) return;
    std::vector<uint32_t> counts(polys);
    // The points begin directly behind the counts, so every count has to be consumed before
    // readPoints is called.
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
    // The type bytes lie behind all the points, one for each. This stops both when the points did
    // not fit, which leaves the list empty, and when fewer type bytes than points remain, so
    // nothing is drawn from a partial record.
    if (points.size() != count || c.remaining() < count) return;
    for (size_t i = 0; i < points.size(); ++i) {
        const uint8_t kind = c.readU8();
        switch (kind & 0x06) {
            case 0x06:
                m_gdi.moveTo(points[i]);
                break;
            case 0x04:
                if (i + 2 < points.size()) {
                    m_gdi.polyBezierTo(std::span<const QPointF>(points).subspan(i, 3));
                    i += 2;
                }
                break;
            default:
                m_gdi.lineTo(points[i]);
                break;
        }
    }
}

// Reads the index and then the fixed font description that follows it, up to and including the
// face name. Anything the record holds after the name is left unread.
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
    // These four bytes are the output precision, clip precision, quality, and pitch and family.
    // The font does not use them, but the face name starts behind them.
    c.skip(4);
    const auto face = c.readBytes(64);
    // This must come before the name is converted, because the conversion reads 32 UTF-16 units
    // from the 64 bytes without checking that they are there.
    if (!c.ok()) return;
    QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.data()), 32);
    // A shorter name ends at its first zero unit and whatever follows is dropped. A name that
    // fills all 32 units has no terminator and is kept whole.
    name.truncate(name.indexOf(QChar(0)) < 0 ? name.size() : name.indexOf(QChar(0)));
    font.face = name;
    m_gdi.createObject(index, font);
}

// ihPen, offBmi, cbBmi, offBits, cbBits, then LogPenEx (MS-EMF EMR_EXTCREATEPEN, LogPenEx).
void EmfDecoder::extCreatePen(std::span<const std::byte> record) {
    ByteCursor c(record);
    c.skip(kEmfRecordHeader);
    const uint32_t index = c.readU32();
    // The skipped fields are the offsets and sizes of a pattern bitmap. The pen is built without
    // it and takes its colour from the fields below.
    c.skip(16);
    GdiPen pen;
    pen.style = c.readU32();
    const uint32_t width = c.readU32();
    const uint32_t brushStyle = c.readU32();
    pen.color = m_gdi.colorRef(c.readU32());
    // The hatch value is read only to reach the number of dash entries.
    c.readU32();
    const uint32_t entries = c.readU32();
    if (!c.ok()) return;
    // A cosmetic pen is one pixel wide whatever its width says.
    pen.width = (pen.style & kPsGeometric) ? double(width) : 0;
    // Only the style bits are replaced, so the geometric flag and the cap and join bits survive. A
    // pen with a null brush thus becomes one that draws no line.
    if (brushStyle == 1) pen.style = (pen.style & ~uint32_t(kPsStyleMask)) | kPsNull;  // BS_NULL
    // The stored count is not relied on alone: reading stops at 64 dashes or when fewer than 4
    // bytes remain. A claimed count of 1000 with 12 bytes left gives three dashes.
    for (uint32_t i = 0; i < entries && i < 64 && c.remaining() >= 4; ++i) pen.dashes.push_back(c.readU32());
    m_gdi.createObject(index, pen);
}

// ihBrush, Usage, offBmi, cbBmi, offBits, cbBits (MS-EMF EMR_CREATEDIBPATTERNBRUSHPT, EMR_CREATEMONOBRUSH).
void EmfDecoder::dibPatternBrush(std::span<const std::byte> record, bool mono) {
    ByteCursor c(record);
    c.skip(kEmfRecordHeader);
    const uint32_t index = c.readU32();
    const uint32_t usage = c.readU32();
    // Both offsets count from the start of the record, header included, which is why this helper
    // takes the whole record and not a cursor.
    const uint32_t offBmi = c.readU32(), cbBmi = c.readU32(), offBits = c.readU32(), cbBits = c.readU32();
    if (!c.ok()) return;
    GdiBrush brush;
    brush.kind = BrushKind::Pattern;
    // A range outside the record becomes an empty span and the decoder then returns a null image,
    // yet the brush is still stored, so the index is taken over either way. A monochrome brush
    // forces usage 0, which reads the table as colours. Palette indices are resolved now, against
    // the player's current palette, and later palette changes do not alter the pattern.
    brush.pattern =
        decodeDib(slice(record, offBmi, cbBmi), slice(record, offBits, cbBits), mono ? 0 : usage, m_gdi.palette());
    m_gdi.createObject(index, brush);
}

// RgnDataSize, RegionMode, then RegionData: a 32-byte header (dwSize, iType, nCount, nRgnSize,
// rcBound) and nCount rectangles in device units (MS-EMF EMR_EXTSELECTCLIPRGN, RegionData).
void EmfDecoder::extSelectClipRgn(ByteCursor& c) {
    const uint32_t size = c.readU32();
    const uint32_t mode = c.readU32();
    if (!c.ok()) return;
    // Less than a region header means that the record carries no region. The player is told so
    // with a null pointer and the mode, which is different from passing a region that is empty.
    if (size < 32) {
        m_gdi.selectClipRegion(nullptr, mode);
        return;
    }
    c.skip(8);
    const uint32_t count = c.readU32();
    // Steps over the region size and the bounding rectangle. With the 8 bytes skipped above and
    // the 4 of the count, this completes the 32-byte header and leaves the cursor at the first
    // rectangle.
    c.skip(4 + 16);
    // The rectangles are measured in 64 bits against what is really left of the record, not
    // against the stated size. A count of 0 passes and gives an empty area, which clips with
    // nothing inside it.
    if (!c.ok() || uint64_t(count) * 16 > c.remaining()) return;
    QPainterPath area;
    // Normalizing swaps reversed edges, so all rectangles run in the same direction around their
    // outline, as the fill rule below needs.
    for (uint32_t i = 0; i < count; ++i) area.addRect(readRectL(c).normalized());
    // With the path's default odd-even rule, a spot covered by two rectangles would fall outside
    // the area. Winding fill makes overlapping rectangles add up to their union.
    area.setFillRule(Qt::WindingFill);
    m_gdi.selectClipRegion(&area, mode);
}

}  // namespace pagrin::engine::metafile
