#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>
#include <deque>
#include <optional>

#include "app/DesktopServices.h"

namespace pagrin::testing {

// Records what the window would have shown or opened, so handlers run without a person.
// The file and font dialogs answer from scripts; an empty script answers as a cancel.
class FakeDesktopServices : public DesktopServices {
public:
    // How a file dialog stood when it was shown.
    struct OpenDialogShown {
        QStringList nameFilters;
        QFileDialog::FileMode fileMode;
        QFileDialog::Options options;
        bool sizeGripEnabled;
    };

    void showMessage(QWidget*, const QString& text) override { messages << text; }
    void showError(QWidget*, const QString& text) override { errors << text; }
    bool askYesNo(QWidget*, const QString& text) override {
        questions << text;
        if (yesNoAnswers.empty()) return true;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void openUrl(const QString& address) override { openedUrls << address; }

    QStringList execOpenDialog(QFileDialog& dialog) override {
        openDialogsShown.push_back({dialog.nameFilters(), dialog.fileMode(), dialog.options(), dialog.isSizeGripEnabled()});
        if (openDialogAnswers.empty()) return {};
        QStringList files = openDialogAnswers.front();
        openDialogAnswers.pop_front();
        return files;
    }

    bool execFontDialog(QFontDialog& dialog) override {
        fontDialogStartFonts << dialog.currentFont();
        std::optional<QFont> answer;
        if (!fontDialogAnswers.empty()) {
            answer = fontDialogAnswers.front();
            fontDialogAnswers.pop_front();
        }
        if (!answer) {
            dialog.reject();
            return false;
        }
        dialog.setCurrentFont(*answer);
        dialog.accept();  // as the user's OK: selectedFont() now holds the font
        return true;
    }

    QStringList messages;
    QStringList errors;
    QStringList questions;
    std::deque<bool> yesNoAnswers;  // an empty script answers Yes
    QStringList openedUrls;

    std::deque<QStringList> openDialogAnswers;  // each: the files chosen; empty list = cancel
    std::vector<OpenDialogShown> openDialogsShown;
    std::deque<std::optional<QFont>> fontDialogAnswers;  // nullopt = cancel
    QList<QFont> fontDialogStartFonts;
};

}  // namespace pagrin::testing
