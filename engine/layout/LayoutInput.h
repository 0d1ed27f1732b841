#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <optional>
#include <vector>

#include "engine/layout/PaperSize.h"

namespace pagrin::engine {

// A rectangle of cells, 0-based and inclusive on both ends (A1 is row 0, column 0).
struct LayoutRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    bool operator==(const LayoutRange&) const = default;
};

// A run of rows or columns, 0-based and inclusive (Print_Titles rows 1:2 is {0, 1}).
struct IndexSpan {
    int first = 0;
    int last = 0;

    bool operator==(const IndexSpan&) const = default;
};

enum class Orientation { Portrait, Landscape };

// One ROW record: its height in twips (miyRw) and whether it is hidden (fDyZero).
struct LayoutRow {
    int row = 0;
    int heightTwips = 0;
    bool hidden = false;
};

// One COLINFO record: columns first..last, width in 1/256 of a character including the cell
// padding (coldx), hidden flag (fHidden).
struct LayoutColumn {
    int firstColumn = 0;
    int lastColumn = 0;
    int width256 = 0;
    bool hidden = false;
};

// Everything the page layout needs from one worksheet, as the .xls records give it. The
// workbook model maps its records into this; every field has the value the application
// assumes when the record is absent, so a default-constructed input is an empty sheet on A4
// portrait with the BIFF default margins. Values out of range are not trusted: the layout
// clamps or replaces them (see PageLayouter.h), it never fails on them.
struct LayoutInput {
    // The sheet's last row and column (0-based): 65,535 and 255 in .xls, more in .xlsx.
    int lastRow = 65535;
    int lastColumn = 255;
    // SETUP: iPaperSize (BIFF/Windows paper code), fPortrait, iScale, iFitWidth, iFitHeight.
    int paperSizeCode = kPaperCodeA4;
    Orientation orientation = Orientation::Portrait;
    int scalePercent = 100;
    int fitWidth = 1;   // 0: no constraint across
    int fitHeight = 1;  // 0: no constraint down
    // SETUP fNoPls: paper size, orientation and scale are not valid (A4 portrait 100 % is used).
    bool noPrinterSettings = false;
    // WSBOOL fFitToPage: scale to fitWidth x fitHeight pages instead of scalePercent.
    bool fitToPage = false;

    // LEFTMARGIN, RIGHTMARGIN, TOPMARGIN, BOTTOMMARGIN in inches; SETUP numHdr/numFtr. The
    // header and footer margins never change where pages break.
    double leftMargin = 0.75;
    double rightMargin = 0.75;
    double topMargin = 1.0;
    double bottomMargin = 1.0;
    double headerMargin = 0.5;
    double footerMargin = 0.5;

    // FONT record 0 (the Normal style font): its name and height in twips.
    QString defaultFontName = QStringLiteral("Arial");
    int defaultFontHeightTwips = 200;

    // Column widths: COLINFO records; else STANDARDWIDTH (DxGCol, 1/256 character, padding
    // included) when present; else DEFCOLWIDTH (whole characters, padding excluded).
    std::vector<LayoutColumn> columns;
    std::optional<int> standardWidth256;
    int defaultColumnWidthChars = 8;

    // Row heights: ROW records; else DEFAULTROWHEIGHT miyDefault and its fDyZero.
    std::vector<LayoutRow> rows;
    int defaultRowHeightTwips = 255;
    bool defaultRowsHidden = false;

    // The cells and drawing objects that print something, from the first to the last row and
    // column holding one (not the used range: a blank that only carries a font does not
    // print). Empty when nothing on the sheet prints.
    std::optional<LayoutRange> printedContent;
    // What prints, thing by thing: printable cells (runs of a row) and the anchor rectangles
    // of printed drawing objects. A page of the printout that holds none of them is blank and
    // does not print. Not given (an input made by hand): every page prints.
    std::optional<std::vector<LayoutRange>> printedMarks;
    // The sheet's UsedRange as the application answers it (formatted blanks included), which
    // the batch logic reads beside the breaks; taken as printedContent when not given.
    std::optional<LayoutRange> usedRange;
    // The ranges of this sheet's Print_Area name, in the order the name lists them; empty
    // when the sheet has none.
    std::vector<LayoutRange> printAreas;
    // The Print_Titles name: rows and columns repeated on every page.
    std::optional<IndexSpan> titleRows;
    std::optional<IndexSpan> titleColumns;

    // HORIZONTALPAGEBREAKS: the first row of each new page; VERTICALPAGEBREAKS: the first
    // column. Any order, duplicates allowed.
    std::vector<int> manualRowBreaks;
    std::vector<int> manualColumnBreaks;

    // PRINTHEADERS: row numbers and column letters print on every page and take room there.
    bool printHeadings = false;
    // Comments printed on pages of their own after the sheet (SETUP fNotes and fEndNotes):
    // the number of lines of text they print, heading lines included.
    int commentLines = 0;
};

}  // namespace pagrin::engine
