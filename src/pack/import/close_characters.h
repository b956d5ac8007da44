#pragma once
// Close substitutes for characters Windows-1252 cannot hold ("→" becomes "->", "≤" "<=", a
// letter with a mark Windows-1252 lacks the letter without it), for "import --replace".

#include <QString>
#include <map>
#include <optional>

namespace velmora::pack {

// The substitute of one character (a code point), or nothing when there is none.
std::optional<QString> closeSubstitute(char32_t c);

// What was replaced: character → (its substitute, how many times).
using Replacements = std::map<char32_t, std::pair<QString, int>>;

// text with every character Windows-1252 cannot hold and that has a substitute replaced;
// characters without a substitute stay (and are refused later).
QString replaceCloseCharacters(const QString& text, Replacements& done);

} // namespace velmora::pack
