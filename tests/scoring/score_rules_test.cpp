/*
 * Checks the score arithmetic step by step. ComputePointValues turns question weights and the
 * score system into points per weight level, RecomputeScore sums them by status and partial-credit
 * mode, and displayedScore, the bar width and isPassed judge the sum. Other tests cover the
 * progressive value, half-even rounding, snapping near-whole scores, and parsing the score-system
 * and passing-score fields. Most tests chain these calls in the order the program uses them.
 */
#include "scoring/score_rules.h"

#include <gtest/gtest.h>
#include <vector>

namespace velmora::scoring {
namespace {

// Makes count question states alike in status and points, with partial mode 0 and view count 1.
std::vector<ScoredQuestion> allWith(int count, int status, float points) {
    return std::vector<ScoredQuestion>(count, ScoredQuestion{status, points, 0, 1});
}

TEST(ComputePointValues, FourLevelFiveQuestionsShareTheScoreSystem) {
    const std::vector<int> levels{5, 5, 5, 5};
    // Four level-5 questions share 100 points, 25 each; two correct make 50.
    const PointValueTable table = ComputePointValues(levels, 100);
    EXPECT_FLOAT_EQ(table.value(5), 25.0f);
    auto states = allWith(4, StatusWrong, 25.0f);
    states[0].status = states[2].status = StatusCorrect;
    const float score = RecomputeScore(states);
    EXPECT_EQ(displayedScore(score, states, 100), 50);
    EXPECT_EQ(scoreLabelText(displayedScore(score, states, 100), 100), "Score: 50/100");
}

TEST(ComputePointValues, LevelsOneAndNine) {
    const std::vector<int> levels{1, 9};
    // The expected values fit level 5 at 40, level 1 at half that and level 9 at double, with
    // steps of 5 below level 5 and of 10 above. That gives 20 + 80 = 100 for the two questions.
    const PointValueTable table = ComputePointValues(levels, 100);
    EXPECT_FLOAT_EQ(table.value(5), 40.0f);
    EXPECT_FLOAT_EQ(table.value(1), 20.0f);
    EXPECT_FLOAT_EQ(table.value(9), 80.0f);
    EXPECT_FLOAT_EQ(table.value(2), 25.0f);
    EXPECT_FLOAT_EQ(table.value(3), 30.0f);
    EXPECT_FLOAT_EQ(table.value(4), 35.0f);
    EXPECT_FLOAT_EQ(table.value(6), 50.0f);
    EXPECT_FLOAT_EQ(table.value(7), 60.0f);
    EXPECT_FLOAT_EQ(table.value(8), 70.0f);
}

TEST(ComputePointValues, WeightZeroIsWorthNothingAndLeftOutOfTheSum) {
    const std::vector<int> levels{5, 0, 5, 12, -1};
    // Only the two 5s count, 50 each; weights 0, 12 and -1 add nothing to the sum, and level 12 is
    // worth 0.
    const PointValueTable table = ComputePointValues(levels, 100);
    EXPECT_FLOAT_EQ(table.value(5), 50.0f);
    EXPECT_EQ(table.value(0), 0.0f);
    EXPECT_EQ(table.value(12), 0.0f);
}

TEST(ComputePointValues, NoQuestionsGiveAThousandAndNoWeightsGiveZero) {
    // With no questions every level is worth 1000, but with only zero weights every level is worth
    // 0.
    const PointValueTable none = ComputePointValues({}, 100);
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(none.value(level), 1000.0f);
    const std::vector<int> zeros{0, 0};
    const PointValueTable zero = ComputePointValues(zeros, 100);
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(zero.value(level), 0.0f);
}

TEST(ComputePointValues, ScoreSystemZeroCountsAsAThousand) {
    const std::vector<int> levels{5, 5};
    // A score system of 0 acts as 1000, giving two level-5 questions 500 each.
    EXPECT_FLOAT_EQ(ComputePointValues(levels, 0).value(5), 500.0f);
    EXPECT_FLOAT_EQ(ComputePointValues(levels, 1000).value(5), 500.0f);
}

TEST(ComputePointValues, ValuesAreSinglePrecision) {
    const std::vector<int> levels{5, 5, 5};
    const PointValueTable table = ComputePointValues(levels, 100);
    // The value is the single-precision result of 100000 / 3000, and level 1 is exactly half of
    // it.
    EXPECT_EQ(table.value(5), static_cast<float>(100000.0 / 3000.0));
    EXPECT_EQ(table.value(1), table.value(5) / 2.0f);
}

TEST(RecomputeScore, PartialModeTwoOnTwentyFivePoints) {
    const std::vector<ScoredQuestion> states{{StatusPartial, 25.0f, 2, 1}};
    // Mode 2 gives 0.33 of the points: 25 × 0.33 = 8.25.
    EXPECT_FLOAT_EQ(RecomputeScore(states), 8.25f);
}

TEST(RecomputeScore, PartialSharesByMode) {
    const struct {
        int mode;
        float share;
    } cases[] = {{1, 0.2f},  {2, 0.33f}, {3, 0.5f}, {4, 0.66f},
                 {5, 0.75f}, {6, 1.0f},  {0, 0.0f}, {7, 0.0f}};
    for (const auto& c : cases) {
        const std::vector<ScoredQuestion> states{{StatusPartial, 40.0f, c.mode, 1}};
        EXPECT_FLOAT_EQ(RecomputeScore(states), 40.0f * c.share) << "mode " << c.mode;
    }
}

TEST(RecomputeScore, WrongAndUnknownStatusesAddNothing) {
    const std::vector<ScoredQuestion> states{
        {StatusWrong, 25.0f, 6, 1}, {3, 25.0f, 6, 1}, {StatusCorrect, 25.0f, 0, 1}};
    EXPECT_FLOAT_EQ(RecomputeScore(states), 25.0f);
}

TEST(RealTimeScore, ThreeLevelFiveQuestionsAllCorrectShowAHundred) {
    const std::vector<int> levels{5, 5, 5};
    const PointValueTable table = ComputePointValues(levels, 100);
    // Three floats of about 33.33 sum close to 100 but not exactly, yet the shown score is 100 and
    // the bar its full 1330 twips.
    const auto states = allWith(3, StatusCorrect, table.value(5));
    const float score = RecomputeScore(states);
    EXPECT_NEAR(score, 100.0f, 0.0001f);
    EXPECT_EQ(displayedScore(score, states, 100), 100);
    EXPECT_EQ(scoreLabelText(displayedScore(score, states, 100), 100), "Score: 100/100");
    EXPECT_EQ(scoreBarWidthTwips(100, 100), 1330);
}

TEST(RealTimeScore, AlmostPerfectFloatWithOneWrongKeepsTheIntegerPart) {
    const std::vector<ScoredQuestion> states{{StatusCorrect, 99.99f, 0, 1},
                                             {StatusWrong, 0.0f, 0, 1}};
    // A score of 99.99 with one wrong question shows 99: it is not rounded up.
    EXPECT_EQ(displayedScore(RecomputeScore(states), states, 100), 99);
}

TEST(RealTimeScore, ZeroPointTestWithAllCorrectStaysZero) {
    const auto states = allWith(2, StatusCorrect, 0.0f);
    // All correct on questions worth 0 still shows 0.
    EXPECT_EQ(displayedScore(0.0f, states, 100), 0);
}

TEST(RealTimeScore, BarWidth) {
    // The bar is the score's share of 1330 twips, so half of either system is 665; a score system
    // of 0 gives no bar.
    EXPECT_EQ(scoreBarWidthTwips(50, 100), 665);
    EXPECT_EQ(scoreBarWidthTwips(500, 1000), 665);
    EXPECT_EQ(scoreBarWidthTwips(0, 100), 0);
    EXPECT_EQ(scoreBarWidthTwips(10, 0), 0);
}

TEST(Progressive, ThreeLeftTwoCorrectGives67) {
    // Questions 1 to 3 have been viewed and 2 of them are right. Question 4 is right but has a
    // view count of 0 and is left out, so 2 of 3 gives 67.
    std::vector<ScoredQuestion> states{{StatusCorrect, 1, 0, 1},
                                       {StatusCorrect, 1, 0, 2},
                                       {StatusWrong, 1, 0, 1},
                                       {StatusCorrect, 1, 0, 0}};
    EXPECT_EQ(progressiveValue(states), 67);
}

TEST(Progressive, NothingLeftOrNothingCorrectGivesZero) {
    // No states, nothing viewed, or nothing right all give 0.
    EXPECT_EQ(progressiveValue(std::vector<ScoredQuestion>{}), 0);
    auto unvisited = allWith(3, StatusCorrect, 1);
    for (auto& q : unvisited)
        q.viewCount = 0;
    EXPECT_EQ(progressiveValue(unvisited), 0);
    EXPECT_EQ(progressiveValue(allWith(3, StatusWrong, 1)), 0);
    EXPECT_EQ(progressiveValue(allWith(3, StatusCorrect, 1)), 100);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in;
        long long out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.4999, 2}, {2.5001, 3}, {-1.5, -2}, {74.6, 75}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(PassRule, ScoreMustReachThePassingScore) {
    EXPECT_TRUE(isPassed(75.0f, 75));
    // 74.6 does not reach 75, though it would round to it. The comparison is against the passing
    // score as a double, so 75 also misses 75.5.
    EXPECT_FALSE(isPassed(74.6f, 75));
    EXPECT_EQ(integerPart(74.6f), 74);
    EXPECT_EQ(gradeText(false), "FAIL");
    EXPECT_FALSE(isPassed(75.0f, 75.5));
    EXPECT_TRUE(isPassed(75.5f, 75.5));
}

// Tests whose every question is right, and exact fractions of a score, as single-precision sums
// of single-precision point values: the score counts as the whole number it stands for.
TEST(SettledScore, PerfectAndBoundaryScoresAreWholeNumbers) {
    // Each case gives weight-5 questions on the system, with the first `correct` ones right. The
    // float sum, 21 × 100/30 for instance, may miss the whole number by a hair, yet integerPart,
    // isPassed and displayedScore all treat it as that number.
    const struct {
        int questions;
        int correct;
        int system;
        long long whole;
    } cases[] = {{3, 3, 100, 100},   {6, 6, 100, 100},     {7, 7, 100, 100},
                 {9, 9, 100, 100},   {11, 11, 100, 100},   {13, 13, 100, 100},
                 {3, 3, 1000, 1000}, {6, 6, 1000, 1000},   {7, 7, 1000, 1000},
                 {9, 9, 1000, 1000}, {11, 11, 1000, 1000}, {13, 13, 1000, 1000},
                 {30, 21, 100, 70},  {30, 21, 1000, 700},  {6, 3, 100, 50},
                 {9, 3, 100, 33},    {7, 5, 1000, 714},    {40, 30, 100, 75}};
    for (const auto& c : cases) {
        const std::vector<int> levels(c.questions, 5);
        const PointValueTable table = ComputePointValues(levels, c.system);
        auto states = allWith(c.questions, StatusWrong, table.value(5));
        for (int i = 0; i < c.correct; ++i)
            states[i].status = StatusCorrect;
        const float score = RecomputeScore(states);
        EXPECT_EQ(integerPart(score), c.whole) << c.correct << " of " << c.questions;
        EXPECT_TRUE(isPassed(score, static_cast<double>(c.whole)))
            << c.correct << " of " << c.questions;
        EXPECT_EQ(displayedScore(score, states, c.system), c.whole);
    }
    // settledScore snaps 99.9996 to 100 but keeps 99.99, and a tiny negative score has integer
    // part 0.
    EXPECT_EQ(settledScore(99.9996f), 100.0);
    EXPECT_NEAR(settledScore(99.99f), 99.99, 1e-4); // a real shortfall stays
    EXPECT_EQ(integerPart(-0.0001f), 0);
}

TEST(ScoreFields, DefaultsAndLeadingNumbers) {
    // Empty fields take 100 and 75; otherwise the leading number is read, and text with no number
    // gives 0.
    EXPECT_EQ(scoreSystemFromText(""), 100);
    EXPECT_EQ(scoreSystemFromText(" 1000 "), 1000);
    EXPECT_EQ(passingScoreFromText(""), 75);
    EXPECT_EQ(passingScoreFromText("80pts"), 80);
    EXPECT_EQ(passingScoreFromText("x"), 0);
    const struct {
        const char* text;
        double value;
    } passing[] = {{"", 75},      {"75.5", 75.5}, {" 80.25pts", 80.25}, {"70", 70}, {"x", 0},
                   {"-.5", -0.5}, {"66.", 66},    {".5", 0.5},          {"1e3", 1}};
    for (const auto& c : passing)
        EXPECT_DOUBLE_EQ(passingScoreValue(c.text), c.value) << c.text;
    // Whole values print without a decimal part.
    EXPECT_EQ(passingScoreString(75.5), "75.5");
    EXPECT_EQ(passingScoreString(75), "75");
}

} // namespace
} // namespace velmora::scoring
