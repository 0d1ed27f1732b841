// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "automation/AutomationError.h"
#include "automation/Variant.h"

using namespace pagrin;

TEST(VariantTest, EqualsTrueOnlyForMinusOneOrBooleanTrue) {
    EXPECT_TRUE(Variant(int32_t{-1}).equalsTrue());
    EXPECT_TRUE(Variant(true).equalsTrue());
    EXPECT_TRUE(Variant::byRef(std::make_shared<Variant>(int32_t{-1})).equalsTrue());
    EXPECT_FALSE(Variant(int32_t{0}).equalsTrue());
    EXPECT_FALSE(Variant(int32_t{2}).equalsTrue());  // very hidden
    EXPECT_FALSE(Variant(int32_t{1}).equalsTrue());
    EXPECT_FALSE(Variant("True").equalsTrue());
    EXPECT_FALSE(Variant().equalsTrue());
    EXPECT_FALSE(Variant::null().equalsTrue());
}

TEST(VariantTest, ConvertsToText) {
    EXPECT_EQ(Variant().toText(), "");
    EXPECT_EQ(Variant(int32_t{-42}).toText(), "-42");
    EXPECT_EQ(Variant(11.0).toText(), "11");
    EXPECT_EQ(Variant(2.5).toText(), "2.5");
    EXPECT_EQ(Variant(true).toText(), "True");
    EXPECT_EQ(Variant::date(45000.0).toText(), "2023/03/15");
    EXPECT_EQ(Variant("表ソ").toText(), QString::fromUtf8("表ソ"));
    EXPECT_THROW(Variant::null().toText(), AutomationError);
}

TEST(VariantTest, ConvertsToInt32WithRangeChecks) {
    EXPECT_EQ(Variant("  12 ").toInt(), 12);
    EXPECT_EQ(Variant(2.5).toInt(), 2);  // half to even
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    EXPECT_EQ(Variant(true).toInt(), -1);
    EXPECT_EQ(Variant().toInt(), 0);
    EXPECT_EQ(Variant("2147483647").toInt(), std::numeric_limits<int32_t>::max());
    EXPECT_THROW(Variant("2147483648").toInt(), AutomationError);
    EXPECT_THROW(Variant(3e9).toInt(), AutomationError);
    EXPECT_THROW(Variant("abc").toInt(), AutomationError);
    EXPECT_THROW(Variant::null().toInt(), AutomationError);
}

TEST(VariantTest, BlankMeansEmptyOrEmptyText) {
    EXPECT_TRUE(Variant().isBlank());
    EXPECT_TRUE(Variant("").isBlank());
    EXPECT_FALSE(Variant(" ").isBlank());
    EXPECT_FALSE(Variant(0.0).isBlank());
    EXPECT_FALSE(Variant::null().isBlank());
}

TEST(VariantTest, ByReferenceSeesTheSlotAndComparesByValue) {
    auto slot = std::make_shared<Variant>(int32_t{5});
    const Variant ref = Variant::byRef(slot);
    EXPECT_TRUE(ref.isByRef());
    EXPECT_EQ(ref.type(), Variant::Type::Integer);
    *slot = Variant(int32_t{7});
    EXPECT_EQ(ref.toInt(), 7);
    EXPECT_EQ(ref, Variant(int32_t{7}));
    EXPECT_EQ(ref.debugText(), "&7");
}

TEST(VariantTest, CallingThroughANonObjectIsAnAutomationError) {
    try {
        Variant::null().read("WorkBooks");
        FAIL();
    } catch (const AutomationError& e) {
        EXPECT_TRUE(e.message().contains("WorkBooks"));
    }
}
