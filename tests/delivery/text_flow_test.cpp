/*
 * Checks flowText, which breaks text into lines no wider than a width measured by a supplied
 * callback, and the defaults filled in for an empty flow request.
 */
#include "delivery/text_flow.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::delivery;

// Every character is 100 twips wide.
int fixedWidth(QStringView text) {
    return static_cast<int>(text.size()) * 100;
}

// Seven characters measure 700, equal to the width, and still fit on one line.
TEST(TextFlow, WholeTextThatFitsIsOneLine) {
    EXPECT_EQ(flowText("one two", 700, fixedWidth), QStringList{"one two"});
}

// The blank stays at the end of the cut line. At 800, "aaa bbb " fits; at 700 it measures 800, so
// the cut falls after "aaa " even though "aaa bbb" alone is 700.
TEST(TextFlow, CutsAtTheLastBlankThatFits) {
    EXPECT_EQ(flowText("aaa bbb ccc", 800, fixedWidth), QStringList({"aaa bbb ", "ccc"}));
    EXPECT_EQ(flowText("aaa bbb ccc", 700, fixedWidth), QStringList({"aaa ", "bbb ccc"}));
}

TEST(TextFlow, CarriageReturnEndsTheLineAndTheLineFeedIsSkipped) {
    EXPECT_EQ(flowText("ab\r\ncd", 1000, fixedWidth), QStringList({"ab", "cd"}));
    EXPECT_EQ(flowText("ab\r\n\r\ncd", 1000, fixedWidth), QStringList({"ab", "", "cd"}));
}

// A width of 50 is less than one character, yet each line still takes one character.
TEST(TextFlow, AWordWiderThanTheWidthIsBrokenAndTheRoutineEnds) {
    EXPECT_EQ(flowText("abcdefgh", 300, fixedWidth), QStringList({"abc", "def", "gh"}));
    EXPECT_EQ(flowText("abc", 50, fixedWidth), QStringList({"a", "b", "c"}));
}

TEST(TextFlow, DefaultsOfTheRoutine) {
    const FlowRequest r = withFlowDefaults({});
    EXPECT_EQ(r.fontName, "Arial");
    EXPECT_EQ(r.pointSize, 10);
    EXPECT_EQ(r.left, 1000);
    EXPECT_EQ(r.rightMargin, 1000);
}

} // namespace
