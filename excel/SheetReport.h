#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "automation/Variant.h"

namespace pagrin {

// The stage of a long operation a workbook is opened for: the batch run checks every workbook
// first, then counts the total when its total reads 0, then processes them.
enum class OperationStage { TotalCount, BatchRun, Check };

// What one processed worksheet got from the batch run, handed to the host once the sheet is
// done (after its take-back steps, before the next sheet).
struct SheetReport {
    int row = 0;                             // the workbook's list row
    int32_t index = 0;                       // the sheet's WorkSheets index, from 1
    Variant sheet;                           // the live worksheet; valid during the call only
    std::optional<int32_t> firstPageNumber;  // the running page number given, when numbering
    int32_t pages = 0;                       // CountSheetPages
    bool printed = false;                    // PrintOut was called
    // The sections as the run wrote them before printing (from a checked field, then with "&N"
    // replaced), by position in kHeadersThenFooters; empty where the run wrote nothing.
    std::array<std::optional<QString>, 6> sections;
};

}  // namespace pagrin
