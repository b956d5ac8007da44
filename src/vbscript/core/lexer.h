// Splits script text into tokens: case-insensitive keywords, " _" line continuation, ":",
// comments (' and Rem), strings with doubled quotes, numbers (&H, &O) and #date# literals.
#pragma once

#include "vbscript/core/errors.h"
#include "vbscript/core/tokens.h"

#include <string_view>

namespace vbs {

class Lexer {
public:
    explicit Lexer(std::u16string_view source) : src_(source) {}
    // The next token; an Invalid token carries the error in error().
    Token next();
    const ScriptError& error() const { return error_; }

private:
    char16_t peek(size_t ahead = 0) const {
        return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : 0;
    }
    void advance(size_t n = 1);
    void skipSpaceAndContinuations(Token& tok);
    bool skipComment();
    Token make(TokenType type, size_t start, uint32_t line, uint32_t column);
    Token lexNumber(size_t start, uint32_t line, uint32_t column);
    bool startsHexOctal() const;
    Token lexHexOctal(size_t start, uint32_t line, uint32_t column);
    Token lexString(size_t start, uint32_t line, uint32_t column);
    Token lexDate(size_t start, uint32_t line, uint32_t column);
    Token lexIdentifier(size_t start, uint32_t line, uint32_t column);
    Token lexOperator(size_t start, uint32_t line, uint32_t column);
    Token invalid(ErrorCode code, size_t start, uint32_t line, uint32_t column);

    std::u16string_view src_;
    size_t pos_ = 0;
    uint32_t line_ = 1;
    size_t lineStart_ = 0;
    ScriptError error_;
};

} // namespace vbs
