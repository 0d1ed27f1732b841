// SPDX-License-Identifier: GPL-3.0-or-later
// The About page and the editing aids' handlers.
#include "app/TfrmPagrin.h"

namespace pagrin {

void TfrmPagrin::connectLinkLabel() {
    lblMyURL->installEventFilter(this);
}

void TfrmPagrin::btnInfoCopyClick() {}
void TfrmPagrin::lblMyURLClick() {}
void TfrmPagrin::lblMyURLMouseMove() {}
void TfrmPagrin::lblMyURLMouseLeave() {}
void TfrmPagrin::btnFormatHelpClick() {}
void TfrmPagrin::btnFontDlgClick() {}

}  // namespace pagrin
