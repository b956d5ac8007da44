// The tokens of the language, keywords included, in one table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vbs {

// X(Name, text): punctuation and literal kinds; K(Name, keyword) for the reserved words.
#define VBS_ENUMERATE_TOKENS(X)                                                                    \
    X(Eof, "end of script")                                                                        \
    X(Newline, "end of line")                                                                      \
    X(Colon, ":")                                                                                  \
    X(Identifier, "identifier")                                                                    \
    X(IntegerLiteral, "integer")                                                                   \
    X(DoubleLiteral, "number")                                                                     \
    X(StringLiteral, "string")                                                                     \
    X(DateLiteral, "date")                                                                         \
    X(Ampersand, "&")                                                                              \
    X(Plus, "+")                                                                                   \
    X(Minus, "-")                                                                                  \
    X(Star, "*")                                                                                   \
    X(Slash, "/")                                                                                  \
    X(Backslash, "\\")                                                                             \
    X(Caret, "^")                                                                                  \
    X(Equal, "=")                                                                                  \
    X(NotEqual, "<>")                                                                              \
    X(Less, "<")                                                                                   \
    X(Greater, ">")                                                                                \
    X(LessEqual, "<=")                                                                             \
    X(GreaterEqual, ">=")                                                                          \
    X(LParen, "(")                                                                                 \
    X(RParen, ")")                                                                                 \
    X(Comma, ",")                                                                                  \
    X(Dot, ".")                                                                                    \
    X(Semicolon, ";")                                                                              \
    X(Invalid, "invalid character")

// K takes the same two columns as X: the enumerator name, then the spelling in lower case. The
// list runs in alphabetical order of spelling. Each keyword gets its own TokenType value, so
// adding a word here also adds an enumerator and moves Count up by one.
#define VBS_ENUMERATE_KEYWORDS(K)                                                                  \
    K(And, "and")                                                                                  \
    K(ByRef, "byref")                                                                              \
    K(ByVal, "byval")                                                                              \
    K(Call, "call")                                                                                \
    K(Case, "case")                                                                                \
    K(Class, "class")                                                                              \
    K(Const, "const")                                                                              \
    K(Default, "default")                                                                          \
    K(Dim, "dim")                                                                                  \
    K(Do, "do")                                                                                    \
    K(Each, "each")                                                                                \
    K(Else, "else")                                                                                \
    K(ElseIf, "elseif")                                                                            \
    K(Empty, "empty")                                                                              \
    K(End, "end")                                                                                  \
    K(Eqv, "eqv")                                                                                  \
    K(Erase, "erase")                                                                              \
    K(Error, "error")                                                                              \
    K(Exit, "exit")                                                                                \
    K(Explicit, "explicit")                                                                        \
    K(False, "false")                                                                              \
    K(For, "for")                                                                                  \
    K(Function, "function")                                                                        \
    K(Get, "get")                                                                                  \
    K(Goto, "goto")                                                                                \
    K(If, "if")                                                                                    \
    K(Imp, "imp")                                                                                  \
    K(In, "in")                                                                                    \
    K(Is, "is")                                                                                    \
    K(Let, "let")                                                                                  \
    K(Loop, "loop")                                                                                \
    K(Me, "me")                                                                                    \
    K(Mod, "mod")                                                                                  \
    K(New, "new")                                                                                  \
    K(Next, "next")                                                                                \
    K(Not, "not")                                                                                  \
    K(Nothing, "nothing")                                                                          \
    K(Null, "null")                                                                                \
    K(On, "on")                                                                                    \
    K(Option, "option")                                                                            \
    K(Or, "or")                                                                                    \
    K(Preserve, "preserve")                                                                        \
    K(Private, "private")                                                                          \
    K(Property, "property")                                                                        \
    K(Public, "public")                                                                            \
    K(Randomize, "randomize")                                                                      \
    K(ReDim, "redim")                                                                              \
    K(Resume, "resume")                                                                            \
    K(Select, "select")                                                                            \
    K(Set, "set")                                                                                  \
    K(Step, "step")                                                                                \
    K(Stop, "stop")                                                                                \
    K(Sub, "sub")                                                                                  \
    K(Then, "then")                                                                                \
    K(To, "to")                                                                                    \
    K(True, "true")                                                                                \
    K(Until, "until")                                                                              \
    K(Wend, "wend")                                                                                \
    K(While, "while")                                                                              \
    K(With, "with")                                                                                \
    K(Xor, "xor")

// Token kinds come from expanding both lists in turn, so there is one enumerator per X or K entry,
// followed by Count. The 27 X entries and 61 K entries give Count the value 88, which fits the
// uint8_t base. Eof comes first and so has the value 0.
enum class TokenType : uint8_t {
// Only the name column is used here; the text column is ignored. The macro is undefined right
// after the expansion, so later expansions of the same lists can define their own per-entry macro
// under this name.
#define VBS_TOKEN_ENUM(name, text) name,
    // The keyword list is expanded after the punctuation and literal list, so every keyword value
    // is above Invalid and the keywords form one unbroken run that ends just before Count. Any
    // table built by expanding the two lists in this same order matches TokenType value for value.
    VBS_ENUMERATE_TOKENS(VBS_TOKEN_ENUM) VBS_ENUMERATE_KEYWORDS(VBS_TOKEN_ENUM)
#undef VBS_TOKEN_ENUM
        Count
};

// Count ends the enum and has no entry in either list, so it is not a token kind of its own.
const char* tokenName(TokenType type);
bool isKeyword(TokenType type);
// The keyword of that spelling (any case), or Identifier.
TokenType keywordType(std::u16string_view word);
// Keywords that may still serve as names after "." and in a few other places.
bool isKeywordUsableAsName(TokenType type);

// One token as the lexer hands it to the parser: its kind, where it starts, and its payload. Which
// payload field matters depends on the kind. For example, text is empty for punctuation, and
// number only holds something for numeric and date literals.
struct Token {
    // Eof is the default, so a Token that has not been filled in yet reads as end of script.
    TokenType type = TokenType::Eof;
    // Held as uint32_t, like line and column, so source positions are limited to what 32 bits can
    // count.
    uint32_t offset = 0; // in the source text
    // Line and column keep the same bases as the line and column in the parser's SyntaxError, so a
    // token's position can be copied into an error report unchanged.
    uint32_t line = 1;   // 1-based
    uint32_t column = 0; // 0-based
    std::u16string text; // identifier spelling or string literal contents
    // Integer literals and double literals both store their value in this one double field; type
    // tells which kind of literal the token is.
    double number = 0;   // numeric and date literals
    bool spaceBefore = false;
};

} // namespace vbs
