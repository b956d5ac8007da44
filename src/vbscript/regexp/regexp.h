#pragma once
// The regular expressions of the RegExp object: JavaScript-style syntax on UTF-16 text, run
// by a backtracking machine with an explicit stack and a step limit, so that no pattern can
// hang the script or exhaust the native stack.
//
// Syntax: alternation |, groups ( ) (?: ) (?= ) (?! ), quantifiers * + ? {n} {n,} {n,m} and
// their lazy forms, classes [...] [^...] with ranges, . ^ $ \b \B \d \D \w \W \s \S, escapes
// \n \r \t \f \v \0 \xhh \uhhhh \cX, back references \1..\99.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vbs {

// Errors of a pattern; the numbers are the script-visible error numbers.
enum class RegexError {
    None = 0,
    Syntax = 5017, // "Syntax error in regular expression"
    UnexpectedQuantifier = 5018,
    ExpectedBracket = 5019, // "Expected ']' in regular expression"
    ExpectedParen = 5020,   // "Expected ')' in regular expression"
    InvalidRange = 5021,    // "Invalid range in character set"
    TooComplex = 5016,      // the compiled program would be too large
};

struct RegexOptions {
    bool ignoreCase = false;
    bool multiline = false;
};

enum class MatchStatus { Found, NotFound, StepLimit };

// Capture positions: [2*i] start and [2*i+1] end of group i (group 0 is the whole match),
// -1 when the group took no part.
using Captures = std::vector<int>;

class Regex {
public:
    struct Program;

    Regex(std::u16string_view pattern, RegexOptions options);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    RegexError error() const { return error_; }
    int groupCount() const; // without group 0

    // First match at or after start.
    MatchStatus search(std::u16string_view text, int start, Captures& captures) const;

    // Steps one search may take before it gives up.
    static constexpr std::int64_t kStepLimit = 20'000'000;
    void setStepLimit(std::int64_t steps) { stepLimit_ = steps; }

private:
    std::unique_ptr<Program> program_;
    RegexError error_ = RegexError::None;
    std::int64_t stepLimit_ = kStepLimit;
};

// Replacement text for one match: $1..$99, $&, $`, $' and $$; other text stays as it is.
std::u16string expandReplacement(std::u16string_view replacement, std::u16string_view text,
                                 const Captures& captures);

// Replaces the first match (or every match when global) of regex in text.
MatchStatus replaceMatches(const Regex& regex, std::u16string_view text,
                           std::u16string_view replacement, bool global, std::u16string& out);

// Simple case folding used by IgnoreCase comparisons (and by the string library).
char16_t rxFold(char16_t c);
char16_t rxUpper(char16_t c);

} // namespace vbs
