#pragma once
// Answer key lines of the client's typed answers for the answers of a bank: a short answer with
// or without case and with "*" wildcards, a number with its tolerance or range.

#include "pack/import/bank.h"

#include <optional>

namespace velmora::pack {

// The key line that accepts text: "!text" with case; without case the plain line, or "*text"
// when the text begins with a character that picks a key rule. A "*" in the text is a wildcard:
// "$x" (begins with), "&x" (ends with), "@x" (contains), or a "^" pattern.
QString shortAnswerKeyLine(const QString& text, bool caseSensitive);

// The key lines that accept the numbers of the range low..high written with the answer's
// decimals: one value plainly, several as "*a*b*c" lines. Nothing when the range holds more
// than maxValues values.
std::optional<QStringList> numericalKeyLines(const BankAnswer& answer, int maxValues);

} // namespace velmora::pack
