// SPDX-License-Identifier: GPL-3.0-or-later
// The .xlsx and .xls chart readers on fixtures by independent writers: libxlsxwriter's
// xlsxwriter_charts.xlsx, LibreOffice's lo_charts.xls saved from it (a chart substream with
// references and no cached values), openpyxl's openpyxl_chart.xlsx (references only) and
// Spreadsheet::WriteExcel's writeexcel_charts.xls (automatic formats, no cached values), and
// python3-xlsxwriter's xlsxwriter_dates.xlsx with LibreOffice's lo_dates.xls (date axes). The
// scripts are in tests/data/charts/.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string_view>
#include <tuple>

#include "engine/io/WorkbookFile.h"
#include "engine/model/Chart.h"
#include "engine/model/ChartDefaults.h"
#include "engine/xlsx/XlsxChartReader.h"
#include "tests/engine/render/RenderedPage.h"

using namespace pagrin::engine;
using pagrin::testing::RenderedPage;

namespace {

Workbook open(const char* name) {
    auto opened = openWorkbook(QStringLiteral(PAGRIN_TEST_DATA "/charts/") + QString::fromUtf8(name));
    EXPECT_TRUE(opened.isOk()) << name;
    return opened.isOk() ? std::move(opened.value()) : Workbook();
}

const Chart* chartOn(const Workbook& book, const char* sheetName) {
    for (const Sheet& s : book.sheets())
        if (s.name() == QLatin1String(sheetName))
            for (const SheetDrawing& d : s.drawings())
                if (d.kind == DrawingKind::Chart) return d.chart.get();
    return nullptr;
}

// A chart part given inline, read with the default theme.
Result<XlsxChart> readPart(const QByteArray& xml) {
    const ooxml::ThemeColors theme{};
    return readXlsxChart(std::as_bytes(std::span(xml.constData(), size_t(xml.size()))), "chart1.xml", theme, false);
}

const std::vector<double> kAlpha = {10, 40, 20, 30};
const std::vector<double> kBeta = {30, 20, 50, 10};
const std::vector<QString> kCategories = {"A", "B", "C", "D"};

class ChartReadersTest : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(ChartReadersTest, SeriesCarryNamesValuesAndCategories) {
    const Workbook book = open(GetParam());
    const Chart* chart = chartOn(book, "Column");
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->groups.size(), 1u);
    const ChartGroup& g = chart->groups.front();
    EXPECT_EQ(g.type, ChartType::Bar);
    EXPECT_FALSE(g.horizontal);
    EXPECT_EQ(g.grouping, ChartGrouping::Clustered);
    ASSERT_EQ(g.series.size(), 2u);
    EXPECT_EQ(g.series[0].name, "Alpha");
    EXPECT_EQ(g.series[1].name, "Beta");
    EXPECT_EQ(g.series[0].values, kAlpha);
    EXPECT_EQ(g.series[1].values, kBeta);
    EXPECT_EQ(g.series[0].categories, kCategories);
    EXPECT_TRUE(chart->title.shown);
    EXPECT_EQ(chart->title.text, "Sales");
    EXPECT_TRUE(chart->legend.shown);
    EXPECT_EQ(chart->legend.position, ChartLegendPosition::Bottom);
    // The automatic colours of the default chart style: the theme's accent1 and accent2.
    EXPECT_EQ(g.series[0].fill.rgb, 0x4F81BDu);
    EXPECT_EQ(g.series[1].fill.rgb, 0xC0504Du);
}

TEST_P(ChartReadersTest, TypesAndTheirSettings) {
    const Workbook book = open(GetParam());
    // Sheet, type and grouping of each chart (a pie's grouping means nothing).
    const std::tuple<const char*, ChartType, ChartGrouping> cases[] = {
        {"Bar", ChartType::Bar, ChartGrouping::Clustered},
        {"Stacked", ChartType::Bar, ChartGrouping::Stacked},
        {"Percent", ChartType::Bar, ChartGrouping::PercentStacked},
        {"Line", ChartType::Line, ChartGrouping::Standard},
        {"Area", ChartType::Area, ChartGrouping::Stacked},
        {"Pie", ChartType::Pie, ChartGrouping::Clustered},
        {"Doughnut", ChartType::Doughnut, ChartGrouping::Clustered},
        {"Scatter", ChartType::Scatter, ChartGrouping::Standard},
    };
    for (const auto& [sheet, type, grouping] : cases) {
        SCOPED_TRACE(sheet);
        const Chart* chart = chartOn(book, sheet);
        ASSERT_NE(chart, nullptr);
        ASSERT_FALSE(chart->groups.empty());
        const ChartGroup& g = chart->groups.front();
        EXPECT_EQ(g.type, type);
        if (type != ChartType::Pie && type != ChartType::Doughnut) EXPECT_EQ(g.grouping, grouping);
        EXPECT_EQ(g.horizontal, sheet == std::string_view("Bar"));
    }
    // Settings each chart states.
    const Chart* bar = chartOn(book, "Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->groups.front().series[0].fill.rgb, 0xFF0000u);
    EXPECT_EQ(bar->groups.front().series[1].fill.rgb, 0x0000FFu);
    EXPECT_EQ(bar->primary.value.min, 0.0);
    EXPECT_EQ(bar->primary.value.max, 100.0);
    EXPECT_EQ(bar->primary.value.majorUnit, 25.0);
    const Chart* pie = chartOn(book, "Pie");
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->groups.front().firstSliceAngle, 90);
    EXPECT_TRUE(pie->groups.front().varyColors);
    EXPECT_TRUE(pie->groups.front().series.front().labels.percent);
    EXPECT_EQ(chartOn(book, "Doughnut")->groups.front().holeSize, 50);
    // A format of the workbook's own (a FORMAT record in .xls) on the value axis.
    EXPECT_EQ(chartOn(book, "Line")->primary.value.format, "0.0");
    const ChartSeries& line = chartOn(book, "Line")->groups.front().series.front();
    EXPECT_EQ(line.marker.symbol, ChartMarkerSymbol::Square);
    EXPECT_TRUE(line.labels.value);
    const ChartSeries& scatter = chartOn(book, "Scatter")->groups.front().series.front();
    EXPECT_EQ(scatter.xValues, (std::vector<double>{1, 2, 4, 8}));
    EXPECT_EQ(scatter.values, (std::vector<double>{5, 15, 10, 40}));
}

TEST_P(ChartReadersTest, TickMarksAndLabelPositions) {
    const Workbook book = open(GetParam());
    const Chart* bar = chartOn(book, "Bar");
    const Chart* column = chartOn(book, "Column");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(column, nullptr);
    // As the Bar chart states them; the Column chart states none and has the application's.
    EXPECT_EQ(bar->primary.value.majorTicks, ChartTickMark::Inside);
    EXPECT_EQ(bar->primary.value.minorTicks, ChartTickMark::Outside);
    EXPECT_EQ(bar->primary.category.majorTicks, ChartTickMark::Cross);
    EXPECT_EQ(column->primary.value.majorTicks, ChartTickMark::Outside);
    EXPECT_EQ(column->primary.value.minorTicks, ChartTickMark::None);
    EXPECT_EQ(column->primary.category.majorTicks, ChartTickMark::Outside);
    // Columns sit between the category marks; the areas' points on them.
    EXPECT_EQ(column->primary.category.betweenCategories, true);
    EXPECT_EQ(chartOn(book, "Area")->primary.category.betweenCategories, false);
    // Stated label positions, and the line chart's default.
    const ChartSeries& stacked = chartOn(book, "Stacked")->groups.front().series.front();
    EXPECT_TRUE(stacked.labels.value);
    EXPECT_EQ(stacked.labels.position, ChartLabelPosition::InsideBase);
    EXPECT_EQ(chartOn(book, "Pie")->groups.front().series.front().labels.position, ChartLabelPosition::OutsideEnd);
    EXPECT_EQ(chartOn(book, "Line")->groups.front().series.front().labels.position, ChartLabelPosition::Right);
}

TEST_P(ChartReadersTest, ColumnChartPrintsItsSeriesColours) {
    const Workbook book = open(GetParam());
    const RenderedPage page(book, QStringLiteral("Column"));
    // The chart lies over E2:L17; the page's part of it shows both series' columns.
    const QRectF chart(page.cellBox(1, 4).topLeft(), page.cellBox(16, 4).bottomRight() + QPointF(200, 0));
    EXPECT_GT(page.pixelsNear(chart, QColor(0x4F, 0x81, 0xBD), 30), 500);
    EXPECT_GT(page.pixelsNear(chart, QColor(0xC0, 0x50, 0x4D), 30), 500);
}

INSTANTIATE_TEST_SUITE_P(Writers, ChartReadersTest, ::testing::Values("xlsxwriter_charts.xlsx", "lo_charts.xls"));

class ChartDatesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ChartDatesTest, DateAxesKeepTheirDates) {
    // Dates out of order and unevenly spaced, kept as numbers for the axis to place them by.
    const Workbook book = open(GetParam());
    const struct {
        const char* sheet;
        std::vector<double> dates;
    } cases[] = {
        {"Days", {45296, 45292, 45301, 45293}},  // 2024-01-05, 01-01, 01-10, 01-02
        {"Months", {45292, 45352, 45323}},       // 2024-01-01, 03-01, 02-01
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sheet);
        const Chart* chart = chartOn(book, k.sheet);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->primary.category.kind, ChartAxisKind::Date);
        ASSERT_FALSE(chart->groups.empty());
        ASSERT_FALSE(chart->groups.front().series.empty());
        EXPECT_EQ(chart->groups.front().series.front().categoryValues, k.dates);
    }
    // The Days axis shows its dates in a format of its own (which LibreOffice's .xls leaves out,
    // with an automatic unit: the painter takes days from the dates).
    EXPECT_EQ(chartOn(book, "Days")->primary.category.format, std::string_view(GetParam()).ends_with(".xlsx") ? "m/d" : "");
}

INSTANTIATE_TEST_SUITE_P(Writers, ChartDatesTest, ::testing::Values("xlsxwriter_dates.xlsx", "lo_dates.xls"));

TEST(ChartReadersUncachedTest, ReferencesWithoutCachesReadTheirCells) {
    const Workbook book = open("openpyxl_chart.xlsx");
    const Chart* chart = chartOn(book, "Data");
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->groups.size(), 1u);
    const ChartGroup& g = chart->groups.front();
    ASSERT_EQ(g.series.size(), 2u);
    EXPECT_EQ(g.series[0].name, "Alpha");
    EXPECT_EQ(g.series[0].values, kAlpha);
    EXPECT_EQ(g.series[1].values, kBeta);
    EXPECT_EQ(g.series[0].categories, kCategories);
    EXPECT_EQ(chart->title.text, "Uncached");
}

TEST(ChartReadersWriteExcelTest, AutomaticFormatsTakeThePalettesChartColours) {
    // Spreadsheet::WriteExcel leaves every series format automatic and caches no values; the
    // workbook's PALETTE record gives entry 24 a colour of its own.
    const Workbook book = open("writeexcel_charts.xls");
    ASSERT_EQ(book.sheets().size(), 1u);
    std::vector<const Chart*> charts;
    for (const SheetDrawing& d : book.sheets().front().drawings())
        if (d.chart) charts.push_back(d.chart.get());
    ASSERT_EQ(charts.size(), 2u);
    const ChartGroup& columns = charts[0]->groups.front();
    EXPECT_EQ(columns.type, ChartType::Bar);
    ASSERT_EQ(columns.series.size(), 2u);
    EXPECT_EQ(columns.series[0].name, "Alpha");
    EXPECT_EQ(columns.series[1].values, kBeta);
    EXPECT_EQ(columns.series[0].categories, kCategories);
    EXPECT_EQ(charts[0]->title.text, "Sales");
    // Chart fills 24 and 25 of the workbook's palette: its own colour at 24, the default at 25.
    EXPECT_EQ(columns.series[0].fill.rgb, 0x123456u);
    EXPECT_EQ(columns.series[1].fill.rgb, 0x993366u);
    const ChartGroup& pie = charts[1]->groups.front();
    EXPECT_EQ(pie.type, ChartType::Pie);
    ASSERT_TRUE(pie.varyColors);
    ASSERT_EQ(pie.series.size(), 1u);
    ASSERT_NE(pie.series[0].point(3), nullptr);
    EXPECT_EQ(pie.series[0].point(0)->fill.rgb, 0x123456u);
    EXPECT_EQ(pie.series[0].point(3)->fill.rgb, 0xCCFFFFu);
}

TEST(XlsxChartPartTest, StatedCountsAndIndexesAreBounded) {
    // A cache claiming four billion points, one far past the limit, and values no chart can
    // scale: the series keeps kMaxChartPoints slots and the readable values.
    const QByteArray xml =
        "<c:chartSpace xmlns:c='http://schemas.openxmlformats.org/drawingml/2006/chart'><c:chart><c:plotArea>"
        "<c:lineChart><c:ser><c:idx val='0'/><c:val><c:numRef><c:f>S!A1</c:f><c:numCache>"
        "<c:ptCount val='4000000000'/><c:pt idx='4000000'><c:v>1</c:v></c:pt><c:pt idx='2'><c:v>1e308</c:v></c:pt>"
        "<c:pt idx='1'><c:v>x</c:v></c:pt></c:numCache></c:numRef></c:val></c:ser></c:lineChart>"
        "</c:plotArea></c:chart></c:chartSpace>";
    auto read = readPart(xml);
    ASSERT_TRUE(read.isOk());
    const ChartSeries& s = read->chart->groups.at(0).series.at(0);
    EXPECT_EQ(s.values.size(), kMaxChartPoints);
    EXPECT_EQ(s.values[2], 1e308);
    EXPECT_TRUE(std::isnan(s.values[1]));
    EXPECT_TRUE(read->references.empty());

    const QByteArray broken = "<c:chartSpace xmlns:c='http://schemas.openxmlformats.org/drawingml/2006/chart'><c:chart>";
    EXPECT_FALSE(readPart(broken).isOk());
}

TEST(XlsxChartPartTest, TheOnlySeriesTitlesTheChartFromAnyGroup) {
    // A first group without series and a second with one: the automatic title is that series'
    // name (the .xls reader takes it the same way).
    const QByteArray xml =
        "<c:chartSpace xmlns:c='http://schemas.openxmlformats.org/drawingml/2006/chart'><c:chart><c:plotArea>"
        "<c:barChart><c:axId val='1'/><c:axId val='2'/></c:barChart>"
        "<c:lineChart><c:ser><c:idx val='0'/><c:tx><c:v>Only</c:v></c:tx><c:val><c:numLit><c:ptCount val='1'/>"
        "<c:pt idx='0'><c:v>1</c:v></c:pt></c:numLit></c:val></c:ser><c:axId val='1'/><c:axId val='2'/></c:lineChart>"
        "</c:plotArea></c:chart></c:chartSpace>";
    auto read = readPart(xml);
    ASSERT_TRUE(read.isOk());
    EXPECT_TRUE(read->chart->title.shown);
    EXPECT_EQ(read->chart->title.text, "Only");
}

TEST(ChartReadersUncachedTest, LineOnASecondaryAxisCombinesWithColumns) {
    const Workbook book = open("openpyxl_chart.xlsx");
    const Chart* chart = chartOn(book, "Combo");
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->groups.size(), 2u);
    EXPECT_EQ(chart->groups[0].type, ChartType::Bar);
    EXPECT_FALSE(chart->groups[0].secondary);
    EXPECT_EQ(chart->groups[1].type, ChartType::Line);
    EXPECT_TRUE(chart->groups[1].secondary);
    EXPECT_TRUE(chart->secondary.value.present);
    ASSERT_EQ(chart->groups[1].series.size(), 1u);
    EXPECT_EQ(chart->groups[1].series[0].values, kBeta);
    // The line's automatic colour is the second series' (c:idx 1): accent2.
    EXPECT_EQ(chart->groups[1].series[0].line.rgb, 0xC0504Du);
}
