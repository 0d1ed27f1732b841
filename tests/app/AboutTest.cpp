// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>

#include "tests/app/MainWindowFixture.h"

using namespace pagrin;
using pagrin::testing::MainWindowFixture;

TEST(AboutTest, CopyPutsThreeCrEndedLinesOnTheClipboardEveryTime) {
    struct Case {
        const char* fault;
        bool applicationStarts;
        QString expected;
    };
    const Case cases[] = {
        {"wrong lines after a normal start", true,
         "Pagrin (Excel関連ユーティリティ) ver 0.0.1.1\rOperating System : Linux 6.1 (x86_64)\r"
         "Excel Version : 11.0   Build : 8173\r"},
        {"initial texts not copied after a failed start", false,
         "Pagrin (Excel関連ユーティリティ) ver0.0.0.0\rOsVersion\rExcelVersion\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        MainWindowFixture f;
        if (!c.applicationStarts) f.registry = ObjectRegistry();
        TfrmPagrin& w = f.createAndShow();
        QGuiApplication::clipboard()->setText("old");
        auto* copy = w.findChild<QPushButton*>("btnInfoCopy");
        copy->click();
        copy->click();  // twice: replaced, not appended
        const QString text = QGuiApplication::clipboard()->text();
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(text.count('\r'), 3);
        EXPECT_FALSE(text.contains('\n'));
    }
}

TEST(AboutTest, LinkIsUnderlinedOnlyWhileTheMouseIsOverItAndAClickOpensIt) {
    MainWindowFixture f;
    TfrmPagrin& w = f.createAndShow();
    w.PageControl1->setCurrentIndex(1);
    auto* link = w.findChild<QLabel*>("lblMyURL");
    const Qt::CursorShape cursor = link->cursor().shape();

    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), link->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(link, &move);
    EXPECT_TRUE(link->font().underline());
    EXPECT_FALSE(link->font().bold());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), cursor);

    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(f.services.openedUrls, QStringList{link->text()});
    EXPECT_TRUE(f.services.messages.isEmpty());
    EXPECT_TRUE(f.services.errors.isEmpty());
}

TEST(AboutTest, SecondAddressStaysHidden) {
    MainWindowFixture f;
    TfrmPagrin& w = f.createAndShow();
    w.PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(w.findChild<QLabel*>("lblMyURL2")->isHidden());
}
