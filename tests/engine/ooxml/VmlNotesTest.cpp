// SPDX-License-Identifier: GPL-3.0-or-later
// Note shapes scanned from VML drawings as the application and other writers leave them:
// loosely formed markup must neither stop the scan nor lose the shapes after it.
#include <gtest/gtest.h>

#include <QByteArray>

#include "engine/ooxml/VmlNotes.h"
#include "tests/engine/ooxml/XlsxFixture.h"

using namespace pagrin::engine::ooxml;

namespace {

// Runs short VML texts through parseVmlNotes and checks the shapes that come back, in document
// order, for cell, visibility, id, fill and anchor. One test spells out a whole drawing, one wraps
// table rows in the same minimal shape, and one ends in mid-markup. The helper passes a view of
// the text's bytes, not a copy, so the text has to live through the call.
std::vector<NoteShape> scan(const QByteArray& vml) { return parseVmlNotes(pagrin::testing::asBytes(vml)); }

TEST(VmlNotesTest, HtmlHabitsDoNotStopTheScan) {
    // Unquoted and single-quoted attributes, an unclosed <br>, a button between the notes.
    const QByteArray vml = R"(<xml xmlns:v="urn:schemas-microsoft-com:vml"
 xmlns:x="urn:schemas-microsoft-com:office:excel">
 <v:shape id=_x0000_s1025 type="#_x0000_t202" style='position:absolute;visibility:hidden' fillcolor=#fe0>
  <v:textbox><div style='text-align:left'>one<br>two</div></v:textbox>
  <x:ClientData ObjectType=Note><x:Anchor>
    1, 15, 0, 2, 3, 15, 4, 16</x:Anchor><x:Row>0</x:Row><x:Column>0</x:Column></x:ClientData>
 </v:shape>
 <v:shape id="_x0000_s1026"><x:ClientData ObjectType="Button"><x:Row>9</x:Row><x:Column>9</x:Column></x:ClientData></v:shape>
 <v:shape id="_x0000_s1027" style="visibility:visible" fillcolor="infoBackground [80]">
  <x:ClientData ObjectType="Note"><x:Row>5</x:Row><x:Column>2</x:Column></x:ClientData>
 </v:shape></xml>)";
    const auto notes = scan(vml);
    // Three shapes go in and two come out: the button also has a row and a column, so its
    // ObjectType is what keeps it off the list.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].row, 0u);
    EXPECT_EQ(notes[0].col, 0);
    EXPECT_FALSE(notes[0].visible);
    // The id is the number after "_x0000_s" in the shape's id attribute.
    EXPECT_EQ(notes[0].shapeId, 1025u);
    // Three-digit colours double each digit: #fe0 becomes FF EE 00.
    EXPECT_EQ(notes[0].fillRgb, std::optional<uint32_t>(0xFFEE00));
    ASSERT_TRUE(notes[0].anchor);
    // The anchor text starts with a line break and has spaces after its commas; neither may spoil
    // the numbers.
    EXPECT_EQ(*notes[0].anchor, (std::array<uint32_t, 8>{1, 15, 0, 2, 3, 15, 4, 16}));
    // The style alone shows the second; a system colour keeps the default fill.
    EXPECT_EQ(notes[1].row, 5u);
    EXPECT_TRUE(notes[1].visible);
    EXPECT_FALSE(notes[1].fillRgb);
    EXPECT_FALSE(notes[1].anchor);
}

TEST(VmlNotesTest, VisibilityAndDamagedFieldsTableOfCases) {
    struct Case {
        const char* what;
        const char* clientData;
        const char* style;
        // Notes expected from the one shape; with 0 the two flags below are not looked at.
        size_t count;
        bool visible;
        bool anchor;
    };
    // Rows count from 0, so a sheet of 1048576 rows ends at 1048575 and 1048576 is the first bad
    // value. A bad anchor costs only the anchor, while a missing or bad row costs the note. With
    // neither x:Visible nor a style, a note counts as hidden.
    const Case cases[] = {
        {"x:Visible shows the box", "<x:Visible/><x:Row>1</x:Row><x:Column>1</x:Column>", "", 1, true, false},
        {"x:Visible wins over a hidden style", "<x:Visible/><x:Row>1</x:Row><x:Column>1</x:Column>",
         "visibility:hidden", 1, true, false},
        {"no row: not a usable note", "<x:Column>1</x:Column>", "", 0, false, false},
        {"a row past the sheet", "<x:Row>1048576</x:Row><x:Column>1</x:Column>", "", 0, false, false},
        {"an anchor of seven numbers is left out", "<x:Anchor>1,2,3,4,5,6,7</x:Anchor><x:Row>1</x:Row><x:Column>1</x:Column>",
         "", 1, false, false},
        {"an anchor with a word is left out", "<x:Anchor>1,2,3,4,5,6,7,x</x:Anchor><x:Row>1</x:Row><x:Column>1</x:Column>",
         "", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray vml = QByteArray("<xml><v:shape style=\"") + c.style +
                               "\"><x:ClientData ObjectType=\"Note\">" + c.clientData + "</x:ClientData></v:shape></xml>";
        const auto notes = scan(vml);
        ASSERT_EQ(notes.size(), c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(notes[0].visible, c.visible);
        EXPECT_EQ(notes[0].anchor.has_value(), c.anchor);
    }
}

TEST(VmlNotesTest, AShapeCutOffAtTheEndOfThePartIsStillRead) {
    // ClientData, shape and root all stay open here, so the note has to be delivered at the end of
    // input and not only on a closing tag.
    const auto notes = scan("<xml><v:shape><x:ClientData ObjectType=\"Note\"><x:Row>3</x:Row><x:Column>4</x:Column>");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].row, 3u);
    EXPECT_EQ(notes[0].col, 4);
}

}  // namespace
