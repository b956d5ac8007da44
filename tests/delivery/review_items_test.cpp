/*
 * Checks the rows of the review list built from a question state table, and the helpers that read
 * a row label back and look for marks. table() records leaving questions 1, 3 and 4 of four: 1
 * marked with A and C ticked, 3 marked with a padded typed answer, 4 unmarked, and 2 never left.
 */
#include "delivery/review_items.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;

data::QuestionStateTable table() {
    data::QuestionStateTable states;
    states.reset(4);
    data::LeaveState ticked;
    ticked.marked = true;
    ticked.selected[0] = ticked.selected[2] = true;
    states.recordLeave(1, ticked, "000001");
    data::LeaveState typed;
    typed.marked = true;
    typed.typedAnswerQuestion = true;
    typed.typedAnswer = "  Paris ";
    states.recordLeave(3, typed, "000003");
    data::LeaveState unmarked;
    states.recordLeave(4, unmarked, "000004");
    return states;
}

// Partial review keeps only the marked questions. Ticks show as letters, each followed by a blank,
// and the typed answer is trimmed.
TEST(ReviewItems, PartialListsTheMarkedQuestions) {
    const auto items = delivery::reviewItems(table(), false);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].label, "Question 1");
    EXPECT_EQ(items[0].detail, "Selected: A C ");
    EXPECT_EQ(items[1].label, "Question 3");
    EXPECT_EQ(items[1].detail, "Answer: Paris");
}

// With the third argument set, labels are zero-padded to three digits and unticked questions show
// N/A. reviewItemPosition reads 2 back from "Question 002" and gives 0 for a label it cannot
// parse.
TEST(ReviewItems, FullListsEveryQuestion) {
    const auto items = delivery::reviewItems(table(), true, true);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].label, "Question 002");
    EXPECT_EQ(items[1].detail, "Selected: N/A");
    EXPECT_EQ(items[3].detail, "Selected: N/A");
    EXPECT_EQ(delivery::reviewItemPosition(items[1].label), 2);
    EXPECT_EQ(delivery::reviewItemPosition("Something"), 0);
}

// anyMarked looks only up to the given position: 0 finds nothing, 1 finds question 1, and a fresh
// table of three has no marks.
TEST(ReviewItems, MarkedUpToThePosition) {
    const data::QuestionStateTable states = table();
    EXPECT_FALSE(delivery::anyMarked(states, 0));
    EXPECT_TRUE(delivery::anyMarked(states, 1));
    data::QuestionStateTable none;
    none.reset(3);
    EXPECT_FALSE(delivery::anyMarked(none, 3));
}

} // namespace
