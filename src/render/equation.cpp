/*
 * Maps equation-markup words to what they draw: symbol words and "&#ddd&" references become
 * Unicode characters through the Symbol-font conversion, and keyword words become Keyword kinds.
 * Both lookups build a static hash on first use and compare the lower-cased word, so "Alpha" and
 * "ALPHA" both match "alpha".
 */
#include "render/equation.h"

#include "render/equation_words.h"
#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <array>

namespace velmora::render {

namespace detail {

namespace {

struct SymbolWord {
    const char* word;
    unsigned char code; // in the Symbol font
};

// Symbol words and the Symbol font character each draws.
constexpr std::array<SymbolWord, 36> kSymbolWords = {{
    {"alpha", 'a'},      {"beta", 'b'},        {"gamma", 'g'},     {"delta", 'd'},
    {"epsilon", 'e'},    {"zeta", 'z'},        {"eta", 'h'},       {"theta", 'q'},
    {"iota", 'i'},       {"kappa", 'k'},       {"lambda", 'l'},    {"mu", 'm'},
    {"nu", 'n'},         {"xi", 'x'},          {"omicron", 'o'},   {"pi", 'p'},
    {"rho", 'r'},        {"sigma", 's'},       {"tau", 't'},       {"upsilon", 'u'},
    {"phi", 'f'},        {"chi", 'c'},         {"psi", 'y'},       {"omega", 'w'},
    {"sqrt", 0xD6},      {"squareroot", 0xD6}, {"sqroot", 0xD6},   {"triangle", 'D'},
    {"angle", 0xD0},     {"congruent", '@'},   {"copyright", 0xD3}, {"notequal", 0xB9},
    {"gequal", 0xB3},    {"lequal", 0xA3},     {"arrowleft", 0xAC}, {"arrowright", 0xAE},
}};

struct KeywordRow {
    const char* word;
    Keyword keyword;
};

// Expanded from VELMORA_EQUATION_KEYWORDS, so a new keyword word is added only to that list.
constexpr KeywordRow kKeywords[] = {
#define VELMORA_EQUATION_ROW(word, kind) {word, Keyword::kind},
    VELMORA_EQUATION_KEYWORDS(VELMORA_EQUATION_ROW)
#undef VELMORA_EQUATION_ROW
};

} // namespace

// Runs the single byte through the Symbol-font conversion as a one-character string and keeps the
// first character of the result.
QChar symbolChar(unsigned char code) {
    return symbolFontToUnicode(QString(QChar(code))).at(0);
}

Keyword equationKeyword(const QString& word) {
    static const QHash<QString, Keyword> index = [] {
        QHash<QString, Keyword> map;
        for (const KeywordRow& row : kKeywords)
            map.insert(QString::fromLatin1(row.word), row.keyword);
        return map;
    }();
    // Checked before the table: any word of a backslash and at least one more character, such as
    // "\12", is a font-size switch, while a lone "\" falls through to the lookup.
    if (word.startsWith(QLatin1Char('\\')) && word.size() > 1) return Keyword::FontSize;
    return index.value(word.toLower(), Keyword::None);
}

} // namespace detail

bool isEquation(const QString& text) {
    return text.contains(kEquationMarker, Qt::CaseInsensitive);
}

QString withoutEquationMarker(QString text) {
    return text.remove(kEquationMarker, Qt::CaseInsensitive);
}

QChar equationSymbol(const QString& word) {
    // Exactly three decimal digits between "&#" and "&": "&#065&" gives code 65, and a code above
    // 255 such as "&#300&" gives a null character without a table lookup.
    static const QRegularExpression reference(QStringLiteral("^&#(\\d{3})&$"));
    const QRegularExpressionMatch m = reference.match(word);
    if (m.hasMatch()) {
        const int code = m.captured(1).toInt();
        return code <= 0xFF ? detail::symbolChar(static_cast<unsigned char>(code)) : QChar();
    }
    static const QHash<QString, QChar> index = [] {
        QHash<QString, QChar> map;
        for (const detail::SymbolWord& row : detail::kSymbolWords)
            map.insert(QString::fromLatin1(row.word), detail::symbolChar(row.code));
        return map;
    }();
    // A word in neither form gives a null QChar, which callers treat as not a symbol.
    return index.value(word.toLower());
}

} // namespace velmora::render
