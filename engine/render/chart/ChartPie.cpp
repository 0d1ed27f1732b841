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

}  // namespace

void paintPie(QPainter& painter, const ChartGroup& group, const QRectF& area, const ChartText& text, double fontPoints) {
    if (group.series.empty()) return;
    const double side = std::min(area.width(), area.height());
    const QRectF outer(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    // A pie shows its first series only; a doughnut a ring per series, the first innermost.
    const bool doughnut = group.type == ChartType::Doughnut;
    const size_t rings = doughnut ? group.series.size() : 1;
    const double hole = doughnut ? std::clamp(group.holeSize, 10, 90) / 100.0 : 0;
    const double ringWidth = (1 - hole) / double(rings);
    const QFont font = text.font(fontPoints);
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
            if (series.labels.any() && count <= 1000) {
                QStringList parts;
                if (series.labels.seriesName) parts << series.name;
                if (series.labels.category && i < series.categories.size()) parts << series.categories[i];
                if (series.labels.value) parts << chartNumber(series.values[i], series.format);
                if (series.labels.percent) parts << chartNumber((sliceValue(series.values[i]) / 1e6) / total, QStringLiteral("0%"));
                const double mid = (angle + sweep / 2) * std::numbers::pi / 180;
                const double radius = side / 2 * (innerScale > 0 ? (innerScale + outerScale) / 2 : 0.65);
                const QPointF at(outer.center().x() + radius * std::cos(mid), outer.center().y() - radius * std::sin(mid));
                text.draw(font, parts.join(QLatin1String(", ")), at, Qt::AlignCenter);
            }
            angle += sweep;
        }
    }
}

}  // namespace pagrin::engine::render::chart
