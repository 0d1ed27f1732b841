// SPDX-License-Identifier: GPL-3.0-or-later
// The chart painter on charts built in the model: where each type puts its series' colours,
// the axes, gridlines, legend and title, and that absurd data draws in bounded time.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/render/chart/ChartDates.h"
#include "engine/render/chart/ChartPainter.h"
#include "engine/render/chart/ChartText.h"

using namespace pagrin::engine;

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00A000;
constexpr double kScale = 2;  // pixels per point

ChartSeries series(const QString& name, std::vector<double> values, uint32_t rgb) {
    ChartSeries s;
    s.name = name;
    s.values = std::move(values);
    s.categories = {"A", "B", "C", "D"};
    s.categories.resize(s.values.size());
    s.fill = ChartFill{rgb};
    s.line = ChartLine{rgb, 2};
    return s;
}

Chart chartOf(ChartType type, std::vector<ChartSeries> all) {
    Chart c;
    ChartGroup g;
    g.type = type;
    g.series = std::move(all);
    c.groups.push_back(std::move(g));
    c.primary.value.majorGridlines = ChartLine{0x808080, 0.75};
    c.areaLine.rgb.reset();
    return c;
}

// A chart painted over 400 x 300 points.
class Painted {
public:
    explicit Painted(const Chart& chart) : m_image(int(400 * kScale), int(300 * kScale), QImage::Format_RGB32) {
        m_image.fill(Qt::white);
        QPainter p(&m_image);
        p.scale(kScale, kScale);
        render::paintChart(p, chart, QRectF(0, 0, 400, 300));
    }
    // Pixels near `rgb` inside a part of the chart given in fractions of its width and height.
    int count(uint32_t rgb, double left, double top, double right, double bottom) const {
        int n = 0;
        const QColor want = QColor(QRgb(0xFF000000u | rgb));
        for (int y = int(top * m_image.height()); y < int(bottom * m_image.height()); ++y)
            for (int x = int(left * m_image.width()); x < int(right * m_image.width()); ++x) {
                const QColor c = m_image.pixelColor(x, y);
                n += std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 60;
            }
        return n;
    }
    bool has(uint32_t rgb, double left, double top, double right, double bottom) const {
        return count(rgb, left, top, right, bottom) > 0;
    }
    // Separate runs of pixels near `rgb` down the column at `x` (a fraction of the width), or
    // along the row at `y`.
    int runsDown(uint32_t rgb, double x) const { return runs(rgb, int(x * m_image.width()), -1); }
    int runsAcross(uint32_t rgb, double y) const { return runs(rgb, -1, int(y * m_image.height())); }
    // The pixels near `rgb`: their bounding box and their centre, in points.
    QRectF box(uint32_t rgb) const {
        QRectF r;
        forEach(rgb, [&](int x, int y) { r = r.united(QRectF(x / kScale, y / kScale, 1 / kScale, 1 / kScale)); });
        return r;
    }
    QPointF centre(uint32_t rgb) const {
        QPointF sum;
        int n = 0;
        forEach(rgb, [&](int x, int y) { sum += QPointF(x / kScale, y / kScale), ++n; });
        return n ? sum / n : QPointF(-1, -1);
    }
    // The column (in points) holding the most pixels near `rgb`, and the row likewise.
    double busiestColumn(uint32_t rgb) const { return busiest(rgb, true); }
    double busiestRow(uint32_t rgb) const { return busiest(rgb, false); }

private:
    bool near(const QColor& c, uint32_t rgb) const {
        const QColor want = QColor(QRgb(0xFF000000u | rgb));
        return std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 60;
    }
    template <typename F>
    void forEach(uint32_t rgb, F f) const {
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                if (near(m_image.pixelColor(x, y), rgb)) f(x, y);
    }
    int runs(uint32_t rgb, int column, int row) const {
        int n = 0;
        bool in = false;
        const int length = column >= 0 ? m_image.height() : m_image.width();
        for (int i = 0; i < length; ++i) {
            const bool here = near(m_image.pixelColor(column >= 0 ? column : i, column >= 0 ? i : row), rgb);
            n += here && !in;
            in = here;
        }
        return n;
    }
    double busiest(uint32_t rgb, bool columns) const {
        std::vector<int> counts(size_t(columns ? m_image.width() : m_image.height()));
        forEach(rgb, [&](int x, int y) { ++counts[size_t(columns ? x : y)]; });
        return double(std::max_element(counts.begin(), counts.end()) - counts.begin()) / kScale;
    }

    QImage m_image;
};

}  // namespace

TEST(ChartPainterTest, ClusteredColumnsStandInTheirSlotsAtTheirHeights) {
    // A 0..40 axis: Alpha's 40 reaches the top tick; Beta's 10 a quarter of the way up.
    const Painted p(chartOf(ChartType::Bar, {series("Alpha", {40, 10}, kRed), series("Beta", {10, 40}, kBlue)}));
    // The first category's red bar stands in the left half, tall; its blue bar is short.
    EXPECT_TRUE(p.has(kRed, 0.1, 0.15, 0.5, 0.3));
    EXPECT_FALSE(p.has(kBlue, 0.1, 0.15, 0.5, 0.3));
    EXPECT_TRUE(p.has(kBlue, 0.1, 0.8, 0.5, 0.85));
    // The second category's are the other way round.
    EXPECT_TRUE(p.has(kBlue, 0.5, 0.15, 1.0, 0.3));
    EXPECT_FALSE(p.has(kRed, 0.5, 0.15, 1.0, 0.3));
}

TEST(ChartPainterTest, HorizontalBarsGrowFromTheLeft) {
    Chart c = chartOf(ChartType::Bar, {series("Alpha", {10, 40}, kRed)});
    c.groups.front().horizontal = true;
    const Painted p(c);
    // The first category lies at the bottom and is short; the second at the top runs far right.
    EXPECT_TRUE(p.has(kRed, 0.1, 0.55, 0.3, 0.9));
    EXPECT_FALSE(p.has(kRed, 0.5, 0.55, 1.0, 0.9));
    EXPECT_TRUE(p.has(kRed, 0.7, 0.1, 0.9, 0.45));
}

TEST(ChartPainterTest, StackedColumnsPutEachSeriesOnTheOneBefore) {
    Chart c = chartOf(ChartType::Bar, {series("Alpha", {20}, kRed), series("Beta", {20}, kBlue)});
    c.groups.front().grouping = ChartGrouping::Stacked;
    c.groups.front().overlap = 100;
    const Painted p(c);
    // One column: red in the lower half of the plot, blue above it, in the same slot.
    EXPECT_TRUE(p.has(kRed, 0.45, 0.6, 0.55, 0.8));
    EXPECT_TRUE(p.has(kBlue, 0.45, 0.25, 0.55, 0.4));
    EXPECT_FALSE(p.has(kRed, 0.45, 0.25, 0.55, 0.4));
}

TEST(ChartPainterTest, GridlinesAxisAndTickLabelsDraw) {
    Chart c = chartOf(ChartType::Line, {series("Alpha", {0, 100}, kRed)});
    const Painted p(c);
    // Grey gridlines cross the plot; tick label ink stands left of it.
    EXPECT_GT(p.count(0x808080, 0.3, 0.0, 0.32, 1.0), 5);
    EXPECT_TRUE(p.has(0x595959, 0.0, 0.0, 0.08, 1.0));
    // The line rises from the bottom left to the top right.
    EXPECT_TRUE(p.has(kRed, 0.1, 0.7, 0.4, 0.95));
    EXPECT_TRUE(p.has(kRed, 0.6, 0.05, 0.95, 0.4));
}

TEST(ChartPainterTest, PieSlicesGoClockwiseFromTwelveOClock) {
    Chart c = chartOf(ChartType::Pie, {series("Alpha", {1, 3}, kRed)});
    c.groups.front().varyColors = true;
    c.groups.front().series.front().points = {{0, ChartFill{kBlue}, ChartLine{}}, {1, ChartFill{kGreen}, ChartLine{}}};
    const Painted p(c);
    // The first quarter (blue) lies right of 12 o'clock and above 3; the rest is green.
    EXPECT_TRUE(p.has(kBlue, 0.52, 0.2, 0.6, 0.45));
    EXPECT_FALSE(p.has(kGreen, 0.52, 0.2, 0.6, 0.45));
    EXPECT_TRUE(p.has(kGreen, 0.35, 0.6, 0.65, 0.8));
    EXPECT_FALSE(p.has(kRed, 0, 0, 1, 1));
}

TEST(ChartPainterTest, LegendShowsSwatchesAndTitleShowsInk) {
    Chart c = chartOf(ChartType::Bar, {series("Alpha", {10}, kRed), series("Beta", {10}, kBlue)});
    c.legend.shown = true;
    c.title.shown = true;
    c.title.text = QStringLiteral("Sales");
    const Painted p(c);
    // Swatches in the right-hand legend, title ink in the top middle.
    EXPECT_TRUE(p.has(kRed, 0.85, 0.3, 1.0, 0.7));
    EXPECT_TRUE(p.has(kBlue, 0.85, 0.3, 1.0, 0.7));
    EXPECT_GT(p.count(0x404040, 0.4, 0.0, 0.6, 0.08), 10);
}

TEST(ChartPainterTest, SecondaryAxisGroupHasItsOwnScale) {
    // Columns of 1000 on the primary axis and a line of 1 on the secondary: both fill the plot.
    Chart c = chartOf(ChartType::Bar, {series("Big", {1000, 1000}, kRed)});
    ChartGroup line;
    line.type = ChartType::Line;
    line.secondary = true;
    line.grouping = ChartGrouping::Standard;
    line.series.push_back(series("Small", {1, 1}, kBlue));
    c.groups.push_back(line);
    c.secondary.value.present = true;
    const Painted p(c);
    // On the primary scale a value of 1 would lie on the bottom; on its own it stands high.
    EXPECT_TRUE(p.has(kBlue, 0.2, 0.05, 0.8, 0.3));
}

TEST(ChartPainterTest, AbsurdDataDrawsInBoundedTime) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    std::vector<double> huge(1'000'000);
    for (size_t i = 0; i < huge.size(); ++i) huge[i] = double(i % 977);
    const std::vector<Chart> charts = {
        chartOf(ChartType::Line, {series("Million", huge, kRed)}),
        chartOf(ChartType::Scatter, {series("Million", huge, kRed)}),
        chartOf(ChartType::Bar, {series("Odd", {nan, inf, -inf, 1e308, -1e308, 5}, kRed)}),
        chartOf(ChartType::Area, {series("Odd", {nan, 1e308, 1e308, -1e308}, kRed)}),
        chartOf(ChartType::Pie, {series("Odd", {-5, nan, inf, 1e308, 0}, kRed)}),
        chartOf(ChartType::Doughnut, {series("Empty", {}, kRed)}),
    };
    for (const Chart& c : charts) {
        const auto start = std::chrono::steady_clock::now();
        const Painted p(c);
        // Generous: a hang or a per-point quadratic walk takes far longer.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    }
    // A negative slice draws as its size: the pie of -5 and 1e308 shows its colour.
    Chart pie = chartOf(ChartType::Pie, {series("Neg", {-5, -5}, kRed)});
    EXPECT_TRUE(Painted(pie).has(kRed, 0.3, 0.3, 0.7, 0.7));
}

TEST(ChartPainterTest, PercentStackedAxisStepsByTenPercent) {
    // 0% to 100% in at most ten steps is ten steps of 10%: eleven gridlines, left of the column.
    Chart c = chartOf(ChartType::Bar, {series("Alpha", {1}, kRed), series("Beta", {3}, kBlue)});
    c.groups.front().grouping = ChartGrouping::PercentStacked;
    c.groups.front().overlap = 100;
    const Painted p(c);
    EXPECT_EQ(p.runsDown(0x808080, 0.2), 11);
}

TEST(ChartPainterTest, TickMarksPointInOutOrAcrossTheValueAxis) {
    // The value axis is drawn green; its marks reach left (outside), right (inside) or both.
    const struct {
        ChartTickMark mark;
        bool left, right;
    } cases[] = {
        {ChartTickMark::None, false, false},
        {ChartTickMark::Outside, true, false},
        {ChartTickMark::Inside, false, true},
        {ChartTickMark::Cross, true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.mark));
        Chart c = chartOf(ChartType::Line, {series("Alpha", {0, 100}, kRed)});
        c.primary.value.majorGridlines.reset();
        c.primary.value.line = ChartLine{kGreen, 0.75};
        c.primary.value.majorTicks = k.mark;
        c.primary.category.line.rgb.reset();
        const Painted p(c);
        const double axis = p.busiestColumn(kGreen) / 400;
        EXPECT_EQ(p.has(kGreen, axis - 3.5 / 400, 0.1, axis - 1.5 / 400, 0.9), k.left);
        EXPECT_EQ(p.has(kGreen, axis + 1.5 / 400, 0.1, axis + 3.5 / 400, 0.9), k.right);
    }
}

TEST(ChartPainterTest, CategoryTicksLieBetweenCategoriesOrOnThem) {
    // Four categories: five marks between and around them, or four on them.
    for (const bool between : {true, false}) {
        SCOPED_TRACE(between);
        Chart c = chartOf(ChartType::Line, {series("Alpha", {10, 20, 30, 40}, kRed)});
        c.primary.value.majorGridlines.reset();
        c.primary.value.line.rgb.reset();
        c.primary.category.line = ChartLine{kGreen, 0.75};
        c.primary.category.majorTicks = ChartTickMark::Outside;
        c.primary.category.betweenCategories = between;
        const Painted p(c);
        const double axis = p.busiestRow(kGreen) / 300;
        EXPECT_EQ(p.runsAcross(kGreen, axis + 2.5 / 300), between ? 5 : 4);
    }
}

TEST(ChartPainterTest, LineLabelsSitWhereTheirPositionSays) {
    // One marked point; its label's ink lies on the side its position names.
    const struct {
        ChartLabelPosition position;
        double dx, dy;  // the side: -1, 0, 1
    } cases[] = {
        {ChartLabelPosition::Right, 1, 0}, {ChartLabelPosition::Left, -1, 0}, {ChartLabelPosition::Top, 0, -1},
        {ChartLabelPosition::Bottom, 0, 1}, {ChartLabelPosition::Centre, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.position));
        Chart c = chartOf(ChartType::Line, {series("Alpha", {10}, kRed)});
        ChartSeries& s = c.groups.front().series.front();
        s.marker = ChartMarker{ChartMarkerSymbol::Square, 7, ChartFill{kRed}, ChartLine{kRed, 0.75}};
        s.labels.value = true;
        s.labels.position = k.position;
        const Painted p(c);
        const QPointF point = p.centre(kRed), label = p.centre(0x404040) - point;
        // Beside the point: more than the marker's half width away on that side, about level
        // with it on the other axis.
        for (const auto& [offset, side] : {std::pair{label.x(), k.dx}, std::pair{label.y(), k.dy}}) {
            if (side == 0) EXPECT_LT(std::abs(offset), 4);
            else EXPECT_GT(offset * side, 5);
        }
    }
}

TEST(ChartPainterTest, ColumnAndPieLabelsSitWhereTheirPositionSays) {
    // Where the label's ink lies: along a column, a fraction of its height from its base (past
    // 1: beyond its end); in a whole pie of one slice, below the centre, a fraction of the radius.
    using P = ChartLabelPosition;
    const struct {
        ChartType type;
        P position;
        double low, high;
    } cases[] = {
        {ChartType::Bar, P::OutsideEnd, 1.0, 1.5}, {ChartType::Bar, P::InsideEnd, 0.75, 1.0},
        {ChartType::Bar, P::Centre, 0.4, 0.6},     {ChartType::Bar, P::InsideBase, 0.0, 0.25},
        {ChartType::Pie, P::OutsideEnd, 1.0, 1.6}, {ChartType::Pie, P::InsideEnd, 0.6, 1.0},
        {ChartType::Pie, P::BestFit, 0.6, 1.0},    {ChartType::Pie, P::Centre, 0.3, 0.6},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.position));
        Chart c = chartOf(k.type, {series("Alpha", {10}, kRed)});
        c.primary.value.majorGridlines.reset();
        ChartSeries& s = c.groups.front().series.front();
        if (k.type == ChartType::Pie) s.line.rgb.reset();
        s.labels.value = true;
        s.labels.position = k.position;
        const Painted p(c);
        const QRectF shape = p.box(kRed);
        const double label = p.centre(0x404040).y();
        const double at = k.type == ChartType::Bar ? (shape.bottom() - label) / shape.height()
                                                   : (label - shape.center().y()) / (shape.height() / 2);
        EXPECT_GT(at, k.low);
        EXPECT_LT(at, k.high);
    }
}

TEST(ChartPainterTest, DateAxisPlacesPointsByDateAndJoinsThemInDateOrder) {
    // 2024-01-05, 01-01, 01-10, 01-02: slots 4, 0, 9 and 1 of ten days. Joined in date order,
    // one stretch of line crosses between the 2nd and the 5th, and one between the 5th and the
    // 10th; in the file's order three and two would.
    Chart c = chartOf(ChartType::Line, {series("Alpha", {30, 10, 40, 20}, kRed)});
    c.primary.value.majorGridlines.reset();
    c.primary.category.kind = ChartAxisKind::Date;
    ChartSeries& s = c.groups.front().series.front();
    s.categoryValues = {45296, 45292, 45301, 45293};
    s.marker = ChartMarker{ChartMarkerSymbol::Square, 7, ChartFill{kRed}, ChartLine{kRed, 0.75}};
    const Painted p(c);
    // The markers of the 1st and the 10th bound the red; slot k's middle lies k/9 across.
    const QRectF red = p.box(kRed);
    const auto slot = [&](double k) { return (red.left() + 3.5 + k / 9 * (red.width() - 7)) / 400; };
    EXPECT_EQ(p.runsDown(kRed, slot(2.5)), 1);
    EXPECT_EQ(p.runsDown(kRed, slot(6.5)), 1);
    // The 5th's marker stands in slot 4.
    EXPECT_TRUE(p.has(kRed, slot(4) - 1 / 400.0, 0, slot(4) + 1 / 400.0, 1));
}

TEST(ChartPainterTest, DateSlotsFollowTheBaseUnitAndShowDates) {
    using render::chart::dateAxisFormat;
    using render::chart::dateSlots;
    using render::chart::slotDate;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::vector<double> dates;
        std::optional<ChartTimeUnit> unit;
        std::vector<double> slotOf;  // empty: no date layout
        size_t lastSlot;
        const char* lastLabel;      // the last slot's date as the axis shows it
    } cases[] = {
        {{45296, 45292, 45301, 45293}, std::nullopt, {4, 0, 9, 1}, 9, "2024/1/10"},      // days
        {{45292, 45352, 45323}, std::nullopt, {0, 2, 1}, 2, "2024/3/1"},                 // firsts: months
        {{45292, 45658}, std::nullopt, {0, 1}, 1, "2025/1/1"},                           // 1 January: years
        {{45296, 45292, 45301, 45293}, ChartTimeUnit::Months, {0, 0, 0, 0}, 0, "2024/1/1"},
        {{45292, nan}, std::nullopt, {}, 0, ""},
        {{45292, 45292 + 60000}, ChartTimeUnit::Days, {}, 0, ""},                        // too many slots
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.lastLabel);
        ChartAxis axis;
        axis.kind = ChartAxisKind::Date;
        axis.baseUnit = k.unit;
        const auto layout = dateSlots(axis, k.dates, false);
        ASSERT_EQ(layout.has_value(), !k.slotOf.empty());
        if (!layout) continue;
        EXPECT_EQ(layout->slotOf, k.slotOf);
        EXPECT_EQ(layout->count, k.lastSlot + 1);
        // Dates whose source shows them as plain numbers show as the application's short date.
        EXPECT_EQ(render::chart::chartNumber(slotDate(*layout, k.lastSlot, false), dateAxisFormat(axis, ChartSeries{})),
                  k.lastLabel);
    }
}
