#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace pagrin::engine {

// A chart as it prints, whatever format stored it, drawn from the values its file caches. The
// readers resolve every automatic colour and size to the one the application would use, so that
// the painter needs no knowledge of either format. docs/formats/charts.md tells what is read.

// A fill: nothing means none (the area shows what lies below).
struct ChartFill {
    std::optional<uint32_t> rgb;  // 0xRRGGBB
    bool operator==(const ChartFill&) const = default;
};

// A line or border: nothing means none is drawn.
struct ChartLine {
    std::optional<uint32_t> rgb;  // 0xRRGGBB
    double width = 0.75;          // points
    bool dashed = false;
    bool operator==(const ChartLine&) const = default;
};

enum class ChartMarkerSymbol : uint8_t { None, Square, Diamond, Triangle, X, Star, Dot, Dash, Circle, Plus };

struct ChartMarker {
    ChartMarkerSymbol symbol = ChartMarkerSymbol::None;
    double size = 5;  // points across
    ChartFill fill;
    ChartLine line;
};

// Where a data label sits against its point (c:dLblPos, ECMA-376 Part 1 §21.2.3.11 ST_DLblPos;
// the .xls Text record's dlp, [MS-XLS] 2.4.324). The readers put the application's default for
// the chart type where the file states none (defaultLabelPosition, ChartDefaults.h).
enum class ChartLabelPosition : uint8_t { BestFit, Bottom, Centre, InsideBase, InsideEnd, Left, OutsideEnd, Right, Top };

// What a data label shows, and where.
struct ChartLabels {
    bool value = false;
    bool category = false;
    bool percent = false;
    bool seriesName = false;
    ChartLabelPosition position = ChartLabelPosition::Right;
    bool any() const { return value || category || percent || seriesName; }
};

// The label of one point that differs from its series'.
struct ChartPointLabel {
    uint32_t index = 0;
    ChartLabels labels;
};

// The format of one data point that differs from its series'.
struct ChartPointFormat {
    uint32_t index = 0;
    ChartFill fill;
    ChartLine line;
};

struct ChartSeries {
    QString name;
    std::vector<QString> categories;  // category labels, already formatted
    std::vector<double> values;       // NaN where a point has no value
    std::vector<double> xValues;      // scatter: the x values; empty: 1, 2, 3, ...
    std::vector<double> categoryValues;  // the categories as numbers, where they are (dates)
    QString categoryFormat;              // their number format; "" for General
    QString format;                   // the values' number format; "" for General
    ChartFill fill;
    ChartLine line;
    ChartMarker marker;
    std::vector<ChartPointFormat> points;  // sorted by index
    ChartLabels labels;
    std::vector<ChartPointLabel> pointLabels;  // sorted by index
    bool smooth = false;

    const ChartPointFormat* point(uint32_t index) const {
        auto it = std::lower_bound(points.begin(), points.end(), index,
                                   [](const ChartPointFormat& p, uint32_t i) { return p.index < i; });
        return it != points.end() && it->index == index ? &*it : nullptr;
    }
    // The label of point `index`: its own, or the series'.
    const ChartLabels& labelsAt(uint32_t index) const {
        auto it = std::lower_bound(pointLabels.begin(), pointLabels.end(), index,
                                   [](const ChartPointLabel& p, uint32_t i) { return p.index < i; });
        return it != pointLabels.end() && it->index == index ? it->labels : labels;
    }
};

enum class ChartType : uint8_t { Bar, Line, Pie, Doughnut, Area, Scatter };
enum class ChartGrouping : uint8_t { Standard, Clustered, Stacked, PercentStacked };

// A set of series drawn the same way against the same axes (a chart group, in the application's
// words: one c:barChart, one .xls ChartFormat).
struct ChartGroup {
    ChartType type = ChartType::Bar;
    bool horizontal = false;  // bars: along the value axis from the left rather than up
    ChartGrouping grouping = ChartGrouping::Clustered;
    int gapWidth = 150;       // bars: the gap between categories, % of a bar's width
    int overlap = 0;          // bars: -100..100, % of a bar's width
    bool varyColors = false;  // each point its own colour (pie, doughnut)
    double firstSliceAngle = 0;  // pie, doughnut: degrees clockwise from 12 o'clock
    int holeSize = 50;           // doughnut: % of the diameter
    bool secondary = false;      // drawn against the secondary axes
    std::vector<ChartSeries> series;
};

enum class ChartAxisKind : uint8_t { Category, Value, Date };
// The slot of a date axis (c:baseTimeUnit, ECMA-376 Part 1 ST_TimeUnit; the .xls AxcExt
// duBase, [MS-XLS] 2.4.9).
enum class ChartTimeUnit : uint8_t { Days, Months, Years };
enum class ChartTickLabels : uint8_t { NextTo, Low, High, None };
enum class ChartCrosses : uint8_t { AutoZero, Min, Max, At };
// Tick marks against the axis line (c:majorTickMark, ST_TickMark; the .xls Tick
// record's tktMajor and tktMinor, [MS-XLS] 2.4.323): none, into the plot, away from it, or both.
enum class ChartTickMark : uint8_t { None, Inside, Outside, Cross };

struct ChartAxis {
    bool present = false;
    ChartAxisKind kind = ChartAxisKind::Value;
    bool deleted = false;
    std::optional<double> min;        // as the file fixes them; nothing: automatic
    std::optional<double> max;
    std::optional<double> majorUnit;
    QString format;                   // "" for General, or the series' own format
    ChartTickLabels labels = ChartTickLabels::NextTo;
    std::optional<ChartLine> majorGridlines;
    bool reversed = false;
    ChartCrosses crosses = ChartCrosses::AutoZero;  // where the other axis crosses this one
    double crossesAt = 0;
    ChartLine line{0x868686, 0.75};
    ChartTickMark majorTicks = ChartTickMark::None;
    ChartTickMark minorTicks = ChartTickMark::None;
    // A category axis: ticks and points between the categories (c:crossBetween "between",
    // .xls CatSerRange fBetween) or on them ("midCat"); nothing: areas on them, others between.
    std::optional<bool> betweenCategories;
    // A date axis: one slot per day, month or year from the earliest date; nothing: automatic.
    std::optional<ChartTimeUnit> baseUnit;
    QString title;  // "" for none
    double fontPoints = 10;
};

// The axes of one axis group: the category (or x) axis and the value (or y) axis.
struct ChartAxes {
    ChartAxis category;
    ChartAxis value;
};

enum class ChartLegendPosition : uint8_t { Right, Left, Top, Bottom, TopRight };

struct ChartLegend {
    bool shown = false;
    ChartLegendPosition position = ChartLegendPosition::Right;
    double fontPoints = 10;
};

struct ChartTitle {
    bool shown = false;
    QString text;  // what it shows; for an automatic title the reader puts the series name here
    double fontPoints = 14;
    bool bold = true;
};

struct Chart {
    ChartTitle title;
    std::vector<ChartGroup> groups;  // in drawing order
    ChartAxes primary;
    ChartAxes secondary;
    ChartLegend legend;
    ChartFill areaFill{0xFFFFFF};
    ChartLine areaLine{0x868686, 0.75};
    ChartFill plotFill;
    ChartLine plotLine{std::nullopt, 0.75};
    QString fontName;  // "" for the application's default
    double fontPoints = 10;
    bool date1904 = false;  // the workbook's date system, for dates on a date axis
};

}  // namespace pagrin::engine
