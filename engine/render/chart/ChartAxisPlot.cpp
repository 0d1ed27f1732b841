// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/chart/ChartAxisPlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/chart/ChartDates.h"
#include "engine/render/chart/ChartParts.h"

namespace pagrin::engine::render::chart {

namespace {

constexpr double kGap = 4;             // points between tick labels and the plot
constexpr uint32_t kLabelInk = 0x595959;

bool onAxes(const ChartGroup& g) { return g.type != ChartType::Pie && g.type != ChartType::Doughnut; }

struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void add(double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    double low() const { return lo <= hi ? lo : std::numeric_limits<double>::quiet_NaN(); }
    double high() const { return lo <= hi ? hi : std::numeric_limits<double>::quiet_NaN(); }
};

// One axis group: its chart groups and the scales they are drawn on.
struct Side {
    std::vector<const ChartGroup*> groups;
    const ChartAxes* axes = nullptr;
    bool scatter = false;
    AxisScale value;
    AxisScale x;  // scatter: the x axis
    QString valueFormat;
    QString xFormat;
};

Side sideOf(const Chart& chart, bool secondary) {
    Side s;
    s.axes = secondary ? &chart.secondary : &chart.primary;
    for (const ChartGroup& g : chart.groups)
        if (onAxes(g) && g.secondary == secondary) s.groups.push_back(&g);
    Range y, x;
    bool percent = false;
    for (const ChartGroup* g : s.groups) {
        if (g->type == ChartType::Scatter) {
            s.scatter = true;
            for (const ChartSeries& series : g->series) {
                const size_t n = drawnPoints(series);
                for (size_t i = 0; i < std::min(n, series.values.size()); ++i) {
                    y.add(series.values[i]);
                    x.add(series.xValues.empty() ? double(i + 1) : i < series.xValues.size() ? series.xValues[i] : NAN);
                }
            }
            continue;
        }
        percent = percent || g->grouping == ChartGrouping::PercentStacked;
        const StackedValues v = stackValues(*g);
        const bool stacked = g->grouping == ChartGrouping::Stacked || g->grouping == ChartGrouping::PercentStacked;
        for (size_t i = 0; i < v.top.size(); ++i)
            for (size_t k = 0; k < v.top[i].size(); ++k) {
                y.add(v.top[i][k]);
                if (stacked) y.add(v.bottom[i][k]);
            }
    }
    // A 100% chart runs from 0 to 100% (or -100%), and its unit is chosen for that range.
    ChartAxis valueAxis = s.axes->value;
    if (percent && !valueAxis.max && y.high() <= 1 + 1e-9) valueAxis.max = y.high() > 1e-9 ? 1 : 0;
    if (percent && !valueAxis.min && y.low() >= -1 - 1e-9) valueAxis.min = y.low() < -1e-9 ? -1 : 0;
    s.value = scaleAxis(valueAxis, y.low(), y.high());
    s.valueFormat = s.axes->value.format;
    if (s.valueFormat.isEmpty() && percent) s.valueFormat = QStringLiteral("0%");
    if (s.valueFormat.isEmpty() && !s.groups.empty() && !s.groups.front()->series.empty())
        s.valueFormat = s.groups.front()->series.front().format;
    if (s.scatter) {
        s.x = scaleAxis(s.axes->category, x.low(), x.high());
        s.xFormat = s.axes->category.format;
    }
    return s;
}

bool labelled(const ChartAxis& axis) { return !axis.deleted && axis.labels != ChartTickLabels::None; }
bool lined(const ChartAxis& axis) { return !axis.deleted && axis.line.rgb.has_value(); }

std::vector<QString> tickTexts(const AxisScale& scale, const QString& format) {
    std::vector<QString> out;
    for (double t : scale.ticks()) out.push_back(chartNumber(t, format));
    return out;
}

double widest(const ChartText& text, const QFont& font, const std::vector<QString>& texts) {
    double w = 0;
    for (const QString& t : texts) w = std::max(w, text.width(font, t));
    return w;
}

// A date axis: its slots, and the dates' texts in its format.
struct DatedAxis {
    std::optional<DateSlots> layout;
    std::vector<QString> texts;  // the first and last slot's, to size the labels by
    QString format;
    bool date1904 = false;
    QString text(size_t k) const { return chartNumber(slotDate(*layout, k, date1904), format, date1904); }
};

// Lays the points of a date axis out by the dates of the first series that has them, when every
// point has one; `cats` takes their slots.
DatedAxis datedAxis(const Chart& chart, const std::vector<const ChartGroup*>& groups, CategorySlots& cats) {
    DatedAxis out;
    const ChartAxis& axis = chart.primary.category;
    if (axis.kind != ChartAxisKind::Date || cats.count == 0) return out;
    const ChartSeries* dated = nullptr;
    for (const ChartGroup* g : groups)
        for (const ChartSeries& s : g->series)
            if (!dated && s.categoryValues.size() >= cats.count) dated = &s;
    if (!dated) return out;
    out.layout = dateSlots(axis, std::vector<double>(dated->categoryValues.begin(), dated->categoryValues.begin() + ptrdiff_t(cats.count)),
                          chart.date1904);
    if (!out.layout) return out;
    out.format = dateAxisFormat(axis, *dated);
    out.date1904 = chart.date1904;
    out.texts = {out.text(0), out.text(out.layout->count - 1)};
    cats.at = out.layout->slotOf;
    cats.dateSlots = out.layout->count;
    for (size_t i = 0; i < cats.count; ++i) cats.dates.push_back(chartNumber(dated->categoryValues[i], out.format, out.date1904));
    return out;
}

// Where the category axis lies on the value axis: at zero, or where the file puts it.
double crossing(const ChartAxis& category, const AxisScale& value) {
    switch (category.crosses) {
        case ChartCrosses::Min: return value.fraction(value.min);
        case ChartCrosses::Max: return value.fraction(value.max);
        case ChartCrosses::At: return value.fraction(std::clamp(category.crossesAt, value.min, value.max));
        case ChartCrosses::AutoZero: break;
    }
    return value.fraction(std::clamp(0.0, value.min, value.max));
}

std::vector<QString> categoryLabels(const std::vector<const ChartGroup*>& groups, size_t count) {
    for (const ChartGroup* g : groups)
        for (const ChartSeries& s : g->series)
            if (!s.categories.empty()) {
                std::vector<QString> out(s.categories.begin(), s.categories.begin() + ptrdiff_t(std::min(count, s.categories.size())));
                out.resize(count);
                return out;
            }
    std::vector<QString> out;
    for (size_t i = 0; i < count; ++i) out.push_back(QString::number(i + 1));
    return out;
}

void gridline(QPainter& painter, const ChartLine& line, const QPointF& a, const QPointF& b) {
    painter.setPen(penOf(line));
    painter.drawLine(a, b);
}

// The points of a value scale's ticks along an axis line, `place` turning a fraction into a point.
template <typename Place>
std::vector<QPointF> tickPoints(const AxisScale& scale, const std::vector<double>& values, Place place) {
    std::vector<QPointF> out;
    out.reserve(values.size());
    for (double v : values) out.push_back(place(scale.fraction(v)));
    return out;
}

// Tick marks of the category (or x) axis, the value axis and a secondary value axis, each
// pointing away from the plot: below the category axis (above where it crosses at the top),
// left of the value axis (right where it stands at the far side).
void paintAxisTicks(QPainter& painter, const Chart& chart, const Side& primary, const Side& secondary,
                    const PlotFrame& frame, const CategorySlots& cats, double across, size_t every) {
    const ChartAxis& catAxis = chart.primary.category;
    const ChartAxis& valAxis = chart.primary.value;
    const QPointF towardsLow = frame.at(0, 0) - frame.at(0, 1);     // along the value axis
    const QPointF towardsFirst = frame.at(0, 0) - frame.at(1, 0);   // along the category axis
    const auto onCategoryLine = [&](double f) { return frame.at(f, across); };
    std::vector<QPointF> major, minor;
    if (primary.scatter) {
        major = tickPoints(primary.x, primary.x.ticks(), onCategoryLine);
        minor = tickPoints(primary.x, primary.x.minorTicks(), onCategoryLine);
    } else if (cats.slotCount() / every <= 2000) {
        // Between the slots, or on each where the points lie on the edges.
        const bool between = catAxis.betweenCategories.value_or(!cats.onEdges);
        for (size_t i = 0; i <= cats.slotCount(); i += every) {
            if (!between && i == cats.slotCount()) break;
            const double f = between ? double(i) / double(std::max<size_t>(1, cats.slotCount())) : cats.slotCentre(double(i));
            major.push_back(onCategoryLine(f));
        }
    }
    paintTicks(painter, catAxis, major, minor, catAxis.crosses == ChartCrosses::Max ? -towardsLow : towardsLow);
    if (!primary.groups.empty()) {
        const double valueAt = valAxis.crosses == ChartCrosses::Max ? 1 : 0;
        const auto onValueLine = [&](double f) { return frame.at(valueAt, f); };
        paintTicks(painter, valAxis, tickPoints(primary.value, primary.value.ticks(), onValueLine),
                   tickPoints(primary.value, primary.value.minorTicks(), onValueLine),
                   valueAt == 1 ? -towardsFirst : towardsFirst);
    }
    if (!secondary.groups.empty()) {
        const auto onFarLine = [&](double f) { return frame.at(1, f); };
        paintTicks(painter, chart.secondary.value, tickPoints(secondary.value, secondary.value.ticks(), onFarLine),
                   tickPoints(secondary.value, secondary.value.minorTicks(), onFarLine), -towardsFirst);
    }
}

}  // namespace

void paintAxisChart(QPainter& painter, const Chart& chart, const QRectF& room, const ChartText& text) {
    const Side primary = sideOf(chart, false);
    const Side secondary = sideOf(chart, true);
    std::vector<const ChartGroup*> categorised;
    bool allAreas = true;
    for (const Side* side : {&primary, &secondary})
        for (const ChartGroup* g : side->groups)
            if (g->type != ChartType::Scatter) {
                categorised.push_back(g);
                allAreas = allAreas && g->type == ChartType::Area;
            }
    const ChartGroup* first = primary.groups.empty() ? (secondary.groups.empty() ? nullptr : secondary.groups.front())
                                                     : primary.groups.front();
    if (!first) return;
    const bool horizontal = first->type == ChartType::Bar && first->horizontal;
    // Points lie on the category edges where the file says so (bars stay in their slots), or,
    // where it does not, when every group is an area.
    const bool anyBars = std::any_of(categorised.begin(), categorised.end(),
                                     [](const ChartGroup* g) { return g->type == ChartType::Bar; });
    const std::optional<bool> between = chart.primary.category.betweenCategories;
    const bool onEdges = !categorised.empty() && !anyBars && (between ? !*between : allAreas);
    CategorySlots cats{pointCount(categorised), onEdges, chart.primary.category.reversed};
    const ChartAxis& catAxis = chart.primary.category;
    // A date axis places the points by their dates and labels its slots with dates.
    const DatedAxis dated = datedAxis(chart, categorised, cats);
    const std::vector<QString> categories = dated.layout ? dated.texts : categoryLabels(categorised, cats.count);

    const ChartAxis& valAxis = chart.primary.value;
    const QFont valueFont = text.font(valAxis.fontPoints);
    const QFont catFont = text.font(catAxis.fontPoints);
    const double lineHeight = text.metrics(catFont).height();
    const std::vector<QString> valueTexts = labelled(valAxis) ? tickTexts(primary.value, primary.valueFormat) : std::vector<QString>{};
    const std::vector<QString> xTexts = primary.scatter && labelled(catAxis) ? tickTexts(primary.x, primary.xFormat) : std::vector<QString>{};
    const std::vector<QString> secondTexts = !secondary.groups.empty() && labelled(chart.secondary.value)
                                                 ? tickTexts(secondary.value, secondary.valueFormat)
                                                 : std::vector<QString>{};
    const QFont titleFont = text.font(valAxis.fontPoints, true);
    const double titleHeight = text.metrics(titleFont).height();

    // Room for the labels and titles around the plot.
    QRectF plot = room;
    const bool catLabels = labelled(catAxis) && (primary.scatter || cats.count > 0);
    if (!horizontal) {
        if (!valueTexts.empty()) plot.setLeft(plot.left() + widest(text, valueFont, valueTexts) + kGap);
        if (!valAxis.title.isEmpty()) plot.setLeft(plot.left() + titleHeight + kGap);
        if (catLabels) plot.setBottom(plot.bottom() - lineHeight - kGap);
        if (!catAxis.title.isEmpty()) plot.setBottom(plot.bottom() - titleHeight - kGap);
        if (!secondTexts.empty()) plot.setRight(plot.right() - widest(text, valueFont, secondTexts) - kGap);
    } else {
        if (catLabels) plot.setLeft(plot.left() + std::min(widest(text, catFont, categories), room.width() / 3) + kGap);
        if (!catAxis.title.isEmpty()) plot.setLeft(plot.left() + titleHeight + kGap);
        if (!valueTexts.empty()) plot.setBottom(plot.bottom() - lineHeight - kGap);
        if (!valAxis.title.isEmpty()) plot.setBottom(plot.bottom() - titleHeight - kGap);
        if (!secondTexts.empty()) plot.setTop(plot.top() + lineHeight + kGap);
    }
    plot.setTop(plot.top() + lineHeight / 2);  // the top tick label's upper half
    if (plot.width() < 2 || plot.height() < 2) return;
    const PlotFrame frame{plot, horizontal};

    painter.setBrush(brushOf(chart.plotFill));
    painter.setPen(penOf(chart.plotLine));
    if (chart.plotFill.rgb || chart.plotLine.rgb) painter.drawRect(plot);

    // Gridlines, below the data.
    if (valAxis.majorGridlines && !primary.groups.empty())
        for (double t : primary.value.ticks()) {
            const double f = primary.value.fraction(t);
            gridline(painter, *valAxis.majorGridlines, frame.at(0, f), frame.at(1, f));
        }
    // Category labels that would run into one another are thinned to every n-th slot; on a
    // date axis the marks and gridlines go with them.
    const double slotLength = (horizontal ? plot.height() : plot.width()) / double(std::max<size_t>(1, cats.slotCount()));
    const double need = horizontal ? lineHeight : widest(text, catFont, categories) + kGap;
    const size_t every = std::max<size_t>(1, size_t(std::min(std::ceil(need / std::max(slotLength, 1e-6)), 1e9)));
    const size_t markEvery = dated.layout ? every : 1;
    if (catAxis.majorGridlines) {
        if (primary.scatter) {
            for (double t : primary.x.ticks()) {
                const double f = primary.x.fraction(t);
                gridline(painter, *catAxis.majorGridlines, frame.at(f, 0), frame.at(f, 1));
            }
        } else if (cats.slotCount() / markEvery <= 2000) {
            for (size_t i = 0; i <= cats.slotCount(); i += markEvery) {
                const double f = double(i) / double(std::max<size_t>(1, cats.slotCount()));
                gridline(painter, *catAxis.majorGridlines, frame.at(f, 0), frame.at(f, 1));
            }
        }
    }

    painter.save();
    painter.setClipRect(plot.adjusted(-6, -6, 6, 6), Qt::IntersectClip);
    for (const ChartGroup& g : chart.groups) {
        if (!onAxes(g)) continue;
        const Side& side = g.secondary && !secondary.groups.empty() ? secondary : primary;
        switch (g.type) {
            case ChartType::Bar: paintBars(painter, g, frame, cats, side.value); break;
            case ChartType::Line: paintLines(painter, g, frame, cats, side.value); break;
            case ChartType::Area: paintAreas(painter, g, frame, cats, side.value); break;
            case ChartType::Scatter: paintScatter(painter, g, frame, side.x, side.value); break;
            default: break;
        }
    }
    painter.restore();
    // Labels may stand past the plot's edge (above the highest point, outside a column's end).
    for (const ChartGroup& g : chart.groups) {
        if (!onAxes(g) || g.type == ChartType::Scatter) continue;
        const Side& side = g.secondary && !secondary.groups.empty() ? secondary : primary;
        paintDataLabels(g, frame, cats, side.value, text, chart.fontPoints);
    }

    // Axis lines over the data, then the tick labels.
    const double across = primary.groups.empty() ? 0 : crossing(catAxis, primary.value);
    if (lined(catAxis)) gridline(painter, catAxis.line, frame.at(0, across), frame.at(1, across));
    const double valueAt = valAxis.crosses == ChartCrosses::Max ? 1 : 0;
    if (lined(valAxis)) gridline(painter, valAxis.line, frame.at(valueAt, 0), frame.at(valueAt, 1));
    if (!secondTexts.empty() && lined(chart.secondary.value))
        gridline(painter, chart.secondary.value.line, frame.at(1, 0), frame.at(1, 1));
    paintAxisTicks(painter, chart, primary, secondary, frame, cats, across, markEvery);

    const auto valueLabels = [&](const AxisScale& scale, const std::vector<QString>& texts, bool far) {
        const std::vector<double> ticks = scale.ticks();
        for (size_t i = 0; i < ticks.size() && i < texts.size(); ++i) {
            const QPointF at = frame.at(far ? 1 : 0, scale.fraction(ticks[i]));
            if (!horizontal)
                text.draw(valueFont, texts[i], at + QPointF(far ? kGap : -kGap, 0),
                          (far ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, kLabelInk);
            else
                text.draw(valueFont, texts[i], at + QPointF(0, far ? -kGap : kGap),
                          Qt::AlignHCenter | (far ? Qt::AlignBottom : Qt::AlignTop), kLabelInk);
        }
    };
    valueLabels(primary.value, valueTexts, false);
    valueLabels(secondary.value, secondTexts, true);
    if (primary.scatter && !xTexts.empty()) {
        const std::vector<double> ticks = primary.x.ticks();
        for (size_t i = 0; i < ticks.size() && i < xTexts.size(); ++i)
            text.draw(catFont, xTexts[i], frame.at(primary.x.fraction(ticks[i]), 0) + QPointF(0, kGap),
                      Qt::AlignHCenter | Qt::AlignTop, kLabelInk);
    } else if (catLabels) {
        for (size_t i = 0; i < cats.slotCount(); i += every) {
            const QString label = dated.layout ? dated.text(i) : categories[i];
            const QPointF at = frame.at(dated.layout ? cats.slotCentre(double(i)) : cats.centre(i), 0);
            if (!horizontal)
                text.draw(catFont, label, at + QPointF(0, kGap), Qt::AlignHCenter | Qt::AlignTop, kLabelInk);
            else
                text.draw(catFont, label, at + QPointF(-kGap, 0), Qt::AlignRight | Qt::AlignVCenter, kLabelInk);
        }
    }
    // Axis titles: the value axis's turned to read upwards.
    const ChartAxis& leftAxis = horizontal ? catAxis : valAxis;
    const ChartAxis& bottomAxis = horizontal ? valAxis : catAxis;
    if (!bottomAxis.title.isEmpty())
        text.draw(titleFont, bottomAxis.title, QPointF(plot.center().x(), room.bottom()), Qt::AlignHCenter | Qt::AlignBottom);
    if (!leftAxis.title.isEmpty()) {
        painter.save();
        painter.translate(room.left() + titleHeight / 2, plot.center().y());
        painter.rotate(-90);
        text.draw(titleFont, leftAxis.title, QPointF(0, 0), Qt::AlignCenter);
        painter.restore();
    }
}

}  // namespace pagrin::engine::render::chart
