#pragma once
// Text helpers shared by the result documents, the script stores and the text expansion.

#include <QString>

namespace velmora::data {

// "&" "<" ">" and CR LF as entities ("&amp;" "&lt;" "&gt;" "&#xA;"), then every character whose
// Windows-1252 code is 123 to 255 as "&#" + code + ";" ("{" is "&#123;").
QString EscapeXmlText(const QString& text);

// A number as the client writes it: the shortest text that shows the value, no trailing zeros,
// no group separators, exponent notation only past the given significant digits (15 for a
// double, 7 for a single-precision value); with localeDecimal the decimal separator of the
// user's locale, otherwise a period.
QString formatNumber(double value, int significantDigits = 15, bool localeDecimal = false);

// The leading numeric part of a text as the loose number reading takes it: blanks skipped
// anywhere in it, a sign, digits, a decimal point, an exponent ("E" or "D"); "12 years" reads 12,
// "1 000" reads 1000, "abc" reads 0.
double leadingValue(QStringView text);

} // namespace velmora::data
