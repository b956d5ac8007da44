/*
 * Exercises the regex engine directly, without the script object around it. A pattern is compiled
 * into a Regex whose error() reports syntax problems, and search fills Captures with start and end
 * offsets, one pair per group. A step limit makes runaway backtracking end as StepLimit instead of
 * running on. replaceMatches applies a replacement text with $ tokens to one or all matches.
 */
#include "vbscript/regexp/regexp.h"

#include <gtest/gtest.h>
#include <string>

namespace vbs {
namespace {

// Keeps only the low byte of each UTF-16 unit. That is enough for the ASCII and Latin-1 test
// texts: "é" (0xE9) becomes the single byte 0xE9 used in the expectations.
std::string narrow(std::u16string_view s) {
    return std::string(s.begin(), s.end());
}

// The first match as "start:text" or "none"/"error".
std::string first(std::u16string_view pattern, std::u16string_view text, RegexOptions o = {}) {
    Regex re(pattern, o);
    if (re.error() != RegexError::None) return "error" + std::to_string(int(re.error()));
    Captures caps;
    const MatchStatus status = re.search(text, 0, caps);
    if (status == MatchStatus::StepLimit) return "limit";
    if (status == MatchStatus::NotFound) return "none";
    return std::to_string(caps[0]) + ":" + narrow(text.substr(caps[0], caps[1] - caps[0]));
}

struct Case {
    const char16_t* pattern;
    const char16_t* text;
    const char* expected;
    bool ignoreCase = false;
    bool multiline = false;
};

TEST(Regex, MatchTable) {
    // Besides ordinary matching, the table covers edge cases: "x{" is literal when the brace forms
    // no quantifier, alternation prefers its first branch, and an empty pattern or empty
    // alternative matches the empty text at 0.
    const Case cases[] = {
        {u"abc", u"xxabcxx", "2:abc"},
        {u"a.c", u"a\nc abc", "4:abc"},
        {u"\\d+", u"ab 123 c", "3:123"},
        {u"\\D+", u"12ab3", "2:ab"},
        {u"\\w+", u"  foo_1 bar", "2:foo_1"},
        {u"\\s\\S", u"a  b", "2: b"},
        {u"[a-c]+", u"xxcabd", "2:cab"},
        {u"[^a-c]+", u"abxyc", "2:xy"},
        {u"[\\d.]+", u"v1.25x", "1:1.25"},
        {u"colou?r", u"the color", "4:color"},
        {u"a{2,3}", u"a aa aaaa", "2:aa"},
        {u"a{2,}", u"a aaaaa", "2:aaaaa"},
        {u"a{2}", u"aaaa", "0:aa"},
        {u"x{", u"ax{", "1:x{"},
        {u"a+?", u"aaa", "0:a"},
        {u"<.*>", u"<a><b>", "0:<a><b>"},
        {u"<.*?>", u"<a><b>", "0:<a>"},
        {u"cat|dog", u"hotdog", "3:dog"},
        {u"(a|ab)(c|bcd)(d*)", u"abcd", "0:abcd"},
        {u"^abc", u"xabc", "none"},
        {u"^b", u"a\nb", "none"},
        {u"^b", u"a\nb", "2:b", false, true},
        {u"a$", u"a\nb", "0:a", false, true},
        {u"a$", u"a\nb", "none"},
        {u"\\bfoo\\b", u"afoo foo", "5:foo"},
        {u"\\Boo", u"foo", "1:oo"},
        {u"ABC", u"xabc", "1:abc", true},
        {u"[A-Z]+", u"12abc", "2:abc", true},
        {u"\u00c9T\u00c9", u"\u00e9t\u00e9", "0:\xe9t\xe9", true},
        {u"(\\w)\\1", u"abccd", "2:cc"},
        {u"(a)\\1", u"aA", "0:aA", true},
        {u"\\x41\\u0042", u"zAB", "1:AB"},
        {u"\\t", u"a\tb", "1:\t"},
        {u"a(?=b)", u"acab", "2:a"},
        {u"a(?!b)", u"abac", "2:a"},
        {u"(?:ab)+", u"ababx", "0:abab"},
        {u"(a*)*b", u"aaab", "0:aaab"},
        {u"(a*)+$", u"aaa", "0:aaa"},
        {u"", u"abc", "0:"},
        {u"\\.", u"a.b", "1:."},
        {u"[\\]]", u"a]", "1:]"},
        {u"[a-]", u"x-", "1:-"},
        {u"\\/", u"a/b", "1:/"},
        {u"\\cJ", u"a\nb", "1:\n"},
        {u"a|", u"b", "0:"},
    };
    // The options brace list is {ignoreCase, multiline}, in that order.
    for (const Case& c : cases)
        EXPECT_EQ(first(c.pattern, c.text, {c.ignoreCase, c.multiline}), c.expected)
            << narrow(c.pattern) << " on " << narrow(c.text);
}

TEST(Regex, SyntaxErrors) {
    const struct {
        const char16_t* pattern;
        RegexError error;
    } cases[] = {
        {u"(ab", RegexError::ExpectedParen},
        {u"ab)", RegexError::Syntax},
        {u"[ab", RegexError::ExpectedBracket},
        {u"*a", RegexError::UnexpectedQuantifier},
        {u"a|+", RegexError::UnexpectedQuantifier},
        {u"[z-a]", RegexError::InvalidRange},
        {u"a{3,1}", RegexError::Syntax},
        {u"ab\\", RegexError::Syntax},
        {u"(?<x>a)", RegexError::Syntax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regex(c.pattern, {}).error(), c.error) << narrow(c.pattern);
}

TEST(Regex, CapturesAndGroupCount) {
    Regex re(u"(\\d+)-(\\d+)?(x)?", {});
    ASSERT_EQ(re.error(), RegexError::None);
    // groupCount counts the three parenthesised groups, not the whole match.
    EXPECT_EQ(re.groupCount(), 3);
    Captures caps;
    // On "tel 12-", group 1 spans offsets 4 to 6 (caps[2], caps[3]). Groups 2 and 3 are optional
    // and unmatched, so their starts caps[4] and caps[6] are -1.
    ASSERT_EQ(re.search(u"tel 12-", 0, caps), MatchStatus::Found);
    EXPECT_EQ(caps[2], 4);
    EXPECT_EQ(caps[3], 6);
    EXPECT_EQ(caps[4], -1);
    EXPECT_EQ(caps[6], -1);
}

TEST(Regex, CatastrophicPatternHitsTheStepLimit) {
    std::u16string text(40, u'a');
    text += u'b';
    // Forty a's followed by b make the nested quantifier try exponentially many splits. With a
    // 1,000,000-step limit the search must end as StepLimit, not NotFound.
    Regex re(u"(a+)+$", {});
    re.setStepLimit(1'000'000);
    Captures caps;
    EXPECT_EQ(re.search(text, 0, caps), MatchStatus::StepLimit);
}

TEST(Regex, LongInputDoesNotUseNativeStack) {
    std::u16string text(300'000, u'a');
    Regex re(u"(a|b)*c", {});
    re.setStepLimit(5'000'000); // enough for the first start position: a deep backtrack stack
    Captures caps;
    // Either NotFound or StepLimit passes; what matters is that a 300,000-deep backtrack finishes
    // without a crash.
    EXPECT_NE(re.search(text, 0, caps), MatchStatus::Found);
    Regex star(u"a*", {});
    ASSERT_EQ(star.search(text, 0, caps), MatchStatus::Found);
    // caps[1] is the end offset, so the star consumed all 300,000 characters.
    EXPECT_EQ(caps[1], 300'000);
}

TEST(Regex, LeadingCaretTriesOnlyTheStart) {
    std::u16string text(100'000, u'a');
    Regex re(u"^(a|b)*c", {});
    re.setStepLimit(2'000'000); // far too few for a try at every position
    Captures caps;
    // A leading ^ without Multiline is tried only at offset 0. A search starting at offset 1
    // therefore fails even though "ab" follows.
    EXPECT_EQ(re.search(text, 0, caps), MatchStatus::NotFound);
    EXPECT_EQ(re.search(u"xab", 1, caps), MatchStatus::NotFound);
    Regex multi(u"^b", {false, true});
    EXPECT_EQ(multi.search(u"a\nb", 0, caps), MatchStatus::Found);
}

TEST(Regex, HugeRepeatCountIsRejected) {
    // The nested counts multiply to 10,000,000,000 repetitions, so compilation refuses the
    // pattern.
    EXPECT_EQ(Regex(u"(abc){100000}{100000}", {}).error(), RegexError::TooComplex);
}

TEST(Replace, ReplacementTokens) {
    const struct {
        const char16_t* pattern;
        const char16_t* text;
        const char16_t* replacement;
        bool global;
        const char* expected;
    } cases[] = {
        {u"(\\w+) (\\w+)", u"hello world", u"$2 $1", false, "world hello"},
        {u"o", u"foo boo", u"0", true, "f00 b00"},
        {u"o", u"foo boo", u"0", false, "f0o boo"},
        {u"b", u"abc", u"[$`|$&|$']", false, "a[a|b|c]c"},
        {u"b", u"abc", u"$$", false, "a$c"},
        {u"b", u"abc", u"$5$", false, "a$5$c"},
        {u"x*", u"abc", u"-", true, "-a-b-c-"},
        {u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", u"abcdefghij", u"$10$1", false, "ja"},
    };
    for (const auto& c : cases) {
        Regex re(c.pattern, {});
        std::u16string out;
        ASSERT_EQ(replaceMatches(re, c.text, c.replacement, c.global, out), MatchStatus::Found);
        EXPECT_EQ(narrow(out), c.expected) << narrow(c.pattern);
    }
}

} // namespace
} // namespace vbs
