#include "script/vmscript/conditional_block.h"

#include <QMap>
#include <gtest/gtest.h>

namespace velmora::script::vms {
namespace {

// Operands expand from a table ("$x" is replaced by its value).
QString expandFrom(const QMap<QString, QString>& vars, QString text) {
    for (auto it = vars.begin(); it != vars.end(); ++it) text.replace(it.key(), it.value());
    return text;
}

struct ConditionCase {
    const char* condition;
    const char* x;
    std::optional<bool> result;
};

class Conditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Conditions, Evaluate) {
    const ConditionCase& c = GetParam();
    const QMap<QString, QString> vars{{"$x", QString::fromUtf8(c.x)}};
    const auto expand = [&](const QString& text) { return expandFrom(vars, text); };
    EXPECT_EQ(evaluateCondition(QString::fromUtf8(c.condition), expand), c.result) << c.condition;
}

INSTANTIATE_TEST_SUITE_P(
    Operators, Conditions,
    ::testing::Values(ConditionCase{"$x = abc", "  abc ", true}, ConditionCase{"$x = abc", "ABC", false},
                      ConditionCase{"$x = ^A*", "Apple", true}, ConditionCase{"$x = ^A*", "apple", false},
                      ConditionCase{"$x != ^A*", "apple", true}, ConditionCase{"$x <> abc", "abc", false},
                      ConditionCase{"$x ! abc", "abd", true}, ConditionCase{"$x == ^#[a-c]?", "1bz", true},
                      ConditionCase{"$x >= 10", "9.5", false}, ConditionCase{"$x >= 10", "12 years", true},
                      ConditionCase{"$x < 1", "none", true}, ConditionCase{"$x > 2 > 5", "3", true},
                      // " = " is looked for first: "$x == b" is the left operand.
                      ConditionCase{"$x == b = c", "c", false}, ConditionCase{"$x == b = $x == b", "", true},
                      ConditionCase{"$x=b", "b", std::nullopt}));

// Runs a section's lines the way the section runner hands them over and records what ran.
struct RecordingBlocks {
    int check(const QStringList& lines, int index) {
        const BlockContext context{lines,
                                   [this](const QString& line) {
                                       ran.append(line);
                                       return line != "fail";
                                   },
                                   [](const QString& text) { return text; }};
        return checkConditionalLine(context, index);
    }
    QStringList ran;
};

struct BlockCase {
    QStringList lines;  // the store; line 1 is the conditional line
    QStringList ran;    // lines handed to the executor by the block check
    int endIndex;       // where the section runner goes on
};

class Blocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Blocks, RunOrSkip) {
    RecordingBlocks executor;
    const BlockCase& c = GetParam();
    EXPECT_EQ(executor.check(c.lines, 1), c.endIndex);
    EXPECT_EQ(executor.ran, c.ran);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Blocks,
    ::testing::Values(
        BlockCase{{"if a = a", "one", "else", "two", "end if", "after"},
                  {"one", "else", "two", "end if"}, 5},
        BlockCase{{"if a = b", "one", "if a = a", "two", "end if", "three", "END IF ", "after"}, {}, 7},
        BlockCase{{"if a = a", "if a = b", "x", "end if", "y", "end if"},
                  {"if a = b", "y", "end if"}, 6},
        // A failing line leaves the block there; a condition without operator fails its line.
        BlockCase{{"if a = a", "one", "fail", "two", "end if"}, {"one", "fail"}, 3},
        BlockCase{{"if a = a", "if a=b", "x", "end if", "y", "end if"}, {"if a=b"}, 2},
        BlockCase{{"if a=b", "x", "end if", "y"}, {}, 3},
        // A missing "end if" ends at the end of the store.
        BlockCase{{"if a = a", "one"}, {"one"}, 3}, BlockCase{{"say hello", "end if"}, {}, 1}));

} // namespace
} // namespace velmora::script::vms
