// SPDX-License-Identifier: GPL-3.0-or-later
// The .xlsx and .xls chart readers on fixtures by independent writers: libxlsxwriter's
// xlsxwriter_charts.xlsx, LibreOffice's lo_charts.xls saved from it (a chart substream with
// references and no cached values), openpyxl's openpyxl_chart.xlsx (references only). The
// scripts are in tests/data/charts/.
#include <gtest/gtest.h>

#include <string_view>
#include <tuple>

#include "engine/io/WorkbookFile.h"
#include "engine/model/Chart.h"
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
    const ChartSeries& line = chartOn(book, "Line")->groups.front().series.front();
    EXPECT_EQ(line.marker.symbol, ChartMarkerSymbol::Square);
    EXPECT_TRUE(line.labels.value);
    const ChartSeries& scatter = chartOn(book, "Scatter")->groups.front().series.front();
    EXPECT_EQ(scatter.xValues, (std::vector<double>{1, 2, 4, 8}));
    EXPECT_EQ(scatter.values, (std::vector<double>{5, 15, 10, 40}));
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
