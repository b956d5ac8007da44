#pragma once
// The single-byte code page of package files (Windows-1252), mapped one to one onto Unicode so
// that every byte value survives a decode/encode round trip.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace velmora {

// Unicode code point of one code-page byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value.
char16_t ansiToUnicode(std::uint8_t byte);

// Byte of one Unicode character, or nothing when the code page cannot hold it.
std::optional<std::uint8_t> unicodeToAnsi(char32_t codePoint);

QString fromAnsi(QByteArrayView bytes);

// Encodes text; characters the code page cannot hold become '?'. When badIndex is given it
// receives the index (in UTF-16 units) of the first such character, or -1.
QByteArray toAnsi(QStringView text, qsizetype* badIndex = nullptr);

// True when every character of text has a code-page byte.
bool isAnsiRepresentable(QStringView text);

} // namespace velmora
