#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces the chart painter is made of, shared by its files (not used elsewhere).

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <vector>

#include "engine/model/Chart.h"
#include "engine/render/chart/ChartScale.h"
#include "engine/render/chart/ChartText.h"

namespace pagrin::engine::render::chart {

QPen penOf(const ChartLine& line);
QBrush brushOf(const ChartFill& fill);
QColor colourOf(uint32_t rgb);

// The plot area as the axis groups see it: where a category (or x) fraction and a value (or y)
// fraction fall. Horizontal bars lay categories upwards and values to the right.
struct PlotFrame {
    QRectF plot;
    bool horizontal = false;
    QPointF at(double categoryFraction, double valueFraction) const {
        if (horizontal)
            return {plot.left() + valueFraction * plot.width(), plot.bottom() - categoryFraction * plot.height()};
        return {plot.left() + categoryFraction * plot.width(), plot.bottom() - valueFraction * plot.height()};
    }
};

// Where the points lie along the category axis: point i in slot i, or on a date axis in the
// slot of its date.
struct CategorySlots {
    size_t count = 0;      // points
    bool onEdges = false;  // points on the slot edges (areas) rather than in the slots' middles
    bool reversed = false;
    std::vector<double> at;  // a date axis: each point's slot; empty: point i in slot i
    size_t dateSlots = 0;    // a date axis: the number of slots

    size_t slotCount() const { return at.empty() ? count : dateSlots; }
    double width() const { return slotCount() ? 1.0 / double(slotCount()) : 1.0; }
    double slotOf(size_t i) const { return at.empty() || i >= at.size() ? double(i) : at[i]; }
    // Where slot k's middle (or edge, for points on edges) lies, 0..1.
    double slotCentre(double k) const {
        const double n = double(slotCount());
        const double f = onEdges ? (n > 1 ? k / (n - 1) : 0.5) : (k + 0.5) / n;
        return reversed ? 1 - f : f;
    }
    double centre(size_t i) const { return slotCentre(slotOf(i)); }
    // Where slot i's first edge lies (its left, or its right on a reversed axis).
    double start(size_t i) const { return reversed ? 1 - (slotOf(i) + 1) * width() : slotOf(i) * width(); }
    // The points in the order of their slots (a line joins dated points in date order).
    std::vector<size_t> order(size_t n) const;
    // A date axis: each point's date as the axis shows it, for labels that name the category.
    std::vector<QString> dates;
};

// Where bar `s` of category `i` lies along the category axis: its first edge and its width, as
// fractions of the axis.
struct BarSlot {
    double first = 0;
    double width = 0;
};
BarSlot barSlot(const ChartGroup& group, const CategorySlots& cats, size_t s, size_t i);

void paintBars(QPainter& painter, const ChartGroup& group, const PlotFrame& frame, const CategorySlots& cats,
               const AxisScale& value);
void paintLines(QPainter& painter, const ChartGroup& group, const PlotFrame& frame, const CategorySlots& cats,
                const AxisScale& value);
void paintAreas(QPainter& painter, const ChartGroup& group, const PlotFrame& frame, const CategorySlots& cats,
                const AxisScale& value);
void paintScatter(QPainter& painter, const ChartGroup& group, const PlotFrame& frame, const AxisScale& x,
                  const AxisScale& y);
void paintPie(QPainter& painter, const ChartGroup& group, const QRectF& area, const ChartText& text, double fontPoints);
void paintMarker(QPainter& painter, const ChartMarker& marker, const QPointF& at);
// The major and minor tick marks of `axis` at the given points of its line, in its line's pen;
// `outward` points away from the plot (its length does not matter).
void paintTicks(QPainter& painter, const ChartAxis& axis, const std::vector<QPointF>& major,
                const std::vector<QPointF>& minor, const QPointF& outward);
// What the label of point `i` of `series` shows: series name, category (`category` where given,
// else the series' own), value, joined by commas.
QString labelText(const ChartSeries& series, const ChartLabels& labels, size_t i, const QString* category = nullptr);
// Data labels of an axis chart's series, where each label's position puts them.
void paintDataLabels(const ChartGroup& group, const PlotFrame& frame, const CategorySlots& cats, const AxisScale& value,
                     const ChartText& text, double fontPoints);

}  // namespace pagrin::engine::render::chart
