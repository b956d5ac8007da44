/*
 * Declares the equation markup's keyword words once, as an X-macro that is expanded into the
 * keyword lookup table. Alongside it are the Keyword kinds the renderer switches on and the
 * Symbol-font codes of the keywords that draw a Symbol character.
 */
#pragma once
// The words of the equation markup (internal): symbol words and keywords.

#include <QString>

namespace velmora::render::detail {

// Each X(word, kind) row becomes one table entry, and several words may share a kind. Words are
// matched after the markup word is lower-cased, so a row holding an upper-case letter would never
// match.
#define VELMORA_EQUATION_KEYWORDS(X)                                                           \
    X("crlf", LineBreak)                                                                       \
    X("deg", Degree)                                                                           \
    X("therefore", Therefore)                                                                  \
    X("plusminus", PlusMinus)                                                                  \
    X("+/-", PlusMinus)                                                                        \
    X("+-", PlusMinus)                                                                         \
    X("times", Times)                                                                          \
    X("divide", Divide)                                                                        \
    X("space", Space)                                                                          \
    X("~", Space)                                                                              \
    X("nospace", NoSpace)                                                                      \
    X("{italic}", Italic)                                                                      \
    X("{bold}", Bold)                                                                          \
    X("{underline}", Underline)                                                                \
    X("{normal}", Normal)                                                                      \
    X("cents", Cents)

// FontSize has no row: equationKeyword picks it from the backslash prefix before consulting the
// table.
enum class Keyword {
    None,
    FontSize, // "\\" followed by digits
    LineBreak, Degree, Therefore, PlusMinus, Times, Divide, Space, NoSpace, Italic, Bold,
    Underline, Normal, Cents,
};

Keyword equationKeyword(const QString& word);
// What a Symbol-font byte code draws.
QChar symbolChar(unsigned char code);

// Symbol-font codes of the keywords that draw a symbol.
inline constexpr unsigned char kThereforeCode = 0x5C;
// Fed through symbolChar, like the codes of the symbol words.
inline constexpr unsigned char kTimesCode = 0xB4;
inline constexpr unsigned char kDivideCode = 0xB8;

} // namespace velmora::render::detail
