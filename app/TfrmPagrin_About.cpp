// SPDX-License-Identifier: GPL-3.0-or-later
// The About page: copying the environment information and the home page link.
#include <QClipboard>
#include <QGuiApplication>

#include "app/DesktopServices.h"
#include "app/TfrmPagrin.h"

namespace pagrin {

namespace {

void setUnderlineOnly(QLabel* label, bool underline) {
    QFont font = label->font();
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(underline);
    label->setFont(font);
}

}  // namespace

void TfrmPagrin::connectLinkLabel() {
    lblMyURL->installEventFilter(this);
}

void TfrmPagrin::btnInfoCopyClick() {
    // Each line ends in a lone CR: the text is meant for pasting into reports as it stands.
    const QChar cr(13);
    const QString text = lblPGMName->text() + QLatin1Char(' ') + lblExeVersion->text() + cr + lblOsVersion->text() +
                         cr + lblExcelVersion->text() + cr;
    QGuiApplication::clipboard()->setText(text);
}

void TfrmPagrin::lblMyURLClick() {
    m_env.services->openUrl(lblMyURL->text());
}

void TfrmPagrin::lblMyURLMouseMove() {
    setUnderlineOnly(lblMyURL, true);
}

void TfrmPagrin::lblMyURLMouseLeave() {
    setUnderlineOnly(lblMyURL, false);
}

}  // namespace pagrin
