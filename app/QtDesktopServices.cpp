// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtDesktopServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QUrl>

namespace pagrin {

void QtDesktopServices::showMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationName(), text, QMessageBox::Ok);
}

bool QtDesktopServices::askYesNo(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void QtDesktopServices::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QApplication::applicationName(), text, QMessageBox::Ok);
}

void QtDesktopServices::openUrl(const QString& address) {
    // QDesktopServices hands the address to the desktop's handler (xdg-open) and returns at once.
    QDesktopServices::openUrl(QUrl(address));
}

QStringList QtDesktopServices::execOpenDialog(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

bool QtDesktopServices::execFontDialog(QFontDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace pagrin
