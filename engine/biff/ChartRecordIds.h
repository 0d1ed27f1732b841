#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>

namespace pagrin::engine::biff {

// The records of a chart substream that the chart reader looks at ([MS-XLS] 2.4, chart records;
// the substream's grammar is 2.1.7.20.1 CHARTSHEETCONTENT).
enum class ChartRecordId : uint16_t {
    Units = 0x1001,          // starts the chart's own records
    Chart = 0x1002,          // the chart's position and size
    Series = 0x1003,         // one series: kinds and counts of its values
    DataFormat = 0x1006,     // the format of a series or of one of its points follows
    LineFormat = 0x1007,     // a line: colour, pattern, weight
    MarkerFormat = 0x1009,   // a marker: colours, symbol, size
    AreaFormat = 0x100A,     // a fill: colours, pattern
    PieFormat = 0x100B,      // how far a slice stands out
    AttachedLabel = 0x100C,  // what a series' data labels show
    SeriesText = 0x100D,     // a series name or a label's text
    ChartFormat = 0x1014,    // a chart group: its drawing order, colours varied by point
    Legend = 0x1015,         // the legend and where it lies
    Bar = 0x1017,            // the group draws bars or columns
    Line = 0x1018,           // lines
    Pie = 0x1019,            // a pie or doughnut
    Area = 0x101A,           // areas
    Scatter = 0x101B,        // scatter (or bubbles)
    Axis = 0x101D,           // an axis: category, value or series
    Tick = 0x101E,           // an axis's tick marks and where its labels lie
    ValueRange = 0x101F,     // a value axis's scale
    CatSerRange = 0x1020,    // a category axis's scale
    AxisLine = 0x1021,       // which line of an axis the next LineFormat formats
    DefaultText = 0x1024,    // the next Text is a default for others, not a text of its own
    Text = 0x1025,           // a title or data label
    ObjectLink = 0x1027,     // what a Text belongs to
    Frame = 0x1032,          // a border and fill follow (chart area, plot area, legend)
    Begin = 0x1033,          // opens the records of the record before it
    End = 0x1034,            // closes them
    PlotArea = 0x1035,       // the next Frame is the plot area's
    AxisParent = 0x1041,     // an axis group: primary or secondary
    ShtProps = 0x1044,       // sheet properties of the chart
    SerToCrt = 0x1045,       // the chart group a series belongs to
    AxesUsed = 0x1046,       // how many axis groups there are
    IFmtRecord = 0x104E,     // an axis's number format
    Brai = 0x1051,           // a reference or literal of a series or text
    AxcExt = 0x1062,         // a category axis's date settings: whether it is a date axis, its unit
    SiIndex = 0x1065,        // the cached values that follow are of this kind
};

}  // namespace pagrin::engine::biff
