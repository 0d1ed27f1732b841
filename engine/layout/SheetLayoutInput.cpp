// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/SheetLayoutInput.h"

#include <algorithm>

#include "engine/layout/SheetGeometry.h"

namespace pagrin::engine {

namespace {
LayoutRange toLayout(const CellRange& range) {
    return LayoutRange{int(range.firstRow), int(range.firstCol), int(range.lastRow), int(range.lastCol)};
}

// Whether a drawing object appears on the printout: its print flag is set, it is not hidden,
// it is not an AutoFilter drop-down, and a comment only when the sheet prints its comments
// where they are shown.
bool prints(const SheetDrawing& drawing, const PageSetup& page) {
    if (!drawing.hasAnchor || !drawing.prints || drawing.hidden || drawing.autoFilterButton) return false;
    if (drawing.kind == DrawingKind::Comment) return page.printComments && !page.commentsAtEnd;
    return true;
}

void widen(std::optional<LayoutRange>& box, int row, int column) {
    if (!box) {
        box = LayoutRange{row, column, row, column};
        return;
    }
    box->firstRow = std::min(box->firstRow, row);
    box->lastRow = std::max(box->lastRow, row);
    box->firstColumn = std::min(box->firstColumn, column);
    box->lastColumn = std::max(box->lastColumn, column);
}

// The last row (column) from `last` back to `first` that takes room on paper, or -1.
template <class Measure>
int lastShown(int first, int last, Measure measure) {
    for (int i = last; i >= first; --i)
        if (measure(i) > 0) return i;
    return -1;
}

// Whether a row or column inside `box` may take no room on paper (hidden, or sized 0).
bool mayHideSome(const LayoutInput& input, const LayoutRange& box) {
    if (input.defaultRowsHidden || input.defaultRowHeightTwips <= 0 || input.defaultColumnWidthChars <= 0 ||
        (input.standardWidth256 && *input.standardWidth256 <= 0))
        return true;
    for (const LayoutRow& r : input.rows) {
        if (r.row <= box.lastRow && (r.hidden || r.heightTwips <= 0)) return true;
    }
    for (const LayoutColumn& c : input.columns) {
        if (c.firstColumn <= box.lastColumn && (c.hidden || c.width256 <= 0)) return true;
    }
    return false;
}

// The rectangle of what prints: printable cells and the bottom-right cells of printed drawing
// objects. A hidden row or column prints nothing, so what lies only there does not count;
// cells are decoded to find out only when some row or column inside the rectangle is hidden.
std::optional<LayoutRange> printedContent(const Workbook& book, const Sheet& sheet, const LayoutInput& input) {
    std::optional<LayoutRange> box;
    if (const auto cells = sheet.printableCells()) box = toLayout(*cells);
    for (const SheetDrawing& d : sheet.drawings()) {
        if (prints(d, sheet.pageSetup())) widen(box, int(d.to.row), d.to.col);
    }
    if (!box || !mayHideSome(input, *box)) return box;

    const SheetGeometry geometry(input);
    const auto row = [&geometry](int i) { return geometry.rowHeightTwips(i); };
    const auto column = [&geometry](int i) { return geometry.columnWidthTwips(i); };
    std::optional<LayoutRange> shown;
    const auto& formats = book.cellFormats();
    for (const Cell& cell : sheet.cells()) {
        const bool draws = cell.xf < formats.size() && formats[cell.xf].drawsSomething();
        if ((cell.type != CellType::Blank || cell.formula || draws) && row(cell.row) > 0 && column(cell.col) > 0)
            widen(shown, cell.row, cell.col);
    }
    for (const SheetDrawing& d : sheet.drawings()) {
        if (!prints(d, sheet.pageSetup())) continue;
        const int lastRow = lastShown(int(d.from.row), int(d.to.row), row);
        const int lastColumn = lastShown(d.from.col, d.to.col, column);
        if (lastRow >= 0 && lastColumn >= 0) widen(shown, lastRow, lastColumn);
    }
    return shown;
}

// Everything that prints, one mark each: cell runs and the anchors of printed drawings.
std::vector<LayoutRange> printedMarks(const Sheet& sheet) {
    std::vector<LayoutRange> marks;
    marks.reserve(sheet.printableRuns().size());
    for (const CellRange& run : sheet.printableRuns()) marks.push_back(toLayout(run));
    for (const SheetDrawing& d : sheet.drawings()) {
        if (!prints(d, sheet.pageSetup())) continue;
        marks.push_back(LayoutRange{int(d.from.row), d.from.col, int(d.to.row), d.to.col});
    }
    return marks;
}

// Lines the comments print at the end of the sheet: for each, the line naming its cell, its
// text's lines, and a blank line after it.
int commentLines(const Sheet& sheet) {
    int lines = 0;
    for (const SheetComment& comment : sheet.comments()) lines += 2 + std::max(1, comment.textLines);
    return lines;
}
}  // namespace

LayoutInput SheetLayoutInput::fromSheet(const Workbook& book, size_t sheetIndex) {
    const Sheet& sheet = book.sheets().at(sheetIndex);
    const PageSetup& page = sheet.pageSetup();
    LayoutInput input;
    input.lastRow = int(book.lastRow());
    input.lastColumn = int(book.lastColumn());

    // The model has already put the defaults in place of a SETUP without printer settings.
    input.paperSizeCode = page.paperSize;
    input.orientation = page.portrait ? Orientation::Portrait : Orientation::Landscape;
    input.scalePercent = page.scale;
    input.fitToPage = page.fitToPage;
    input.fitWidth = page.fitWidth;
    input.fitHeight = page.fitHeight;
    input.leftMargin = page.leftMargin;
    input.rightMargin = page.rightMargin;
    input.topMargin = page.topMargin;
    input.bottomMargin = page.bottomMargin;
    input.headerMargin = page.headerMargin;
    input.footerMargin = page.footerMargin;
    input.printHeadings = page.printHeadings;

    input.defaultFontName = book.defaultFont().name;
    input.defaultFontHeightTwips = book.defaultFont().height;

    for (const ColumnFormat& c : sheet.columns())
        input.columns.push_back(LayoutColumn{c.firstCol, c.lastCol, c.width, c.hidden});
    input.defaultColumnWidthChars = sheet.defaultColumnWidth();
    if (sheet.standardWidth()) input.standardWidth256 = *sheet.standardWidth();
    for (const RowFormat& r : sheet.rows()) input.rows.push_back(LayoutRow{int(r.row), r.height, r.hidden});
    input.defaultRowHeightTwips = sheet.defaultRowHeight();
    input.defaultRowsHidden = sheet.defaultRowsHidden();

    input.printedContent = printedContent(book, sheet, input);
    input.printedMarks = printedMarks(sheet);
    if (!sheet.isEmpty()) input.usedRange = toLayout(sheet.usedRange());
    for (const CellRange& r : page.printArea) input.printAreas.push_back(toLayout(r));
    if (page.titleRows) input.titleRows = IndexSpan{int(page.titleRows->first), int(page.titleRows->second)};
    if (page.titleColumns) input.titleColumns = IndexSpan{page.titleColumns->first, page.titleColumns->second};
    if (page.commentsAtEnd) input.commentLines = commentLines(sheet);

    input.manualRowBreaks.assign(sheet.rowBreaks().begin(), sheet.rowBreaks().end());
    input.manualColumnBreaks.assign(sheet.columnBreaks().begin(), sheet.columnBreaks().end());
    return input;
}

}  // namespace pagrin::engine
