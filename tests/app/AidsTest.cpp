// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "aids/FontCode.h"
#include "tests/app/MainWindowFixture.h"

using namespace pagrin;
using pagrin::testing::MainWindowFixture;

namespace {

class AidsTest : public ::testing::Test {
protected:
    void SetUp() override { w = &f.createAndShow(); }

    QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    QLineEdit* edit(const char* name) { return w->findChild<QLineEdit*>(QLatin1String(name)); }
    // Ticks the section's box (which focuses its edit) and puts text and a selection into it.
    QLineEdit* typeInto(const char* box, const char* name, const QString& text, int selStart, int selLength) {
        w->findChild<QCheckBox*>(QLatin1String(box))->setChecked(true);
        QLineEdit* e = edit(name);
        e->setText(text);
        e->setSelection(selStart, selLength);
        return e;
    }
    QFont font(const QString& family, int points) {
        QFont f(family);
        f.setPointSize(points);
        return f;
    }

    MainWindowFixture f;
    TfrmPagrin* w = nullptr;
};

}  // namespace

TEST_F(AidsTest, HelpWindowIsHiddenUntilTheButtonPlacesItBesideTheMainWindow) {
    TfrmHelp* help = f.help.get();
    EXPECT_FALSE(help->isVisible());
    w->move(120, 80);
    w->btnFormatHelp->click();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->pos(), QPoint(135, 140));

    // Moved by the user, then the main window moves: the next click puts it back relative to it.
    help->move(500, 500);
    w->move(200, 30);
    w->btnFormatHelp->click();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->pos(), QPoint(215, 90));

    help->close();  // the title bar's close only hides it
    EXPECT_FALSE(help->isVisible());
    w->btnFormatHelp->click();
    EXPECT_TRUE(help->isVisible());
}

TEST_F(AidsTest, FontCodeReplacesTheSelectionAndTheClipboardGetsItsTextBack) {
    QLineEdit* e = typeInto("ckbxRightFooter", "edtRightFooter", "Page XX end", 5, 2);
    clipboard()->setText("user text");
    f.services.fontDialogAnswers.push_back(font("DejaVu Sans", 10));
    w->btnFontDlgClick();
    EXPECT_EQ(e->text(), "Page &\"DejaVu Sans\"&10 end");
    EXPECT_EQ(clipboard()->text(), "user text");
    EXPECT_EQ(w->focusWidget(), e);
}

TEST_F(AidsTest, DialogStartsWithTheInitialFontThenTheLastAcceptedOne) {
    EXPECT_EQ(w->findChild<QFontDialog*>("FontDialog1"), w->FontDialog1);
    typeInto("ckbxLeftHeader", "edtLeftHeader", "", 0, 0);
    f.services.fontDialogAnswers = {font("IPAGothic", 12), std::nullopt, std::nullopt};
    w->btnFontDlgClick();
    w->btnFontDlgClick();
    w->btnFontDlgClick();
    ASSERT_EQ(f.services.fontDialogStartFonts.size(), 3);
    EXPECT_EQ(f.services.fontDialogStartFonts[0].family(), "IPAPGothic");  // "ＭＳ Ｐゴシック" on this desktop
    EXPECT_EQ(f.services.fontDialogStartFonts[0].pointSize(), 9);
    for (int i : {1, 2}) {
        EXPECT_EQ(f.services.fontDialogStartFonts[i].family(), "IPAGothic");
        EXPECT_EQ(f.services.fontDialogStartFonts[i].pointSize(), 12);
    }
    EXPECT_EQ(edit("edtLeftHeader")->text(), "&\"IPAGothic\"&12");
}

TEST_F(AidsTest, NothingHappensUnlessAHeaderFooterEditHasTheFocus) {
    struct Case {
        const char* fault;
        std::function<void(TfrmPagrin&)> focus;
    };
    const Case cases[] = {
        {"spin edit taken for a target",
         [](TfrmPagrin& w) {
             w.rgpFirstPageNum->setItemIndex(1);
             w.spnFirstPageNum->setFocus();
         }},
        {"check box taken for a target", [](TfrmPagrin& w) { w.ckbxLeftHeader->setFocus(); }},
        {"margin edit taken for a target", [](TfrmPagrin& w) {
             w.edtMarginTop->setEnabled(true);
             w.edtMarginTop->show();
             w.edtMarginTop->setFocus();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        c.focus(*w);
        ASSERT_FALSE(isHeaderFooterEditName(w->focusWidget()->objectName()));
        f.services.fontDialogStartFonts.clear();
        clipboard()->setText("untouched");
        f.services.fontDialogAnswers = {font("DejaVu Sans", 9)};
        w->btnFontDlgClick();
        EXPECT_TRUE(f.services.fontDialogStartFonts.isEmpty());
        EXPECT_EQ(clipboard()->text(), "untouched");
    }
}

TEST_F(AidsTest, CancelledDialogChangesNothing) {
    QLineEdit* e = typeInto("ckbxCenterHeader", "edtCenterHeader", "abc", 1, 1);
    clipboard()->setText("kept");
    f.services.fontDialogAnswers = {std::nullopt};
    w->btnFontDlgClick();
    EXPECT_EQ(e->text(), "abc");
    EXPECT_EQ(clipboard()->text(), "kept");
}

TEST_F(AidsTest, ClipboardWithoutTextKeepsTheFontCode) {
    typeInto("ckbxLeftFooter", "edtLeftFooter", "", 0, 0);
    auto* picture = new QMimeData;
    picture->setData("image/png", QByteArray("\x89PNG", 4));
    clipboard()->setMimeData(picture);
    f.services.fontDialogAnswers = {font("DejaVu Sans", 9)};
    w->btnFontDlgClick();
    EXPECT_EQ(edit("edtLeftFooter")->text(), "&\"DejaVu Sans\"&9");
    EXPECT_EQ(clipboard()->text(), "&\"DejaVu Sans\"&9");
}
