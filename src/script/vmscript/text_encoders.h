#pragma once
// The text helpers of the expansion: the rewriting of declared names to slot references, the
// message-box constant names, URL encoding, and the ways the expansion reads numbers and trims.

#include "script/vmscript/expansion_state.h"

#include <QString>
#include <optional>

namespace velmora::script::vms {

// Declared names rewritten to "%S" n "%" (text) or "%V" n "%" (numeric), matched as plain
// substrings at every position, earlier-declared names first.
QString TranslateVariableNames(const QString& text, const ExpansionState& state);

// "_vms.MsgStyle.Question" 32, ... "_vms.MsgButtons.YesNo" 4 (exact case, table order).
QString TranslateMessageConstants(const QString& text);

// Letters and digits stay; every other character becomes "%" and two upper-case hexadecimal
// digits of its Windows-1252 code.
QString UrlEncode(const QString& text);

// text with every find replaced by with (exact case); "[br]" (exact case) in find and with is
// CR LF, and "[empty]" (any case) in with is nothing. An empty find leaves the text.
QString replaceMarked(QString text, QString find, QString with);
// "<" tag ">" + EscapeXmlText(text) + "</" tag ">" + CR LF, with tag in lower case.
QString xmlElement(const QString& text, const QString& tag);

// The Windows-1252 code of a character ('?' for one the code page lacks).
int ansiCodeOf(QChar c);

// The whole text as a number (blanks around allowed); nullopt when it is not one.
std::optional<double> wholeNumber(QStringView text);
// A number rounded to a whole number, ties to even; nullopt past the 32-bit range.
std::optional<int> roundedInt(double value);

// Spaces (code 32 only) removed at both ends, at the start, at the end.
QString trimSpaces(QStringView text);
QString trimLeadingSpaces(QStringView text);
QString trimTrailingSpaces(QStringView text);

} // namespace velmora::script::vms
