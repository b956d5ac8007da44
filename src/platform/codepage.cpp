/*
 * Converts between the package code page and Unicode, one character at a time and for whole
 * strings. Only bytes 0x80..0x9F need the table, so the string functions reduce to the
 * per-character pair, and isAnsiRepresentable is toAnsi with its output discarded.
 */
#include "codepage.h"

#include <array>

namespace velmora {
namespace {

// Bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

char16_t ansiToUnicode(std::uint8_t byte) {
    // The byte indexes the table by its offset from 0x80: byte 0x85 reads entry 5.
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

std::optional<std::uint8_t> unicodeToAnsi(char32_t codePoint) {
    // Code points below 0x80 and 0xA0..0xFF are their own byte; only the rest are searched in the
    // table.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<std::uint8_t>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == codePoint) return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

QString fromAnsi(QByteArrayView bytes) {
    // One UTF-16 unit per byte, since every table entry fits in one unit.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(ansiToUnicode(static_cast<std::uint8_t>(bytes[i])));
    return text;
}

QByteArray toAnsi(QStringView text, qsizetype* badIndex) {
    if (badIndex) *badIndex = -1;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        // A surrogate pair is read as one code point; it has no byte and yields a single '?', and
        // a lone surrogate also becomes '?'.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
        auto byte = unicodeToAnsi(cp);
        // Only the first unrepresentable index is kept.
        if (!byte && badIndex && *badIndex < 0) *badIndex = i;
        bytes.append(static_cast<char>(byte.value_or('?')));
        if (pair) ++i;
    }
    return bytes;
}

bool isAnsiRepresentable(QStringView text) {
    qsizetype bad = -1;
    toAnsi(text, &bad);
    return bad < 0;
}

} // namespace velmora
