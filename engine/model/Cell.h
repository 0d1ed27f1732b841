#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>

namespace pagrin::engine {

enum class CellType : uint8_t { Blank, Number, Text, Boolean, Error };

// One cell as the sheet holds it: compact, since sheets hold many. A text lives in the
// workbook's string table (Sheet::text()). A formula cell holds its cached result.
struct Cell {
    uint32_t row = 0;
    uint16_t col = 0;
    uint16_t xf = 0;  // cell format index
    CellType type = CellType::Blank;
    bool formula = false;
    uint8_t code = 0;   // Boolean 0/1, or error code (0x07 #DIV/0!, 0x2A #N/A, ...)
    uint32_t text = 0;  // string table index when type is Text
    double number = 0;  // when type is Number (dates are numbers with a date format)
};

}  // namespace pagrin::engine
