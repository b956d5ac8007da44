/*
 * Checks wildcardMatch against a table of text and pattern pairs. # matches one digit, ? matches
 * one character and * matches any run, including an empty text. Brackets give a set, a range or a
 * negated set, and a special character inside them is literal. Matching is case-sensitive.
 */
#include "script/wildcard_match.h"

#include <QString>
#include <gtest/gtest.h>

using velmora::script::wildcardMatch;

namespace {

struct Case {
    const char16_t* text;
    const char16_t* pattern;
    bool matches;
};

class WildcardMatch : public testing::TestWithParam<Case> {};

TEST_P(WildcardMatch, FollowsThePatternLanguage) {
    // The text and pattern are printed only when a case fails.
    const Case& c = GetParam();
    EXPECT_EQ(wildcardMatch(QStringView(c.text), QStringView(c.pattern)), c.matches)
        << QString::fromUtf16(c.text).toStdString() << " vs "
        << QString::fromUtf16(c.pattern).toStdString();
}

// "a[]b" matching "ab" shows an empty bracket matches no character at all. In the last case the c
// never appears in the text, so every placement of the stars must be rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardMatch,
    testing::Values(
        Case{u"A1C", u"A#C", true}, Case{u"a1c", u"A#C", false}, Case{u"AxC", u"A#C", false},
        Case{u"abc", u"a?c", true}, Case{u"ac", u"a?c", false}, Case{u"", u"*", true},
        Case{u"anything", u"*", true}, Case{u"photosynthesis", u"photo*", true},
        Case{u"xphoto", u"photo*", false}, Case{u"a-b-c", u"a*b*c", true},
        Case{u"abcbc", u"a*bc", true}, Case{u"abcb", u"a*bc", false}, Case{u"b", u"[abc]", true},
        Case{u"d", u"[abc]", false}, Case{u"d", u"[!abc]", true}, Case{u"a", u"[!abc]", false},
        Case{u"m", u"[a-z]", true}, Case{u"M", u"[a-z]", false}, Case{u"x-", u"x[-]", true},
        Case{u"ab", u"a[]b", true}, Case{u"a*b", u"a[*]b", true}, Case{u"axb", u"a[*]b", false},
        Case{u"a#", u"a[#]", true}, Case{u"Cat", u"cat", false},
        Case{u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*c", false}));

// An unclosed bracket or a reversed range makes the pattern invalid. wildcardMatch then gives no
// value, and matchesWildcard gives false.
TEST(WildcardMatchInvalid, UnclosedBracketIsInvalidAndMatchesNothing) {
    EXPECT_FALSE(wildcardMatch(u"a", u"[a").has_value());
    EXPECT_FALSE(velmora::script::matchesWildcard(u"a", u"[a"));
    EXPECT_FALSE(wildcardMatch(u"b", u"[z-a]").has_value());
}

} // namespace
