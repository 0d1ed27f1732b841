// SPDX-License-Identifier: GPL-3.0-or-later
// Form controls printed as saved: LibreOffice's lo_form_controls.xls/.xlsx (their script in
// tests/data/xls/) hold a ticked and a clear check box, a selected option button, a group box,
// a label, a button and a list box (the .xlsx only the check boxes and the button).
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/ooxml/VmlNotes.h"
#include "tests/engine/render/RenderedPage.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;
using pagrin::testing::RenderedPage;

namespace {

using Kind = FormControl::Kind;
using State = FormControl::State;

const SheetDrawing* controlCaptioned(const Sheet& sheet, const QString& text) {
    for (const SheetDrawing& d : sheet.drawings())
        if (d.control && d.control->text == text) return &d;
    return nullptr;
}

QRectF boxOf(const RenderedPage& page, const SheetDrawing& d) {
    auto corner = [&](const AnchorPoint& p) {
        const QRectF cell = page.cellBox(int(p.row), p.col);
        return QPointF(cell.left() + p.colFraction * cell.width() + p.colPoints,
                       cell.top() + p.rowFraction * cell.height() + p.rowPoints);
    };
    return QRectF(corner(d.from), corner(d.to));
}

// The square of a check box: at the left of its box, 13 pixels high, vertically centred.
QRectF markOf(const QRectF& box) { return QRectF(box.left() + 1.5, box.center().y() - 4.875, 9.75, 9.75); }

TEST(FormControlsTest, ReadFromBothFormatsWithTheirCaptionsAndStates) {
    struct Expected {
        const char* text;
        Kind kind;
        State state;
    };
    const std::vector<Expected> xls = {{"Checked box", Kind::CheckBox, State::Checked},
                                       {"Clear box", Kind::CheckBox, State::Clear},
                                       {"Option A", Kind::OptionButton, State::Checked},
                                       {"Group", Kind::GroupBox, State::Clear},
                                       {"A label", Kind::Label, State::Clear},
                                       {"Button", Kind::Button, State::Clear},
                                       {"", Kind::ListBox, State::Clear}};  // the combo box, saved as a list
    // LibreOffice's .xlsx states the tick only in the control's properties part, not in the VML.
    const std::vector<Expected> xlsx = {{"Checked box", Kind::CheckBox, State::Checked},
                                        {"Clear box", Kind::CheckBox, State::Clear},
                                        {"Button", Kind::Button, State::Clear}};
    for (const auto& [file, expected] : {std::pair(pagrin::testing::xlsFixture("lo_form_controls.xls"), xls),
                                         std::pair(pagrin::testing::testData("xlsx/lo_form_controls.xlsx"), xlsx)}) {
        SCOPED_TRACE(file.toStdString());
        auto book = openWorkbook(file);
        ASSERT_TRUE(book.isOk()) << book.status().toString().toStdString();
        std::vector<const SheetDrawing*> controls;
        for (const SheetDrawing& d : book->sheets()[0].drawings())
            if (d.control) controls.push_back(&d);
        ASSERT_EQ(controls.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(controls[i]->control->text, QString::fromUtf8(expected[i].text)) << i;
            EXPECT_EQ(controls[i]->control->kind, expected[i].kind) << i;
            EXPECT_EQ(controls[i]->control->state, expected[i].state) << i;
            EXPECT_TRUE(controls[i]->prints && controls[i]->hasAnchor) << i;
        }
    }
}

TEST(FormControlsTest, PrintInTheStateTheyWereSavedIn) {
    auto book = openWorkbook(pagrin::testing::xlsFixture("lo_form_controls.xls"));
    ASSERT_TRUE(book.isOk());
    const RenderedPage page(*book, QStringLiteral("Form"));
    const Sheet& sheet = book->sheets()[0];
    const SheetDrawing* ticked = controlCaptioned(sheet, QStringLiteral("Checked box"));
    const SheetDrawing* clear = controlCaptioned(sheet, QStringLiteral("Clear box"));
    const SheetDrawing* button = controlCaptioned(sheet, QStringLiteral("Button"));
    ASSERT_TRUE(ticked && clear && button);
    // Inside the squares (their frames left out) only the ticked one has ink.
    const QRectF tickedInside = markOf(boxOf(page, *ticked)).adjusted(2, 2, -2, -2);
    const QRectF clearInside = markOf(boxOf(page, *clear)).adjusted(2, 2, -2, -2);
    EXPECT_GT(page.pixelsNear(tickedInside, Qt::black, 150), 10);
    EXPECT_EQ(page.pixelsNear(clearInside, Qt::black, 150), 0);
    // Both captions print to the right of their squares.
    const QRectF box = boxOf(page, *clear);
    EXPECT_TRUE(page.inkIn(QRectF(box.left() + 14, box.top(), box.width() - 14, box.height())));
    // The button is a grey face with its caption in the middle.
    const QRectF face = boxOf(page, *button);
    EXPECT_GT(page.pixelsNear(face.adjusted(2, 2, -2, -2), QColor(0xF0, 0xF0, 0xF0), 20), 0.5 * face.width() * face.height());
    EXPECT_TRUE(page.inkIn(QRectF(face.center() - QPointF(15, 4), QSizeF(30, 8))));
}

// The application's .xlsx (written by hand, tests/data/xlsx/make_ctrlprops_fixture.py): each
// control's properties part states its tick and wins over the VML; the parts are listed in the
// reverse order of the VML shapes and found by shape id.
TEST(FormControlsTest, PropertiesPartsGiveTheState) {
    auto book = openWorkbook(pagrin::testing::testData("xlsx/xml_ctrlprops.xlsx"));
    ASSERT_TRUE(book.isOk()) << book.status().toString().toStdString();
    const Sheet& sheet = book->sheets()[0];
    const std::pair<const char*, State> expected[] = {
        {"Ticked", State::Checked}, {"Mixed", State::Mixed}, {"Cleared", State::Clear}, {"Chosen", State::Checked}};
    for (const auto& [caption, state] : expected) {
        const SheetDrawing* d = controlCaptioned(sheet, QString::fromUtf8(caption));
        ASSERT_TRUE(d) << caption;
        EXPECT_EQ(d->control->state, state) << caption;
    }
    const RenderedPage page(*book, QStringLiteral("Form"));
    const QRectF ticked = markOf(boxOf(page, *controlCaptioned(sheet, QStringLiteral("Ticked")))).adjusted(2, 2, -2, -2);
    const QRectF cleared = markOf(boxOf(page, *controlCaptioned(sheet, QStringLiteral("Cleared")))).adjusted(2, 2, -2, -2);
    EXPECT_GT(page.pixelsNear(ticked, Qt::black, 150), 10);
    EXPECT_EQ(page.pixelsNear(cleared, Qt::black, 150), 0);
}

// The application's VML for its controls: unquoted attributes, x:Checked, x:PrintObject, a
// caption with markup and entities.
TEST(FormControlsTest, VmlControlsGiveStatePrintFlagAndCaption) {
    const QByteArray vml =
        "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
        "<v:shape id=\"_x0000_s1025\" type=\"#_x0000_t201\" style='position:absolute;visibility:visible'>"
        "<v:textbox><div style='text-align:left'><font face=\"ＭＳ Ｐゴシック\">確認 &amp; 承認</font><br>済</div></v:textbox>"
        "<x:ClientData ObjectType=\"Checkbox\"><x:Anchor> 1, 15, 2, 2, 3, 20, 3, 6</x:Anchor>"
        "<x:Checked>1</x:Checked><x:PrintObject>False</x:PrintObject></x:ClientData></v:shape>"
        "<v:shape id=\"_x0000_s1026\" style='visibility:hidden'><x:ClientData ObjectType=\"Radio\">"
        "<x:Anchor>1, 15, 5, 2, 3, 20, 6, 6</x:Anchor></x:ClientData></v:shape>"
        "<v:shape id=\"_x0000_s1027\"><x:ClientData ObjectType=\"Note\"><x:Row>0</x:Row><x:Column>0</x:Column>"
        "</x:ClientData></v:shape></xml>";
    const auto controls = ooxml::parseVmlControls(std::as_bytes(std::span(vml.constData(), size_t(vml.size()))));
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0].objectType, "checkbox");
    EXPECT_EQ(controls[0].checked, 1);
    EXPECT_FALSE(controls[0].printObject);
    EXPECT_TRUE(controls[0].visible);
    EXPECT_EQ(QString::fromStdU16String(controls[0].text), QStringLiteral("確認 & 承認\n済"));
    ASSERT_TRUE(controls[0].anchor);
    EXPECT_EQ((*controls[0].anchor)[0], 1u);
    EXPECT_EQ((*controls[0].anchor)[7], 6u);
    EXPECT_EQ(controls[1].objectType, "radio");
    EXPECT_EQ(controls[1].checked, 0);
    EXPECT_TRUE(controls[1].printObject);
    EXPECT_FALSE(controls[1].visible);
}

}  // namespace
