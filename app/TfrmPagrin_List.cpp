// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook list's handlers.
#include "app/TfrmPagrin.h"

namespace pagrin {

void TfrmPagrin::btnFileAddClick() {}
void TfrmPagrin::btnFileUpClick() {}
void TfrmPagrin::btnFileDownClick() {}
void TfrmPagrin::btnFileUnSelectClick() {}
void TfrmPagrin::btnFileAllUnSelectClick() {}
void TfrmPagrin::StringGrid1DblClick() {}

void TfrmPagrin::UpdateFileButtons() {
    const bool any = NextFileRow > 1;
    for (QPushButton* b : {btnDoProc, btnFileAllUnSelect, btnFileUnSelect, btnCountAllPage, btnGetFormat})
        b->setEnabled(any);
    const bool several = NextFileRow > 2;
    btnFileUp->setEnabled(several);
    btnFileDown->setEnabled(several);
}

}  // namespace pagrin
