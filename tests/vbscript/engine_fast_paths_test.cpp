// The interpreter's inline paths for numbers give what the language's full rules give: every
// operator of the table on every pair of the values below, and on each value and each Integer
// constant, run as script code (the inline paths) against binaryOperation (the full rules): the
// same type and value, or the same error.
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

// The right operand as the code writes it: the parameter b, or an Integer constant.
struct RightOperand {
    std::u16string text; // empty: the parameter b
    int16_t value = 0;
};
const RightOperand kRightOperands[] = {
    {u"", 0},    {u"7", 7}, {u"-7", -7},       {u"0", 0},
    {u"-1", -1}, {u"2", 2}, {u"32767", 32767}, {u"-32767", -32767},
};

std::u16string functionName(char16_t kind, size_t op, size_t right) {
    return std::u16string{kind, char16_t(u'a' + op), char16_t(u'a' + right)};
}

// "Function Fab(a, b)\nFab = a + 7\nEnd Function" for each operator and right operand;
// comparisons also as the condition of an If (the compare-and-jump instructions), as J...
std::u16string operatorFunctions() {
    std::u16string code;
    for (size_t i = 0; i < std::size(kOperators); ++i) {
        for (size_t j = 0; j < std::size(kRightOperands); ++j) {
            const std::u16string f = functionName(u'F', i, j), g = functionName(u'J', i, j);
            const std::u16string right =
                kRightOperands[j].text.empty() ? u"b" : kRightOperands[j].text;
            const std::u16string expr = u"a " + std::u16string(kOperators[i].text) + u" " + right;
            code += u"Function " + f + u"(a, b)\n" + f + u" = " + expr + u"\nEnd Function\n";
            code += u"Function " + g + u"(a, b)\nIf " + expr + u" Then " + g + u" = True Else " +
                    g + u" = False\nEnd Function\n";
        }
    }
    return code;
}

// Runs a op b through the function and checks it against the full rules.
void expectFullRules(Engine& e, const OperatorCase& c, const std::u16string& function,
                     const std::u16string& ifFunction, const Value& a, const Value& b) {
    std::vector<Value> args{a, b};
    Result<Value> expected = binaryOperation(c.op, a, b);
    const std::string what = show(a) + " " + ascii(c.text) + " " + show(b);
    Value got;
    RunResult r = e.run(function, args, &got);
    if (!expected.ok()) {
        EXPECT_EQ(r, RunResult::Error) << what;
        EXPECT_EQ(e.error().number, expected.error().number) << what;
        return;
    }
    ASSERT_EQ(r, RunResult::Ok) << what << " error " << e.error().number;
    const Value want = expected.take();
    EXPECT_EQ(show(got), show(want)) << what;
    if (!isComparison(c.op)) return;
    Value jumped;
    ASSERT_EQ(e.run(ifFunction, args, &jumped), RunResult::Ok) << what;
    EXPECT_EQ(show(jumped), show(want)) << what << " (If)";
}

TEST(EngineFastPaths, NumbersGiveWhatTheFullRulesGive) {
    Engine e;
    ASSERT_TRUE(e.addCode(operatorFunctions()));
    const std::vector<Value> values = operands();
    for (size_t i = 0; i < std::size(kOperators); ++i) {
        for (size_t j = 0; j < std::size(kRightOperands); ++j) {
            const std::u16string f = functionName(u'F', i, j), g = functionName(u'J', i, j);
            for (const Value& a : values) {
                if (!kRightOperands[j].text.empty()) {
                    expectFullRules(e, kOperators[i], f, g, a,
                                    Value::integer(kRightOperands[j].value));
                    continue;
                }
                for (const Value& b : values)
                    expectFullRules(e, kOperators[i], f, g, a, b);
            }
        }
    }
}

} // namespace
