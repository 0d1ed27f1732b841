#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Routines over a string grid that the workbook list's handlers share. Row indices count the
// heading row (row 0); the grid's fixed rows are never moved, deleted or sorted.

#include "toolkit/StringGrid.h"

namespace pagrin {

// Sorts the data rows by the text of `column`, ascending, comparing as the user's locale does
// with letter case ignored. Whole rows move; rows with equal keys keep their order. The heading
// and the current row index stay. With fewer than two data rows nothing moves.
void SortGridByColumn(StringGrid& grid, int column);

// Deletes the data rows first..last (either order; clamped to the grid, the heading never
// deleted) and moves the rows below up. The grid always keeps one data row: deleting every
// data row leaves a single blank one. When the current row no longer exists the last row
// becomes current.
void DeleteGridRows(StringGrid& grid, int first, int last);

// Sets each column to the widest of its texts (heading and blank rows included) plus 10
// pixels, but at least `minWidth`. When the columns then fit inside the grid control, the last
// one is widened so that all end 5 pixels short of the control's outer width; otherwise the
// widths stay and the grid scrolls sideways.
void FitGridColumns(StringGrid& grid, int minWidth);

// Exchanges the texts of rows a and b, cell by cell. Both must be existing rows.
void ExchangeGridRows(StringGrid& grid, int a, int b);

}  // namespace pagrin
