// SPDX-License-Identifier: GPL-3.0-or-later
// Bars, lines, areas and scatter points inside the plot area.
#include <QPainterPath>
#include <QStringList>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "engine/model/ChartDefaults.h"
#include "engine/render/chart/ChartParts.h"

namespace pagrin::engine::render::chart {

// Draws the data of a chart group with a QPainter: bars, areas, lines, scatter points, markers and
// data labels. Bars, areas, lines and labels first put the group through stackValues; AxisScale
// then turns a value into a fraction of its axis, and PlotFrame turns a pair of fractions into a
// page position. Scatter points skip the stacking and use two value axes. A NaN top from
// stackValues means there is no value to draw. Labels repeat the geometry of the bars and markers,
// so the two must change together. The shape painters leave their last pen and brush set on the
// painter.
QColor colourOf(uint32_t rgb) { return QColor(QRgb(0xFF000000u | rgb)); }

// A line without a colour is no line at all: the NoPen style makes Qt skip the stroke.
QPen penOf(const ChartLine& line) {
    if (!line.rgb) return QPen(Qt::NoPen);
    QPen pen(colourOf(*line.rgb));
    // The lower bound matters because Qt draws a pen of width 0 as a one-pixel line whatever the
    // scale.
    pen.setWidthF(std::clamp(line.width, 0.25, 20.0));
    if (line.dashed) pen.setStyle(Qt::DashLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QBrush brushOf(const ChartFill& fill) { return fill.rgb ? QBrush(colourOf(*fill.rgb)) : QBrush(Qt::NoBrush); }

namespace {

// Where the bars and areas of a value axis start: at zero, or at the end of the axis nearer it.
double baseFraction(const AxisScale& value) {
    // An axis of 10 to 50 gives its min (fraction 0), one of -50 to -10 its max (fraction 1),
    // before any reversal.
    return value.fraction(std::clamp(0.0, value.min, value.max));
}

}  // namespace

// Point indices in the order of their slots, so that lines and area outlines run along the axis
// even when the data are not sorted. The sort is stable: points sharing a slot keep their data
// order. With `at` empty the index order is kept.
std::vector<size_t> CategorySlots::order(size_t n) const {
    std::vector<size_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = i;
    if (!at.empty()) std::stable_sort(out.begin(), out.end(), [&](size_t a, size_t b) { return slotOf(a) < slotOf(b); });
    return out;
}

// Where the bar of series `s` at point `i` lies along the category axis. Only clustered series
// stand side by side; in the other groupings n is 1 and the shift 0, so the series share one
// place. For two series, a slot of width 1, gap 100 and overlap 0, a bar is 1 / (2 + 1) = 1/3 wide
// and the second starts 1/6 + 1/3 = 0.5 into the slot.
BarSlot barSlot(const ChartGroup& group, const CategorySlots& cats, size_t s, size_t i) {
    const bool clustered = group.grouping == ChartGrouping::Clustered;
    const double n = clustered ? double(group.series.size()) : 1.0;
    const double overlap = clustered ? group.overlap / 100.0 : 1.0;
    const double gap = group.gapWidth / 100.0;
    // A slot holds the bars side by side (overlapping by `overlap` of a bar) and half a gap
    // on each side.
    const double bar = cats.width() / (n - (n - 1) * overlap + gap);
    const double shift = clustered ? double(s) * bar * (1 - overlap) : 0;
    const double start = cats.start(i);
    // With reversed categories the offsets within the slot are mirrored: series 0 takes the last
    // place and the last series the first.
    return {start + bar * gap / 2 + (cats.reversed ? (n - 1) * bar * (1 - overlap) - shift : shift), bar};
}

void paintBars(QPainter& painter, const ChartGroup& group, const PlotFrame& frame, const CategorySlots& cats,
               const AxisScale& value) {
    const StackedValues stacked = stackValues(group);
    const double base = baseFraction(value);
    for (size_t s = 0; s < group.series.size(); ++s) {
        const ChartSeries& series = group.series[s];
        // stackValues makes all the series of a group as long as the longest, so a shorter one has
        // NaN tops at its end; points beyond the category slots are dropped.
        const size_t count = std::min(stacked.top[s].size(), cats.count);
        for (size_t i = 0; i < count; ++i) {
            const double top = stacked.top[s][i];
            if (std::isnan(top)) continue;
            const BarSlot slot = barSlot(group, cats, s, i);
            // Clustered bars start from zero or the nearer axis end, the others from where the
            // stack below them stopped.
            const double from = group.grouping == ChartGrouping::Clustered ? base : value.fraction(stacked.bottom[s][i]);
            // A negative value or a reversed axis can put the second corner above or left of the
            // first; normalizing gives the rectangle a positive size.
            const QRectF r =
                QRectF(frame.at(slot.first, from), frame.at(slot.first + slot.width, value.fraction(top))).normalized();
            // A point's own format replaces the fill and line of the series as a whole: if it has
            // no fill colour, the bar is unfilled rather than taking the series colour.
            const ChartPointFormat* own = series.point(uint32_t(i));
            painter.setBrush(brushOf(own ? own->fill : series.fill));
            painter.setPen(penOf(own ? own->line : series.line));
            painter.drawRect(r);
        }
    }
}

// Each series becomes one closed polygon: forward along the tops, then back along the bottoms.
void paintAreas(QPainter& painter, const ChartGroup& group, const PlotFrame& frame, const CategorySlots& cats,
                const AxisScale& value) {
    const StackedValues stacked = stackValues(group);
    const bool stack = group.grouping != ChartGrouping::Standard;
    const double base = baseFraction(value);
    // Later series lie behind earlier ones in a standard area chart: the first is drawn last.
    for (size_t k = 0; k < group.series.size(); ++k) {
        const size_t s = stack ? k : group.series.size() - 1 - k;
        const size_t count = std::min(stacked.top[s].size(), cats.count);
        if (count == 0) continue;
        QPolygonF outline;
        const std::vector<size_t> order = cats.order(count);
        for (size_t i : order) {
            const double top = stacked.top[s][i];
            // In a stack, a point without a value uses its bottom for both edges, so the band
            // shrinks to nothing there and the outline stays whole.
            outline << frame.at(cats.centre(i), std::isnan(top) ? value.fraction(stacked.bottom[s][i]) : value.fraction(top));
        }
        // Going back in reverse keeps the outline from crossing itself: tops 0, 1, 2 are followed
        // by bottoms 2, 1, 0.
        for (auto i = order.rbegin(); i != order.rend(); ++i)
            outline << frame.at(cats.centre(*i), stack ? value.fraction(stacked.bottom[s][*i]) : base);
        painter.setBrush(brushOf(group.series[s].fill));
        painter.setPen(penOf(group.series[s].line));
        painter.drawPolygon(outline);
    }
}

namespace {

// A series' points as one path, broken where a value is missing.
void paintPolyline(QPainter& painter, const std::vector<QPointF>& points, const std::vector<bool>& present,
                   const ChartSeries& series) {
    // Without a line colour only the markers, painted separately, show the series.
    if (!series.line.rgb) return;
    painter.setPen(penOf(series.line));
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    bool open = false;
    // A present point with gaps on both sides gets a moveTo and no lineTo, so no line shows it,
    // only its marker if the series has one.
    for (size_t i = 0; i < points.size(); ++i) {
        if (!present[i]) {
            open = false;
            continue;
        }
        if (open) path.lineTo(points[i]);
        else path.moveTo(points[i]);
        open = true;
    }
    // One path lets the pen round the joins at the points; separate segments with flat caps would
    // leave notches there.
    painter.drawPath(path);
}

void paintMarkers(QPainter& painter, const std::vector<QPointF>& points, const std::vector<bool>& present,
                  const ChartSeries& series) {
    if (series.marker.symbol == ChartMarkerSymbol::None) return;
    // More markers than the plot has room for only repaint one another; a few thousand show it.
    const size_t step = std::max<size_t>(1, points.size() / 4000);
    for (size_t i = 0; i < points.size(); i += step)
        if (present[i]) paintMarker(painter, series.marker, points[i]);
}

}  // namespace

// Points are gathered in slot order, then the line is painted before the markers so that the
// markers lie on top.
void paintLines(QPainter& painter, const ChartGroup& group, const PlotFrame& frame, const CategorySlots& cats,
                const AxisScale& value) {
    const StackedValues stacked = stackValues(group);
    for (size_t s = 0; s < group.series.size(); ++s) {
        const size_t count = std::min(stacked.top[s].size(), cats.count);
        std::vector<QPointF> points(count);
        std::vector<bool> present(count);
        const std::vector<size_t> order = cats.order(count);
        for (size_t k = 0; k < count; ++k) {
            // `k` counts along the axis and `i` is the index in the data: `points` and `present`
            // go by `k`, the stacked values and category centres by `i`.
            const size_t i = order[k];
            present[k] = !std::isnan(stacked.top[s][i]);
            if (present[k]) points[k] = frame.at(cats.centre(i), value.fraction(stacked.top[s][i]));
        }
        paintPolyline(painter, points, present, group.series[s]);
        paintMarkers(painter, points, present, group.series[s]);
    }
}

// Points are joined in data order, not sorted by x, so a line may turn back on itself.
void paintScatter(QPainter& painter, const ChartGroup& group, const PlotFrame& frame, const AxisScale& x,
                  const AxisScale& y) {
    for (const ChartSeries& series : group.series) {
        const size_t count = std::min(series.values.size(), kMaxChartPoints);
        std::vector<QPointF> points(count);
        std::vector<bool> present(count);
        for (size_t i = 0; i < count; ++i) {
            // A series with no x values at all is placed at 1, 2, 3 and so on. If it has some but
            // too few, the points left over get NaN and are dropped: three values with two x
            // values draw two points.
            const double xv = i < series.xValues.size() ? series.xValues[i] : series.xValues.empty() ? double(i + 1) : NAN;
            present[i] = std::isfinite(xv) && std::isfinite(series.values[i]);
            if (present[i]) points[i] = frame.at(x.fraction(xv), y.fraction(series.values[i]));
        }
        paintPolyline(painter, points, present, series);
        paintMarkers(painter, points, present, series);
    }
}

void paintMarker(QPainter& painter, const ChartMarker& marker, const QPointF& at) {
    // The marker size is the full width of the symbol, so size 7 gives a half-width of 3.5.
    // paintDataLabels uses the same limits to keep labels clear of the marker.
    const double r = std::clamp(marker.size, 2.0, 72.0) / 2;
    const QRectF box(at.x() - r, at.y() - r, 2 * r, 2 * r);
    painter.setPen(penOf(marker.line));
    painter.setBrush(brushOf(marker.fill));
    switch (marker.symbol) {
        case ChartMarkerSymbol::None: return;
        case ChartMarkerSymbol::Square: painter.drawRect(box); return;
        case ChartMarkerSymbol::Circle: painter.drawEllipse(box); return;
        // Half the diameter of the circle symbol.
        case ChartMarkerSymbol::Dot: painter.drawEllipse(at, r / 2, r / 2); return;
        case ChartMarkerSymbol::Diamond:
            painter.drawPolygon(QPolygonF{QPointF(at.x(), box.top()), QPointF(box.right(), at.y()),
                                          QPointF(at.x(), box.bottom()), QPointF(box.left(), at.y())});
            return;
        case ChartMarkerSymbol::Triangle:
            painter.drawPolygon(QPolygonF{QPointF(at.x(), box.top()), box.bottomRight(), box.bottomLeft()});
            return;
        // A bar as wide as the marker and a quarter as high, centred on the point.
        case ChartMarkerSymbol::Dash: painter.drawRect(QRectF(box.left(), at.y() - r / 4, 2 * r, r / 2)); return;
        default: break;
    }
    // The line symbols draw in the marker's line colour, or its fill where it has no line.
    QPen pen = penOf(marker.line.rgb ? marker.line : ChartLine{marker.fill.rgb, 0.75});
    // When marker line and fill both lack a colour this is a NoPen, and the strokes below leave no
    // trace.
    painter.setPen(pen);
    const bool cross = marker.symbol == ChartMarkerSymbol::X || marker.symbol == ChartMarkerSymbol::Star;
    // A star is the two diagonals plus the upright stroke; only the plus symbol gets the level
    // stroke as well.
    const bool plus = marker.symbol == ChartMarkerSymbol::Plus || marker.symbol == ChartMarkerSymbol::Star;
    if (cross) {
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
    }
    if (plus) {
        painter.drawLine(QPointF(at.x(), box.top()), QPointF(at.x(), box.bottom()));
        if (marker.symbol == ChartMarkerSymbol::Plus) painter.drawLine(QPointF(box.left(), at.y()), QPointF(box.right(), at.y()));
    }
}

namespace {

// Text placed `gap` points from `at` in `direction` (a unit step along one axis of the page, or
// none: centred on it), aligned so that it grows away from the point.
void drawLabel(const ChartText& text, const QFont& font, const QString& label, const QPointF& at, const QPointF& direction,
               double gap) {
    Qt::Alignment align = Qt::AlignCenter;
    // Page y grows downwards, so a negative step is up and the text sits with its bottom edge at
    // the point.
    if (direction.y() < 0) align = Qt::AlignHCenter | Qt::AlignBottom;
    else if (direction.y() > 0) align = Qt::AlignHCenter | Qt::AlignTop;
    else if (direction.x() > 0) align = Qt::AlignLeft | Qt::AlignVCenter;
    else if (direction.x() < 0) align = Qt::AlignRight | Qt::AlignVCenter;
    text.draw(font, label, at + direction * gap, align);
}

// The unit step from `from` towards `to` along the page's axes; none when they coincide.
QPointF stepTowards(const QPointF& from, const QPointF& to) {
    const QPointF d = to - from;
    // The tolerance keeps rounding noise from being taken for a direction.
    if (std::abs(d.x()) < 1e-9 && std::abs(d.y()) < 1e-9) return {};
    // The longer component decides, and a tie goes to the vertical.
    return std::abs(d.x()) > std::abs(d.y()) ? QPointF(d.x() > 0 ? 1 : -1, 0) : QPointF(0, d.y() > 0 ? 1 : -1);
}

}  // namespace

// Joins the chosen parts in a fixed order, as in "North, Q1, 12". A `category` passed in wins over
// the series' own; a part the series has no entry for is left out together with its separator.
QString labelText(const ChartSeries& series, const ChartLabels& labels, size_t i, const QString* category) {
    QStringList parts;
    if (labels.seriesName) parts << series.name;
    if (labels.category && category) parts << *category;
    else if (labels.category && i < series.categories.size()) parts << series.categories[i];
    // The series' own value, not the stacked sum or the percentage at which the point is drawn.
    if (labels.value && i < series.values.size()) parts << chartNumber(series.values[i], series.format);
    return parts.join(QLatin1String(", "));
}

void paintDataLabels(const ChartGroup& group, const PlotFrame& frame, const CategorySlots& cats, const AxisScale& value,
                     const ChartText& text, double fontPoints) {
    using P = ChartLabelPosition;
    const QFont font = text.font(fontPoints);
    const StackedValues stacked = stackValues(group);
    const bool bars = group.type == ChartType::Bar;
    const bool stack = group.grouping != ChartGrouping::Standard && group.grouping != ChartGrouping::Clustered;
    const QPointF up = stepTowards(frame.at(0, 0), frame.at(0, 1));  // towards larger values
    for (size_t s = 0; s < group.series.size(); ++s) {
        const ChartSeries& series = group.series[s];
        if (!series.labels.any() && series.pointLabels.empty()) continue;
        // This length is that of the group's longest series; the NaN test below skips the points
        // this series lacks.
        const size_t count = std::min(stacked.top[s].size(), cats.count);
        // Labels crowd out one another well before a thousand of them.
        if (count > 1000) continue;
        // Half the marker's drawn width: size 8 adds 4 to the gap of 3, so the text starts 7
        // points from the centre of the point.
        const double markerGap = series.marker.symbol == ChartMarkerSymbol::None ? 0 : std::clamp(series.marker.size, 2.0, 72.0) / 2;
        for (size_t i = 0; i < count; ++i) {
            const double top = stacked.top[s][i];
            if (std::isnan(top)) continue;
            const ChartLabels& labels = series.labelsAt(uint32_t(i));
            if (!labels.any()) continue;
            const QString label = labelText(series, labels, i, i < cats.dates.size() ? &cats.dates[i] : nullptr);
            double c = cats.centre(i);
            if (bars) {
                // Centres the label on this series' bar, which in a cluster is not the centre of
                // the category.
                const BarSlot slot = barSlot(group, cats, s, i);
                c = slot.first + slot.width / 2;
            }
            // Clustered bars take the same base as in paintBars, so InsideBase and Centre labels
            // match the bar as drawn.
            const double baseValue = bars && !stack ? std::clamp(0.0, value.min, value.max) : stacked.bottom[s][i];
            const QPointF end = frame.at(c, value.fraction(top));
            const QPointF base = frame.at(c, value.fraction(baseValue));
            if (bars || group.type == ChartType::Area) {
                // Bars and areas: against the end or the base of the bar (or band), or in its middle.
                QPointF outward = stepTowards(base, end);
                // A bar of height zero has its base and end at one spot and so gives no direction
                // of its own.
                if (outward.isNull()) outward = up;
                switch (labels.position) {
                    // Stepping back from the end keeps the text inside the bar, whichever way the
                    // bar points.
                    case P::InsideEnd: drawLabel(text, font, label, end, -outward, 3); break;
                    case P::InsideBase: drawLabel(text, font, label, base, outward, 3); break;
                    case P::Centre: drawLabel(text, font, label, (base + end) / 2, {}, 0); break;
                    default: drawLabel(text, font, label, end, outward, 3); break;
                }
                continue;
            }
            // Lines: beside the point, clear of its marker.
            const QPointF right(1, 0);
            switch (labels.position) {
                case P::Left: drawLabel(text, font, label, end, -right, 3 + markerGap); break;
                case P::Top: drawLabel(text, font, label, end, QPointF(0, -1), 3 + markerGap); break;
                case P::Bottom: drawLabel(text, font, label, end, QPointF(0, 1), 3 + markerGap); break;
                case P::Centre: drawLabel(text, font, label, end, {}, 0); break;
                default: drawLabel(text, font, label, end, right, 3 + markerGap); break;
            }
        }
    }
}

}  // namespace pagrin::engine::render::chart
