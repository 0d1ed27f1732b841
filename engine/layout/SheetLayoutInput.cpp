// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/SheetLayoutInput.h"

#include <algorithm>

#include "engine/layout/CommentListing.h"
#include "engine/layout/SheetGeometry.h"

namespace pagrin::engine {

namespace {
LayoutRange toLayout(const CellRange& range) {
    return LayoutRange{int(range.firstRow), int(range.firstCol), int(range.lastRow), int(range.lastCol)};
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

// The cells holding a printed drawing's top-left and bottom-right corners. Anchors that give a
// corner as a cell plus a distance (one-cell and absolute anchors give the object's place and
// size in points) are carried on through the cells the distance crosses, hidden ones included,
// up to the sheet's last row and column.
struct DrawingEnd {
    int fromRow = 0;
    int fromColumn = 0;
    int row = 0;
    int column = 0;
};

template <class Measure>
int carriedOn(int index, double fraction, double points, Measure measure, int last) {
    if (fraction == 0 && points <= 0) return index;
    double rest = fraction * double(measure(index)) / 20.0 + points;  // points past the cell's start
    // A distance across more cells than a sheet of the older format has reaches the last one.
    constexpr int kMostCellsCrossed = 65536;
    for (int crossed = 0; index < last && rest > double(measure(index)) / 20.0; ++crossed) {
        if (crossed == kMostCellsCrossed) return last;
        rest -= double(measure(index)) / 20.0;
        ++index;
    }
    return index;
}

std::vector<DrawingEnd> drawingEnds(const Sheet& sheet, const LayoutInput& input) {
    std::vector<DrawingEnd> ends;
    bool carried = false;
    for (const SheetDrawing& d : sheet.drawings()) {
        if (!drawingPrints(d, sheet.pageSetup())) continue;
        ends.push_back(DrawingEnd{int(d.from.row), d.from.col, int(d.to.row), d.to.col});
        carried = carried || d.to.colPoints > 0 || d.to.rowPoints > 0 || d.to.colFraction > 1 || d.to.rowFraction > 1 ||
                  d.from.colPoints > 0 || d.from.rowPoints > 0;
    }
    if (!carried) return ends;
    const SheetGeometry geometry(input);
    const auto row = [&geometry](int i) { return geometry.rowHeightTwips(i); };
    const auto column = [&geometry](int i) { return geometry.columnWidthTwips(i); };
    size_t next = 0;
    for (const SheetDrawing& d : sheet.drawings()) {
        if (!drawingPrints(d, sheet.pageSetup())) continue;
        DrawingEnd& end = ends[next++];
        end.fromRow = carriedOn(end.fromRow, d.from.rowFraction, d.from.rowPoints, row, input.lastRow);
        end.fromColumn = carriedOn(end.fromColumn, d.from.colFraction, d.from.colPoints, column, input.lastColumn);
        end.row = carriedOn(end.row, d.to.rowFraction, d.to.rowPoints, row, input.lastRow);
        end.column = carriedOn(end.column, d.to.colFraction, d.to.colPoints, column, input.lastColumn);
    }
    return ends;
}

// The rectangle of what prints: printable cells and the bottom-right cells of printed drawing
// objects. A hidden row or column prints nothing, so what lies only there does not count;
// cells are decoded to find out only when some row or column inside the rectangle is hidden.
std::optional<LayoutRange> printedContent(const Workbook& book, const Sheet& sheet, const LayoutInput& input,
                                          const std::vector<DrawingEnd>& ends) {
    std::optional<LayoutRange> box;
    if (const auto cells = sheet.printableCells()) box = toLayout(*cells);
    for (const DrawingEnd& end : ends) widen(box, end.row, end.column);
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
    size_t next = 0;
    for (const SheetDrawing& d : sheet.drawings()) {
        if (!drawingPrints(d, sheet.pageSetup())) continue;
        const DrawingEnd& end = ends[next++];
        const int lastRow = lastShown(end.fromRow, end.row, row);
        const int lastColumn = lastShown(end.fromColumn, end.column, column);
        if (lastRow >= 0 && lastColumn >= 0) widen(shown, lastRow, lastColumn);
    }
    return shown;
}

// Everything that prints, one mark each: cell runs and the anchors of printed drawings.
std::vector<LayoutRange> printedMarks(const Sheet& sheet, const std::vector<DrawingEnd>& ends) {
    std::vector<LayoutRange> marks;
    marks.reserve(sheet.printableRuns().size());
    for (const CellRange& run : sheet.printableRuns()) marks.push_back(toLayout(run));
    size_t next = 0;
    for (const SheetDrawing& d : sheet.drawings()) {
        if (!drawingPrints(d, sheet.pageSetup())) continue;
        const DrawingEnd& end = ends[next++];
        marks.push_back(LayoutRange{end.fromRow, end.fromColumn, end.row, end.column});
    }
    return marks;
}

}  // namespace

bool drawingPrints(const SheetDrawing& drawing, const PageSetup& page) {
    if (!drawing.hasAnchor || !drawing.prints || drawing.hidden || drawing.autoFilterButton) return false;
    if (drawing.kind == DrawingKind::Comment) return page.printComments && !page.commentsAtEnd;
    return true;
}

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
    for (const RowFormat& r : sheet.shownRows()) input.rows.push_back(LayoutRow{int(r.row), r.height, r.hidden});
    input.defaultRowHeightTwips = sheet.defaultRowHeight();
    input.defaultRowsHidden = sheet.defaultRowsHidden();

    const std::vector<DrawingEnd> ends = drawingEnds(sheet, input);
    input.printedContent = printedContent(book, sheet, input, ends);
    input.printedMarks = printedMarks(sheet, ends);
    if (!sheet.isEmpty()) input.usedRange = toLayout(sheet.usedRange());
    for (const CellRange& r : page.printArea) input.printAreas.push_back(toLayout(r));
    if (page.titleRows) input.titleRows = IndexSpan{int(page.titleRows->first), int(page.titleRows->second)};
    if (page.titleColumns) input.titleColumns = IndexSpan{page.titleColumns->first, page.titleColumns->second};
    if (page.commentsAtEnd) input.commentLines = int(commentListing(sheet).size());

    input.manualRowBreaks.assign(sheet.rowBreaks().begin(), sheet.rowBreaks().end());
    input.manualColumnBreaks.assign(sheet.columnBreaks().begin(), sheet.columnBreaks().end());
    return input;
}

}  // namespace pagrin::engine
