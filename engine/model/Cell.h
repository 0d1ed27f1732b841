#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>

namespace pagrin::engine {

enum class CellType : uint8_t { Blank, Number, Text, Boolean, Error };

// One cell as the sheet holds it: 16 bytes, since a large sheet holds millions. A text lives
// in the workbook's string table (Sheet::text()). A formula cell holds its cached result.
// Only the value that belongs to the cell's type is kept; the others read as 0.
struct Cell {
    uint32_t row : 21 = 0;  // sheets have up to 1,048,576 rows (65,536 in .xls)
    CellType type : 3 = CellType::Blank;
    bool formula : 1 = false;
    uint16_t col = 0;  // up to 16,384 columns (256 in .xls)
    uint16_t xf = 0;   // cell format index

    // The value of a Number cell (dates are numbers with a date format).
    double number() const { return type == CellType::Number ? m_value.number : 0; }
    // The string table index of a Text cell.
    uint32_t text() const { return type == CellType::Text ? m_value.text : 0; }
    // Boolean 0/1, or the error code of an Error cell (0x07 #DIV/0!, 0x2A #N/A, ...).
    uint8_t code() const { return type == CellType::Boolean || type == CellType::Error ? m_value.code : 0; }

    // Each setter gives the cell its type and value together.
    void setNumber(double value) {
        type = CellType::Number;
        m_value.number = value;
    }
    void setText(uint32_t index) {
        type = CellType::Text;
        m_value.text = index;
    }
    // The byte as the file stores it: 0 false, anything else true.
    void setBoolean(uint8_t value) {
        type = CellType::Boolean;
        m_value.code = value;
    }
    void setError(uint8_t code) {
        type = CellType::Error;
        m_value.code = code;
    }
    void setBlank() {
        type = CellType::Blank;
        m_value.number = 0;
    }

private:
    union Value {
        double number = 0;
        uint32_t text;
        uint8_t code;
    } m_value;
};

static_assert(sizeof(Cell) == 16, "cells are kept by the million");

}  // namespace pagrin::engine
