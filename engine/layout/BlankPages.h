#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <vector>

#include "engine/layout/LayoutInput.h"
#include "engine/layout/PageLayout.h"
#include "engine/layout/SheetGeometry.h"

namespace pagrin::engine {

// Which pages of a laid-out area print nothing: no mark (a printable cell or a printed
// drawing's anchor) lies on a shown row and a shown column of the page. The application
// leaves such pages out of the printout (docs/formats/page-layout.md, "Blank pages").
//
// Returns one entry per page, column page × rowPageCount() + row page (AreaLayout::blank's
// order), true for a blank page; an empty vector when no page is blank.
std::vector<bool> blankPages(const AreaLayout& area, const std::vector<LayoutRange>& marks,
                             const SheetGeometry& geometry);

}  // namespace pagrin::engine
