#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>

#include "automation/Variant.h"

namespace pagrin {

// The number of pages one worksheet prints to, from its used area and the page breaks the
// spreadsheet application has laid out: row pages times column pages, or 0 for an untouched
// sheet (used area "$A$1" with an empty A1), which is detected without any further call.
//
// Callers pass only sheets they found visible. For a non-empty sheet the measurement leaves the
// sheet selected and active, the active window in normal view, the last used cell selected and
// screen updating off. Every member is read afresh; nothing is cached.
//
// Raises AutomationError from any failed call (screen updating then stays as that call left
// it), and the overflow error of addPages/multiplyPages when the count does not fit 32 bits.
int32_t CountSheetPages(const Variant& excelApp, const Variant& sheet);

}  // namespace pagrin
