// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "automation/AutomationError.h"
#include "automation/MemberDispatch.h"
#include "automation/ObjectRegistry.h"
#include "tests/support/ScriptedObject.h"

using namespace pagrin;
using namespace pagrin::testing;

namespace {
class Counter : public MemberDispatch {
public:
    Counter() : MemberDispatch("Counter") {
        addProperty("Value", [this] { return Variant(m_value); }, [this](const Variant& v) { m_value = v.toInt(); });
        addProperty("Fixed", [] { return Variant("x"); });
        addMember("Add", [this](InvokeKind, const Arguments& args) {
            const Variant* by = findArgument(args, 0, "By");
            m_value += by ? by->toInt() : 1;
            return Variant(m_value);
        });
    }
    int32_t m_value = 0;
};
}  // namespace

TEST(MemberDispatchTest, MembersAreFoundWithoutRegardToCase) {
    Variant counter(std::make_shared<Counter>());
    counter.put("VALUE", int32_t{3});
    EXPECT_EQ(counter.read("value").toInt(), 3);
    EXPECT_EQ(counter.call("add").toInt(), 4);
    EXPECT_EQ(counter.call("Add", {named("by", int32_t{10})}).toInt(), 14);
    EXPECT_EQ(counter.call("Add", {arg(int32_t{-4})}).toInt(), 10);
}

TEST(MemberDispatchTest, UnknownMemberAndReadOnlyPutRaiseErrorsNamingTheMember) {
    Variant counter(std::make_shared<Counter>());
    try {
        counter.read("Colour");
        FAIL();
    } catch (const AutomationError& e) {
        EXPECT_TRUE(e.message().contains("Colour"));
    }
    EXPECT_THROW(counter.put("Fixed", "y"), AutomationError);
}

TEST(ObjectRegistryTest, CreatesByProgIdAndRefusesUnknownOnes) {
    ObjectRegistry registry;
    registry.registerClass("Excel.Application", [] { return std::make_shared<Counter>(); });
    EXPECT_NE(registry.create("excel.application"), nullptr);
    EXPECT_THROW(registry.create("Word.Application"), AutomationError);
}

TEST(ScriptedObjectTest, RecordsEveryCallWithItsArgumentForms) {
    auto log = std::make_shared<CallLog>();
    auto books = ScriptedObject::create("Books", log);
    books->set("Count", int32_t{2}).on("Open", [](InvokeKind, const Arguments&) { return Variant(); });
    Variant v(std::static_pointer_cast<Dispatch>(books));
    v.call("Open", {named("FileName", "/a/表.xls"), named("readOnly", true)});
    v.read("Count");
    v.put("Count", Variant::byRef(std::make_shared<Variant>(int32_t{5})));
    EXPECT_THROW(v.read("Nope"), AutomationError);
    EXPECT_EQ(log->lines(), (QStringList{QString::fromUtf8("Books.Open method(FileName:=\"/a/表.xls\", readOnly:=True)"),
                                         "Books.Count read", "Books.Count put(&5)", "Books.Nope read"}));
    EXPECT_EQ(books->value("count").toInt(), 5);
}
