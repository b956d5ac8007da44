// The tokenizer.
#include "vbscript/core/lexer.h"

#include "vbscript/core/builtins_lib.h"
#include "vbscript/core/datetime.h"
#include "vbscript/core/value.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace vbs {

// Turns UTF-16 script text into tokens one call at a time. next() first skips blanks and " _"
// continuations, records the start offset, the line and a 0-based column, and then picks a lex*
// reader from the first character. Each reader moves pos_ past what it used and builds its Token
// with make(). On bad input, invalid() stores the error in error_ and returns an Invalid token.
// line_ and lineStart_ change only where a line break is consumed, so every column is measured
// from the start of the current line; tokenName indexes a table built from the token and keyword
// lists in enum order.
const char* tokenName(TokenType type) {
    static const char* const names[] = {
#define VBS_TOKEN_NAME(name, text) text,
        VBS_ENUMERATE_TOKENS(VBS_TOKEN_NAME) VBS_ENUMERATE_KEYWORDS(VBS_TOKEN_NAME)
#undef VBS_TOKEN_NAME
    };
    return type < TokenType::Count ? names[size_t(type)] : "?";
}

// Counts every type strictly between Invalid and Count as a keyword, so it depends on the keyword
// entries being placed in that range of the enum.
bool isKeyword(TokenType type) {
    return type > TokenType::Invalid && type < TokenType::Count;
}

TokenType keywordType(std::u16string_view word) {
    // Built once on first use from the keyword list, widening each narrow character to char16_t.
    // Lookups lower-case the word first, so an entry is found only if its listed text is lower
    // case.
    static const std::unordered_map<std::u16string, TokenType> table = [] {
        std::unordered_map<std::u16string, TokenType> t;
#define VBS_KEYWORD_ENTRY(name, text)                                                              \
    {                                                                                              \
        std::string_view s = text;                                                                 \
        t.emplace(std::u16string(s.begin(), s.end()), TokenType::name);                            \
    }
        VBS_ENUMERATE_KEYWORDS(VBS_KEYWORD_ENTRY)
#undef VBS_KEYWORD_ENTRY
        return t;
    }();
    // Longer words skip the lookup and are always identifiers, so a keyword longer than 10
    // characters added to the list would never be recognised.
    if (word.size() > 10) return TokenType::Identifier;
    auto it = table.find(lowerCase(word));
    return it == table.end() ? TokenType::Identifier : it->second;
}

// Keywords in this list may also appear where a name is expected.
bool isKeywordUsableAsName(TokenType type) {
    switch (type) {
    case TokenType::Default:
    case TokenType::Error:
    case TokenType::Explicit:
    case TokenType::Get:
    case TokenType::Let:
    case TokenType::Property:
    case TokenType::Step:
    case TokenType::Preserve:
    case TokenType::Resume:
        return true;
    default:
        return false;
    }
}

static bool isIdentStart(char16_t c) {
    // Besides ASCII letters, accepts every code unit from 0xC0 up to 0x1FFF except 0xD7 and 0xF7.
    // Digits and '_' may continue a name but cannot start one.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000);
}
static bool isIdentPart(char16_t c) {
    return isIdentStart(c) || (c >= u'0' && c <= u'9') || c == u'_';
}
static bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
static bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xA0 || c == 0xFEFF;
}

void Lexer::advance(size_t n) {
    pos_ += n;
}

Token Lexer::make(TokenType type, size_t start, uint32_t line, uint32_t column) {
    Token t;
    t.type = type;
    t.offset = uint32_t(start);
    t.line = line;
    t.column = column;
    return t;
}

// Marks the error's source as a compilation error. If no input was consumed, it steps over one
// character so that repeated next() calls cannot stall on the same bad character.
Token Lexer::invalid(ErrorCode code, size_t start, uint32_t line, uint32_t column) {
    error_ = makeError(code);
    error_.source = u"Microsoft VBScript compilation error";
    Token t = make(TokenType::Invalid, start, line, column);
    if (pos_ == start) advance();
    return t;
}

// Stops before the line break, so the Newline token that ends the statement is still produced. The
// result is always true.
bool Lexer::skipComment() {
    while (pos_ < src_.size() && src_[pos_] != u'\n' && src_[pos_] != u'\r')
        advance();
    return true;
}

// Blanks and " _" continuations (underscore followed by the end of the line).
void Lexer::skipSpaceAndContinuations(Token& tok) {
    for (;;) {
        char16_t c = peek();
        if (isBlank(c)) {
            advance();
            tok.spaceBefore = true;
            continue;
        }
        // The '_' counts as a continuation only if nothing but blanks follows it up to a line
        // break or the end of the text. For "a _\r\n b" the CR and LF are consumed and the line
        // count goes up. Any other '_' is left in place for next().
        if (c == u'_') {
            size_t k = pos_ + 1;
            while (k < src_.size() && isBlank(src_[k]))
                ++k;
            if (k >= src_.size() || src_[k] == u'\r' || src_[k] == u'\n') {
                if (k < src_.size() && src_[k] == u'\r') ++k;
                if (k < src_.size() && src_[k] == u'\n') ++k;
                pos_ = k;
                ++line_;
                lineStart_ = pos_;
                tok.spaceBefore = true;
                continue;
            }
        }
        return;
    }
}

Token Lexer::next() {
    // Only used to collect spaceBefore while skipping, which is then copied onto the real token.
    Token pre;
    skipSpaceAndContinuations(pre);
    size_t start = pos_;
    // The column is 0-based: a token at the very start of a line has column 0.
    uint32_t line = line_, column = uint32_t(pos_ - lineStart_);
    Token tok;
    char16_t c = peek();
    if (pos_ >= src_.size()) {
        tok = make(TokenType::Eof, start, line, column);
    } else if (c == u'\r' || c == u'\n') {
        // CR LF, a lone CR and a lone LF each produce a single Newline token.
        if (c == u'\r' && peek(1) == u'\n') advance();
        advance();
        ++line_;
        lineStart_ = pos_;
        tok = make(TokenType::Newline, start, line, column);
    } else if (c == u'\'') {
        // The comment text is dropped and lexing continues, so the next token is the line's
        // Newline or Eof.
        skipComment();
        return next();
    } else if (isDigit(c) || (c == u'.' && isDigit(peek(1)))) {
        tok = lexNumber(start, line, column);
    } else if (c == u'&' && startsHexOctal()) {
        tok = lexHexOctal(start, line, column);
    } else if (c == u'"') {
        tok = lexString(start, line, column);
    } else if (c == u'#') {
        tok = lexDate(start, line, column);
    } else if (isIdentStart(c) || c == u'[') {
        tok = lexIdentifier(start, line, column);
        // Rem starts a comment, except as a member name: obj.rem
        bool afterDot = start > 0 && src_[start - 1] == u'.';
        bool bracketed = src_[start] == u'[';
        if (tok.type == TokenType::Identifier && !afterDot && !bracketed &&
            equalsNoCase(tok.text, u"rem")) {
            skipComment();
            return next();
        }
    } else {
        tok = lexOperator(start, line, column);
    }
    tok.spaceBefore = pre.spaceBefore;
    return tok;
}

// Collects only ASCII digits, '.', 'e' and a sign into a narrow string for strtod. Examples: "12"
// gives IntegerLiteral 12, ".5" and "1.5e3" give DoubleLiteral, and "1." gives DoubleLiteral 1
// with the dot consumed.
Token Lexer::lexNumber(size_t start, uint32_t line, uint32_t column) {
    std::string text;
    bool isFloat = false;
    while (isDigit(peek()))
        text.push_back(char(src_[pos_++]));
    if (peek() == u'.' && isDigit(peek(1))) {
        isFloat = true;
        text.push_back('.');
        advance();
        while (isDigit(peek()))
            text.push_back(char(src_[pos_++]));
    } else if (peek() == u'.' && !isIdentStart(peek(1))) {
        isFloat = true;
        advance();
    }
    // An 'e' counts as an exponent only when a digit, or a sign and then a digit, follows it.
    if ((peek() == u'e' || peek() == u'E') &&
        (isDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && isDigit(peek(2))))) {
        isFloat = true;
        text.push_back('e');
        advance();
        if (peek() == u'+' || peek() == u'-') text.push_back(char(src_[pos_++]));
        while (isDigit(peek()))
            text.push_back(char(src_[pos_++]));
    }
    // A letter directly after the number, as in "12abc" or "1e", makes the whole token invalid.
    if (isIdentStart(peek()))
        return invalid(ErrorCode::ExpectedEndOfStatement, start, line, column);
    double v = std::strtod(text.c_str(), nullptr);
    if (std::isinf(v)) return invalid(ErrorCode::InvalidNumber, start, line, column);
    Token t =
        make(isFloat || v > 2147483647.0 ? TokenType::DoubleLiteral : TokenType::IntegerLiteral,
             start, line, column);
    t.number = v;
    return t;
}

// "&H1F" and "&O17" (or "&17") are numbers only when a digit of that base follows: in
// "x" &hi the "&" is the concatenation operator before the name hi.
bool Lexer::startsHexOctal() const {
    char16_t m = peek(1);
    if (m == u'H' || m == u'h') {
        char16_t d = peek(2);
        return isDigit(d) || (d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F');
    }
    if (m == u'O' || m == u'o') return peek(2) >= u'0' && peek(2) <= u'7';
    // Without H or O, a plain digit after '&' starts an octal literal. "&9" therefore reaches
    // lexHexOctal and fails there as a syntax error.
    return isDigit(m);
}

Token Lexer::lexHexOctal(size_t start, uint32_t line, uint32_t column) {
    advance(); // &
    int base = 8;
    if (peek() == u'H' || peek() == u'h') {
        base = 16;
        advance();
    } else if (peek() == u'O' || peek() == u'o')
        advance();
    uint64_t v = 0;
    size_t digits = 0;
    for (;; ++digits) {
        char16_t c = peek();
        int d;
        if (isDigit(c))
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            break;
        if (d >= base) return invalid(ErrorCode::SyntaxError, start, line, column);
        v = v * base + d;
        // Stops as soon as the value needs more than 32 bits, so the uint64_t accumulator cannot
        // overflow.
        if (v > 0xFFFFFFFFull) return invalid(ErrorCode::InvalidNumber, start, line, column);
        advance();
    }
    if (digits == 0) return invalid(ErrorCode::SyntaxError, start, line, column);
    bool forceLong = false;
    // A trailing '&' forces the 32-bit reading.
    if (peek() == u'&') {
        advance();
        forceLong = true;
    }
    Token t = make(TokenType::IntegerLiteral, start, line, column);
    // Values up to 0xFFFF without '&' wrap as 16-bit signed, above it as 32-bit signed. &HFFFF
    // gives -1, &H8000 gives -32768, &HFFFF& gives 65535, &H10000 gives 65536 and &HFFFFFFFF gives
    // -1.
    if (!forceLong && v <= 0xFFFF)
        t.number = double(int16_t(uint16_t(v)));
    else
        t.number = double(int32_t(uint32_t(v)));
    return t;
}

Token Lexer::lexString(size_t start, uint32_t line, uint32_t column) {
    advance();
    std::u16string text;
    for (;;) {
        // A string must close on its own line. Reaching a line break or the end of the text
        // reports UnterminatedString at the opening quote.
        if (pos_ >= src_.size() || src_[pos_] == u'\r' || src_[pos_] == u'\n')
            return invalid(ErrorCode::UnterminatedString, start, line, column);
        char16_t c = src_[pos_++];
        if (c == u'"') {
            // A doubled quote stands for one quote, so "a""b" yields the text a"b.
            if (peek() == u'"') {
                text.push_back(u'"');
                advance();
                continue;
            }
            break;
        }
        text.push_back(c);
    }
    Token t = make(TokenType::StringLiteral, start, line, column);
    t.text = std::move(text);
    return t;
}

Token Lexer::lexDate(size_t start, uint32_t line, uint32_t column) {
    advance();
    size_t s = pos_;
    while (pos_ < src_.size() && src_[pos_] != u'#' && src_[pos_] != u'\r' && src_[pos_] != u'\n')
        advance();
    // The closing '#' must be on the same line. The text between the two '#' characters goes to
    // the date parser together with the current year.
    if (peek() != u'#') return invalid(ErrorCode::SyntaxError, start, line, column);
    std::u16string_view body = src_.substr(s, pos_ - s);
    advance();
    // a date literal is read the same way whatever the regional settings
    const std::optional<double> serial =
        parseDateText(body, localeByTag("en-us"), lib::currentYear());
    if (!serial) return invalid(ErrorCode::SyntaxError, start, line, column);
    Token t = make(TokenType::DateLiteral, start, line, column);
    t.number = *serial;
    return t;
}

Token Lexer::lexIdentifier(size_t start, uint32_t line, uint32_t column) {
    if (peek() == u'[') {
        advance();
        size_t s = pos_;
        // A bracketed name may hold any character except ']' and LF. It is always an Identifier,
        // never a keyword, and its text excludes the brackets.
        while (pos_ < src_.size() && src_[pos_] != u']' && src_[pos_] != u'\n')
            advance();
        if (peek() != u']') return invalid(ErrorCode::ExpectedRBracket, start, line, column);
        Token t = make(TokenType::Identifier, start, line, column);
        t.text = std::u16string(src_.substr(s, pos_ - s));
        advance();
        return t;
    }
    while (isIdentPart(peek()))
        advance();
    std::u16string_view word = src_.substr(start, pos_ - start);
    // The limit is 255 code units. The token keeps the original spelling even when it is a
    // keyword.
    if (word.size() > 255) return invalid(ErrorCode::IdentifierTooLong, start, line, column);
    Token t = make(keywordType(word), start, line, column);
    t.text = std::u16string(word);
    return t;
}

Token Lexer::lexOperator(size_t start, uint32_t line, uint32_t column) {
    char16_t c = peek(), n = peek(1);
    TokenType type;
    size_t len = 1;
    switch (c) {
    case u':':
        type = TokenType::Colon;
        break;
    // '&' reaches this case only when startsHexOctal() rejected it, so here it is always
    // concatenation.
    case u'&':
        type = TokenType::Ampersand;
        break;
    case u'+':
        type = TokenType::Plus;
        break;
    case u'-':
        type = TokenType::Minus;
        break;
    case u'*':
        type = TokenType::Star;
        break;
    case u'/':
        type = TokenType::Slash;
        break;
    case u'\\':
        type = TokenType::Backslash;
        break;
    case u'^':
        type = TokenType::Caret;
        break;
    case u'=': // "=>" and "=<" are accepted spellings of ">=" and "<="
        if (n == u'>') {
            type = TokenType::GreaterEqual;
            len = 2;
        } else if (n == u'<') {
            type = TokenType::LessEqual;
            len = 2;
        } else
            type = TokenType::Equal;
        break;
    case u'(':
        type = TokenType::LParen;
        break;
    case u')':
        type = TokenType::RParen;
        break;
    case u',':
        type = TokenType::Comma;
        break;
    case u'.':
        type = TokenType::Dot;
        break;
    case u';':
        type = TokenType::Semicolon;
        break;
    case u'<':
        if (n == u'>') {
            type = TokenType::NotEqual;
            len = 2;
        } else if (n == u'=') {
            type = TokenType::LessEqual;
            len = 2;
        } else
            type = TokenType::Less;
        break;
    case u'>':
        if (n == u'=') {
            type = TokenType::GreaterEqual;
            len = 2;
        } else if (n == u'<') { // "><" is an accepted spelling of "<>"
            type = TokenType::NotEqual;
            len = 2;
        } else
            type = TokenType::Greater;
        break;
    default:
        return invalid(ErrorCode::InvalidCharacter, start, line, column);
    }
    // Only the two-character forms set len to 2; every other operator is one character.
    advance(len);
    return make(type, start, line, column);
}

} // namespace vbs
