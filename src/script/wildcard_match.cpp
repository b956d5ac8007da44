/*
 * Matches a text against a wildcard pattern in two passes. The pattern is first turned into
 * tokens. The text is then run through them one character at a time, tracking every token count
 * the text read so far can end on. Runs of "*" collapse into one token and "[]" is dropped. Any
 * invalid set makes the result nullopt before the text is read.
 */
#include "script/wildcard_match.h"

#include <vector>

namespace velmora::script {

namespace {

struct Range {
    char16_t first;
    char16_t last;
};

struct Token {
    enum Kind { Literal, AnyOne, AnyRun, Digit, Set };
    // A Literal keeps its character; the other kinds leave it 0.
    explicit Token(Kind k, char16_t c = 0) : kind(k), literal(c) {}
    Kind kind;
    char16_t literal = 0;
    bool negated = false;
    std::vector<Range> ranges; // an empty, non-negated set matches no character
    bool emptySet = false;     // "[]" matches the empty text
};

// Reads the list after "[" up to "]"; pos is on the first character after "[".
std::optional<Token> readSet(QStringView pattern, qsizetype& pos) {
    Token token(Token::Set);
    const qsizetype start = pos;
    if (pos < pattern.size() && pattern[pos] == u'!') {
        token.negated = true;
        ++pos;
    }
    while (pos < pattern.size() && pattern[pos] != u']') {
        const char16_t first = pattern[pos].unicode();
        // A "-" forms a range only between two list characters. In "[a-]" the "-" comes right
        // before the closing bracket, so "a" and "-" are each single characters.
        if (pos + 2 < pattern.size() && pattern[pos + 1] == u'-' && pattern[pos + 2] != u']') {
            const char16_t last = pattern[pos + 2].unicode();
            if (last < first) return std::nullopt; // "[z-a]" is invalid
            token.ranges.push_back({first, last});
            pos += 3;
        } else {
            token.ranges.push_back({first, first});
            ++pos;
        }
    }
    if (pos >= pattern.size()) return std::nullopt; // no closing "]"
    // start sits before any "!", so "[!]" is not empty: it is a negated set with no ranges, which
    // matches any one character.
    token.emptySet = pos == start;
    ++pos; // past "]"
    return token;
}

std::optional<std::vector<Token>> tokenize(QStringView pattern) {
    std::vector<Token> tokens;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar c = pattern[pos++];
        if (c == u'?') {
            tokens.emplace_back(Token::AnyOne);
        } else if (c == u'*') {
            // "**" matches exactly what "*" does, so repeats add no token.
            if (tokens.empty() || tokens.back().kind != Token::AnyRun)
                tokens.emplace_back(Token::AnyRun);
        } else if (c == u'#') {
            tokens.emplace_back(Token::Digit);
        } else if (c == u'[') {
            std::optional<Token> set = readSet(pattern, pos);
            if (!set) return std::nullopt;
            if (!set->emptySet) tokens.push_back(std::move(*set));
        } else {
            tokens.emplace_back(Token::Literal, c.unicode());
        }
    }
    return tokens;
}

bool matchesOne(const Token& token, char16_t c) {
    switch (token.kind) {
    case Token::Literal:
        return c == token.literal;
    case Token::AnyOne:
        return true;
    case Token::Digit:
        return c >= u'0' && c <= u'9';
    case Token::Set: {
        bool inList = false;
        for (const Range& r : token.ranges)
            if (c >= r.first && c <= r.last) inList = true;
        // Ranges compare code units exactly, so "[a-z]" does not match "A".
        return inList != token.negated;
    }
    case Token::AnyRun:
        return true;
    }
    return false;
}

} // namespace

std::optional<bool> wildcardMatch(QStringView text, QStringView pattern) {
    const std::optional<std::vector<Token>> tokens = tokenize(pattern);
    if (!tokens) return std::nullopt;
    // reach[j]: the first i characters of text match the first j tokens.
    const std::size_t m = tokens->size();
    std::vector<char> reach(m + 1, 0), next(m + 1, 0);
    reach[0] = 1;
    // Leading "*" tokens can match nothing, so they are reached before any character is read.
    for (std::size_t j = 0; j < m && (*tokens)[j].kind == Token::AnyRun; ++j)
        reach[j + 1] = 1;
    for (const QChar ch : text) {
        std::fill(next.begin(), next.end(), 0);
        // j ascends, so for a "*" next[j] already tells whether the token before it took this
        // character. With "a*" and text "ab", "a" sets next[1] and then next[2], and "b" keeps
        // reach[2] through the run.
        for (std::size_t j = 0; j < m; ++j) {
            const Token& token = (*tokens)[j];
            if (token.kind == Token::AnyRun) {
                // The run is empty here (next[j]) or takes this character too (reach[j + 1]).
                if (reach[j + 1] || next[j]) next[j + 1] = 1;
            } else if (reach[j] && matchesOne(token, ch.unicode())) {
                next[j + 1] = 1;
            }
        }
        reach.swap(next);
    }
    // An empty text matches only an empty pattern or one made of "*" alone.
    return reach[m] != 0;
}

} // namespace velmora::script
