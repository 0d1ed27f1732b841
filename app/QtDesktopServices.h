#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DesktopServices.h"

namespace pagrin {

// The real desktop: Qt message boxes and dialogs, QDesktopServices for addresses.
class QtDesktopServices : public DesktopServices {
public:
    void showMessage(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    void openUrl(const QString& address) override;
    QStringList execOpenDialog(QFileDialog& dialog) override;
    bool execFontDialog(QFontDialog& dialog) override;
};

}  // namespace pagrin
