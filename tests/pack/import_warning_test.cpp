// What the client cannot express is changed or left out with a warning naming the question;
// characters Windows-1252 lacks are refused as build refuses them, or replaced on request.
#include "import_test_support.h"

#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

struct WarningCase {
    const char* name;
    const char* gift; // the bank's only question, titled "T"
    bool kept;
    const char* warning;
};

// MoreThanEightChoices keeps the first 8 of 10 choices and drops i and j. RangeTooWide reduces
// 0..1000 to the single value 500. The first seven cases and the last keep the question. The
// others drop it: an essay is "{}", a description has no braces at all, and 6 matching pairs are
// one more than 5.
const WarningCase kWarningCases[] = {
    {"PartialCreditOfOneChoice", "Q {=a ~%50%b ~c}", true,
     "the 50% credit of \"b\" is not kept: it counts as wrong"},
    {"MoreThanEightChoices", "Q {=a ~b ~c ~d ~e ~f ~g ~h ~i ~j}", true,
     "the wrong answers \"i\", \"j\" are left out: the client shows at most 8 choices"},
    {"UnequalCredits", "Q {~%70%a ~%30%b ~c}", true, "the different credits of its right answers"},
    {"EitherRightAnswer", "Q {=a =b ~c}", true, "any one of its 2 right answers earns full credit"},
    {"PartialTypedAnswer", "Q {=a =%50%b}", true, "the answer \"b\" (50%) is not accepted"},
    {"RangeTooWide", "Q {#0..1000}", true,
     "the range 0 to 1000 holds too many numbers to list: only 500 is accepted"},
    {"ExtraMatch", "Q {=a -> 1 =b -> 2 = -> 3}", true, "the extra matches \"3\" are not offered"},
    {"Essay", "Q {}", false, "an essay is graded by hand; the client has no such question: left out"},
    {"Description", "Q", false, "a description has no answer; the client has no such item: left out"},
    {"TooManyMatches", "Q {=a -> 1 =b -> 2 =c -> 3 =d -> 4 =e -> 5 =f -> 6}", false,
     "it has 6 items; the client matches at most 5"},
    {"MatchWithComma", "Q {=a -> 1,2 =b -> 3}", false, "the match \"1,2\" is empty or holds a comma"},
    {"NoRightAnswer", "Q {~a ~b}", false, "no answer earns credit: left out"},
    {"PictureNotInTheBank", "[html]Q <img src=\"@@PLUGINFILE@@/p.png\"> {T}", true,
     "the picture p.png is not in the bank and is not shown"},
};

class ImportWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ImportWarning, NamesTheQuestionAndTheChange) {
    const auto& c = GetParam();
    // The default format and no replacement, so GIFT must be recognised from the text.
    const Imported in = importText(QByteArray("\n::T::") + c.gift);
    // bankQuestions counts the question even when it is left out.
    EXPECT_EQ(in.result.bankQuestions, 1);
    ASSERT_EQ(in.questions.size(), c.kept ? 1u : 0u) << in.warnings();
    const std::string expected = std::string("bank:2: question 1 (ID 1): \"T\": ") + c.warning;
    EXPECT_NE(in.warnings().find(expected), std::string::npos) << in.warnings();
    // Exactly one warning is allowed, so a change must not raise extra warnings beside the one
    // named.
    EXPECT_EQ(in.result.warnings.size(), 1u) << in.warnings();
}

INSTANTIATE_TEST_SUITE_P(Import, ImportWarning, ::testing::ValuesIn(kWarningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportWarnings, AnOverlongTextLeavesTheQuestionOutAndTheOthersIn) {
    const Imported in = importText("Q {T}\n\n" + QByteArray(3000, 'x') + " {T}");
    ASSERT_EQ(in.questions.size(), 1u);
    EXPECT_NE(in.warnings().find("bank:3: question 2 (ID 2): its text is 3000 characters long; "
                                 "the field holds at most 2502: left out"),
              std::string::npos)
        << in.warnings();
}

TEST(ImportWarnings, AnOverlongFeedbackIsCut) {
    // The 1200-character feedback is cut to 998 characters plus " ..." (4 characters), which gives
    // the 1002 checked below.
    const Imported in = importText("Q {=a#" + QByteArray(1200, 'f') + " ~b}");
    ASSERT_EQ(in.questions.size(), 1u);
    EXPECT_EQ(in.questions[0].explanation.size(), 1002);
    EXPECT_TRUE(in.questions[0].explanation.endsWith(" ..."));
    EXPECT_NE(in.warnings().find("is cut to the 998 the explanation holds"), std::string::npos);
}

TEST(ImportCharacters, OutsideWindows1252IsRefusedWithItsPlace) {
    const Imported in = importText("Q {T}\n\n::Arrow::A \xe2\x86\x92 B {=a ~b}");
    EXPECT_TRUE(in.questions.empty());
    const std::string errors = in.errors();
    EXPECT_NE(errors.find("bank:3: question 2 (ID 2): \"text\": the character \"\xe2\x86\x92\" "
                          "(U+2192) at line 1, column 3 of the text cannot be written in "
                          "Windows-1252"),
              std::string::npos)
        << errors;
    // The error also points to --replace as the way out.
    EXPECT_NE(errors.find("--replace substitutes close characters"), std::string::npos);
}

TEST(ImportCharacters, ReplaceSubstitutesCloseCharactersAndListsThem) {
    // With replace set, the arrows become "->", ≤ becomes "<=", ő becomes "o" and the minus sign
    // becomes "-". The curly quotes exist in Windows-1252 and are left alone.
    const Imported in = importText("A \xe2\x86\x92 B \xe2\x89\xa4 C \xe2\x86\x92 \xc5\x91 "
                                   "\xe2\x80\x9cq\xe2\x80\x9d {=x \xe2\x88\x92 1 ~b}",
                                   {}, true);
    ASSERT_EQ(in.errors(), "");
    ASSERT_EQ(in.questions.size(), 1u);
    EXPECT_EQ(in.questions[0].text.toStdString(), "A -> B <= C -> o \xe2\x80\x9cq\xe2\x80\x9d")
        << "curly quotes are in Windows-1252 and stay";
    EXPECT_EQ(in.questions[0].choices[0], "x - 1");
    // result.replaced holds one line per character, with its code point, its substitute and how
    // often it was replaced. The arrow appears twice, so "2 times".
    const std::string replaced = in.result.replaced.join('\n').toStdString();
    EXPECT_NE(replaced.find("replaced \"\xe2\x86\x92\" (U+2192) by \"->\", 2 times"),
              std::string::npos)
        << replaced;
    EXPECT_NE(replaced.find("replaced \"\xc5\x91\" (U+0151) by \"o\", 1 time"), std::string::npos);
    EXPECT_NE(replaced.find("(U+2212) by \"-\""), std::string::npos);
}

TEST(ImportCharacters, ACharacterWithoutSubstituteIsStillRefused) {
    // The emoji has no substitute, so even with replace set the question is refused and the error
    // names U+1F600.
    const Imported in = importText("Smile \xf0\x9f\x98\x80 {T}", {}, true);
    EXPECT_TRUE(in.questions.empty());
    EXPECT_NE(in.errors().find("(U+1F600)"), std::string::npos) << in.errors();
}

} // namespace
} // namespace velmora::pack::test
