#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/layout/LayoutInput.h"
#include "engine/layout/PageLayout.h"

namespace pagrin::engine {

// Lays a worksheet out on pages the way the spreadsheet application does: the same layout
// answers HPageBreaks/VPageBreaks and drives printing, so the page count a caller derives
// from the breaks is the number of pages printed. The rules, and the published facts behind
// them, are written down in docs/formats/page-layout.md.
//
// The printed area: Print_Area when defined, otherwise the used range widened to start at A1
// (kDefaultAreaStartsAtA1 in PageLayouter.cpp). Trailing rows or columns of the area beyond
// the used range are blank and are not printed. A sheet with no used cells prints nothing.
//
// Manual breaks count only strictly inside the printed area (a break at its first row would
// open no new page, one past it cuts nothing); others are ignored and not reported. With
// fit-to-page, manual breaks are ignored altogether.
//
// Never fails: out-of-range values from a file (scale, margins, indexes past the BIFF8 sheet
// limits, negative sizes) are replaced by the application's defaults or clamped.
class PageLayouter {
public:
    static PageLayout layOut(const LayoutInput& input);
};

}  // namespace pagrin::engine
