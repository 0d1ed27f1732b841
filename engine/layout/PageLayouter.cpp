// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/PageLayouter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CellRange.h"
#include "engine/layout/AxisPaginator.h"
#include "engine/layout/BlankPages.h"
#include "engine/layout/ColumnWidth.h"
#include "engine/layout/PaperSize.h"
#include "engine/layout/PrintedPages.h"
#include "engine/layout/SheetGeometry.h"

namespace pagrin::engine {

namespace {

// Whether the printed area of a sheet without Print_Area starts at A1 (true) or at the first
// used cell (false). Published documentation does not settle it; see
// docs/formats/page-layout.md, "Default print area".
constexpr bool kDefaultAreaStartsAtA1 = true;

// The largest sheet's limits (.xlsx) as signed indexes, for clamping values the input may bring;
// the sheet's own come with the input.
constexpr int kLastRow = static_cast<int>(kLargestLastRow);
constexpr int kLastColumn = static_cast<int>(kLargestLastColumn);
constexpr double kTwipsPerInch = 1440.0;
constexpr int kMinScale = 10;
constexpr int kMaxScale = 400;
constexpr int kMaxFitScale = 100;
// The heading column's padding around its digits, in pixels, as a cell's (2 each side, 1 gridline).
constexpr int kHeadingPaddingPixels = 5;

// A range inside the sheet of `input`.
LayoutRange sanitized(LayoutRange range, const LayoutInput& input) {
    const int lastRow = std::clamp(input.lastRow, 0, kLastRow);
    const int lastColumn = std::clamp(input.lastColumn, 0, kLastColumn);
    range.firstRow = std::clamp(range.firstRow, 0, lastRow);
    range.lastRow = std::clamp(range.lastRow, 0, lastRow);
    range.firstColumn = std::clamp(range.firstColumn, 0, lastColumn);
    range.lastColumn = std::clamp(range.lastColumn, 0, lastColumn);
    if (range.firstRow > range.lastRow) std::swap(range.firstRow, range.lastRow);
    if (range.firstColumn > range.lastColumn) std::swap(range.firstColumn, range.lastColumn);
    return range;
}

// Pages past the last printable row or column would be blank; the application drops blank
// pages at the end of a print job, and so do we, by ending each area there. An area that
// starts past it is blank throughout; it prints as asked, but not past the used range when it
// starts inside it (so no break lies directly below the used range, see PageLayout.h).
void clipTrailingBlank(int& first, int& last, int contentLast, int usedLast) {
    if (first <= contentLast)
        last = std::min(last, contentLast);
    else if (first <= usedLast)
        last = std::min(last, usedLast);
}

// The used range the batch logic reads; the printed content when the input has none.
LayoutRange usedRangeOf(const LayoutInput& input) {
    LayoutRange used = sanitized(input.usedRange.value_or(*input.printedContent), input);
    const LayoutRange content = sanitized(*input.printedContent, input);
    used.lastRow = std::max(used.lastRow, content.lastRow);
    used.lastColumn = std::max(used.lastColumn, content.lastColumn);
    return used;
}

// The used range exactly as the batch logic reads it (UsedRange), which what prints may pass.
LayoutRange batchUsedRange(const LayoutInput& input) {
    return sanitized(input.usedRange.value_or(*input.printedContent), input);
}

std::vector<LayoutRange> printedAreas(const LayoutInput& input) {
    if (!input.printedContent) return {};
    const LayoutRange content = sanitized(*input.printedContent, input);
    if (input.printAreas.empty()) {
        if (kDefaultAreaStartsAtA1) return {LayoutRange{0, 0, content.lastRow, content.lastColumn}};
        return {content};
    }
    const LayoutRange used = usedRangeOf(input);
    std::vector<LayoutRange> areas;
    for (const LayoutRange& given : input.printAreas) {
        LayoutRange area = sanitized(given, input);
        clipTrailingBlank(area.firstRow, area.lastRow, content.lastRow, used.lastRow);
        clipTrailingBlank(area.firstColumn, area.lastColumn, content.lastColumn, used.lastColumn);
        areas.push_back(area);
    }
    return areas;
}

template <typename ExtentOf>
Axis makeAxis(int first, int last, std::optional<IndexSpan> titles, const std::vector<int>& manual, int maxIndex,
              ExtentOf extentOf) {
    Axis axis;
    axis.first = first;
    axis.extents.reserve(size_t(last - first + 1));
    for (int i = first; i <= last; ++i) axis.extents.push_back(extentOf(i));
    for (int index : manual) {
        if (index > first && index <= last) axis.manualBreaks.push_back(index);
    }
    std::sort(axis.manualBreaks.begin(), axis.manualBreaks.end());
    axis.manualBreaks.erase(std::unique(axis.manualBreaks.begin(), axis.manualBreaks.end()), axis.manualBreaks.end());
    if (titles) {
        IndexSpan span{std::clamp(titles->first, 0, maxIndex), std::clamp(titles->last, 0, maxIndex)};
        if (span.first > span.last) std::swap(span.first, span.last);
        axis.titles = span;
        for (int i = span.first; i <= span.last; ++i) axis.titleExtent += extentOf(i);
    }
    return axis;
}

double sanitizedMargin(double margin, double fallback) {
    // Margins are stored as IEEE doubles; a NaN, negative or absurd one is not a margin.
    return std::isfinite(margin) && margin >= 0.0 && margin < 100.0 ? margin : fallback;
}

// The printable length along one paper side: paper minus both margins. Margins that leave no
// room are replaced by the defaults for that side.
double printableTwips(double paperMm, double marginA, double marginB, double defaultA, double defaultB) {
    const double paper = paperMm / kMmPerInch * kTwipsPerInch;
    double a = sanitizedMargin(marginA, defaultA);
    double b = sanitizedMargin(marginB, defaultB);
    if ((a + b) * kTwipsPerInch >= paper) {
        a = defaultA;
        b = defaultB;
    }
    return paper - (a + b) * kTwipsPerInch;
}

double capacityAt(double printable, int scalePercent, int64_t heading) {
    return printable * 100.0 / scalePercent - double(heading);
}

struct AreaAxes {
    LayoutRange area;
    Axis rows;
    Axis columns;
};

// The largest whole percent (10..100) at which every area fits the requested pages; 10 when
// even that does not fit. Fewer pages can only come with a smaller scale, so the fit test is
// monotonic and a binary search finds the edge.
int fitScale(const LayoutInput& input, const std::vector<AreaAxes>& areas, double printableHeight,
             double printableWidth, const PageLayout& layout) {
    const int wide = std::max(0, input.fitWidth);
    const int tall = std::max(0, input.fitHeight);
    auto fits = [&](int scale) {
        for (const AreaAxes& a : areas) {
            if (wide > 0 && AxisPaginator::pageCount(a.columns, capacityAt(printableWidth, scale,
                                                                           layout.headingColumnTwips)) > wide)
                return false;
            if (tall > 0 &&
                AxisPaginator::pageCount(a.rows, capacityAt(printableHeight, scale, layout.headingRowTwips)) > tall)
                return false;
        }
        return true;
    };
    if (fits(kMaxFitScale)) return kMaxFitScale;
    int low = kMinScale;  // the answer is at least this
    if (!fits(low)) return kMinScale;
    int high = kMaxFitScale;  // does not fit
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

// The heading column holds the largest row number printed; its width is that many digits
// plus the padding a cell has, the heading row is one default row high.
void measureHeadings(const LayoutInput& input, const std::vector<LayoutRange>& areas, const SheetGeometry& geometry,
                     PageLayout& layout) {
    if (!input.printHeadings) return;
    int lastRow = 0;
    for (const LayoutRange& a : areas) lastRow = std::max(lastRow, a.lastRow);
    const int digits = int(QString::number(lastRow + 1).size());
    layout.headingColumnTwips = ColumnWidth::twipsFromPixels(digits * geometry.maxDigitWidth() + kHeadingPaddingPixels);
    layout.headingRowTwips = std::clamp(input.defaultRowHeightTwips, 0, 8192);
}

// Comments at the end print one line of the Normal font's default row height after another
// on pages of the sheet's printable height, at 100 % whatever the sheet's scale.
int commentLineTwips(const LayoutInput& input) { return std::max(1, std::clamp(input.defaultRowHeightTwips, 0, 8192)); }

// Reports the breaks so that the count derived from them is the count printed (PageLayout.h).
// True when a break of `breaks` lies at `next`, the row (column) directly past the used range:
// possible when what prints (a shown comment, a picture) reaches past the used range.
bool breakAt(const std::vector<PageBreak>& breaks, int next) {
    return std::any_of(breaks.begin(), breaks.end(), [next](const PageBreak& b) { return b.index == next; });
}

void reportBreaks(PageLayout& layout, const LayoutInput& input) {
    const bool oneGrid = layout.areas.size() == 1 && layout.commentPages == 0 && layout.areas.front().blank.empty();
    // The batch logic counts a last break directly past the used range as opening no page: a grid
    // with a break there is reported page by page too.
    const bool breakPastUsed =
        oneGrid && input.printedContent &&
        (breakAt(layout.areas.front().rowBreaks, batchUsedRange(input).lastRow + 1) ||
         breakAt(layout.areas.front().columnBreaks, batchUsedRange(input).lastColumn + 1));
    if (oneGrid && !breakPastUsed) {
        const AreaLayout& only = layout.areas.front();
        layout.rowBreaks = only.rowBreaks;
        layout.columnBreaks = only.columnBreaks;
    } else {
        // A break directly below the used range would be counted as opening no page; row 1
        // stands in for such a page's first row.
        const int belowUsed = batchUsedRange(input).lastRow + 1;
        layout.rowBreaks.clear();
        layout.columnBreaks.clear();
        const std::vector<PrintedPage> pages = printedPages(layout, false);
        if (pages.empty()) {  // every page blank: the sheet prints nothing
            layout.areas.clear();
            layout.printedArea.reset();
            layout.rowPageCount = layout.columnPageCount = 0;
            return;
        }
        for (const PrintedPage& page : pages) {
            if (page.indexInSheet == 0) continue;
            const int row = page.commentPage ? layout.areas.front().area.firstRow : page.rows.first;
            layout.rowBreaks.push_back(PageBreak{row == belowUsed ? 0 : row, BreakKind::Automatic});
        }
    }
    layout.rowPageCount = int(layout.rowBreaks.size()) + 1;
    layout.columnPageCount = int(layout.columnBreaks.size()) + 1;
}

}  // namespace

PageLayout PageLayouter::layOut(const LayoutInput& input) {
    PageLayout layout;
    const LayoutInput defaults;

    const bool fromPrinterSettings = !input.noPrinterSettings;
    const PaperSize paper = PaperSize::fromBiffCode(fromPrinterSettings ? input.paperSizeCode : kPaperCodeA4);
    const bool landscape = fromPrinterSettings && input.orientation == Orientation::Landscape;
    const double paperWidthMm = landscape ? paper.heightMm : paper.widthMm;
    const double paperHeightMm = landscape ? paper.widthMm : paper.heightMm;
    const double printableWidth =
        printableTwips(paperWidthMm, input.leftMargin, input.rightMargin, defaults.leftMargin, defaults.rightMargin);
    const double printableHeight =
        printableTwips(paperHeightMm, input.topMargin, input.bottomMargin, defaults.topMargin, defaults.bottomMargin);

    int scale = fromPrinterSettings ? input.scalePercent : 100;
    if (scale < kMinScale || scale > kMaxScale) scale = 100;
    layout.scalePercent = scale;

    const std::vector<LayoutRange> areas = printedAreas(input);
    if (areas.empty()) return layout;
    layout.printedArea = areas.front();

    const SheetGeometry geometry(input);
    measureHeadings(input, areas, geometry, layout);
    // Fit-to-page sets its own scale from the whole area; manual breaks would defeat it.
    const std::vector<int> none;
    std::vector<AreaAxes> axes;
    for (const LayoutRange& area : areas) {
        axes.push_back(AreaAxes{
            area,
            makeAxis(area.firstRow, area.lastRow, input.titleRows, input.fitToPage ? none : input.manualRowBreaks,
                     input.lastRow, [&geometry](int i) { return geometry.rowHeightTwips(i); }),
            makeAxis(area.firstColumn, area.lastColumn, input.titleColumns,
                     input.fitToPage ? none : input.manualColumnBreaks, input.lastColumn,
                     [&geometry](int i) { return geometry.columnWidthTwips(i); })});
    }
    if (input.fitToPage) layout.scalePercent = fitScale(input, axes, printableHeight, printableWidth, layout);

    const double rowRoom = capacityAt(printableHeight, layout.scalePercent, layout.headingRowTwips);
    const double columnRoom = capacityAt(printableWidth, layout.scalePercent, layout.headingColumnTwips);
    for (const AreaAxes& a : axes) {
        AreaLayout area{a.area, AxisPaginator::paginate(a.rows, rowRoom), AxisPaginator::paginate(a.columns, columnRoom),
                        {}};
        if (input.printedMarks) area.blank = blankPages(area, *input.printedMarks, geometry);
        layout.areas.push_back(std::move(area));
    }
    if (input.commentLines > 0) {
        layout.commentLineTwips = commentLineTwips(input);
        layout.commentLinesPerPage = std::max(1, int(printableHeight / layout.commentLineTwips));
        layout.commentPages = (input.commentLines + layout.commentLinesPerPage - 1) / layout.commentLinesPerPage;
    }
    reportBreaks(layout, input);
    return layout;
}

}  // namespace pagrin::engine
