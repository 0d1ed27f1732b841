#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTextEdit>
#include <QWidget>

namespace pagrin {

// The format code help window frmHelp: a fixed-size top-level window whose only control,
// Memo1 (plain text, read-only), lists the header/footer format codes one per line. It is created hidden and has no
// handlers; closing it by its title bar or Esc only hides it. The main window places and shows it.
class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);

    // The 22 lines of Memo1, trailing blanks included.
    static const QStringList& formatCodeLines();

    QTextEdit* Memo1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pagrin
