#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/model/Workbook.h"

namespace pagrin::engine {

// Gives the rows of every worksheet whose height was not set by hand (ROW fUnsynced clear,
// `customHeight` false, or no row record at all) the height the application fits to their cells
// when that is taller than the stored one (Sheet::shownRows): one line of the tallest font among
// the row's cells (formatted blank ones and the row's own format included, rich-text runs too),
// as many lines as a wrapped text takes in its column, the height a rotated or stacked text
// needs. Hidden rows, merged cells and the calculation's results are left out: heights come
// from what the file stores. docs/formats/page-layout.md, "Heights of rows".
void fitRowHeights(Workbook& book);

}  // namespace pagrin::engine
