// SPDX-License-Identifier: GPL-3.0-or-later
// The header/footer editing aids: the format code help window and font code insertion.
#include <QClipboard>
#include <QGuiApplication>

#include "aids/FontCode.h"
#include "app/DesktopServices.h"
#include "app/TfrmPagrin.h"

namespace pagrin {

void TfrmPagrin::btnFormatHelpClick() {
    if (!frmHelp) return;
    // Frame positions on the screen, recomputed on every click so the window follows this one.
    frmHelp->move(pos().x() + 15, pos().y() + 60);
    frmHelp->show();
    frmHelp->raise();
    frmHelp->activateWindow();
}

void TfrmPagrin::btnFontDlgClick() {
    // The flat button takes no focus, so the edit being typed in is still the focus widget.
    QWidget* active = focusWidget();
    if (!active || !isHeaderFooterEditName(active->objectName())) return;
    auto* target = qobject_cast<QLineEdit*>(active);
    if (!target) return;

    // The dialog opens with the font last accepted, even after a cancelled browse.
    const QFont held = FontDialog1->currentFont();
    if (!m_env.services->execFontDialog(*FontDialog1)) {
        FontDialog1->setCurrentFont(held);
        return;
    }
    pasteThroughClipboard(*target, fontCode(FontDialog1->selectedFont()), *QGuiApplication::clipboard());
}

}  // namespace pagrin
