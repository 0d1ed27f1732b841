// SPDX-License-Identifier: GPL-3.0-or-later
// Pies and doughnuts: slices clockwise from the first slice angle (12 o'clock by default).
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/model/ChartDefaults.h"
#include "engine/render/chart/ChartParts.h"

namespace pagrin::engine::render::chart {

namespace {

// A slice's size: the application draws a negative value as its magnitude; what is not a
// number draws nothing.
double sliceValue(double v) { return std::isfinite(v) ? std::min(std::abs(v), 1e300) : 0; }

// How far from the centre a slice's label is centred: against the rim inside (inside end, and
// best fit, which the application decides case by case) or outside, half way out, or in the
// middle of a doughnut's ring.
double labelRadius(const ChartText& text, const QFont& font, const QString& label, const QPointF& towards,
                   ChartLabelPosition position, double radius, double innerScale, double outerScale) {
    if (innerScale > 0) return radius * (innerScale + outerScale) / 2;
    const QFontMetricsF m = text.metrics(font);
    // The distance from the label's centre to its box's edge in the slice's direction.
    const double reach = std::abs(towards.x()) * m.horizontalAdvance(label) / 2 + std::abs(towards.y()) * m.height() / 2;
    switch (position) {
        case ChartLabelPosition::Centre: return radius / 2;
        case ChartLabelPosition::OutsideEnd: return radius + reach + 3;
        default: return std::max(radius / 2, radius - reach - 3);
    }
}

}  // namespace

void paintPie(QPainter& painter, const ChartGroup& group, const QRectF& area, const ChartText& text, double fontPoints) {
    if (group.series.empty()) return;
    const QFont font = text.font(fontPoints);
    double side = std::min(area.width(), area.height());
    // Labels outside the rim take room from the pie.
    const ChartSeries& first = group.series.front();
    if (group.type == ChartType::Pie && first.values.size() <= 1000) {
        double wide = 0;
        for (size_t i = 0; i < first.values.size(); ++i) {
            const ChartLabels& labels = first.labelsAt(uint32_t(i));
            if (labels.any() && labels.position == ChartLabelPosition::OutsideEnd)
                wide = std::max(wide, text.width(font, labelText(first, labels, i)) + (labels.percent ? text.width(font, "100%") : 0));
        }
        if (wide > 0)
            side = std::max(std::min(area.width() - 2 * (wide + 3), area.height() - 2 * (text.metrics(font).height() + 3)),
                            side / 3);
    }
    const QRectF outer(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    // A pie shows its first series only; a doughnut a ring per series, the first innermost.
    const bool doughnut = group.type == ChartType::Doughnut;
    const size_t rings = doughnut ? group.series.size() : 1;
    const double hole = doughnut ? std::clamp(group.holeSize, 10, 90) / 100.0 : 0;
    const double ringWidth = (1 - hole) / double(rings);
    for (size_t r = 0; r < rings; ++r) {
        const ChartSeries& series = group.series[r];
        const size_t count = std::min(series.values.size(), kMaxChartPoints);
        double total = 0;
        for (size_t i = 0; i < count; ++i) total += sliceValue(series.values[i]) / 1e6;
        if (!(total > 0)) continue;
        const double outerScale = hole + ringWidth * double(r + 1);
        const double innerScale = hole + ringWidth * double(r);
        const auto ring = [&](double scale) {
            const double d = side * scale;
            return QRectF(outer.center().x() - d / 2, outer.center().y() - d / 2, d, d);
        };
        const QRectF out = ring(outerScale), in = ring(innerScale);
        // Qt counts degrees anticlockwise from 3 o'clock.
        double angle = 90 - group.firstSliceAngle;
        for (size_t i = 0; i < count; ++i) {
            const double sweep = -360.0 * (sliceValue(series.values[i]) / 1e6) / total;
            if (sweep == 0) continue;
            QPainterPath slice;
            if (innerScale > 0) {
                slice.arcMoveTo(out, angle);
                slice.arcTo(out, angle, sweep);
                slice.arcTo(in, angle + sweep, -sweep);
            } else {
                slice.moveTo(out.center());
                slice.arcTo(out, angle, sweep);
            }
            slice.closeSubpath();
            const ChartPointFormat* own = series.point(uint32_t(i));
            painter.setBrush(brushOf(own ? own->fill : series.fill));
            painter.setPen(penOf(own ? own->line : series.line));
            painter.drawPath(slice);
            const ChartLabels& labels = series.labelsAt(uint32_t(i));
            if (labels.any() && count <= 1000) {
                QString label = labelText(series, labels, i);
                if (labels.percent)
                    label += (label.isEmpty() ? "" : ", ") + chartNumber((sliceValue(series.values[i]) / 1e6) / total, QStringLiteral("0%"));
                const double mid = (angle + sweep / 2) * std::numbers::pi / 180;
                const QPointF towards(std::cos(mid), -std::sin(mid));
                text.draw(font, label, outer.center() + towards * labelRadius(text, font, label, towards, labels.position, side / 2,
                                                                              innerScale, outerScale),
                          Qt::AlignCenter);
            }
            angle += sweep;
        }
    }
}

}  // namespace pagrin::engine::render::chart
