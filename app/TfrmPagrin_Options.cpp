// SPDX-License-Identifier: GPL-3.0-or-later
// The processing options: the handlers that keep dependent controls in step with the choices,
// and the remembered selections of four radio groups.
#include <QKeyEvent>

#include "app/TfrmPagrin.h"
#include "toolkit/WinLook.h"

namespace pagrin {

void TfrmPagrin::sectionCheckBoxClick(QCheckBox* box, QLineEdit* edit) {
    const bool checked = box->isChecked();
    edit->setEnabled(checked);
    if (box == ckbxLeftHeader) btnFontDlg->setEnabled(checked);
    if (checked) {
        setFieldColor(edit, clWindow());
        edit->setFocus();
    } else {
        setFieldColor(edit, clInactiveCaptionText());
    }
}

void TfrmPagrin::ckbxLeftHeaderClick() { sectionCheckBoxClick(ckbxLeftHeader, edtLeftHeader); }
void TfrmPagrin::ckbxCenterHeaderClick() { sectionCheckBoxClick(ckbxCenterHeader, edtCenterHeader); }
void TfrmPagrin::ckbxRightHeaderClick() { sectionCheckBoxClick(ckbxRightHeader, edtRightHeader); }
void TfrmPagrin::ckbxLeftFooterClick() { sectionCheckBoxClick(ckbxLeftFooter, edtLeftFooter); }
void TfrmPagrin::ckbxCenterFooterClick() { sectionCheckBoxClick(ckbxCenterFooter, edtCenterFooter); }
void TfrmPagrin::ckbxRightFooterClick() { sectionCheckBoxClick(ckbxRightFooter, edtRightFooter); }

void TfrmPagrin::rgpPrintSheetsClick() {
    PrintPageType = rgpPrintSheets->itemIndex();
}

void TfrmPagrin::rgpHeadFootFormatClick() {
    PageFormatType = rgpHeadFootFormat->itemIndex();
    switch (PageFormatType) {
        case 0:
            ckbxCenterFooter->setChecked(false);
            ckbxCenterFooter->setEnabled(true);
            break;
        case 1:
        case 2:
            // Checking the box runs its handler, which enables the edit and moves the focus there.
            ckbxCenterFooter->setChecked(true);
            ckbxCenterFooter->setEnabled(false);
            edtCenterFooter->setText(PageFormatType == 1 ? QStringLiteral("&P") : QStringLiteral("&P / &N"));
            break;
        default:
            break;
    }
}

void TfrmPagrin::rgpProcPatternClick() {
    if (rgpProcPattern->itemIndex() == 0) {
        ckbxFirstPageNum->setChecked(false);
        ckbxFirstPageNum->setEnabled(false);
        ckbxTotalPageNum->setChecked(false);
        ckbxTotalPageNum->setEnabled(false);
        return;
    }
    ckbxFirstPageNum->setEnabled(rgpFirstPageNum->itemIndex() != 0);
    ckbxTotalPageNum->setEnabled(rgpTotalPageNum->itemIndex() != 0);
}

void TfrmPagrin::pageNumberGroupClick(RadioGroup* group, SpinEdit* spin, QCheckBox* update, int& optionValue) {
    if (group->itemIndex() == 0) {
        spin->setEnabled(false);
        setFieldColor(spin, clInactiveCaptionText());
        update->setEnabled(false);
    } else {
        spin->setEnabled(true);
        setFieldColor(spin, clWindow());
        update->setEnabled(rgpProcPattern->itemIndex() > 0);
    }
    optionValue = group->itemIndex();
}

void TfrmPagrin::rgpFirstPageNumClick() {
    pageNumberGroupClick(rgpFirstPageNum, spnFirstPageNum, ckbxFirstPageNum, FirstPageNumberType);
}

void TfrmPagrin::rgpTotalPageNumClick() {
    pageNumberGroupClick(rgpTotalPageNum, spnTotalPageNum, ckbxTotalPageNum, TotalPageNumberType);
}

void TfrmPagrin::edtMarginTopKeyPress(QChar& Key) {
    const bool passes = (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) || Key == QLatin1Char('.') ||
                        Key == QChar(8);
    if (!passes) Key = QChar(0);
}

void TfrmPagrin::ckbxMarginClick() {
    const bool checked = ckbxMargin->isChecked();
    const QList<QLineEdit*> edits = {edtMarginTop,   edtMarginBottom, edtMarginLeft,
                                     edtMarginRight, edtMarginHeader, edtMarginFooter};
    for (QLineEdit* e : edits) e->setEnabled(checked);
    setFieldColor(edtMarginTop, checked ? clWindow() : clInactiveCaptionText());
    for (QLineEdit* e : edits) setFieldColor(e, fieldColor(edtMarginTop));
}

void TfrmPagrin::ckbxPageCenterClick() {
    ckbxPageCenterV->setEnabled(ckbxPageCenter->isChecked());
    ckbxPageCenterH->setEnabled(ckbxPageCenter->isChecked());
}

void TfrmPagrin::connectMarginKeyFilter() {
    for (QLineEdit* e : {edtMarginLeft, edtMarginTop, edtMarginHeader, edtMarginBottom, edtMarginFooter, edtMarginRight})
        e->installEventFilter(this);
}

// Typed characters of the margin edits pass through edtMarginTopKeyPress; a character it
// replaces by the null character is dropped. Keys that type nothing (arrows, Tab) pass.
static bool filterMarginKey(TfrmPagrin* window, QKeyEvent* key) {
    // Tab moves between controls before an edit ever sees it as a typed character.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const QString text = key->text();
    if (text.size() != 1) return false;
    QChar c = text.front();
    window->edtMarginTopKeyPress(c);
    return c.isNull();
}

bool TfrmPagrin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) &&
        watched->objectName().startsWith(QLatin1String("edtMargin")))
        return filterMarginKey(this, static_cast<QKeyEvent*>(event));
    if (watched == lblMyURL) {
        switch (event->type()) {
            case QEvent::MouseMove: lblMyURLMouseMove(); break;
            case QEvent::Leave: lblMyURLMouseLeave(); break;
            case QEvent::MouseButtonRelease: lblMyURLClick(); break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pagrin
