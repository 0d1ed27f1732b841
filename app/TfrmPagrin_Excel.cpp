// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the operations on the listed workbooks.
#include "app/TfrmPagrin.h"

namespace pagrin {

void TfrmPagrin::btnDoProcClick() {}
void TfrmPagrin::btnCountAllPageClick() {}
void TfrmPagrin::btnGetFormatClick() {}

}  // namespace pagrin
