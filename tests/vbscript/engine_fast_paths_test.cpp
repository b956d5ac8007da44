// The interpreter's inline paths for numbers give what the language's full rules give: every
// operator of the table on every pair of the values below, run as script code (the inline
// paths), against binaryOperation (the full rules): the same type and value, or the same error.
#include "vbscript/core/engine.h"
#include "vbscript/core/interp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vbs;

namespace {

// Integers at their edges, Longs at theirs, Doubles, Booleans, zeros and negatives.
std::vector<Value> operands() {
    return {Value::integer(7),        Value::integer(-7),
            Value::integer(32767),    Value::integer(-32768),
            Value::integer(0),        Value::integer(-1),
            Value::long_(100000),     Value::long_(-2147483647 - 1),
            Value::long_(2147483647), Value::long_(0),
            Value::long_(-3),         Value::double_(2.5),
            Value::double_(-0.5),     Value::double_(0.0),
            Value::double_(1e308),    Value::boolean(true),
            Value::boolean(false)};
}

struct OperatorCase {
    BinaryOp op;
    const char16_t* text;
};
constexpr OperatorCase kOperators[] = {
    {BinaryOp::Add, u"+"},   {BinaryOp::Sub, u"-"},     {BinaryOp::Mul, u"*"},
    {BinaryOp::Mod, u"Mod"}, {BinaryOp::IntDiv, u"\\"}, {BinaryOp::Div, u"/"},
    {BinaryOp::And, u"And"}, {BinaryOp::Or, u"Or"},     {BinaryOp::Eq, u"="},
    {BinaryOp::Ne, u"<>"},   {BinaryOp::Lt, u"<"},      {BinaryOp::Gt, u">"},
    {BinaryOp::Le, u"<="},   {BinaryOp::Ge, u">="},
};

std::string ascii(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// The type and text of a value.
std::string show(const Value& v) {
    auto text = toString(v);
    return std::to_string(int(v.varType())) + ":" + (text.ok() ? ascii(text.value()) : "?");
}

// "Function F0(a, b)\n F0 = a + b\nEnd Function" for each operator; comparisons also as the
// condition of an If (the compare-and-jump instruction).
std::u16string operatorFunctions() {
    std::u16string code;
    for (size_t i = 0; i < std::size(kOperators); ++i) {
        std::u16string n = u"F" + std::u16string(1, char16_t(u'a' + i));
        code += u"Function " + n + u"(a, b)\n" + n + u" = a " + kOperators[i].text +
                u" b\nEnd Function\n";
        code += u"Function J" + n.substr(1) + u"(a, b)\nIf a " + kOperators[i].text + u" b Then J" +
                n.substr(1) + u" = True Else J" + n.substr(1) + u" = False\nEnd Function\n";
    }
    return code;
}

TEST(EngineFastPaths, NumbersGiveWhatTheFullRulesGive) {
    Engine e;
    ASSERT_TRUE(e.addCode(operatorFunctions()));
    const std::vector<Value> values = operands();
    for (size_t k = 0; k < std::size(kOperators); ++k) {
        const OperatorCase& c = kOperators[k];
        const std::u16string name = u"F" + std::u16string(1, char16_t(u'a' + k));
        const std::u16string jump = u"J" + name.substr(1);
        const bool comparison = isComparison(c.op);
        for (const Value& a : values) {
            for (const Value& b : values) {
                std::vector<Value> args{a, b};
                Result<Value> expected = binaryOperation(c.op, a, b);
                std::string what = show(a) + " " + ascii(c.text) + " " + show(b);
                Value got;
                RunResult r = e.run(name, args, &got);
                if (!expected.ok()) {
                    EXPECT_EQ(r, RunResult::Error) << what;
                    EXPECT_EQ(e.error().number, expected.error().number) << what;
                    continue;
                }
                ASSERT_EQ(r, RunResult::Ok) << what << " error " << e.error().number;
                Value want = expected.take();
                EXPECT_EQ(show(got), show(want)) << what;
                if (!comparison) continue;
                Value jumped;
                ASSERT_EQ(e.run(jump, args, &jumped), RunResult::Ok) << what;
                EXPECT_EQ(show(jumped), show(want)) << what << " (If)";
            }
        }
    }
}

} // namespace
