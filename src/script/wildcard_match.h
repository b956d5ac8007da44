#pragma once
// The wildcard pattern match of typed-answer keys ("^" lines) and of the conditional blocks:
//   ?        any one character
//   *        any run of characters, also none
//   #        one digit 0 to 9
//   [list]   one character of the list; ranges "a-z"; "[!list]" one character not in it
//   anything else matches itself, with case.
// A pattern with an unclosed "[" is invalid.

#include <QStringView>
#include <optional>

namespace velmora::script {

// True when text matches pattern; nullopt for an invalid pattern.
std::optional<bool> wildcardMatch(QStringView text, QStringView pattern);

// The same; an invalid pattern matches nothing.
inline bool matchesWildcard(QStringView text, QStringView pattern) {
    return wildcardMatch(text, pattern).value_or(false);
}

} // namespace velmora::script
