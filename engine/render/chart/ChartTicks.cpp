// SPDX-License-Identifier: GPL-3.0-or-later
// Tick marks along an axis line.
#include <cmath>

#include "engine/render/chart/ChartParts.h"

namespace pagrin::engine::render::chart {

namespace {

// About 5 and 3 pixels on the application's screen at 96 dpi.
constexpr double kMajorLength = 3.75;
constexpr double kMinorLength = 2.25;

// Each mark is one stroke through its point; the side on which it must not show is given zero
// length, and the remaining kinds extend both ways.
void paintMarks(QPainter& painter, ChartTickMark mark, double length, const std::vector<QPointF>& at,
                const QPointF& outward) {
    if (mark == ChartTickMark::None) return;
    const QPointF out = outward * length;
    const QPointF from = mark == ChartTickMark::Outside ? QPointF() : -out;
    const QPointF to = mark == ChartTickMark::Inside ? QPointF() : out;
    for (const QPointF& p : at) painter.drawLine(p + from, p + to);
}

}  // namespace

// Minor marks are painted first, so major ones lie over them where they meet.
void paintTicks(QPainter& painter, const ChartAxis& axis, const std::vector<QPointF>& major,
                const std::vector<QPointF>& minor, const QPointF& outward) {
    if (axis.deleted || !axis.line.rgb) return;
    const double norm = std::hypot(outward.x(), outward.y());
    // Written this way round, the test also turns away NaN, and it keeps the divisions below from
    // dividing by zero.
    if (!(norm > 0)) return;
    painter.setPen(penOf(axis.line));
    paintMarks(painter, axis.minorTicks, kMinorLength, minor, outward / norm);
    paintMarks(painter, axis.majorTicks, kMajorLength, major, outward / norm);
}

}  // namespace pagrin::engine::render::chart
