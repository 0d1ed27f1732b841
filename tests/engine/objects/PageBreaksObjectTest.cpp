// SPDX-License-Identifier: GPL-3.0-or-later
// HPageBreaks / VPageBreaks on real files, and the page count the batch logic derives from
// them checked against the engine's own layout.
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "engine/io/WorkbookFile.h"
#include "engine/model/Workbook.h"
#include "tests/engine/objects/DerivedPageCount.h"
#include "tests/engine/objects/EngineSession.h"
#include "tests/support/QtPrinters.h"

using namespace pagrin;
using pagrin::testing::derivedPageCount;
using pagrin::testing::EngineSession;

namespace {
constexpr int32_t kManual = -4135;
constexpr int32_t kAutomatic = -4105;

struct Break {
    const char* location;
    int32_t type;
};

void expectBreaks(const Variant& sheet, const char* member, const std::vector<Break>& expected) {
    const Variant breaks = sheet.read(member);
    ASSERT_EQ(breaks.read("Count").toInt(), int(expected.size())) << member;
    for (int i = 1; i <= int(expected.size()); ++i) {
        const Variant item = breaks.get("Item", {arg(i)});
        EXPECT_EQ(item.read("Location").read("Address").toText(), expected[i - 1].location) << member << i;
        EXPECT_EQ(item.read("Type").toInt(), expected[i - 1].type) << member << i;
        // The sheet's own member with an index by reference gives the same break.
        const Variant direct = sheet.get(member, {arg(Variant::byRef(std::make_shared<Variant>(i)))});
        EXPECT_EQ(direct.read("Location").read("Address").toText(), expected[i - 1].location) << member << i;
    }
}

}  // namespace

TEST(PageBreaksObjectTest, ManualBreaksInsideTheUsedAreaAreReported) {
    EngineSession engine;
    const Variant sheet = EngineSession::sheet(engine.openFixture("objects_book.xls"), 6);
    // The file also holds a break directly below the used area (before row 61): it opens no
    // page and is not reported.
    expectBreaks(sheet, "HPageBreaks", {{"$A$21", kManual}, {"$A$41", kManual}});
    expectBreaks(sheet, "VPageBreaks", {{"$H$1", kManual}});
    const auto model = engine::openWorkbook(EngineSession::fixture("objects_book.xls"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->sheets().at(5).rowBreaks().size(), 3u);
}

TEST(PageBreaksObjectTest, AutomaticBreaksFollowThePaper) {
    EngineSession engine;
    const Variant sheet = EngineSession::sheet(engine.openFixture("objects_book.xls"), 7);
    // A1:N120 in the default font on A4 portrait with the application's margins: 54 rows and
    // 10 columns to a page.
    expectBreaks(sheet, "HPageBreaks", {{"$A$55", kAutomatic}, {"$A$109", kAutomatic}});
    expectBreaks(sheet, "VPageBreaks", {{"$K$1", kAutomatic}});
}

TEST(PageBreaksObjectTest, SheetsThatFitOnePageHaveNoBreaks) {
    EngineSession engine;
    const Variant book = engine.openFixture("objects_book.xls");
    for (int index : {1, 2, 3}) {
        expectBreaks(EngineSession::sheet(book, index), "HPageBreaks", {});
        expectBreaks(EngineSession::sheet(book, index), "VPageBreaks", {});
    }
}

TEST(PageBreaksObjectTest, IndexesOutsideTheBreaksFail) {
    EngineSession engine;
    const Variant sheet = EngineSession::sheet(engine.openFixture("objects_book.xls"), 6);
    for (int index : {0, 3, -1}) {
        EXPECT_THROW(sheet.get("HPageBreaks", {arg(index)}), AutomationError) << index;
        EXPECT_THROW(sheet.read("HPageBreaks").get("Item", {arg(index)}), AutomationError) << index;
    }
    EXPECT_THROW(sheet.get("VPageBreaks", {arg(2)}), AutomationError);
}

TEST(PageBreaksObjectTest, DerivedPageCountsOfTheFixtureSheets) {
    EngineSession engine;
    const Variant book = engine.openFixture("objects_book.xls");
    const std::pair<int, int> cases[] = {{1, 1}, {2, 0}, {3, 1}, {6, 6}, {7, 6}, {8, 0}};
    for (const auto& [index, pages] : cases)
        EXPECT_EQ(derivedPageCount(EngineSession::sheet(book, index)), pages) << index;
}
