// SPDX-License-Identifier: GPL-3.0-or-later
// HPageBreaks / VPageBreaks on real files, and the page count the batch logic derives from
// them checked against the engine's own layout.
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/model/Workbook.h"
#include "tests/engine/objects/EngineSession.h"
#include "tests/support/QtPrinters.h"

using namespace pagrin;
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

// The page count as the batch logic derives it from the members (empty-sheet test, then row
// pages times column pages, a last break directly below the used area opening no page).
int derivedPageCount(const Variant& sheet) {
    const Variant used = sheet.read("UsedRange");
    if (used.read("Address").toText() == "$A$1" && sheet.get("Cells", {arg(1), arg(1)}).read("value").isBlank())
        return 0;
    const auto pages = [&](const char* member, const char* extent, const char* start, const char* coordinate) {
        const int last = used.read(extent).read("Count").toInt() + used.read(start).toInt() - 1;
        const int n = sheet.read(member).read("Count").toInt();
        if (n == 0) return 1;
        const int location = sheet.get(member, {arg(n)}).read("Location").read(coordinate).toInt();
        return location - 1 == last ? n : n + 1;
    };
    return pages("HPageBreaks", "Rows", "Row", "Row") * pages("VPageBreaks", "Columns", "Column", "Column");
}
}  // namespace

TEST(PageBreaksObjectTest, ManualBreaksInsideTheUsedAreaAreReported) {
    EngineSession engine;
    const Variant sheet = EngineSession::sheet(engine.openFixture("objects_book.xls"), 6);
    // The file also holds a break directly below the used area (before row 61): it opens no
    // page and is not reported.
    expectBreaks(sheet, "HPageBreaks", {{"$A$21", kManual}, {"$A$41", kManual}});
    expectBreaks(sheet, "VPageBreaks", {{"$H$1", kManual}});
    const auto model = engine::Workbook::open(EngineSession::fixture("objects_book.xls"));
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

TEST(PageBreaksObjectTest, DerivedPageCountEqualsTheLayoutsOnEveryWorksheet) {
    EngineSession engine;
    for (const char* file : {"objects_book.xls", "chart_book.xls"}) {
        const QString path = EngineSession::fixture(file);
        const auto model = engine::Workbook::open(path);
        ASSERT_TRUE(model) << file;
        const Variant book = engine.openFixture(file);
        const int count = book.read("WorkSheets").read("Count").toInt();
        int worksheet = 0;
        for (size_t i = 0; i < model->sheetCount(); ++i) {
            if (model->sheets()[i].kind() != engine::SheetKind::Worksheet) continue;
            const Variant sheet = EngineSession::sheet(book, ++worksheet);
            const QString name = sheet.read("Name").toText();
            // A formatted blank A1 is a used cell for the layout (one blank page) while the
            // batch logic's empty-sheet test counts no page; printing is to follow the batch.
            if (name == "BlankA1") continue;
            const int layoutPages =
                engine::PageLayouter::layOut(engine::SheetLayoutInput::fromSheet(*model, i)).pageCount();
            EXPECT_EQ(derivedPageCount(sheet), layoutPages) << file << " " << name.toStdString();
        }
        EXPECT_EQ(worksheet, count) << file;
    }
}

TEST(PageBreaksObjectTest, DerivedPageCountsOfTheFixtureSheets) {
    EngineSession engine;
    const Variant book = engine.openFixture("objects_book.xls");
    const std::pair<int, int> cases[] = {{1, 1}, {2, 0}, {3, 1}, {6, 6}, {7, 6}, {8, 0}};
    for (const auto& [index, pages] : cases)
        EXPECT_EQ(derivedPageCount(EngineSession::sheet(book, index)), pages) << index;
}
