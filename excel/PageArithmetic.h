#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>

namespace pagrin {

// Page counts and page numbers are 32-bit signed, as the spreadsheet application hands them
// over. These raise AutomationError("ページ数が大きすぎます (オーバーフロー)") where the exact
// result does not fit, instead of wrapping into a wrong page number.
int32_t addPages(int32_t a, int32_t b);
int32_t multiplyPages(int32_t a, int32_t b);

}  // namespace pagrin
