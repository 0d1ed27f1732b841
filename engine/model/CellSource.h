#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/model/Cell.h"
#include "engine/style/CellStyle.h"

namespace pagrin::engine {

// A sheet's cells as its file holds them, decoded when they are first asked for (a large sheet
// may be opened only to count its pages). Implemented by each file format's reader.
class CellSource {
public:
    virtual ~CellSource() = default;
    // Fills `cells` in row-then-column order, one per position. Texts the cells hold
    // themselves go to `texts`, a cell naming them as the shared string count + their index;
    // their rich-text runs go to `textRuns` under that same number.
    virtual void decode(std::vector<Cell>& cells, std::vector<QString>& texts,
                        std::map<uint32_t, std::vector<TextRun>>& textRuns) const = 0;
};

// How the file a workbook was read from stores it: what its format's writer needs to save
// the workbook back into that file (record positions, the package's parts, ...). The model
// holds it without looking inside.
class WorkbookSource {
public:
    virtual ~WorkbookSource() = default;
};

}  // namespace pagrin::engine
