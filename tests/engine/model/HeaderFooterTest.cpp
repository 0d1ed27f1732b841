// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/model/HeaderFooter.h"
#include "tests/engine/QStringPrint.h"

using pagrin::engine::HeaderFooter;

namespace {

struct SplitCase {
    const char* fault;
    QString text;
    HeaderFooter sections;
};

TEST(HeaderFooterTest, SplitsAsTheSpreadsheetApplicationDoes) {
    const SplitCase cases[] = {
        {"empty text gives empty sections", "", {}},
        {"plain text belongs to the centre", "Report", {"", "Report", ""}},
        {"each code starts its section", "&LLeft&CMiddle&RRight", {"Left", "Middle", "Right"}},
        {"sections may come in any order", "&Rr&Ll", {"l", "", "r"}},
        {"text before the first code goes to the centre", "Before&LLeft", {"Left", "Before", ""}},
        {"escaped ampersand is no section code", "&LA&&C&RB", {"A&&C", "", "B"}},
        {"other codes stay in their section", "&C&P / &N&R&D &T", {"", "&P / &N", "&D &T"}},
        {"font names may hold section letters", "&L&\"Arial,Bold\"x&Ry", {"&\"Arial,Bold\"x", "", "y"}},
        {"font code with &L inside the quotes", "&R&\"A&LB\"z", {"", "", "&\"A&LB\"z"}},
        {"a section named twice collects both parts", "&La&Cb&Lc", {"ac", "b", ""}},
        {"lower-case letters are not section codes", "&lx", {"", "&lx", ""}},
        {"a lone trailing ampersand is text", "&Lx&", {"x&", "", ""}},
        {"Japanese text", "&L左&R右", {"左", "", "右"}},
    };
    for (const auto& c : cases) EXPECT_EQ(HeaderFooter::split(c.text), c.sections) << c.fault;
}

TEST(HeaderFooterTest, ComposeLeavesOutEmptySectionsAndRoundTrips) {
    const std::pair<HeaderFooter, QString> cases[] = {
        {{}, ""},
        {{"", "&P / &N", ""}, "&C&P / &N"},
        {{"左", "", "右"}, "&L左&R右"},
        {{"a&&b", "&\"Arial\"c", "&D"}, "&La&&b&C&\"Arial\"c&R&D"},
    };
    for (const auto& [sections, text] : cases) {
        EXPECT_EQ(sections.compose(), text);
        EXPECT_EQ(HeaderFooter::split(sections.compose()), sections) << text.toStdString();
    }
}

}  // namespace
