#pragma once
// Numbers as text the way the script language writes and reads them: CStr of Double, Single
// and Currency, the IsNumeric/CDbl parsing rules, banker's rounding, FormatNumber,
// FormatCurrency, FormatPercent, Hex and Oct.

#include "vbscript/core/numfmt_locale.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vbs {

// Text of a Double: at most 15 significant digits, E notation ("1E+16", "1.5E-07") when the
// exponent is below -4 or at least 15; the decimal separator is the locale's.
std::u16string numberText(double value, const LocaleInfo& locale = currentLocale());
// Text of a Single: the same with 7 significant digits.
std::u16string singleText(float value, const LocaleInfo& locale = currentLocale());
// Text of a Currency held as value * 10000: up to four decimals, trailing zeros dropped.
std::u16string currencyText(std::int64_t scaled, const LocaleInfo& locale = currentLocale());

// A numeric text as IsNumeric and CDbl read it: blanks around it, a sign before or after,
// parentheses for a negative amount, the currency symbol, thousands separators, the decimal
// separator, an exponent (E or D), "&H" hexadecimal and "&O" (or "&") octal forms.
// Nothing when the text is not a number.
std::optional<double> parseNumericText(std::u16string_view text,
                                       const LocaleInfo& locale = currentLocale());

// Round to the given number of decimals; a value exactly half way goes to the even neighbour
// (Round(2.5) = 2, Round(0.125, 2) = 0.12). Works on the 15-digit decimal form of the value.
double roundHalfEven(double value, int decimals);

// Tristate arguments of the Format functions.
enum Tristate : int { TristateTrue = -1, TristateFalse = 0, TristateUseDefault = -2 };

struct NumberFormat {
    int digits = -1; // -1: the locale's default (2)
    int leadingDigit = TristateUseDefault;
    int parensForNegative = TristateUseDefault;
    int groupDigits = TristateUseDefault;
};

std::u16string formatNumberText(double value, const NumberFormat& format,
                                const LocaleInfo& locale = currentLocale());
std::u16string formatCurrencyText(double value, const NumberFormat& format,
                                  const LocaleInfo& locale = currentLocale());
std::u16string formatPercentText(double value, const NumberFormat& format,
                                 const LocaleInfo& locale = currentLocale());

// Hexadecimal and octal digits of a whole number; a negative Integer (sixteenBits) shows its
// 16-bit two's complement ("FFFF"), a negative Long its 32-bit one.
std::u16string hexString(std::int32_t value, bool sixteenBits);
std::u16string octString(std::int32_t value, bool sixteenBits);

// ASCII helpers shared by the library.
std::u16string asciiToU16(std::string_view text);
std::string u16ToAscii(std::u16string_view text);

} // namespace vbs
