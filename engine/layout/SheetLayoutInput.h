#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>

#include "engine/layout/LayoutInput.h"
#include "engine/model/Workbook.h"

namespace pagrin::engine {

// Maps one worksheet of the workbook model to what the page layout needs: paper, orientation,
// margins, scale and fit-to, row and column sizes with the hidden ones, the default font,
// manual breaks, Print_Area / Print_Titles and the used range. Header/footer texts and the
// first page number are not part of it: they never move a break.
class SheetLayoutInput {
public:
    // Precondition: sheetIndex < book.sheetCount().
    static LayoutInput fromSheet(const Workbook& book, size_t sheetIndex);
};

// Whether a drawing object appears on the printout: its print flag is set, it is not hidden,
// it is not an AutoFilter drop-down, and a comment's box only when the sheet prints its
// comments as displayed. The layout counts and the printer draws exactly these.
bool drawingPrints(const SheetDrawing& drawing, const PageSetup& page);

}  // namespace pagrin::engine
