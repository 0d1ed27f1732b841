// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/shape/ShapeStroke.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pagrin::engine::render {

namespace {

// Draws a shape's line in two separate parts, the stroke along the path and the heads at its ends,
// both based on the pen from linePen. strokeLine uses that pen directly for a single line and
// fills ring-shaped bands for a compound one. paintLineEnds finds the tip and direction of each
// end, and paintEnd moves an outline from headShape there. The painter's pen and brush are
// restored afterwards.
constexpr double kHairlinePt = 0.25;

double factorOf(LineEnd::Size size) {
    switch (size) {
        case LineEnd::Size::Small: return 2;
        case LineEnd::Size::Large: return 5;
        case LineEnd::Size::Medium: break;
    }
    return 3;
}

QList<qreal> patternOf(ShapeLine::Dash dash) {
    switch (dash) {
        case ShapeLine::Dash::Dot: return {1, 1};
        case ShapeLine::Dash::SysDot: return {1, 1};
        case ShapeLine::Dash::Dash: return {4, 3};
        case ShapeLine::Dash::SysDash: return {3, 1};
        case ShapeLine::Dash::DashDot: return {4, 3, 1, 3};
        case ShapeLine::Dash::LongDash: return {8, 3};
        case ShapeLine::Dash::LongDashDot: return {8, 3, 1, 3};
        case ShapeLine::Dash::LongDashDotDot: return {8, 3, 1, 3, 1, 3};
        case ShapeLine::Dash::Solid: break;
    }
    return {};
}

// The head of one end: its outline with the tip at (0,0) pointing along +x, `w` wide and `l` long.
QPainterPath headShape(LineEnd::Kind kind, double w, double l) {
    QPainterPath p;
    switch (kind) {
        case LineEnd::Kind::Triangle:
            p.moveTo(0, 0);
            p.lineTo(-l, -w / 2);
            p.lineTo(-l, w / 2);
            p.closeSubpath();
            break;
        case LineEnd::Kind::Stealth:
            p.moveTo(0, 0);
            p.lineTo(-l, -w / 2);
            // The notch in the back reaches to 60% of the length from the tip: x = -6 for a head
            // 10 long.
            p.lineTo(-l * 0.6, 0);
            p.lineTo(-l, w / 2);
            p.closeSubpath();
            break;
        case LineEnd::Kind::Diamond:
            // The diamond and the oval are centred on the line's end point, so half of each
            // reaches beyond it.
            p.moveTo(l / 2, 0);
            p.lineTo(0, -w / 2);
            p.lineTo(-l / 2, 0);
            p.lineTo(0, w / 2);
            p.closeSubpath();
            break;
        case LineEnd::Kind::Oval: p.addEllipse(QPointF(0, 0), l / 2, w / 2); break;
        case LineEnd::Kind::Arrow:
            // Left open, because paintEnd strokes this head instead of filling it.
            p.moveTo(-l, -w / 2);
            p.lineTo(0, 0);
            p.lineTo(-l, w / 2);
            break;
        case LineEnd::Kind::None: break;
    }
    return p;
}

void paintEnd(QPainter& painter, const LineEnd& end, QPointF tip, double angleDeg, const QPen& pen, double width) {
    if (end.kind == LineEnd::Kind::None) return;
    const QPainterPath head = headShape(end.kind, factorOf(end.width) * width, factorOf(end.length) * width);
    QTransform t;
    // QTransform applies the call made last first: the head is turned about its own origin and
    // then moved to the tip.
    t.translate(tip.x(), tip.y());
    t.rotate(angleDeg);
    painter.save();
    if (end.kind == LineEnd::Kind::Arrow) {
        QPen open(pen);
        // A dashed line's pattern would break up the short strokes of the head.
        open.setStyle(Qt::SolidLine);
        painter.setPen(open);
        painter.setBrush(Qt::NoBrush);
    } else {
        // Without an outline a filled head keeps exactly the size that was worked out for it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(pen.color());
    }
    painter.drawPath(t.map(head));
    painter.restore();
}

// The direction of travel in the clockwise degrees that QTransform::rotate takes on a page with y
// down. A path running straight down reports 270; -270 is the same turn as 90, which points +x
// downwards.
double directionAt(const QPainterPath& path, double percent) {
    // QPainterPath counts angles counter-clockwise with y up; the page's y runs down.
    return -path.angleAtPercent(percent);
}

}  // namespace

QPen linePen(const ShapeLine& line, const QColor& color) {
    QPen pen(color);
    // The minimum also keeps a width of 0 away from QPen, which would draw it one device pixel
    // wide at any scale.
    pen.setWidthF(std::max(kHairlinePt, line.widthPt));
    // Flat caps end the stroke and its dashes exactly at their length; QPen's default square cap
    // would add half a width at each end.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Setting a pattern changes the pen's style to a custom dash, so a solid line has to skip it.
    if (line.dash != ShapeLine::Dash::Solid) pen.setDashPattern(patternOf(line.dash));
    return pen;
}

void strokeLine(QPainter& painter, const QPainterPath& path, const ShapeLine& line, const QColor& color) {
    const QPen pen = linePen(line, color);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Compound lines: the strokes lie across the line's width, the bands between them empty. A
    // stroker strokes both sides of a path alike, so each band is a ring between two distances
    // from the middle; a thick-thin line is drawn as a double one.
    std::vector<std::pair<double, double>> rings;  // (inner, outer) distance from the middle, in widths
    switch (line.compound) {
        case ShapeLine::Compound::Double:
        case ShapeLine::Compound::ThickThin:
        // At a width of 6 the ring runs from 1 to 3 on both sides of the middle: two strokes 2
        // wide with a gap of 2 between them.
        case ShapeLine::Compound::ThinThick: rings = {{1.0 / 6, 0.5}}; break;
        // At a width of 10 the middle stroke reaches 1 to each side and the outer ones run from 3
        // to 5: three strokes 2 wide with gaps of 2.
        case ShapeLine::Compound::Triple: rings = {{0, 0.1}, {0.3, 0.5}}; break;
        case ShapeLine::Compound::Single: break;
    }
    // Under 1.5 points the bands would be too thin to tell apart, so the line is drawn as one
    // stroke.
    if (rings.empty() || pen.widthF() < 1.5) {
        painter.setPen(pen);
        painter.drawPath(path);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        const double w = pen.widthF();
        for (const auto& [inner, outer] : rings) {
            QPainterPathStroker stroker;
            stroker.setCapStyle(Qt::FlatCap);
            stroker.setJoinStyle(Qt::MiterJoin);
            // The stroker takes a full width while the rings hold distances from the middle, hence
            // the factor 2.
            stroker.setWidth(2 * outer * w);
            QPainterPath ring = stroker.createStroke(path);
            // Cutting out the narrower stroke leaves the band on either side. An inner distance of
            // 0 is a solid middle stroke with nothing to cut.
            if (inner > 0) {
                stroker.setWidth(2 * inner * w);
                ring = ring.subtracted(stroker.createStroke(path));
            }
            painter.drawPath(ring);
        }
    }
    painter.restore();
}

void paintLineEnds(QPainter& painter, const QPainterPath& path, const ShapeLine& line, const QColor& color) {
    // A path without length has no direction to point a head in.
    if (path.isEmpty() || path.length() <= 0) return;
    const QPen pen = linePen(line, color);
    // Heads are sized as if the line were at least 1 point wide: a medium one on a quarter-point
    // line measures 3 points, not 0.75. The pen keeps its real width.
    const double width = std::max(1.0, pen.widthF());
    paintEnd(painter, line.tail, path.pointAtPercent(1), directionAt(path, 1), pen, width);
    // At the start the path's direction leads into the line, so half a turn makes the head point
    // outwards.
    paintEnd(painter, line.head, path.pointAtPercent(0), directionAt(path, 0) + 180, pen, width);
}

}  // namespace pagrin::engine::render
