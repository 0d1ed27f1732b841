// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextDocument>

#include "aids/TfrmHelp.h"
#include "tests/support/QtPrinters.h"

using namespace pagrin;

TEST(TfrmHelpTest, MemoHoldsTheTwentyTwoCodeLinesWithTheirTrailingBlanks) {
    TfrmHelp help;
    const QStringList lines = help.Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 22);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << i + 1;
        EXPECT_FALSE(lines[i].endsWith(QLatin1String("  "))) << i + 1;
    }
    EXPECT_EQ(lines[0], "&L このコードに続く文字列を左詰めに配置します。 ");
    EXPECT_EQ(lines[15], "&P+<数値> ページ番号に指定した <数値> を加えた値を印刷します。 ");
    EXPECT_EQ(lines[18], "& \"<フォント名>\" 指定したフォントで文字を印刷します。"
                         "フォント名は、必ず半角の二重引用符 (\") で囲んでください。 ");
    EXPECT_EQ(lines[18].count(QLatin1Char('"')), 3);
    EXPECT_EQ(lines[20], "&N ファイルのすべてのページ数を印刷します。");
    EXPECT_EQ(lines[21], "&Z フォルダ名？");
}

TEST(TfrmHelpTest, WindowIsAFixedHiddenTextWindowTheUserCannotEdit) {
    TfrmHelp help;
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.windowTitle(), "書式コード一覧");
    EXPECT_EQ(help.size(), QSize(671, 272));
    EXPECT_EQ(help.minimumSize(), help.maximumSize());
    EXPECT_EQ(help.Memo1->geometry(), QRect(0, 0, 671, 272));
    EXPECT_EQ(help.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(help.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(help.Memo1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(help.Memo1->font().family(), "IPAGothic");
    // With no scroll bars, every line must fit: the last ones would otherwise be unreachable.
    EXPECT_LE(help.Memo1->document()->size().height(), 272);

    const QString before = help.Memo1->toPlainText();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QCoreApplication::sendEvent(help.Memo1, &typed);
    EXPECT_EQ(help.Memo1->toPlainText(), before);
}
