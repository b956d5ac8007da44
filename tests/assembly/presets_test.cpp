/*
 * Checks the preset helpers as pure functions. presetRuleLine maps a preset's text to one rule
 * line or to no rules, presetRulesText frames that line between "RULE 10" and a use line, and
 * presetCount settles the count from the definition, a count-window answer and the total. Each
 * table row is one input and its exact expected text.
 */
#include "assembly/presets.h"
#include "fakes.h"

#include <gtest/gtest.h>

namespace velmora::assembly {
namespace {

// A nullptr line means the preset text is not recognised.
struct PresetCase {
    const char* preset;
    const char* line; // nullptr: no rules at all
};

class PresetTable : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetTable, GivesItsRuleLine) {
    const PresetCase& c = GetParam();
    const std::optional<QString> line = presetRuleLine(QString::fromLatin1(c.preset));
    if (!c.line) {
        EXPECT_FALSE(line.has_value()) << line->toStdString();
    } else {
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(*line, QString::fromLatin1(c.line));
    }
}

// The any-category phrase matches in any case, but other beginnings must match case exactly, so
// "easy Questions" and "questions from X" give no rules; "Questions from X" turns X into a
// category match.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, PresetTable,
    ::testing::Values(PresetCase{"", ""}, PresetCase{"Questions from any category or weight", ""},
                      PresetCase{"QUESTIONS FROM ANY CATEGORY OR WEIGHT", ""},
                      PresetCase{"Questions from Geometry", "match category >Geometry<"},
                      PresetCase{"Questions from any category", "match category >any category<"},
                      PresetCase{"Easy Questions", "match weight range 1-3"},
                      PresetCase{"Medium Questions", "match weight range 4-6"},
                      PresetCase{"Hard Questions", "match weight range 7-9"},
                      PresetCase{"Easy/Medium", "match weight range 1-6"},
                      PresetCase{"Medium/Hard", "match weight range 4-9"},
                      PresetCase{"Balance Medium1", "match weight range 2-8"},
                      PresetCase{"Balance Medium2", "match weight range 3-7"},
                      PresetCase{"Balanced Easy", "match weight range 1-7"},
                      PresetCase{"Balanced Hard", "match weight range 3-9"},
                      PresetCase{"Only weight 7 questions", "match weight 7"},
                      PresetCase{"Only weight", "match weight "},
                      // exact case of the beginnings
                      PresetCase{"easy Questions", nullptr},
                      PresetCase{"questions from X", nullptr},
                      PresetCase{"Something else", nullptr}));

// Every line ends in CRLF; an empty rule line is left out entirely rather than kept as an empty
// line.
TEST(PresetRulesText, RuleThenLineThenUse) {
    EXPECT_EQ(presetRulesText(QStringLiteral("match weight 7"), QStringLiteral("12")),
              QStringLiteral("RULE 10\r\nmatch weight 7\r\nuse 12\r\n"));
    EXPECT_EQ(presetRulesText(QString(), QStringLiteral("ALL")),
              QStringLiteral("RULE 10\r\nuse ALL\r\n"));
}

struct CountCase {
    const char* definition;
    std::optional<QString> answer;
    const char* expected;
};

class PresetCountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(PresetCountTable, Count) {
    const CountCase& c = GetParam();
    // 40 is the total that a count meaning every question resolves to.
    EXPECT_EQ(presetCount(QString::fromLatin1(c.definition), c.answer, 40),
              QString::fromLatin1(c.expected));
}

// "0", empty and "ALL" in the definition give the total. An answer is returned as typed (" 5"); an
// empty answer or "ALL" gives the total, while a lower-case "all" falls back to the definition's
// count.
INSTANTIATE_TEST_SUITE_P(Cases, PresetCountTable,
                         ::testing::Values(CountCase{"10", std::nullopt, "10"},
                                           CountCase{"0", std::nullopt, "40"},
                                           CountCase{"", std::nullopt, "40"},
                                           CountCase{"ALL", std::nullopt, "40"},
                                           CountCase{"10", QStringLiteral(" 5"), " 5"},
                                           CountCase{"10", QStringLiteral("all"), "10"},
                                           CountCase{"0", QStringLiteral("ALL"), "40"},
                                           CountCase{"10", QStringLiteral(""), "40"}));

} // namespace
} // namespace velmora::assembly
