// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, curves, shapes and regions of the GDI player: each built as a path in logical units
// and drawn with the selected pen and brush, or added to the open path.
#include <algorithm>
#include <cmath>

#include "engine/metafile/GdiPlayer.h"

namespace pagrin::engine::metafile {

// The current position stays in logical units while the open path holds device units, so the point
// is mapped as the mapping stands now. A later change of mapping moves where the next line starts
// but not what the path already holds.
void GdiPlayer::moveTo(QPointF p) {
    m_dc.current = p;
    if (m_pathOpen) m_path.moveTo(logicalToDevice().map(p));
}

void GdiPlayer::lineTo(QPointF p) { polylineTo(std::span<const QPointF>(&p, 1)); }

// Starts at the current position and leaves it on the last point, which polyline() does not do. An
// empty span changes nothing.
void GdiPlayer::polylineTo(std::span<const QPointF> points) {
    if (points.empty()) return;
    QPainterPath s(m_dc.current);
    for (QPointF p : points) s.lineTo(p);
    m_dc.current = points.back();
    if (m_pathOpen)
        addToPath(s, true);
    else
        draw(s, false, true);
}

// Takes points in threes, two controls and an end, with the current position as the first start.
// Leftovers are ignored: seven points give two curves, and the current position stops at the
// sixth.
void GdiPlayer::polyBezierTo(std::span<const QPointF> points) {
    QPainterPath s(m_dc.current);
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        s.cubicTo(points[i], points[i + 1], points[i + 2]);
        m_dc.current = points[i + 2];
    }
    if (m_pathOpen)
        addToPath(s, true);
    else
        draw(s, false, true);
}

void GdiPlayer::polyline(std::span<const QPointF> points) {
    if (points.size() < 2) return;
    QPainterPath s(points.front());
    for (QPointF p : points.subspan(1)) s.lineTo(p);
    draw(s, false, true);
}

void GdiPlayer::polyBezier(std::span<const QPointF> points) {
    if (points.size() < 4) return;
    QPainterPath s(points.front());
    // The first point is the start, so four points give one curve and seven give two.
    for (size_t i = 1; i + 2 < points.size(); i += 3) s.cubicTo(points[i], points[i + 1], points[i + 2]);
    draw(s, false, true);
}

void GdiPlayer::polygon(std::span<const QPointF> points) {
    const uint32_t count = uint32_t(points.size());
    polyPolygon(points, std::span<const uint32_t>(&count, 1));
}

void GdiPlayer::polyPolygon(std::span<const QPointF> points, std::span<const uint32_t> counts) {
    QPainterPath s;
    size_t at = 0;
    for (uint32_t count : counts) {
        // `at` never passes the size, so the subtraction cannot wrap, whereas `at + count` might.
        // With ten points and counts 4 and 7, the second asks for more than the six left; the
        // first figure is still drawn.
        if (count > points.size() - at) break;
        if (count >= 2) {
            s.moveTo(points[at]);
            for (size_t i = 1; i < count; ++i) s.lineTo(points[at + i]);
            s.closeSubpath();
        }
        // A count of 0 or 1 adds no figure, but its points are still skipped so that the next
        // figure starts in the right place.
        at += count;
    }
    // One path for all the figures lets the fill rule act across them, so that an inner ring can
    // leave a hole.
    draw(s, true, true);
}

void GdiPlayer::polyPolyline(std::span<const QPointF> points, std::span<const uint32_t> counts) {
    size_t at = 0;
    for (uint32_t count : counts) {
        if (count > points.size() - at) break;
        polyline(points.subspan(at, count));
        at += count;
    }
}

void GdiPlayer::rectangle(const QRectF& box) {
    QPainterPath s;
    s.addRect(box.normalized());
    draw(s, true, true);
}

void GdiPlayer::roundRect(const QRectF& box, QSizeF corner) {
    QPainterPath s;
    // `corner` is the full size of the corner ellipse and Qt wants radii: 20 by 10 becomes 10 and
    // 5.
    s.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    draw(s, true, true);
}

void GdiPlayer::ellipse(const QRectF& box) {
    QPainterPath s;
    s.addEllipse(box.normalized());
    draw(s, true, true);
}

// The arc runs from the radial through `start` to the radial through `end`, anticlockwise
// unless SetArcDirection chose clockwise (MS-EMF EMR_ARC, EMR_SETARCDIRECTION).
void GdiPlayer::arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    const QRectF r = box.normalized();
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    // The radii are divisors in `angle`, so a flat box has to stop here.
    if (rx <= 0 || ry <= 0) return;
    const QPointF c = r.center();
    // Dividing by the radii gives the angle Qt's arcs use, measured on the ellipse stretched to a
    // circle; y is negated because Qt counts anticlockwise with y down. In a 200 by 100 box
    // centred on 0,0, the point 100,-50 is at 45 degrees.
    const auto angle = [&](QPointF p) { return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / M_PI; };
    const double a0 = angle(start);
    double sweep = std::fmod(angle(end) - a0, 360.0);
    // Clockwise sweeps end up from -360 to below 0, anticlockwise ones from above 0 to 360. From
    // 90 to 0 degrees is -90 clockwise but 270 anticlockwise; equal angles give the whole ellipse.
    if (m_dc.clockwise) {
        if (sweep >= 0) sweep -= 360;
    } else if (sweep <= 0) {
        sweep += 360;
    }
    QPainterPath s;
    s.arcMoveTo(r, a0);
    switch (kind) {
        case ArcKind::Arc:
            s.arcTo(r, a0, sweep);
            draw(s, false, true);
            break;
        case ArcKind::ArcTo: {
            QPainterPath line(m_dc.current);
            line.lineTo(s.currentPosition());
            line.arcTo(r, a0, sweep);
            m_dc.current = line.currentPosition();
            if (m_pathOpen)
                addToPath(line, true);
            else
                draw(line, false, true);
            break;
        }
        case ArcKind::Chord:
            s.arcTo(r, a0, sweep);
            s.closeSubpath();
            draw(s, true, true);
            break;
        case ArcKind::Pie:
            // Starting at the centre makes arcTo() add the first radius, and closing the figure
            // adds the second.
            s = QPainterPath(c);
            s.arcTo(r, a0, sweep);
            s.closeSubpath();
            draw(s, true, true);
            break;
    }
}

void GdiPlayer::angleArc(QPointF center, double radius, double startDeg, double sweepDeg) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0) || !std::isfinite(startDeg) || !std::isfinite(sweepDeg)) return;
    const QRectF r(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath start;
    start.arcMoveTo(r, startDeg);
    QPainterPath s(m_dc.current);
    s.lineTo(start.currentPosition());
    // The sign of the sweep alone sets the direction, positive being anticlockwise; the DC's arc
    // direction is not consulted.
    s.arcTo(r, startDeg, std::clamp(sweepDeg, -3600.0, 3600.0));
    m_dc.current = s.currentPosition();
    if (m_pathOpen)
        addToPath(s, true);
    else
        draw(s, false, true);
}

void GdiPlayer::setPixel(QPointF p, QColor c) {
    QTransform toPage;
    // An open path is tested first, so nothing is painted or recorded while one is being built.
    // prepare() must succeed before `toPage` is used.
    if (m_pathOpen || !prepare(toPage)) return;
    // The rectangle is drawn through `toPage`, so the pixel's device size is divided back into
    // logical units: a hairline of 1 at scale 0.5 gives 2. The floor avoids dividing by zero.
    const double size = m_frame.hairline / std::max(deviceScale(), 1e-12);
    m_painter.setTransform(toPage);
    m_painter.fillRect(QRectF(p, QSizeF(size, size)), c);
}

// Uses the brush passed in and leaves the selected one alone, unlike paintRegion().
void GdiPlayer::fillRegion(const QPainterPath& logicalArea, const GdiBrush& brush) {
    QTransform toPage;
    if (m_pathOpen || !prepare(toPage)) return;
    m_painter.setTransform(toPage);
    m_painter.fillPath(logicalArea, qbrush(brush));
}

void GdiPlayer::frameRegion(const QPainterPath& logicalArea, const GdiBrush& brush, QSizeF size) {
    QTransform toPage;
    if (m_pathOpen || !prepare(toPage)) return;
    m_painter.setTransform(toPage);
    // A pen has a single width, so the larger side serves both directions: 3 by 1 draws 3 logical
    // units wide all round.
    m_painter.strokePath(logicalArea, QPen(brush.color, std::max(std::abs(size.width()), std::abs(size.height()))));
}

}  // namespace pagrin::engine::metafile
