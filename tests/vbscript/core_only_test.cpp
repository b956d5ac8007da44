// The language core alone (target vbscript_core, no function library, no standard objects): a
// host runs the language with the engine's own functions and offers what it registers itself.
#include "vbscript/core/engine.h"

#include <gtest/gtest.h>

using namespace vbs;

namespace {

Result<Value> twice(BuiltinContext&, std::span<Value> args) {
    auto n = toLong(args[0]);
    if (!n.ok()) return n.takeError();
    return Value::integer(int16_t(n.value() * 2));
}

void offerTwice(BuiltinRegistry& registry) {
    registry.addFunction("Twice", twice, 1, 1);
}

TEST(CoreOnly, TheLanguageRunsWithTheEnginesOwnFunctions) {
    Engine engine(nullptr);
    ASSERT_TRUE(engine.addCode(u"Function F(n)\n"
                               u"  Dim a : a = Array(1, 2, n)\n"
                               u"  F = UBound(a) + CLng(\"4\") + Eval(\"n * 10\")\n"
                               u"End Function"));
    Value r;
    Value arg = Value::integer(3);
    ASSERT_EQ(engine.run(u"F", std::span<const Value>(&arg, 1), &r), RunResult::Ok);
    EXPECT_EQ(toLong(r).value(), 36);
}

TEST(CoreOnly, LibraryNamesAreUnknownUnlessTheHostOffersThem) {
    struct Case {
        const char16_t* code;
        int32_t error;
    } cases[] = {
        {u"x = Len(\"abc\")", 13},                                // not a function here
        {u"Set r = New RegExp", 506},                             // class not defined
        {u"Set d = CreateObject(\"Scripting.Dictionary\")", 429}, // cannot create
    };
    for (const Case& c : cases) {
        Engine engine(nullptr);
        EXPECT_FALSE(engine.addCode(c.code));
        EXPECT_EQ(engine.error().number, c.error) << toUtf8(c.code);
    }
    Engine offering(offerTwice);
    ASSERT_TRUE(offering.addCode(u"Function G() : G = Twice(21) : End Function"));
    Value r;
    ASSERT_EQ(offering.run(u"G", {}, &r), RunResult::Ok);
    EXPECT_EQ(toLong(r).value(), 42);
}

} // namespace
