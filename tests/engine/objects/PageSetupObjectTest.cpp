// SPDX-License-Identifier: GPL-3.0-or-later
// PageSetup on real files: header/footer sections and the first page number, read and put.
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "engine/objects/WorkbookObject.h"
#include "tests/engine/objects/EngineSession.h"
#include "tests/support/QtPrinters.h"

using namespace pagrin;
using pagrin::testing::EngineSession;

namespace {
constexpr int32_t kAutomatic = -4105;

class PageSetupObjectTest : public ::testing::Test {
protected:
    Variant pageSetup(int sheet) const { return EngineSession::sheet(m_book, sheet).read("PageSetUp"); }
    // What a save will write: the sheet's whole HEADER and FOOTER texts.
    const engine::PageSetup& stored(int sheet) const {
        const auto book = std::dynamic_pointer_cast<engine::WorkbookObject>(m_book.toObject());
        return book->state().model().sheets().at(size_t(sheet) - 1).pageSetup();
    }

    EngineSession m_engine;
    Variant m_book = m_engine.openFixture("objects_book.xls", false);
};

Variant byRef(const Variant& value) { return Variant::byRef(std::make_shared<Variant>(value)); }
}  // namespace

TEST_F(PageSetupObjectTest, SectionsReadAsTheirOwnCodeStrings) {
    // Sheet 1 holds the header "&L左&C&P / &N&R右" and the footer "&C- &P -".
    const Variant setup = pageSetup(1);
    const std::pair<const char*, const char*> cases[] = {
        {"LeftHeader", "左"}, {"CenterHeader", "&P / &N"}, {"RightHeader", "右"},
        {"LeftFooter", ""},   {"CenterFooter", "- &P -"},  {"RightFooter", ""},
    };
    for (const auto& [member, text] : cases) EXPECT_EQ(setup.read(member).toText(), QString::fromUtf8(text)) << member;
}

TEST_F(PageSetupObjectTest, PutSectionsByValueAndByReferenceKeepsTheFileTextInStep) {
    const Variant setup = pageSetup(1);
    setup.put("LeftHeader", "社外秘");
    setup.put("CenterFooter", byRef("&P / 12"));
    setup.put("RightFooter", "&D");
    EXPECT_EQ(pageSetup(1).read("LeftHeader").toText(), "社外秘");
    EXPECT_EQ(pageSetup(1).read("CenterHeader").toText(), "&P / &N");
    EXPECT_EQ(pageSetup(1).read("CenterFooter").toText(), "&P / 12");
    EXPECT_EQ(stored(1).headerText, "&L社外秘&C&P / &N&R右");
    EXPECT_EQ(stored(1).footerText, "&C&P / 12&R&D");

    // Emptying every section leaves no header at all.
    for (const char* member : {"LeftHeader", "CenterHeader", "RightHeader"}) setup.put(member, "");
    EXPECT_EQ(stored(1).headerText, "");
}

TEST_F(PageSetupObjectTest, PuttingBackTheSameTextLeavesTheFileTextAsItWas) {
    // Sheet 3 has xlwt's header "&P", with no section code: the take-back of the batch run
    // writes it back unchanged and the file text must not be rewritten.
    const Variant setup = pageSetup(3);
    const QString centre = setup.read("CenterHeader").toText();
    setup.put("CenterHeader", byRef(centre));
    setup.put("LeftHeader", "");
    EXPECT_EQ(stored(3).headerText, "&P");
}

TEST_F(PageSetupObjectTest, HeaderLongerThanTheFileHoldsIsRefused) {
    const Variant setup = pageSetup(1);
    EXPECT_THROW(setup.put("RightHeader", QString(250, u'x')), AutomationError);
    EXPECT_EQ(setup.read("RightHeader").toText(), "右");
}

TEST_F(PageSetupObjectTest, FirstPageNumberIsStoredOrAutomatic) {
    EXPECT_EQ(pageSetup(1).read("FirstPageNumber").toInt(), 5);
    const Variant chartBook = m_engine.openFixture("chart_book.xls");
    EXPECT_EQ(EngineSession::sheet(chartBook, 1).read("PageSetup").read("FirstPageNumber").toInt(), kAutomatic);
}

TEST_F(PageSetupObjectTest, FirstPageNumberPutAndTakenBack) {
    const Variant setup = pageSetup(1);
    const int32_t saved = setup.read("FirstPageNumber").toInt();
    const struct {
        Variant put;
        int32_t read;
    } cases[] = {
        {byRef(12), 12}, {Variant(0), 0}, {Variant(-3), -3}, {byRef(kAutomatic), kAutomatic}, {byRef(saved), 5},
    };
    for (const auto& c : cases) {
        setup.put("FirstPageNumber", c.put);
        EXPECT_EQ(pageSetup(1).read("FirstPageNumber").toInt(), c.read) << c.put.debugText().toStdString();
    }
    pageSetup(1).put("FirstPageNumber", kAutomatic);
    EXPECT_FALSE(stored(1).firstPageNumber.has_value());
}

TEST_F(PageSetupObjectTest, FirstPageNumberBeyondWhatTheFileHoldsIsRefused) {
    const Variant setup = pageSetup(1);
    for (int32_t number : {32768, -32769, 2147483647})
        EXPECT_THROW(setup.put("FirstPageNumber", number), AutomationError);
    EXPECT_THROW(setup.put("FirstPageNumber", "abc"), AutomationError);
    EXPECT_EQ(setup.read("FirstPageNumber").toInt(), 5);
}
