/*
 * Checks MatchTypedAnswer, which counts the key lines a typed answer matches, and feedbackKeyText,
 * which quotes the part of a key shown as feedback.
 */
#include "delivery/typed_answer.h"

#include <gtest/gtest.h>

namespace {

using velmora::delivery::feedbackKeyText;
using velmora::delivery::MatchTypedAnswer;

// One row: the typed answer, the key text, and the expected number of matching key lines.
struct Case {
    const char* answer;
    const char* key;
    int matches;
};

class TypedAnswer : public testing::TestWithParam<Case> {};

TEST_P(TypedAnswer, CountsMatchingKeyLines) {
    const Case& c = GetParam();
    EXPECT_EQ(MatchTypedAnswer(c.answer, c.key), c.matches) << c.answer << " / " << c.key;
}

// The rows show the rules: plain keys ignore case and blanks around the answer, "!" keeps case,
// "*" lists alternatives, "$" matches a start, "&" an end, "@" a part in any case, and "^" keeps
// case. A blank line adds nothing, and a line feed alone also splits lines, so the three-line key
// counts 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, TypedAnswer,
    testing::Values(
        Case{"  Paris  ", "paris", 1}, Case{"Paris", "!paris", 0}, Case{"paris", "!paris", 1},
        Case{"Blue", "*red*blue*green", 1}, Case{"purple", "*red*blue*green", 0},
        Case{" green ", "* red * green ", 1}, Case{"photosynthesis", "$photo", 1},
        Case{"pho", "$photo", 0}, Case{"Running", "&ing", 1}, Case{"Runner", "&ing", 0},
        Case{"a cell wall", "@cell", 1}, Case{"a CELL wall", "@cell", 1}, Case{"A1C", "^A#C", 1},
        Case{"a1c", "^A#C", 0}, Case{"Paris", "paris\r\n\r\n!Paris\r\n$par", 3},
        Case{"Paris", "london\r\n#HIDDEN\r\nparis", 1}, Case{"Paris", "london\nparis", 1},
        Case{"", "", 0}, Case{"x", "\r\n   \r\n", 0}));

// The cut before "#hidden" ignores case, the kept text is quoted and followed by a line break, and
// a key that starts with the marker gives empty quotes.
TEST(FeedbackKey, IsCutBeforeTheLineBreakThatPrecedesHidden) {
    EXPECT_EQ(feedbackKeyText("paris\r\n#hidden\r\n!Paris"), "\"paris\"\r\n");
    EXPECT_EQ(feedbackKeyText("paris\r\n!Paris"), "\"paris\r\n!Paris\"\r\n");
    EXPECT_EQ(feedbackKeyText("#HIDDEN rest"), "\"\"\r\n");
}

} // namespace
