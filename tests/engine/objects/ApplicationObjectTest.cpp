// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "engine/objects/EngineRegistration.h"

using namespace pagrin;

TEST(ApplicationObjectTest, StartsFromItsProgIdAndReportsItself) {
    ObjectRegistry registry;
    engine::registerEngine(registry);
    Variant excel(registry.create("Excel.Application"));
    excel.put("Visible", false);
    excel.put("DisplayAlerts", false);
    EXPECT_FALSE(excel.read("visible").toBool());
    EXPECT_EQ(excel.read("Version").toText(), "Pagrin Engine 0.0.1");
    EXPECT_EQ(excel.read("Build").toInt(), 1);
    EXPECT_TRUE(excel.read("OperatingSystem").toText().startsWith("Linux "));
}

TEST(ApplicationObjectTest, EveryCallAfterQuitFails) {
    ObjectRegistry registry;
    engine::registerEngine(registry);
    Variant excel(registry.create("Excel.Application"));
    excel.call("Quit");
    EXPECT_THROW(excel.call("Quit"), AutomationError);
    EXPECT_THROW(excel.read("Version"), AutomationError);
}
