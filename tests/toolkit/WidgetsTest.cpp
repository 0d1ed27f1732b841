// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>

#include "toolkit/RadioGroup.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"

using namespace pagrin;

TEST(RadioGroupTest, ItemIndexClampsAndClickRunsOnlyForANewSelection) {
    struct Case {
        int from, to, expectedIndex, expectedClicks;
    };
    const Case cases[] = {
        {-1, 0, 0, 1}, {0, 0, 0, 0}, {0, 1, 1, 1}, {0, 5, 1, 1},  // past the end selects the last item
        {1, 5, 1, 0},                                             // ...which may already be selected
        {1, -1, -1, 0}, {1, -3, -1, 0},                           // clearing runs nothing
        {-1, -3, -1, 0},
    };
    for (const Case& c : cases) {
        RadioGroup group("g", {"a", "b"}, 1);
        group.setItemIndex(c.from);
        QSignalSpy spy(&group, &RadioGroup::click);
        group.setItemIndex(c.to);
        EXPECT_EQ(group.itemIndex(), c.expectedIndex) << c.from << "->" << c.to;
        EXPECT_EQ(spy.count(), c.expectedClicks) << c.from << "->" << c.to;
    }
}

TEST(RadioGroupTest, UserClickOnAnotherItemRunsClick) {
    RadioGroup group("g", {"a", "b", "c"}, 3);
    group.setItemIndex(0);
    QSignalSpy spy(&group, &RadioGroup::click);
    group.button(2)->click();
    group.button(2)->click();
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_EQ(spy.count(), 1);
}

TEST(SpinEditTest, EqualBoundsMeanUnboundedAndNonNumbersReadAsMinValue) {
    SpinEdit spin;
    spin.setValue(2000000000);
    EXPECT_EQ(spin.value(), 2000000000);
    spin.setText("abc");
    EXPECT_EQ(spin.value(), 0);
    spin.setMinValue(1);
    spin.setMaxValue(10);
    spin.setValue(50);
    EXPECT_EQ(spin.value(), 10);
    spin.setText("x");
    EXPECT_EQ(spin.value(), 1);
}

TEST(StringGridTest, HeadingRowIsRowZeroAndShrinkingMovesTheCurrentRow) {
    StringGrid grid(2);
    grid.setRowCount(2);
    grid.setCell(0, 0, "名前");
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "名前");
    grid.setRowCount(5);
    for (int r = 1; r < 5; ++r) grid.setCell(0, r, QString::number(r));
    grid.setRow(4);
    EXPECT_EQ(grid.row(), 4);
    grid.setRowCount(3);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.cell(0, 2), "2");
    grid.setRow(0);  // the heading never becomes current
    EXPECT_EQ(grid.row(), 1);
}
