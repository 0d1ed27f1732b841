#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/CellRange.h"
#include "engine/model/HeaderFooter.h"

namespace pagrin::engine {

// Paper size codes of the SETUP record that we name.
inline constexpr int kPaperA4 = 9;

// How a worksheet prints, with the spreadsheet application's defaults for whatever the file
// leaves out.
struct PageSetup {
    QString headerText;  // the whole HEADER string, "" when the sheet has none
    QString footerText;
    HeaderFooter header;  // headerText split into its sections
    HeaderFooter footer;
    // What newer versions of the application add (HEADERFOOTER): with differentOddEven the
    // texts above print on odd pages and these on even ones; with differentFirst the first page
    // has its own. Header fonts follow the print scale (scaleWithDoc) and the left and right
    // sections line up with the page margins (alignWithMargins).
    bool differentOddEven = false;
    bool differentFirst = false;
    bool scaleWithDoc = true;
    bool alignWithMargins = true;
    QString evenHeaderText;
    QString evenFooterText;
    QString firstHeaderText;
    QString firstFooterText;

    std::optional<int> firstPageNumber;  // nothing: automatic numbering
    int paperSize = kPaperA4;            // SETUP code; A4 where the file says nothing
    bool portrait = true;
    int scale = 100;  // percent, used unless fitToPage
    bool fitToPage = false;
    int fitWidth = 1;             // pages across, 0 = as many as needed
    int fitHeight = 1;            // pages down, 0 = as many as needed
    bool acrossThenDown = false;  // page order
    bool printComments = false;   // SETUP fNotes
    bool commentsAtEnd = false;   // SETUP fEndNotes: comments on pages after the sheet, else as shown

    // Inches.
    double leftMargin = 0.75;
    double rightMargin = 0.75;
    double topMargin = 1.0;
    double bottomMargin = 1.0;
    double headerMargin = 0.5;
    double footerMargin = 0.5;
    bool centerHorizontally = false;
    bool centerVertically = false;
    bool printGridlines = false;  // PRINTGRIDLINES
    bool printHeadings = false;   // PRINTHEADERS: row numbers and column letters on every page

    std::vector<CellRange> printArea;                           // empty: the used range prints
    std::optional<std::pair<uint32_t, uint32_t>> titleRows;     // first, last row repeated on each page
    std::optional<std::pair<uint16_t, uint16_t>> titleColumns;  // first, last column repeated

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

}  // namespace pagrin::engine
