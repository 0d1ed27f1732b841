#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CellRange.h"
#include "engine/model/Cell.h"
#include "engine/model/CellSource.h"
#include "engine/style/CellStyle.h"
#include "engine/model/ConditionalFormat.h"
#include "engine/model/Drawing.h"
#include "engine/model/PageSetup.h"
#include "engine/model/StringTable.h"

namespace pagrin::engine {

enum class SheetVisibility { Visible, Hidden, VeryHidden };
// Only worksheets hold cells and print; the others are listed so that sheet order stays true.
enum class SheetKind { Worksheet, Chart, MacroSheet, DialogSheet, VbaModule, Other };

struct RowFormat {
    uint32_t row = 0;
    uint16_t height = 255;  // twips
    bool hidden = false;
    bool customHeight = false;
    // The format of the row's empty cells, when the row has one of its own (fGhostDirty).
    bool formatted = false;
    uint16_t xf = 15;
    friend bool operator==(const RowFormat&, const RowFormat&) = default;
};

struct ColumnFormat {
    uint16_t firstCol = 0;
    uint16_t lastCol = 0;
    uint16_t width = 0;  // 1/256 of the default font's zero-digit width
    bool hidden = false;
    uint16_t xf = 15;  // the format of the columns' empty cells
    friend bool operator==(const ColumnFormat&, const ColumnFormat&) = default;
};

struct SheetView {
    int zoom = 100;  // percent
    bool selected = false;
    bool active = false;
    bool pageBreakPreview = false;
    uint16_t topRow = 0;
    uint16_t leftCol = 0;
    uint32_t activeRow = 0;
    uint16_t activeCol = 0;
    std::vector<CellRange> selection;
};

// One sheet of a workbook as the engine holds it. All positions are 0-based.
class Sheet {
public:
    const QString& name() const { return m_name; }
    SheetVisibility visibility() const { return m_visibility; }
    SheetKind kind() const { return m_kind; }

    // Cells in row-then-column order, one per position. Loading a workbook only checks the
    // cell records and notes where cells lie; the first call to cells(), cell() decodes them.
    // That first call fills a cache, so it must not race another call on the same sheet.
    const std::vector<Cell>& cells() const;
    // The cell at a position, or null when the file has none there.
    const Cell* cell(uint32_t row, uint16_t col) const;
    // The cells as the sheet shows them: formula cells hold the results the workbook's
    // calculation gave them (Workbook::calculate), or, before it ran or without one, the
    // results the file stores, as cells() does.
    const std::vector<Cell>& shownCells() const;
    const Cell* shownCell(uint32_t row, uint16_t col) const;
    // The text of a Text cell of this sheet ("" for other cells).
    QString text(const Cell& cell) const;
    // The rich-text runs of a Text cell's text, in character order; none when the whole text
    // is in the cell's font.
    std::vector<TextRun> textRuns(const Cell& cell) const;
    // The format (XF index) of a position without a cell: the row's when its ROW record gives
    // one, else the column's from COLINFO, else the default cell format (15 in .xls, 0 in .xlsx).
    uint16_t emptyCellFormat(uint32_t row, uint16_t col) const;

    // The rectangle from the first to the last row and column holding a cell (a value or a
    // formatted blank), whatever DIMENSIONS claims; A1 alone when there is no cell.
    CellRange usedRange() const { return m_usedRange; }
    bool isEmpty() const { return !m_hasCells; }
    // The rectangle of the cells that print something: values, formulas, errors, Booleans,
    // and blanks whose format draws a border, a diagonal or a fill. Nothing when none does.
    // Hidden rows and columns are not looked at here (the layout does).
    std::optional<CellRange> printableCells() const { return m_printableCells; }
    // The same cells one by one, as runs of neighbouring columns in one row (firstRow ==
    // lastRow), in file order: the layout leaves out pages that hold none of them.
    const std::vector<CellRange>& printableRuns() const { return m_printableRuns; }
    // The drawing objects of the sheet (pictures, charts, shapes, comments, controls), in the
    // order the file lists them, each with the anchor the printout places it at.
    const std::vector<SheetDrawing>& drawings() const { return m_drawings; }
    const std::vector<SheetComment>& comments() const { return m_comments; }

    // Rows with a ROW record, in row order; the others have the default height.
    const std::vector<RowFormat>& rows() const { return m_rows; }
    // The rows as the sheet shows them: rows() with the heights that rows whose height was not
    // set by hand take from their cells where those are taller (engine/display/RowFit).
    const std::vector<RowFormat>& shownRows() const { return m_fittedRows.empty() ? m_rows : m_fittedRows; }
    // Sets the shown rows: `rows` in row order, one per row.
    void setShownRows(std::vector<RowFormat> rows) { m_fittedRows = std::move(rows); }
    uint16_t rowHeight(uint32_t row) const;  // twips, as shown
    bool isRowHidden(uint32_t row) const;
    // The range of the sheet's AutoFilter while a filter is applied to it: its hidden rows are
    // those the filter leaves out, which SUBTOTAL leaves out whatever its function number.
    const std::optional<CellRange>& filteredRange() const { return m_filteredRange; }
    uint16_t defaultRowHeight() const { return m_defaultRowHeight; }
    // DEFAULTROWHEIGHT fDyZero: rows without a ROW record are hidden.
    bool defaultRowsHidden() const { return m_defaultRowsHidden; }
    // COLINFO records in file order (a later one overrides an earlier one for a column); the
    // layout turns widths into paper lengths (engine/layout/SheetGeometry.h).
    const std::vector<ColumnFormat>& columns() const { return m_columns; }
    bool isColumnHidden(uint16_t col) const;
    uint16_t defaultColumnWidth() const { return m_defaultColumnWidth; }  // characters
    // STANDARDWIDTH, 1/256 of a digit with the padding; when present it wins over
    // defaultColumnWidth().
    std::optional<uint16_t> standardWidth() const { return m_standardWidth; }

    const std::vector<CellRange>& mergedRanges() const { return m_merged; }
    // CONDFMT records with their CF rules, in file order.
    const std::vector<ConditionalFormat>& conditionalFormats() const { return m_conditionalFormats; }
    // Manual breaks: the first row (column) of each new page, ascending.
    const std::vector<uint32_t>& rowBreaks() const { return m_rowBreaks; }
    const std::vector<uint16_t>& columnBreaks() const { return m_columnBreaks; }

    const PageSetup& pageSetup() const { return m_pageSetup; }
    PageSetup& pageSetup() { return m_pageSetup; }
    const SheetView& view() const { return m_view; }

private:
    // The readers of each file format fill the sheet.
    friend class SheetLoader;
    friend class WorkbookLoader;
    friend class XlsxSheetReader;
    friend class XlsxWorkbookReader;
    friend class Workbook;  // fills the shown cells

    QString m_name;
    SheetVisibility m_visibility = SheetVisibility::Visible;
    SheetKind m_kind = SheetKind::Worksheet;
    std::shared_ptr<const StringTable> m_strings;  // the workbook's
    // The cells as the file holds them while they await decoding, else null.
    mutable std::shared_ptr<const CellSource> m_pendingCells;
    mutable std::vector<Cell> m_cells;
    mutable std::vector<QString> m_texts;  // texts the cell records hold themselves
    mutable std::map<uint32_t, std::vector<TextRun>> m_textRuns;  // of those texts, by cell text index
    // The cells with calculated formula results, once Workbook::calculate has run.
    mutable std::shared_ptr<const std::vector<Cell>> m_shownCells;
    mutable bool m_calculated = false;
    bool m_hasCells = false;
    CellRange m_usedRange;
    std::optional<CellRange> m_printableCells;
    std::vector<CellRange> m_printableRuns;
    std::vector<ConditionalFormat> m_conditionalFormats;
    std::vector<SheetDrawing> m_drawings;
    std::vector<SheetComment> m_comments;
    std::optional<uint16_t> m_standardWidth;
    std::vector<RowFormat> m_rows;
    std::vector<RowFormat> m_fittedRows;  // empty: as m_rows
    uint16_t m_defaultRowHeight = 255;
    bool m_defaultRowsHidden = false;
    std::vector<ColumnFormat> m_columns;
    uint16_t m_defaultColumnWidth = 8;
    std::vector<CellRange> m_merged;
    std::vector<uint32_t> m_rowBreaks;
    std::vector<uint16_t> m_columnBreaks;
    PageSetup m_pageSetup;
    std::optional<CellRange> m_filteredRange;
    bool m_filterApplied = false;  // .xls FILTERMODE, until the workbook's _FilterDatabase names the range
    SheetView m_view;
    uint16_t m_defaultXf = 15;
};

}  // namespace pagrin::engine
