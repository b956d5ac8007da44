/*
 * Tests the rule-line parser. applyRuleLine reads one line, updates the Criteria it is given and
 * reports a change, a use count, a skip or a fault; splitRuleLines and the initializing status
 * helpers are checked alongside. Values are cut at fixed columns, so the tests pin exact spacing.
 */
#include "assembly/rules.h"
#include "fakes.h"

#include <gtest/gtest.h>

namespace velmora::assembly {
namespace {

// Applies the lines in order to one fresh Criteria, so later lines see the effects of earlier
// ones.
Criteria after(std::initializer_list<const char*> lines) {
    Criteria c;
    for (const char* line : lines)
        applyRuleLine(QString::fromLatin1(line), c);
    return c;
}

// "MATCH WEIGHT RANGE " is 19 characters, so column 20 holds the low digit and the last character
// the high one.
TEST(RuleLine, WeightRangeTakesColumn20AndTheLastCharacter) {
    const Criteria c = after({"MATCH WEIGHT RANGE 2-5"});
    EXPECT_EQ(c.weightLow, 2);
    EXPECT_EQ(c.weightHigh, 5);
    // Column 20 whatever stands between, the last character whatever its column.
    const Criteria d = after({"match weight range 3 to 8"});
    EXPECT_EQ(d.weightLow, 3);
    EXPECT_EQ(d.weightHigh, 8);
}

TEST(RuleLine, WeightRangeIsCheckedBeforeWeight) {
    // A single weight sets low and high alike.
    const Criteria c = after({"match weight 4"});
    EXPECT_EQ(c.weightLow, 4);
    EXPECT_EQ(c.weightHigh, 4);
    // After trimming, the range form is recognised instead of being read as a single weight.
    const Criteria d = after({"  match weight range 1-6  "}); // trimmed first
    EXPECT_EQ(d.weightLow, 1);
    EXPECT_EQ(d.weightHigh, 6);
}

struct TextCase {
    const char* line;
    // Pointer to member: selects the Criteria field that the row checks.
    QString Criteria::*member;
    const char* value;
};

class TextCriterion : public ::testing::TestWithParam<TextCase> {};

// The value starts in the column after "match <word> " and loses its first and last characters,
// whatever they are.
TEST_P(TextCriterion, TakesTheTextAfterItsColumnWithoutTheEnclosingCharacters) {
    Criteria c;
    const RuleEffect effect = applyRuleLine(QString::fromLatin1(GetParam().line), c);
    ASSERT_TRUE(std::holds_alternative<RuleChanged>(effect));
    EXPECT_EQ(c.*(GetParam().member), QString::fromLatin1(GetParam().value));
}

// In "match category  >Math<" the value's column holds the second blank, which is dropped with the
// final "<", leaving ">Math".
INSTANTIATE_TEST_SUITE_P(
    Columns, TextCriterion,
    ::testing::Values(TextCase{"MATCH CATEGORY >Algebra<", &Criteria::category, "Algebra"},
                      TextCase{"match category >Two Words<", &Criteria::category, "Two Words"},
                      TextCase{"match category [x]", &Criteria::category, "x"},
                      TextCase{"match category ><", &Criteria::category, ""},
                      TextCase{"MATCH QUESTION >qid4711<", &Criteria::question, "qid4711"},
                      TextCase{"match answer >Paris<", &Criteria::answer, "Paris"},
                      TextCase{"MATCH SCRIPTTAG >tag<", &Criteria::scriptTag, "tag"},
                      TextCase{"match scripttag ><MISSED ONLY>>", &Criteria::scriptTag,
                               "<MISSED ONLY>"},
                      // the columns are fixed: a second blank shifts the value
                      TextCase{"match category  >Math<", &Criteria::category, ">Math"}));

// "RULE" restores the default Criteria; missedOnly() is true only when the script tag is "<MISSED
// ONLY>".
TEST(RuleLine, RuleResetsEveryCriterion) {
    const Criteria c = after({"match weight range 2-5", "match category >Math<",
                              "match scripttag ><MISSED ONLY>>", "RULE 10"});
    EXPECT_EQ(c, Criteria{});
    const Criteria d = after({"match weight range 2-5", "match category >Math<"});
    EXPECT_EQ(d.weightLow, 2);
    EXPECT_EQ(d.category, QStringLiteral("Math"));
    EXPECT_FALSE(d.missedOnly());
    EXPECT_TRUE(after({"match scripttag ><MISSED ONLY>>"}).missedOnly());
}

// "use " fills 4 columns, so "use  5" keeps its extra blank as " 5", and a bare "use" gives a null
// string.
TEST(RuleLine, UseTakesTheTextAfterColumn4) {
    Criteria c;
    const auto use = [&](const char* line) {
        const RuleEffect effect = applyRuleLine(QString::fromLatin1(line), c);
        EXPECT_TRUE(std::holds_alternative<RuleUse>(effect)) << line;
        return std::holds_alternative<RuleUse>(effect) ? std::get<RuleUse>(effect).count
                                                       : QString();
    };
    EXPECT_EQ(use("use 5"), QStringLiteral("5"));
    EXPECT_EQ(use("USE ALL"), QStringLiteral("ALL"));
    EXPECT_EQ(use("use  5"), QStringLiteral(" 5"));
    EXPECT_EQ(use("use"), QString());
}

// Comments, blanks, unknown match words and a missing blank after "match" are skipped without
// touching the criteria.
TEST(RuleLine, EmptyAndUnknownLinesAreSkipped) {
    Criteria c;
    for (const char* line : {"", "   ", "' comment", "MATCH SIZE 4", "matchcategory >x<"}) {
        EXPECT_TRUE(std::holds_alternative<RuleSkip>(applyRuleLine(QString::fromLatin1(line), c)))
            << line;
    }
    EXPECT_EQ(c, Criteria{});
}

// A fault leaves the criteria at their defaults; the extra blank before "2-5" puts a blank in
// column 20, which is not a digit.
TEST(RuleLine, WeightsThatAreNotDigitsAreFaults) {
    for (const char* line :
         {"match weight range x-5", "match weight range 2-x", "match weight range", "match weight",
          "match weight 10a", "match weight range  2-5"}) {
        Criteria c;
        const RuleEffect effect = applyRuleLine(QString::fromLatin1(line), c);
        EXPECT_TRUE(std::holds_alternative<RuleFault>(effect)) << line;
        EXPECT_EQ(c, Criteria{}) << line;
    }
}

// A value needs both enclosing characters; one alone is a fault.
TEST(RuleLine, TextWithoutEnclosingCharactersIsAFault) {
    Criteria c;
    EXPECT_TRUE(
        std::holds_alternative<RuleFault>(applyRuleLine(QStringLiteral("match category"), c)));
    EXPECT_TRUE(
        std::holds_alternative<RuleFault>(applyRuleLine(QStringLiteral("match category >"), c)));
}

// Only the empty piece after the last line end is dropped, so the blank line before it stays; a
// bare LF splits too, and empty text gives no lines.
TEST(RuleLines, SplitAtLineEndsWithoutATrailingEmptyLine) {
    EXPECT_EQ(splitRuleLines(QStringLiteral("RULE 10\r\nuse 5\r\n\r\n")),
              (QStringList{QStringLiteral("RULE 10"), QStringLiteral("use 5"), QString()}));
    EXPECT_EQ(splitRuleLines(QStringLiteral("a\nb")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(splitRuleLines(QString()).isEmpty());
}

// The percent truncates: 1 of 3 is 33 and 2 of 3 is 66, while 0 of 0 counts as done at 100. The
// status puts two blanks before the number.
TEST(RuleLines, InitializingStatus) {
    EXPECT_EQ(initializingStatus(initializingPercent(1, 3)),
              QStringLiteral("Initializing:  33 % complete"));
    EXPECT_EQ(initializingPercent(3, 3), 100);
    EXPECT_EQ(initializingPercent(0, 0), 100);
    EXPECT_EQ(initializingPercent(2, 3), 66);
}

} // namespace
} // namespace velmora::assembly
