/*
 * Checks how choice answers are judged against a table of cases, and checks the feedback text. In
 * the table, ticking exactly the correct set is Correct, and ticking only some of the correct
 * choices is Partial. Ticking any wrong choice, or ticking nothing while a choice is correct, is
 * Wrong. A question with no correct choice is Correct only when nothing is ticked.
 */
#include "delivery/judging.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::delivery;

// Unlisted entries stay false. Index 7 is used below, so the flags hold at least eight entries.
ChoiceFlags flags(std::initializer_list<int> indexes) {
    ChoiceFlags f{};
    for (int i : indexes)
        f[i] = true;
    return f;
}

struct Case {
    ChoiceFlags correct;
    ChoiceFlags ticked;
    AnswerStatus status;
};

class ChoiceJudging : public testing::TestWithParam<Case> {};

TEST_P(ChoiceJudging, GivesTheStatus) {
    EXPECT_EQ(judgeChoices(GetParam().correct, GetParam().ticked), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Table, ChoiceJudging,
                         testing::Values(Case{flags({0, 2}), flags({0}), AnswerStatus::Partial},
                                         Case{flags({0, 2}), flags({0, 1, 2}), AnswerStatus::Wrong},
                                         Case{flags({0, 2}), flags({0, 2}), AnswerStatus::Correct},
                                         Case{flags({0, 2}), flags({}), AnswerStatus::Wrong},
                                         Case{flags({0, 2}), flags({1}), AnswerStatus::Wrong},
                                         Case{flags({}), flags({}), AnswerStatus::Correct},
                                         Case{flags({}), flags({3}), AnswerStatus::Wrong},
                                         Case{flags({7}), flags({7}), AnswerStatus::Correct}));

// Choices are lettered by index (0 is A, 2 is C), and each line ends with CRLF. feedbackText then
// adds the header lines, the list, a blank line and the explanation.
TEST(FeedbackText, ListsCorrectChoicesThenTheExplanation) {
    std::array<QString, kChoices> texts{"Red", "Green", "Blue"};
    const QString answer = correctChoicesText(flags({0, 2}), texts);
    EXPECT_EQ(answer, "(A) Red\r\n(C) Blue\r\n");
    EXPECT_EQ(feedbackText(false, answer, "Because."),
              "You have answered incorrectly.\r\n\r\nThe correct answer(s) are:\r\n\r\n"
              "(A) Red\r\n(C) Blue\r\n\r\nBecause.");
    EXPECT_TRUE(feedbackText(true, answer, "").startsWith("You have answered correctly.\r\n"));
}

} // namespace
