#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFont>
#include <QStringList>
#include <optional>

class QFileDialog;
class QFontDialog;
class QWidget;

namespace pagrin {

// What the main window asks of the desktop: modal boxes, the system dialogs and opening an
// address. Tests replace it so every handler runs headless.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // A modal box with an OK button, titled with the application title.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // A modal question with Yes and No buttons, titled with the application title; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
    // The standard error box, titled "Pagrin", showing an error's own message.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // Opens an address with the desktop's default handler without waiting; failure is silent.
    virtual void openUrl(const QString& address) = 0;
    // Shows a file dialog the caller has configured, modally. Returns the chosen files as full
    // paths in the dialog's order, or an empty list when the user cancelled.
    virtual QStringList execOpenDialog(QFileDialog& dialog) = 0;
    // Shows a font dialog modally. On acceptance returns true and the dialog's selectedFont()
    // holds the chosen font; on cancel returns false.
    virtual bool execFontDialog(QFontDialog& dialog) = 0;
};

}  // namespace pagrin
