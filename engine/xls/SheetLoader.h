#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/biff/CellRecords.h"
#include "engine/biff/CommentRecords.h"
#include "engine/biff/Drawing.h"
#include "engine/biff/GlobalsRecords.h"
#include "engine/biff/RecordStream.h"
#include "engine/biff/ViewRecords.h"
#include "engine/core/Status.h"
#include "engine/xls/XlsChartReader.h"
#include "engine/model/Sheet.h"

namespace pagrin::engine {

// Fills a worksheet from the records of its substream: sizes, breaks, page setup and view at
// once; of the cells only where they lie (the used range), their values being decoded when
// first asked for (Sheet::cells()). Every cell record is still checked here, so a workbook
// that opens decodes completely: fails with Corrupt at the first record too short for its
// fields or naming a shared string that does not exist.
class SheetLoader {
public:
    // `stream` is the workbook stream the sheet's records point into; the first `sharedCount`
    // strings of the sheet's string table are the shared string table. `cellFormats` are the
    // workbook's XFs, which tell a blank that prints from one that does not, and `charts` what
    // embedded charts take from the workbook; both must outlive the loader.
    SheetLoader(Sheet& sheet, std::shared_ptr<const std::vector<std::byte>> stream, size_t sharedCount,
                std::span<const CellFormat> cellFormats, const XlsChartWorkbook& charts)
        : m_sheet(sheet),
          m_stream(std::move(stream)),
          m_bytes(*m_stream),
          m_sharedCount(sharedCount),
          m_cellFormats(cellFormats),
          m_chartWorkbook(charts) {}

    // Reads the sheet's substream; the sheet's cells will be decoded from `records` later.
    Status load(std::shared_ptr<const std::vector<biff::RecordRef>> records);
    // The sheet's embedded charts with the references they cache no values for; after load().
    std::vector<XlsChart> takeCharts() { return std::move(m_charts); }

private:
    // False when the record is too short or inconsistent.
    bool readRecord(const std::vector<biff::RecordRef>& records, size_t index);
    bool noteCells(const biff::RecordRef& ref);
    // Widens the used range by a row's columns first..last, both within the sheet.
    void noteRow(uint32_t row, uint32_t first, uint32_t last) {
        if (row < m_firstRow) m_firstRow = row;
        if (row > m_lastRow) m_lastRow = row;
        if (first < m_firstCol) m_firstCol = first;
        if (last > m_lastCol) m_lastCol = last;
    }
    // Widens the printable cells by a row's columns first..last.
    void notePrintable(uint32_t row, uint32_t first, uint32_t last);
    // The blanks of a BLANK or MULBLANK record whose format draws something.
    void notePrintableBlanks(const biff::CellSpan& span, std::span<const std::byte> data);
    bool drawsSomething(uint16_t xf) const { return xf < m_cellFormats.size() && m_cellFormats[xf].drawsSomething(); }
    void finish(std::shared_ptr<const std::vector<biff::RecordRef>> records);

    Sheet& m_sheet;
    std::shared_ptr<const std::vector<std::byte>> m_stream;
    std::span<const std::byte> m_bytes;
    size_t m_sharedCount = 0;
    // The used range as cells are found; empty while m_firstRow > m_lastRow.
    uint32_t m_firstRow = kMaxRow + 1;
    uint32_t m_lastRow = 0;
    uint32_t m_firstCol = kMaxCol;
    uint32_t m_lastCol = 0;
    std::span<const CellFormat> m_cellFormats;
    const XlsChartWorkbook& m_chartWorkbook;
    std::optional<CellRange> m_printable;
    // The sheet's OfficeArt data joined from its MSODRAWING records, and its OBJ records.
    std::vector<std::byte> m_drawingData;
    std::vector<biff::ObjectInfo> m_objects;
    std::vector<XlsChart> m_charts;  // the embedded charts in substream order
    std::map<uint32_t, biff::TextObject> m_texts;  // TXO texts by the OBJ id of the object they belong to
    std::vector<biff::Selection> m_selections;  // the sheet's SELECTION records in order
    uint8_t m_activePane = 3;                  // PANE's active pane; 3 is the only pane of an unsplit window
};

}  // namespace pagrin::engine
