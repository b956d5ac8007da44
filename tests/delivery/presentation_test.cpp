#include "delivery/presentation.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::delivery;

TEST(Prompt, FollowsCountRevealWeightAndKind) {
    EXPECT_EQ(promptText({1, false, false, false, "1"}), "Mark the best choice.");
    EXPECT_EQ(promptText({2, true, false, false, "1"}), "Mark the best 2 choices.");
    EXPECT_EQ(promptText({2, false, true, false, "1"}), "Mark all correct choices.");
    EXPECT_EQ(promptText({0, true, false, false, "1"}), "Mark all correct choices.");
    EXPECT_EQ(promptText({1, false, false, true, "1"}), "");
    EXPECT_EQ(promptText({1, false, false, true, "3"}), "Enter the correct answer.");
}

TEST(RequiredChoices, ZeroWhenSeveralAreCorrectAndTheCountIsNotRevealed) {
    EXPECT_EQ(requiredChoiceCount({0, false, true, false, "1"}), 0);
    EXPECT_EQ(requiredChoiceCount({1, false, true, false, "1"}), 1);
    EXPECT_EQ(requiredChoiceCount({2, false, true, false, "1"}), 0);
    EXPECT_EQ(requiredChoiceCount({2, true, false, false, "1"}), 2);
    // A blank reveal switch is not "0": the count stays.
    EXPECT_EQ(requiredChoiceCount({3, false, false, false, "1"}), 3);
    EXPECT_EQ(requiredChoiceCount({2, false, true, false, "2"}), 1);
}

TEST(Prefix, NoneEmptyOrText) {
    EXPECT_EQ(questionPrefix("", 3), "3. ");
    EXPECT_EQ(questionPrefix(" None ", 3), "");
    EXPECT_EQ(questionPrefix("  Q: ", 3), "Q: ");
}

TEST(Counter, PositionOfCount) {
    EXPECT_EQ(counterText(3, 40), "3 of 40");
}

TEST(Scroll, HiddenWhenTheContentFits) {
    const ScrollSetup s = setupScroll(3000, 3550);
    EXPECT_FALSE(s.visible);
    EXPECT_EQ(s.canvasHeight, 3550);
    EXPECT_EQ(s.currentY, 3000);
}

TEST(Scroll, ShownWithFactorOneBelowTheLimit) {
    const ScrollSetup s = setupScroll(5000, 3550);
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.canvasHeight, 7500);
    EXPECT_EQ(s.maximum, 7500 - 3550 + 100);
    EXPECT_DOUBLE_EQ(s.factor, 1.0);
    EXPECT_EQ(s.largeChange, 2500);
}

TEST(Scroll, ScalesAbove32700) {
    const ScrollSetup s = setupScroll(40000, 3550);
    EXPECT_EQ(s.maximum, 32700);
    EXPECT_DOUBLE_EQ(s.factor, 42500.0 / 32700.0);
    EXPECT_EQ(s.largeChange, roundHalfEven(42500 / 3.0 / (42500.0 / 32700.0)));
    // The last value reaches the end of the canvas.
    EXPECT_NEAR(s.maximum * s.factor, 42500, 1);
}

TEST(Scroll, BoundaryOfTheLimit) {
    // Y + 100 equal to the limit still scrolls by the canvas; one more and the bar is capped.
    EXPECT_DOUBLE_EQ(setupScroll(32600 - 2500, 3550).factor, 1.0);
    EXPECT_EQ(setupScroll(32600 - 2500, 3550).maximum, 32600 - 3550 + 100);
    EXPECT_EQ(setupScroll(32601 - 2500, 3550).maximum, 32700);
    EXPECT_DOUBLE_EQ(setupScroll(32601 - 2500, 3550).factor, 32601.0 / 32700.0);
}

TEST(ScriptScroll, FivePanesScrolledWholeOrScaledToTheRequestedHeight) {
    struct Case {
        int requested;
        int maximum;
        double factor;
    };
    // pane 3000: the area is 15000 twips high
    const Case cases[] = {
        {20000, 15000 - 3000 + 100, 1.0},  // room to spare: the whole area
        {15100, 15000 - 3000 + 100, 1.0},  // area + 100 equal to the request
        {10000, 10000, 15000.0 / 10000.0}, // less than the area: scaled
        {99999, 15000 - 3000 + 100, 1.0},  // capped at 32700 first
        {0, 15000 - 3000 + 100, 1.0},      // nothing sensible asked: unscaled
    };
    for (const Case& c : cases) {
        const ScrollSetup s = scriptScroll(c.requested, 3000);
        EXPECT_TRUE(s.visible) << c.requested;
        EXPECT_EQ(s.canvasHeight, 15000) << c.requested;
        EXPECT_EQ(s.maximum, c.maximum) << c.requested;
        EXPECT_DOUBLE_EQ(s.factor, c.factor) << c.requested;
        EXPECT_EQ(s.largeChange, roundHalfEven(15000 / 3.0 / c.factor)) << c.requested;
    }
    EXPECT_EQ(scriptScroll(32000, 7000).maximum, 32000); // 35000 + 100 above the capped request
}

} // namespace
