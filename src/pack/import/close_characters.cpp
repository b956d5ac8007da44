/*
 * Replaces characters that fail isAnsiRepresentable with close equivalents and counts each
 * replacement. closeSubstitute checks the fixed table first. If the table has no entry, it falls
 * back to the compatibility decomposition with non-spacing marks removed. replaceCloseCharacters
 * walks the text one code point at a time and substitutes only the code points that fail the
 * check. It adds every substitution to the caller's map, which keeps growing when the same map is
 * passed to several calls.
 */
#include "pack/import/close_characters.h"

#include "platform/codepage.h"

#include <array>

namespace velmora::pack {
namespace {

struct Substitute {
    char32_t from;
    // An empty text is a real substitute: the character is removed, and the removal is still
    // counted.
    const char* to; // UTF-8
};

// Characters banks use that Windows-1252 lacks and that no decomposition turns into a letter
// it has. Curly quotes, dashes, "…", "€" and "•" are in Windows-1252 and stay as they are.
constexpr std::array<Substitute, 60> kSubstitutes{{
    {0x2010, "-"},   {0x2011, "-"},    {0x2012, "-"},     {0x2015, "-"},     {0x2212, "-"},
    {0x2032, "'"},   {0x2033, "\""},   {0x2035, "'"},     {0x201B, "'"},     {0x201F, "\""},
    {0x2190, "<-"},  {0x2192, "->"},   {0x2194, "<->"},   {0x21D0, "<="},    {0x21D2, "=>"},
    {0x21D4, "<=>"}, {0x2264, "<="},   {0x2265, ">="},    {0x2260, "!="},    {0x2248, "~"},
    {0x2261, "=="},  {0x221E, "infinity"}, {0x221A, "sqrt"}, {0x2219, "\xC2\xB7"}, {0x22C5, "\xC2\xB7"},
    {0x2043, "-"}, {0x25CF, "\xE2\x80\xA2"}, {0x25E6, "o"}, {0x2713, "v"}, {0x2714, "v"},
    {0x2717, "x"},   {0x2718, "x"},    {0x200B, ""},      {0xFEFF, ""},      {0x2009, " "},
    {0x200A, " "},   {0x202F, " "},    {0x2002, " "},     {0x2003, " "},     {0x2007, " "},
    {0x0142, "l"},   {0x0141, "L"},    {0x0111, "d"},     {0x0110, "D"},     {0x0131, "i"},
    {0x03B1, "alpha"}, {0x03B2, "beta"}, {0x03B3, "gamma"}, {0x03B4, "delta"}, {0x0394, "Delta"},
    {0x03B5, "epsilon"}, {0x03B8, "theta"}, {0x03BB, "lambda"}, {0x03BC, "\xC2\xB5"}, {0x03C0, "pi"},
    {0x03C3, "sigma"}, {0x03A3, "Sigma"}, {0x03C9, "omega"}, {0x03A9, "Omega"}, {0x03C6, "phi"},
}};

// The compatibility decomposition without its marks ("ő" → "o", "ﬁ" → "fi", "₂" → "2").
std::optional<QString> decomposed(char32_t c) {
    QString out;
    for (QChar d : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD))
        if (d.category() != QChar::Mark_NonSpacing) out += d;
    // An empty result, such as a lone mark that decomposes to nothing, or a result that is still
    // unrepresentable, counts as having no substitute.
    if (out.isEmpty() || !isAnsiRepresentable(out)) return std::nullopt;
    return out;
}

} // namespace

std::optional<QString> closeSubstitute(char32_t c) {
    // A linear scan where table entries win over decomposition, so a table entry can override
    // whatever NFKD would give.
    for (const auto& s : kSubstitutes)
        if (s.from == c) return QString::fromUtf8(s.to);
    return decomposed(c);
}

QString replaceCloseCharacters(const QString& text, Replacements& done) {
    // Fast path: the text is returned unchanged and done is left untouched.
    if (isAnsiRepresentable(text)) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate at the very end, or a lone low surrogate, is handled as a single UTF-16
        // unit, so c is that unit's value.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QStringView one = QStringView(text).mid(i, pair ? 2 : 1);
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (pair) ++i;
        std::optional<QString> sub;
        if (c != 0 && !isAnsiRepresentable(one)) sub = closeSubstitute(c);
        if (!sub) {
            out += one;
            continue;
        }
        out += *sub;
        // operator[] creates the entry with count 0 on first sight. Later hits rewrite the same
        // substitute and increment the count.
        auto& entry = done[c];
        entry.first = *sub;
        ++entry.second;
    }
    return out;
}

} // namespace velmora::pack
