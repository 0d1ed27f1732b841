// SPDX-License-Identifier: GPL-3.0-or-later
// The legend: an entry per series (per point for a chart that varies colours by point), laid
// out beside, above or below the plot.
#include "engine/render/chart/ChartLegend.h"

#include <algorithm>

#include "engine/render/chart/ChartParts.h"

namespace pagrin::engine::render::chart {

namespace {

// Builds the legend in three steps: entriesOf flattens the chart into entries, paintLegend
// measures them and lays them out in a grid of equal cells, and paintSwatch draws each entry's
// sample. The box is sized and placed before anything is painted, and the rectangle returned is
// that box with a margin, so a caller can keep other content off it.
constexpr double kSwatch = 7;     // points
constexpr double kSpacing = 4;    // between swatch and text, and around the legend
constexpr size_t kMaxEntries = 200;

// The marker is borrowed from the chart's series, so an entry must not outlive the chart. It stays
// null for entries made per point.
struct Entry {
    QString text;
    ChartFill fill;
    ChartLine line;
    const ChartMarker* marker = nullptr;
    bool asLine = false;
};

std::vector<Entry> entriesOf(const Chart& chart) {
    std::vector<Entry> out;
    // Colours varying by point only get an entry per point when the chart has a single group, and
    // then only its first series is listed.
    if (chart.groups.size() == 1 && chart.groups.front().varyColors && !chart.groups.front().series.empty()) {
        const ChartSeries& s = chart.groups.front().series.front();
        // The longer of the two lists counts, so a value without a category still gets an entry,
        // named by its position from 1: the fourth point becomes "4".
        const size_t n = std::min(std::max(s.categories.size(), s.values.size()), kMaxEntries);
        for (size_t i = 0; i < n; ++i) {
            const ChartPointFormat* own = s.point(uint32_t(i));
            out.push_back({i < s.categories.size() ? s.categories[i] : QString::number(i + 1),
                           own ? own->fill : s.fill, own ? own->line : s.line});
        }
        return out;
    }
    for (const ChartGroup& g : chart.groups) {
        const bool asLine = g.type == ChartType::Line || g.type == ChartType::Scatter;
        for (const ChartSeries& s : g.series) {
            if (out.size() >= kMaxEntries) return out;
            out.push_back({s.name, s.fill, s.line, &s.marker, asLine});
        }
    }
    return out;
}

void paintSwatch(QPainter& painter, const Entry& e, const QRectF& box) {
    if (e.asLine) {
        painter.setPen(penOf(e.line));
        const double y = box.center().y();
        // The line overhangs the box by 0.6 of a swatch on both sides, 2.2 swatches in all, which
        // is the width paintLegend reserves for line entries.
        painter.drawLine(QPointF(box.left() - kSwatch * 0.6, y), QPointF(box.right() + kSwatch * 0.6, y));
        if (e.marker) {
            ChartMarker small = *e.marker;
            // The size is capped on a copy, so a large marker fits the row while the chart keeps
            // its own size for the plot.
            small.size = std::min(small.size, kSwatch);
            paintMarker(painter, small, box.center());
        }
        return;
    }
    painter.setBrush(brushOf(e.fill));
    painter.setPen(penOf(e.line));
    painter.drawRect(box);
}

}  // namespace

QRectF paintLegend(QPainter& painter, const Chart& chart, const QRectF& room, const ChartText& text) {
    if (!chart.legend.shown) return {};
    const std::vector<Entry> entries = entriesOf(chart);
    if (entries.empty()) return {};
    const QFont font = text.font(chart.legend.fontPoints);
    const QFontMetricsF m = text.metrics(font);
    const double lineHeight = std::max(m.height(), kSwatch) + 2;
    // The first entry sets the sample width for the whole legend, so the texts line up: 7 + 4 = 11
    // for a box, 15.4 + 4 = 19.4 for a line.
    const double swatchRoom = kSwatch * (entries.front().asLine ? 2.2 : 1) + kSpacing;
    double widest = 0;
    for (const Entry& e : entries) widest = std::max(widest, m.horizontalAdvance(e.text));
    const ChartLegendPosition pos = chart.legend.position;
    const bool across = pos == ChartLegendPosition::Top || pos == ChartLegendPosition::Bottom;
    // Text counts for at most half the room, so one long name cannot take the whole width from the
    // plot.
    const double entryWidth = swatchRoom + std::min(widest, room.width() / 2) + kSpacing;
    QSizeF size;
    if (across) {
        // At least one entry per row, even when a cell is wider than the room; this also keeps the
        // division below from dividing by zero. Rows round up: 7 entries at 3 per row need (7 + 2)
        // / 3 = 3.
        const size_t perRow = std::max<size_t>(1, size_t(room.width() / entryWidth));
        const size_t rows = (entries.size() + perRow - 1) / perRow;
        size = QSizeF(entryWidth * double(std::min(perRow, entries.size())), lineHeight * double(rows));
    } else {
        size = QSizeF(entryWidth, std::min(room.height(), lineHeight * double(entries.size())));
    }
    QRectF box(QPointF(), size);
    switch (pos) {
        case ChartLegendPosition::Right: box.moveCenter(QPointF(room.right() - size.width() / 2, room.center().y())); break;
        case ChartLegendPosition::Left: box.moveCenter(QPointF(room.left() + size.width() / 2, room.center().y())); break;
        case ChartLegendPosition::Top: box.moveCenter(QPointF(room.center().x(), room.top() + size.height() / 2)); break;
        case ChartLegendPosition::Bottom: box.moveCenter(QPointF(room.center().x(), room.bottom() - size.height() / 2)); break;
        case ChartLegendPosition::TopRight: box.moveTopRight(room.topRight()); break;
    }
    painter.save();
    // The clip is a swatch wider on both sides than the box, but not taller, so rows beyond the
    // box's height are cut off.
    painter.setClipRect(box.adjusted(-kSwatch, 0, kSwatch, 0), Qt::IntersectClip);
    // The box is a whole number of cells wide, but the division can land just under it, say
    // 2.9999999; the small addition stops the cast from losing a column and adding a row the box
    // has no height for.
    const size_t perRow = across ? std::max<size_t>(1, size_t(box.width() / entryWidth + 1e-6)) : 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const double x = box.left() + double(i % perRow) * entryWidth;
        const double y = box.top() + double(i / perRow) * lineHeight;
        if (y > box.bottom()) break;
        // Moves the box right by the overhang, so that a line sample starts at the cell's left
        // edge.
        const double swatchLeft = x + (entries[i].asLine ? kSwatch * 0.6 : 0);
        paintSwatch(painter, entries[i], QRectF(swatchLeft, y + (lineHeight - kSwatch) / 2, kSwatch, kSwatch));
        text.draw(font, entries[i].text, QPointF(x + swatchRoom, y + lineHeight / 2), Qt::AlignLeft | Qt::AlignVCenter);
    }
    painter.restore();
    return box.adjusted(-kSpacing, -kSpacing, kSpacing, kSpacing);
}

}  // namespace pagrin::engine::render::chart
