#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

namespace pagrin::engine {

// Converts the .xls column width units into pixels at 96 dpi and into twips, given the
// maximum digit width (MDW, see MaxDigitWidth) of the Normal style font.
class ColumnWidth {
public:
    // A COLINFO coldx or STANDARDWIDTH value: 1/256 of a digit width, cell padding included.
    // pixels = Truncate(((width256 + Truncate(128 / MDW)) / 256) * MDW).
    static int pixelsFromWidth256(int width256, int mdw);
    // A DEFCOLWIDTH value: whole digit widths without padding. The application adds the cell
    // padding (2 px each side) and the gridline (1 px), and rounds the result up to a multiple
    // of 8 pixels (8 characters of MDW 7 give 61 px, shown as the 64-px standard column).
    static int pixelsFromDefaultChars(int chars, int mdw);
    // 96 dpi pixels to twips (1 px = 3/4 pt = 15 twips).
    static int twipsFromPixels(int pixels) { return pixels * 15; }
};

}  // namespace pagrin::engine
