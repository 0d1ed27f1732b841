#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <stdexcept>

#include "engine/model/Workbook.h"

namespace pagrin::testing {

// A fixture's sheet by its name; throws (failing the test) when the workbook has none.
inline const engine::Sheet& sheetNamed(const engine::Workbook& book, const char* name) {
    for (const engine::Sheet& s : book.sheets())
        if (s.name() == QString::fromUtf8(name)) return s;
    throw std::runtime_error(std::string("no sheet ") + name);
}

}  // namespace pagrin::testing
