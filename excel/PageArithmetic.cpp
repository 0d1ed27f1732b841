// SPDX-License-Identifier: GPL-3.0-or-later
#include "excel/PageArithmetic.h"

#include <limits>

#include "automation/AutomationError.h"

namespace pagrin {

namespace {
int32_t fitted(int64_t exact) {
    if (exact < std::numeric_limits<int32_t>::min() || exact > std::numeric_limits<int32_t>::max())
        throw AutomationError(QStringLiteral("ページ数が大きすぎます (オーバーフロー)"));
    return static_cast<int32_t>(exact);
}
}  // namespace

int32_t addPages(int32_t a, int32_t b) { return fitted(int64_t{a} + b); }

int32_t multiplyPages(int32_t a, int32_t b) { return fitted(int64_t{a} * b); }

}  // namespace pagrin
