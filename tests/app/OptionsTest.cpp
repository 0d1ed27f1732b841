// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "tests/app/MainWindowFixture.h"
#include "toolkit/WinLook.h"

using namespace pagrin;
using pagrin::testing::MainWindowFixture;

namespace {

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { w = &f.createAndShow(); }

    template <typename T>
    T* find(const char* name) {
        T* widget = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    RadioGroup* group(const char* name) { return find<RadioGroup>(name); }
    QCheckBox* box(const char* name) { return find<QCheckBox>(name); }
    QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }

    MainWindowFixture f;
    TfrmPagrin* w = nullptr;
};

}  // namespace

TEST_F(OptionsTest, SectionBoxesEnableColourAndFocusTheirOwnEditOnly) {
    struct Case {
        const char* box;
        const char* edit;
        bool drivesFontButton;
    };
    const Case cases[] = {
        {"ckbxLeftHeader", "edtLeftHeader", true},    {"ckbxCenterHeader", "edtCenterHeader", false},
        {"ckbxRightHeader", "edtRightHeader", false}, {"ckbxLeftFooter", "edtLeftFooter", false},
        {"ckbxRightFooter", "edtRightFooter", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QToolButton* fontButton = find<QToolButton>("btnFontDlg");
        QLineEdit* e = edit(c.edit);
        e->setText("kept");
        const bool fontButtonBefore = fontButton->isEnabled();

        box(c.box)->click();
        EXPECT_TRUE(e->isEnabled());
        EXPECT_EQ(fieldColor(e), clWindow());
        EXPECT_EQ(w->focusWidget(), e);
        EXPECT_EQ(fontButton->isEnabled(), c.drivesFontButton ? true : fontButtonBefore);

        box(c.box)->click();
        EXPECT_FALSE(e->isEnabled());
        EXPECT_EQ(fieldColor(e), clInactiveCaptionText());
        EXPECT_EQ(e->text(), "kept");
        EXPECT_EQ(fontButton->isEnabled(), c.drivesFontButton ? false : fontButtonBefore);
        EXPECT_TRUE(fontButton->isHidden());
    }
}

TEST_F(OptionsTest, FontButtonKeepsItsLayoutStateUntilTheLeftHeaderBoxChanges) {
    EXPECT_TRUE(w->btnFontDlg->isEnabled());
    box("ckbxCenterHeader")->click();
    box("ckbxCenterHeader")->click();
    EXPECT_TRUE(w->btnFontDlg->isEnabled());
}

TEST_F(OptionsTest, FormatModesForceTheCentreFooter) {
    QCheckBox* centreBox = box("ckbxCenterFooter");
    QLineEdit* centre = edit("edtCenterFooter");
    RadioGroup* format = group("rgpHeadFootFormat");
    // Start: mode 1 from the missing settings file, focus in the centre footer.
    ASSERT_EQ(format->itemIndex(), 1);
    EXPECT_EQ(w->focusWidget(), centre);

    struct Step {
        const char* fault;
        int mode;
        bool boxChecked, boxEnabled, editEnabled;
        QColor colour;
        const char* text;
        const char* focusBefore;  // focus placed here before the change
        const char* focusAfter;
        int stored;
    };
    const Step steps[] = {
        {"mode 1 to 2 unticks the box or moves the focus", 2, true, false, true, clWindow(), "&P / &N", "edtLeftHeader",
         "edtLeftHeader", 2},
        {"mode 2 to 0 keeps the edit usable or clears its text", 0, false, true, false, clInactiveCaptionText(),
         "&P / &N", "edtLeftHeader", "edtLeftHeader", 0},
        {"mode 0 to 1 does not tick the box and focus the edit", 1, true, false, true, clWindow(), "&P", "edtLeftHeader",
         "edtCenterFooter", 1},
    };
    box("ckbxLeftHeader")->click();  // so edtLeftHeader can take the focus
    for (const Step& s : steps) {
        SCOPED_TRACE(s.fault);
        edit(s.focusBefore)->setFocus();
        format->setItemIndex(s.mode);
        EXPECT_EQ(centreBox->isChecked(), s.boxChecked);
        EXPECT_EQ(centreBox->isEnabled(), s.boxEnabled);
        EXPECT_EQ(centre->isEnabled(), s.editEnabled);
        EXPECT_EQ(fieldColor(centre), s.colour);
        EXPECT_EQ(centre->text(), s.text);
        EXPECT_EQ(w->focusWidget()->objectName(), s.focusAfter);
        EXPECT_EQ(w->PageFormatType, s.stored);
    }
}

TEST_F(OptionsTest, ModeZeroWithTheBoxAlreadyClearOnlyEnablesTheBox) {
    group("rgpHeadFootFormat")->setItemIndex(0);
    box("ckbxCenterFooter")->setEnabled(false);
    edit("edtCenterFooter")->setText("mine");
    w->rgpHeadFootFormatClick();
    EXPECT_TRUE(box("ckbxCenterFooter")->isEnabled());
    EXPECT_FALSE(box("ckbxCenterFooter")->isChecked());
    EXPECT_FALSE(edit("edtCenterFooter")->isEnabled());
    EXPECT_EQ(edit("edtCenterFooter")->text(), "mine");
}

TEST_F(OptionsTest, PatternAndPageNumberGroupsGateTheUpdateBoxesAndSpinEdits) {
    struct Step {
        const char* fault;
        const char* group;
        int item;
        bool tickFirstAfter;  // tick ckbxFirstPageNum after the change
        bool firstEnabled, firstChecked, totalEnabled, spinFirstEnabled, spinTotalEnabled;
    };
    // Start: pattern 0, both number groups at 0.
    const Step steps[] = {
        {"numbering on under pattern 0 enables the update box", "rgpFirstPageNum", 1, false, false, false, false, true,
         false},
        {"pattern 1 does not enable the box of a numbering group at 1", "rgpProcPattern", 1, true, true, true, false,
         true, false},
        {"pattern 0 does not untick and disable", "rgpProcPattern", 0, false, false, false, false, true, false},
        {"pattern 1 again ticks the box", "rgpProcPattern", 1, true, true, true, false, true, false},
        {"numbering off unticks the box", "rgpFirstPageNum", 0, false, false, true, false, false, false},
        {"total replacement on under pattern 1 leaves its box disabled", "rgpTotalPageNum", 1, false, false, true, true,
         false, true},
        {"pattern 2 loses the enabled total box or the ticked first box", "rgpProcPattern", 2, false, false, true, true,
         false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.fault);
        group(s.group)->setItemIndex(s.item);
        if (s.tickFirstAfter) box("ckbxFirstPageNum")->setChecked(true);
        EXPECT_EQ(box("ckbxFirstPageNum")->isEnabled(), s.firstEnabled);
        EXPECT_EQ(box("ckbxFirstPageNum")->isChecked(), s.firstChecked);
        EXPECT_EQ(box("ckbxTotalPageNum")->isEnabled(), s.totalEnabled);
        EXPECT_EQ(w->spnFirstPageNum->isEnabled(), s.spinFirstEnabled);
        EXPECT_EQ(fieldColor(w->spnFirstPageNum), s.spinFirstEnabled ? clWindow() : clInactiveCaptionText());
        EXPECT_EQ(w->spnTotalPageNum->isEnabled(), s.spinTotalEnabled);
        EXPECT_EQ(fieldColor(w->spnTotalPageNum), s.spinTotalEnabled ? clWindow() : clInactiveCaptionText());
    }
    EXPECT_EQ(w->FirstPageNumberType, 0);
    EXPECT_EQ(w->TotalPageNumberType, 1);
}

TEST_F(OptionsTest, NumberingGroupWithNoItemActsAsItemOneAndStoresMinusOne) {
    group("rgpProcPattern")->setItemIndex(1);
    group("rgpFirstPageNum")->setItemIndex(-1);
    w->rgpFirstPageNumClick();
    EXPECT_TRUE(w->spnFirstPageNum->isEnabled());
    EXPECT_TRUE(box("ckbxFirstPageNum")->isEnabled());
    EXPECT_EQ(w->FirstPageNumberType, -1);
}

TEST_F(OptionsTest, PrintSheetsChoiceIsRemembered) {
    group("rgpPrintSheets")->setItemIndex(0);
    EXPECT_EQ(w->PrintPageType, 0);
}

TEST_F(OptionsTest, MarginKeyFilterPassesDigitsFullStopAndBackspaceOnly) {
    struct Case {
        QChar typed;
        bool passes;
    };
    const Case cases[] = {{'9', true},  {'0', true},  {'.', true},  {QChar(8), true}, {'a', false},
                          {',', false}, {'-', false}, {' ', false}, {'\r', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.typed.unicode()));
        QChar key = c.typed;
        w->edtMarginTopKeyPress(key);
        EXPECT_EQ(key, c.passes ? c.typed : QChar(0));
    }
    // Through the real edit: a dropped character never reaches the text.
    QLineEdit* margin = edit("edtMarginLeft");
    margin->setEnabled(true);
    for (const char* typed : {"1", "a", ".", "-", "5"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(typed));
        QCoreApplication::sendEvent(margin, &press);
    }
    EXPECT_EQ(margin->text(), "1.5");
}

TEST_F(OptionsTest, MarginAndCentringControlsStayDisabledAndHidden) {
    for (const char* name : {"edtMarginLeft", "edtMarginTop", "edtMarginHeader", "edtMarginBottom", "edtMarginFooter",
                             "edtMarginRight"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(edit(name)->isEnabled());
        EXPECT_EQ(fieldColor(edit(name)), clInactiveCaptionText());
        EXPECT_TRUE(edit(name)->isHidden());
    }
    EXPECT_FALSE(box("ckbxPageCenterH")->isEnabled());
    EXPECT_FALSE(box("ckbxPageCenterV")->isEnabled());
}
