#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/biff/RecordStream.h"
#include "engine/core/CellRange.h"
#include "engine/model/Chart.h"
#include "engine/model/ChartCells.h"
#include "engine/model/ChartDefaults.h"
#include "engine/model/Palette.h"

namespace pagrin::engine {

// A series' reference whose values the substream does not cache (LibreOffice caches none):
// the caller reads them from the workbook's cells once every sheet is loaded.
struct XlsChartReference {
    enum class Kind : uint8_t { Name, Values, Categories };
    Kind kind = Kind::Values;
    size_t group = 0;   // Chart::groups index
    size_t series = 0;  // ChartGroup::series index
    uint16_t xti = 0;   // the EXTERNSHEET entry naming the sheet
    CellRange range;
};

// What an embedded chart takes from its workbook: the palette whose chart entries colour what
// the substream leaves automatic, and the date system of dates on a date axis.
struct XlsChartWorkbook {
    const Palette& palette;
    bool date1904 = false;
};

struct XlsChart {
    std::shared_ptr<Chart> chart;  // null when no chart group could be read
    std::vector<XlsChartReference> references;
    // Number formats the substream names by a workbook format id that is no built-in one: where
    // in `chart` each goes (a series' or an axis's format) and the id, for the caller to look
    // up in the workbook's FORMAT records.
    std::vector<std::pair<QString*, uint16_t>> customFormats;
};

// Reads a chart substream embedded in a sheet ([MS-XLS] 2.1.7.20.1: BOF of type chart ... EOF)
// into the model, from the values the substream caches (SIIndex and the Number and Label
// records after it). `bof` is the index of its BOF in `records`; `stream` holds the records.
// Records that cannot be read are passed over; nothing when no chart group could be read.
XlsChart readXlsChart(std::span<const std::byte> stream, const std::vector<biff::RecordRef>& records, size_t bof,
                      const XlsChartWorkbook& workbook);

// Gives the series of `chart` that cache nothing the values of the cells they reference;
// `sheetOf` answers the workbook's sheet an EXTERNSHEET entry names, or null.
template <typename SheetOf>
void fillXlsChartFromCells(XlsChart& chart, const Palette& palette, SheetOf sheetOf);

// Applies one reference's cells to its series.
void applyChartCells(XlsChart& chart, const XlsChartReference& ref, const ChartCellValues& cells, const Palette& palette);

template <typename SheetOf>
void fillXlsChartFromCells(XlsChart& chart, const Palette& palette, SheetOf sheetOf) {
    if (!chart.chart) return;
    for (const XlsChartReference& ref : chart.references)
        if (const Sheet* sheet = sheetOf(ref.xti)) applyChartCells(chart, ref, chartCellValues(*sheet, ref.range), palette);
}

}  // namespace pagrin::engine
