#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/model/Workbook.h"

namespace pagrin::engine {

// The text one cell shows, as the spreadsheet application shows it in the sheet.
struct ShownText {
    QString text;
    // A colour the number format gives ([Red], [Color10]) as a Palette index ([Red] is
    // [Color3], index 10). Nothing: the cell's font colour.
    std::optional<int> colorIndex;
    // `*x` in the format: the character repeated to fill the cell, inserted at fillPosition.
    std::optional<QChar> fillChar;
    int fillPosition = 0;
    // A number (or date): it never overflows into the next cell, and `text` is already what
    // fits the column ("#" characters filling it when nothing does).
    bool isNumber = false;
};

// Gives the shown text of the cells of one worksheet (formula cells with their calculated
// results: making one calculates the sheet, Workbook::calculate): the value through the cell's number
// format (the workbook's FORMAT record, else the built-in code for the id), then for numbers
// the fit to the column: a number wider than its column (its merged area, for the top-left
// cell of a merged range) shows as "#" filling it; a number in the General format first
// loses decimals, then turns to scientific notation, before that. Texts keep their length:
// they overflow into empty neighbours when drawn. Booleans and errors show as the
// application spells them. Widths are measured as TextWidth does, in the cell's font.
//
// Caches formats, fonts and column widths; the workbook must outlive it and stay unchanged.
// Not thread-safe.
class CellText {
public:
    // Precondition: sheetIndex < book.sheetCount().
    CellText(const Workbook& book, size_t sheetIndex);
    ~CellText();

    ShownText shown(const Cell& cell) const;
    // The cell at a position; an empty ShownText where the sheet has no cell.
    ShownText shown(uint32_t row, uint16_t col) const;

    // The format code a cell format (XF index) shows numbers with: the workbook's own FORMAT
    // for its id, else the built-in code, else "General".
    QString formatCode(uint16_t xf) const;
    // True when that code shows dates or times.
    bool isDateFormat(uint16_t xf) const;
    // The pixels a number in the cell at this position has room for, padding taken off.
    int roomPixels(uint32_t row, uint16_t col) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The serial date of the workbook's date system as an automation date (days since
// 1899-12-30): the 1900 system's serials before 1900-03-01 count the non-existent 1900-02-29;
// the 1904 system starts four years later.
double automationDate(double serial, bool date1904);

}  // namespace pagrin::engine
