// GIFT banks: every part of the grammar becomes the question the client shows and judges.
#include "import_test_support.h"

#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

// One GIFT question and the fields the import must give it. kind is a code as text, text is after
// markup conversion, choices and flags are in choice order, and explanation is one part of the
// feedback.
struct GiftCase {
    const char* name;
    const char* gift;
    const char* kind;
    const char* text;
    const char* choices; // choices with text joined by "|"; the key for typed answers
    // One "1" or "0" per choice, in order. For example, credits of 50%, 50% and -100% give "110",
    // since only choices with positive credit count as correct.
    const char* flags;
    const char* explanation; // a part of it ("" for none)
};

// Kinds seen here: "1" is choice questions, "2" is true/false and "3" is typed answers. For typed
// answers, choices[0] holds the whole key. Numeric answers are listed as "*" values: 3 with
// tolerance 1 gives "*2*3*4", and 1.5..1.7 steps by its one decimal. A missing word becomes
// "_____" in the text. "//" starts a comment only at the beginning of a line, so the one after the
// title stays in the text.
const GiftCase kGiftCases[] = {
    {"OneRightAnswerWithFeedback", "Q? {=a#good ~b#bad ~c}", "1", "Q?", "a|b|c", "100",
     "(A): good\r\n(B): bad"},
    {"SeveralRightAnswersByCredit", "Q {~%50%a ~%50%b ~%-100%c}", "1", "Q", "a|b|c", "110", ""},
    {"TrueWithoutFeedback", "Q {T}", "2", "Q", "True|False", "10", ""},
    {"FalseWithBothFeedbacks", "Q {FALSE#no#yes}", "2", "Q", "True|False", "01",
     "(A): no\r\n(B): yes"},
    {"ShortAnswers", "Q {=Paris =paris city}", "3", "Q", "Paris\r\nparis city", "", ""},
    {"ShortAnswerThatPicksARule", "Q {=!important}", "3", "Q", "*!important", "", ""},
    {"NumberWithTolerance", "Q {#3:1}", "3", "Q", "*2*3*4", "", ""},
    {"NumberRangeWithDecimals", "Q {#1.5..1.7}", "3", "Q", "*1.5*1.6*1.7", "", ""},
    {"NumberAsAnswers", "Q {#=10#ten ~9}", "3", "Q", "10", "", "\"10\": ten"},
    {"Matching", "Q {=a -> 1 =b, c -> 2}", "3", "Q", "1,2", "", ""},
    {"MissingWord", "The {=cat ~dog} sat.", "1", "The _____ sat.", "cat|dog", "10", ""},
    {"Escapes", "A \\{x\\} \\= \\~ \\# \\: a\\nb {=\\= ~\\#}", "1", "A {x} = ~ # : a\r\nb",
     "=|#", "10", ""},
    {"GeneralFeedback", "Q {=a ~b ####all of it}", "1", "Q", "a|b", "10", "all of it"},
    {"Html", "[html]<p>a &amp; b<br>c</p><ul><li>d</li></ul> {T}", "2", "a & b\r\nc\r\n- d",
     "True|False", "10", ""},
    {"Markdown", "[markdown]**bold** and [a link](http://x.org) {T}", "2",
     "bold and a link (http://x.org)", "True|False", "10", ""},
    {"PlainKeepsTags", "[plain]<b>x</b> {T}", "2", "<b>x</b>", "True|False", "10", ""},
    {"AnswersOnTheirOwnLines", "Q\n{\n  =a\n  ~b\n}", "1", "Q", "a|b", "10", ""},
    {"CommentsAndTitle", "// before\n::Title::Q // not a comment\n// inside\n{T}", "2",
     "Q // not a comment", "True|False", "10", ""},
};

class GiftGrammar : public ::testing::TestWithParam<GiftCase> {};

TEST_P(GiftGrammar, BecomesTheNearestClientQuestion) {
    const auto& c = GetParam();
    const Imported in = importText(c.gift, "gift");
    ASSERT_EQ(in.errors(), "");
    ASSERT_EQ(in.questions.size(), 1u) << in.warnings();
    const QuestionSource& q = in.questions[0];
    EXPECT_EQ(q.kind.toStdString(), c.kind);
    EXPECT_EQ(q.text.toStdString(), c.text);
    // Typed questions keep their whole key in choices[0], so that is compared directly. Flags are
    // compared only for choice kinds.
    if (q.kind == u"3")
        EXPECT_EQ(q.choices[0].toStdString(), c.choices);
    else
        EXPECT_EQ(choicesOf(q), c.choices);
    if (q.kind != u"3") {
        EXPECT_EQ(flagsOf(q), c.flags);
    }
    // find("") always returns 0, so cases with an empty explanation check nothing about it.
    EXPECT_NE(q.explanation.toStdString().find(c.explanation), std::string::npos)
        << q.explanation.toStdString();
    // A bank with one question and no ID numbers it "1".
    EXPECT_EQ(q.id, "1");
}

INSTANTIATE_TEST_SUITE_P(Import, GiftGrammar, ::testing::ValuesIn(kGiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GiftImport, CategoriesTitlesAndMatchingScript) {
    const Imported in = importText("$CATEGORY: $course$/top/Science/Maths\n"
                                   "\n"
                                   "::Pairs::Match. {=one -> 1 =two, \"2\" -> 2}\n"
                                   "\n"
                                   "$CATEGORY: Other\n"
                                   "Q {T}\n");
    ASSERT_EQ(in.errors(), "");
    ASSERT_EQ(in.questions.size(), 2u);
    const QString script = in.questions[0].script;
    // Only the last segment of a $CATEGORY path becomes the category. The category then holds for
    // later questions until the next $CATEGORY.
    EXPECT_EQ(in.questions[0].category, "Maths");
    EXPECT_EQ(in.questions[1].category, "Other");
    EXPECT_EQ(in.questions[1].id, "2");
    EXPECT_TRUE(script.startsWith("'<qinfo><title>Pairs</title></qinfo>\r\n")) << script.toStdString();
    // In the matching script, the comma inside an answer is written as &#044; so it does not split
    // the list, and its quotes are doubled for the VBScript string.
    EXPECT_TRUE(script.contains("ShowOption \"one,two&#044; \"\"2\"\"\"\r\n")) << script.toStdString();
    EXPECT_TRUE(script.contains("For i = 0 To 1\r\n")) << script.toStdString();
    EXPECT_TRUE(script.endsWith("End Sub\r\n")) << "question scripts are joined: the last line ends";
    // The matching question gets partial credit "1", while the true/false question is not checked
    // for it.
    EXPECT_EQ(in.questions[0].partialCredit, "1");
}

struct SyntaxCase {
    const char* name;
    const char* bad; // the second question of the bank, starting on line 4
    int line;
    const char* message;
};

const SyntaxCase kSyntaxCases[] = {
    {"UnclosedAnswers", "::Bad::Q\n{=a\n", 5, "\"Bad\": the { of the answers has no }"},
    {"UnclosedTitle", "::Bad Q {T}", 4, "the title has no closing ::"},
    {"AnswerWithoutMark", "::Bad::Q {a ~b}", 4, "\"Bad\": an answer must begin with = (right) or ~"},
    {"NotANumber", "::Bad::Q {#abc}", 4, "\"Bad\": \"abc\" is not a number"},
    {"BadCredit", "::Bad::Q {~%x%a =b}", 4, "\"Bad\": the credit \"%x%\" is not a percentage"},
    {"MixedMatching", "::Bad::Q\n{=a -> b\n~c}", 6, "\"Bad\": every answer of a matching question"},
    {"TwoAnswerBlocks", "::Bad::Q {=a} and\n{=b}", 5, "\"Bad\": a second answer block"},
    {"NotAFiniteNumber", "::Bad::Q {#inf:1}", 4, "\"Bad\": \"inf\" is not a number"},
    {"NestedBrace", "::Bad::Q {=a { ~b}", 4, "\"Bad\": a { inside the answers"},
};

class GiftSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(GiftSyntax, NamesFileLineAndQuestion) {
    const auto& c = GetParam();
    const Imported in = importText(QByteArray("Good {T}\n\n// a comment\n") + c.bad + "\n\nLast {F}");
    // One error discards the whole bank, including the valid questions before and after it.
    EXPECT_TRUE(in.questions.empty());
    const std::string expected =
        "bank:" + std::to_string(c.line) + ": question 2: " + c.message;
    // rfind with a start position of 0 only matches at the beginning, so this is a prefix test and
    // the message may go on after it.
    EXPECT_EQ(in.errors().rfind(expected, 0), 0u) << in.errors();
}

INSTANTIATE_TEST_SUITE_P(Import, GiftSyntax, ::testing::ValuesIn(kSyntaxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GiftImport, ABankThatIsNotUtf8IsRefused) {
    // 0xE9 followed by a space is not valid UTF-8, so the bank is refused as a whole and the
    // message says how to save it.
    const Imported in = importText("Caf\xe9 {T}\r\n", "gift");
    EXPECT_TRUE(in.questions.empty());
    EXPECT_EQ(in.errors(), "bank: is not UTF-8 text (save the bank as UTF-8)");
}

TEST(GiftImport, WindowsLineEndsAndAByteOrderMark) {
    const Imported in = importText("\xef\xbb\xbf::A::Q\r\nR {T}\r\n\r\nS {F}\r\n");
    ASSERT_EQ(in.questions.size(), 2u) << in.errors();
    EXPECT_EQ(in.questions[0].text, "Q\r\nR");
    EXPECT_EQ(in.questions[1].origin.line, 4);
}

TEST(GiftImport, ReportsEveryErrorOfTheBank) {
    // Import goes on after an error, so the unclosed brace and the non-number are both reported,
    // and the valid "S {T}" adds no error.
    const Imported in = importText("Q {=a\n\nR {#x}\n\nS {T}");
    EXPECT_EQ(in.result.errors.size(), 2u) << in.errors();
}

} // namespace
} // namespace velmora::pack::test
