// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/TfrmHelp.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include "toolkit/WinLook.h"

namespace pagrin {

namespace {
constexpr int kClientWidth = 671;
constexpr int kClientHeight = 272;
constexpr int kLineHeight = 12;
}  // namespace

const QStringList& TfrmHelp::formatCodeLines() {
    // The blank at the end of lines 1 to 20 is part of the text.
    static const QStringList lines = {
        QStringLiteral("&L このコードに続く文字列を左詰めに配置します。 "),
        QStringLiteral("&C このコードに続く文字列を中央揃えに配置します。 "),
        QStringLiteral("&R このコードに続く文字列を右詰めに配置します。 "),
        QStringLiteral("&E 文字列を二重下線付きで印刷します。 "),
        QStringLiteral("&X 上付き文字を印刷します。 "),
        QStringLiteral("&Y 下付き文字を印刷します。 "),
        QStringLiteral("&B 文字列を太字で印刷します。 "),
        QStringLiteral("&I 文字列を斜体で印刷します。 "),
        QStringLiteral("&U 文字列を下線付きで印刷します。 "),
        QStringLiteral("&S 文字列を取り消し線付きで印刷します。 "),
        QStringLiteral("&D 現在の日付を印刷します。 "),
        QStringLiteral("&T 現在の時刻を印刷します。 "),
        QStringLiteral("&F ファイルの名前を印刷します。 "),
        QStringLiteral("&A シート見出し名を印刷します。 "),
        QStringLiteral("&P ページ番号を印刷します。 "),
        QStringLiteral("&P+<数値> ページ番号に指定した <数値> を加えた値を印刷します。 "),
        QStringLiteral("&P-<数値> ページ番号から指定した <数値> を引いた値を印刷します。 "),
        QStringLiteral("&& アンパサンド (&) を 1 つ印刷します。 "),
        QStringLiteral("& \"<フォント名>\" 指定したフォントで文字を印刷します。フォント名は、必ず半角の二重引用符 (\") で囲んでください。 "),
        QStringLiteral("&nn 指定したフォント サイズで文字を印刷します。nn には、ポイント数を表す 2 桁の数値を指定します。 "),
        QStringLiteral("&N ファイルのすべてのページ数を印刷します。"),
        QStringLiteral("&Z フォルダ名？"),
    };
    return lines;
}

TfrmHelp::TfrmHelp(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("書式コード一覧"));
    setFont(mappedFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    move(202, 285);
    // An open help window must not keep the program alive once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kClientWidth, kClientHeight);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, kClientWidth, kClientHeight);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QTextEdit::NoWrap);
    Memo1->setReadOnly(true);
    Memo1->setAcceptRichText(false);
    Memo1->setFont(mappedFont(QStringLiteral("ＭＳ ゴシック"), 12));
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::All, QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::All, QPalette::Text, palette.color(QPalette::ToolTipText));
    Memo1->setPalette(palette);
    Memo1->setPlainText(formatCodeLines().join(QLatin1Char('\n')));
    // The designed window holds all 22 lines at one line per 12 pixels; the mapped face has a
    // taller natural line spacing, which would push the last lines out of the window. (A plain
    // text edit ignores fixed line heights, hence the rich text edit holding plain text.)
    QTextCursor all(Memo1->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(lines);
}

void TfrmHelp::keyPressEvent(QKeyEvent* event) {
    // Esc closes (hides) the window, as it closes a dialog; Memo1 lets the key through.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace pagrin
