#pragma once
// Judging a typed answer against its answer key, and the key as the feedback shows it.
//
// The key is one rule per line; the first character of a line picks the rule:
//   "!" exact, with case        "@" contains, without case     "$" begins with, without case
//   "&" ends with, without case "*" alternatives split at "*"  "^" wildcard pattern, with case
//   anything else: the whole line equals the answer, without case.

#include <QString>

namespace velmora::delivery {

// Number of key lines the answer matches (the answer is trimmed first; empty lines count
// nothing). key is the resolved answer key (choice A).
int MatchTypedAnswer(const QString& answer, const QString& key);

// Whether one trimmed, non-empty key line matches the trimmed answer.
bool matchKeyLine(const QString& answer, const QString& line);

// The key as the feedback text shows it: cut before the two characters that precede "#HIDDEN"
// (found without regard to case), in double quotation marks, followed by a line break.
QString feedbackKeyText(const QString& key);

// Leading and trailing blanks removed (blanks only, as the client's trimming does).
QString trimBlanks(const QString& text);

} // namespace velmora::delivery
