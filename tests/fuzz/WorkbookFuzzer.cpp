// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: open a workbook from arbitrary bytes, look at everything the automation
// objects will ask of it, lay out every worksheet and count its pages as the batch logic does
// from UsedRange and the breaks. Any crash, hang, sanitizer report or oversized allocation is
// a fault, and so is a count from the breaks that differs from the pages printed; a failed
// open is an ordinary outcome.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/display/RowFit.h"
#include "engine/io/WorkbookFile.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/PrintedPages.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/model/Workbook.h"

using namespace pagrin::engine;

namespace {
volatile size_t g_sink;  // keeps the inspection from being optimised away

void inspect(const Workbook& book, const Sheet& sheet) {
    size_t n = sheet.name().size() + sheet.cells().size();
    for (const Cell& cell : sheet.cells()) {
        n += sheet.text(cell).size() + (cell.number() != 0);
        // The look of every cell, the fonts of its rich text and the colours it names.
        const CellStyle style = book.style(cell.xf);
        n += style.font.name.size() + style.formatCode.size() + book.palette().rgb(style.fill.foreColorIndex);
        for (const TextRun& run : sheet.textRuns(cell)) n += run.position + book.font(run.font).heightTwips;
    }
    const CellRange used = sheet.usedRange();
    if (sheet.cell(used.lastRow, used.lastCol)) ++n;
    for (uint32_t row = used.firstRow; row <= used.lastRow && row < used.firstRow + 64; ++row)
        n += sheet.rowHeight(row) + sheet.isRowHidden(row) + sheet.emptyCellFormat(row, 0);
    for (uint16_t col = 0; col <= kMaxCol; ++col) n += sheet.isColumnHidden(col);
    const PageSetup& page = sheet.pageSetup();
    n += page.header.compose().size() + page.footer.compose().size() + page.printArea.size();
    n += sheet.rowBreaks().size() + sheet.columnBreaks().size() + sheet.mergedRanges().size();
    n += sheet.view().selection.size() + size_t(sheet.view().zoom);
    g_sink = g_sink + n;
}
// Pages along one direction as the batch logic counts them: n + 1 for n breaks, or n when the
// last break lies directly past the last used row (column).
int pagesAlong(const std::vector<PageBreak>& breaks, int lastUsed) {
    if (breaks.empty()) return 1;
    const int n = int(breaks.size());
    return breaks.back().index == lastUsed + 1 ? n : n + 1;
}

void layOut(const Workbook& book, size_t index) {
    const Sheet& sheet = book.sheets()[index];
    const PageLayout layout = PageLayouter::layOut(SheetLayoutInput::fromSheet(book, index));
    const std::vector<PrintedPage> pages = printedPages(layout, sheet.pageSetup().acrossThenDown);
    if (int(pages.size()) != layout.pageCount()) __builtin_trap();
    // The batch logic's empty-sheet test: UsedRange $A$1 and nothing in A1.
    const CellRange used = sheet.usedRange();
    const Cell* a1 = sheet.cell(0, 0);
    const bool untouched = used == CellRange{0, 0, 0, 0} && (!a1 || a1->type == CellType::Blank);
    if (untouched) return;  // a bordered blank A1 alone prints a page the batch logic does not count
    const int derived = pagesAlong(layout.rowBreaks, int(used.lastRow)) * pagesAlong(layout.columnBreaks, int(used.lastCol));
    if (layout.pageCount() > 0 && derived != layout.pageCount()) __builtin_trap();
    g_sink = g_sink + size_t(derived);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    auto book = parseWorkbook(bytes, QStringLiteral("fuzz.xls"));
    if (!book) {
        g_sink = g_sink + size_t(book.status().message().size());
        return 0;
    }
    fitRowHeights(*book);
    for (size_t i = 0; i < book->sheetCount(); ++i) {
        inspect(*book, book->sheets()[i]);
        if (book->sheets()[i].kind() == SheetKind::Worksheet) layOut(*book, i);
    }
    g_sink = g_sink + book->defaultFont().name.size() + book->pictures().size();
    return 0;
}
