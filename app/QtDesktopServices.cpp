// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtDesktopServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace pagrin {

void QtDesktopServices::showMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationName(), text, QMessageBox::Ok);
}

void QtDesktopServices::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QApplication::applicationName(), text, QMessageBox::Ok);
}

void QtDesktopServices::openUrl(const QString& address) {
    // QDesktopServices hands the address to the desktop's handler (xdg-open) and returns at once.
    QDesktopServices::openUrl(QUrl(address));
}

}  // namespace pagrin
