/*
 * Formats doubles as text and parses locale-formatted text back into numbers, for general, single,
 * currency and percent output and for &H/&O radix input. Output first goes through toDigits, which
 * reads a snprintf %e rendering into a Digits record. roundDigits then rounds that record as a
 * decimal string, and splitDigits lays it out as whole and fraction parts. The public formatters
 * add sign, grouping, decimal separator and currency placement from the LocaleInfo. Parsing runs
 * the other way, from trimmed text through optional parentheses, sign and currency symbol to
 * strtod. No state is kept between calls.
 */
#include "vbscript/core/numfmt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vbs {

namespace {

// A finite value as decimal digits: value = sign * d0.d1d2... * 10^exponent.
struct Digits {
    // Example: 123.45 is stored as digits "12345" with exponent 2, and 0.05 as "5" with exponent
    // -2.
    bool negative = false;
    std::string digits; // no leading zeros except for the value zero ("0")
    int exponent = 0;
};

Digits toDigits(double value, int significant) {
    Digits d;
    char buffer[64];
    // Uses significant-1 decimals in %e, so exactly `significant` digits are printed. With 15,
    // 0.05 prints as 5.00000000000000e-02, which trims to "5" with exponent -2.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    // Zero, including negative zero, always ends up as "0" with exponent 0 and no sign.
    if (d.digits == "0") {
        d.exponent = 0;
        d.negative = false;
    }
    return d;
}

bool isZero(const Digits& d) {
    // An empty digit string also counts as zero.
    return d.digits.find_first_not_of('0') == std::string::npos;
}

// Keeps `decimals` digits after the point.
void roundDigits(Digits& d, int decimals, bool halfEven) {
    // keep is how many leading digits survive. For 9.96 with one decimal, keep is 0+1+1 = 2, the
    // next digit '6' rounds up, "99" carries to "100" with exponent 1, and the result is 10.0.
    const int keep = d.exponent + 1 + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    bool up = false;
    if (keep >= 0) {
        const char next = d.digits[keep];
        const bool restNonZero = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
        // Without halfEven a 5 always rounds away from zero. With halfEven, an exact 5 rounds
        // toward the even neighbour: 2.5 stays 2, while 0.5 compares against an implied '0' and
        // becomes 0.
        if (next > '5' || (next == '5' && (restNonZero || !halfEven))) {
            up = true;
        } else if (next == '5') {
            const char previous = keep > 0 ? d.digits[keep - 1] : '0';
            up = (previous - '0') % 2 == 1;
        }
        d.digits.resize(keep);
    } else {
        d.digits.clear();
    }
    if (up) {
        int i = static_cast<int>(d.digits.size()) - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
            if (keep < 0) d.exponent = -decimals;
        }
    }
    // A zero result keeps the negative flag, so callers test isZero before printing a minus sign.
    if (d.digits.empty() || isZero(d)) d = Digits{d.negative, "0", 0};
}

// Integer digits and fraction digits (exactly `decimals` of them when decimals >= 0, as many
// as needed otherwise).
void splitDigits(const Digits& d, int decimals, std::string& whole, std::string& fraction) {
    whole.clear();
    fraction.clear();
    if (isZero(d)) {
        whole = "0";
    } else if (d.exponent < 0) {
        whole = "0";
        // Leading fraction zeros come from the exponent: "5" with exponent -2 gives whole "0" and
        // fraction "05".
        fraction.assign(-d.exponent - 1, '0');
        fraction += d.digits;
    } else {
        // Whole digits past the stored ones are padded with zeros: "12" with exponent 3 gives
        // "1200".
        for (int i = 0; i <= d.exponent; ++i)
            whole += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
        if (static_cast<int>(d.digits.size()) > d.exponent + 1)
            fraction = d.digits.substr(d.exponent + 1);
    }
    if (decimals >= 0) fraction.resize(decimals, '0');
}

std::u16string shortestText(double value, int significant, const LocaleInfo& locale) {
    if (std::isnan(value)) return u"-1.#IND";
    if (std::isinf(value)) return value < 0 ? u"-1.#INF" : u"1.#INF";
    const Digits d = toDigits(value, significant);
    std::u16string out = d.negative ? u"-" : u"";
    // Switches to exponent form below 1e-4 or at `significant` digits and above. 1e20 gives
    // "1E+20", 1.5e-5 gives "1.5E-05" and 0.0001 gives "0.0001".
    if (d.exponent < -4 || d.exponent >= significant) {
        out += static_cast<char16_t>(d.digits[0]);
        if (d.digits.size() > 1) {
            out += locale.decimal;
            out += asciiToU16(d.digits.substr(1));
        }
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                      std::abs(d.exponent));
        return out + asciiToU16(exponent);
    }
    std::string whole, fraction;
    splitDigits(d, -1, whole, fraction);
    out += asciiToU16(whole);
    if (!fraction.empty()) {
        out += locale.decimal;
        out += asciiToU16(fraction);
    }
    return out;
}

bool isBlank(char16_t c) {
    // Unlike the lexer, this also treats CR and LF as blanks.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00a0';
}

int digitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    // 99 exceeds every radix, so any other character is rejected by the caller's digit >= radix
    // check.
    return 99;
}

std::optional<double> parseRadix(std::u16string_view text) {
    // text starts after '&'
    int radix = 8;
    if (!text.empty() && (text[0] == u'h' || text[0] == u'H')) {
        radix = 16;
        text.remove_prefix(1);
    } else if (!text.empty() && (text[0] == u'o' || text[0] == u'O')) {
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    // In octal the hex letters give values of 8 or more and are rejected. A trailing '&' is
    // rejected as well, since it is not a digit.
    for (char16_t c : text) {
        const int digit = digitValue(c);
        if (digit >= radix) return std::nullopt;
        value = value * radix + digit;
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    // like the literals: up to &HFFFF a 16-bit, above it a 32-bit two's complement
    if (value > 0x7FFF && value <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

bool startsWith(std::u16string_view text, std::u16string_view prefix) {
    // An empty prefix never matches, so an empty currency symbol is never stripped.
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

// Groups whole digits by three with the locale's separator.
std::u16string groupWhole(const std::string& whole, char16_t separator) {
    std::u16string out;
    const int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits from it to the
        // end: "1234567" becomes 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += static_cast<char16_t>(whole[i]);
    }
    return out;
}

// The digits of a formatted amount without sign; sets negative when the rounded value is not
// zero and below zero.
std::u16string formatAmount(double value, const NumberFormat& format, const LocaleInfo& locale,
                            bool& negative) {
    // A negative digit count means the default of two decimals. The value is cut to 15 significant
    // digits before rounding.
    const int decimals = format.digits < 0 ? 2 : format.digits;
    Digits d = toDigits(value, 15);
    roundDigits(d, decimals, false);
    negative = d.negative && !isZero(d);
    std::string whole, fraction;
    splitDigits(d, decimals, whole, fraction);
    std::u16string out;
    // The leading "0" is dropped only when leadingDigit is explicitly false and a fraction
    // follows, so 0.5 prints as ".50". Every groupDigits setting except TristateFalse groups.
    if (!(whole == "0" && format.leadingDigit == TristateFalse && decimals > 0))
        out = format.groupDigits == TristateFalse ? asciiToU16(whole)
                                                  : groupWhole(whole, locale.thousands);
    if (decimals > 0) {
        out += locale.decimal;
        out += asciiToU16(fraction);
    }
    return out;
}

} // namespace

std::u16string asciiToU16(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string u16ToAscii(std::u16string_view text) {
    std::string out;
    for (char16_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

std::u16string numberText(double value, const LocaleInfo& locale) {
    return shortestText(value, 15, locale);
}

std::u16string singleText(float value, const LocaleInfo& locale) {
    return shortestText(value, 7, locale);
}

std::u16string currencyText(std::int64_t scaled, const LocaleInfo& locale) {
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic also handles the most negative int64_t.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::u16string out = negative ? u"-" : u"";
    // scaled holds the amount times 10000. -12345 prints as "-1.2345", 15000 as "1.5" and 20000 as
    // "2", because trailing fraction zeros are dropped.
    out += asciiToU16(std::to_string(magnitude / 10000));
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) {
        out += locale.decimal;
        out += asciiToU16(fraction);
    }
    return out;
}

std::optional<double> parseNumericText(std::u16string_view text, const LocaleInfo& locale) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // "&H10" parses as 16, and "-&H10" parses as -16 because the sign is applied after the radix
    // conversion.
    if (text[0] == u'&') return parseRadix(text.substr(1));
    if ((text[0] == u'-' || text[0] == u'+') && text.size() > 1 && text[1] == u'&') {
        const std::optional<double> radix = parseRadix(text.substr(2));
        if (radix && text[0] == u'-') return -*radix;
        return radix;
    }

    bool negative = false, signSeen = false, parens = false;
    const std::u16string_view currency = locale.currency;
    auto skipBlanks = [&] {
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
    };
    auto takeSign = [&] {
        if (!signSeen && !text.empty() && (text[0] == u'-' || text[0] == u'+')) {
            negative = text[0] == u'-';
            signSeen = true;
            text.remove_prefix(1);
            skipBlanks();
        }
    };
    auto takeCurrency = [&] {
        if (startsWith(text, currency)) {
            text.remove_prefix(currency.size());
            skipBlanks();
        }
    };
    if (text[0] == u'(') {
        parens = true;
        text.remove_prefix(1);
        skipBlanks();
    }
    // A sign is accepted before or after a leading currency symbol, so "-$5" and "$-5" both parse.
    // signSeen allows only one sign.
    takeSign();
    takeCurrency();
    takeSign();

    std::string number;
    bool digits = false, point = false;
    while (!text.empty()) {
        const char16_t c = text[0];
        if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c);
            digits = true;
        } else if (c == locale.decimal && !point) {
            number += '.';
            point = true;
        } else if (c == locale.thousands && digits && !point) {
            // grouping separator: ignored
        } else {
            break;
        }
        text.remove_prefix(1);
    }
    if (!digits) return std::nullopt;
    // 'd' and 'D' mark an exponent just like 'e'. The marker must be followed by at least one
    // digit, after an optional sign.
    if (!text.empty() &&
        (text[0] == u'e' || text[0] == u'E' || text[0] == u'd' || text[0] == u'D')) {
        std::string exponent = "e";
        std::u16string_view rest = text.substr(1);
        if (!rest.empty() && (rest[0] == u'+' || rest[0] == u'-')) {
            exponent += static_cast<char>(rest[0]);
            rest.remove_prefix(1);
        }
        bool expDigits = false;
        while (!rest.empty() && rest[0] >= u'0' && rest[0] <= u'9') {
            exponent += static_cast<char>(rest[0]);
            rest.remove_prefix(1);
            expDigits = true;
        }
        if (!expDigits) return std::nullopt;
        number += exponent;
        text = rest;
    }
    skipBlanks();
    takeCurrency();
    // A trailing sign is allowed only if no sign came earlier and there are no parentheses, so
    // "5-" gives -5.
    if (!signSeen && !parens) takeSign();
    if (parens) {
        // Parentheses need a closing ')' and rule out any sign. "(1,234.50)" gives -1234.5 when
        // ',' groups digits and '.' is the decimal separator.
        if (text.empty() || text[0] != u')' || signSeen) return std::nullopt;
        text.remove_prefix(1);
        negative = true;
        skipBlanks();
    }
    if (!text.empty()) return std::nullopt;
    const double value = std::strtod(number.c_str(), nullptr);
    return negative ? -value : value;
}

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    // Negative decimals round to the left of the point. For 1250 with -2, keep is 3+1-2 = 2, the 5
    // rounds toward the even '2', and the result is 1200.
    Digits d = toDigits(value, 15);
    roundDigits(d, decimals, true);
    std::string text = d.negative ? "-" : "";
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += "e" + std::to_string(d.exponent);
    const double result = std::strtod(text.c_str(), nullptr);
    return result == 0 ? 0.0 : result; // no negative zero: Round(-0.4) is 0
}

std::u16string formatNumberText(double value, const NumberFormat& format,
                                const LocaleInfo& locale) {
    bool negative = false;
    const std::u16string amount = formatAmount(value, format, locale, negative);
    if (!negative) return amount;
    // Parentheses are used only for TristateTrue; every other setting gives a leading minus.
    if (format.parensForNegative == TristateTrue) return u"(" + amount + u")";
    return u"-" + amount;
}

std::u16string formatCurrencyText(double value, const NumberFormat& format,
                                  const LocaleInfo& locale) {
    bool negative = false;
    const std::u16string amount = formatAmount(value, format, locale, negative);
    const std::u16string symbol = locale.currency;
    if (!negative) {
        // currencyPositive picks where the symbol goes and whether a space separates it. Codes
        // other than 1 to 3 put the symbol right before the amount.
        switch (locale.currencyPositive) {
        case 1:
            return amount + symbol;
        case 2:
            return symbol + u" " + amount;
        case 3:
            return amount + u" " + symbol;
        default:
            return symbol + amount;
        }
    }
    // TristateFalse always rules out parentheses, even when the locale's negative pattern is 0.
    const bool parens =
        format.parensForNegative == TristateTrue ||
        (format.parensForNegative == TristateUseDefault && locale.currencyNegative == 0);
    if (parens) {
        switch (locale.currencyPositive) {
        case 1:
            return u"(" + amount + symbol + u")";
        case 2:
            return u"(" + symbol + u" " + amount + u")";
        case 3:
            return u"(" + amount + u" " + symbol + u")";
        default:
            return u"(" + symbol + amount + u")";
        }
    }
    // Negative patterns 5, 8, 9 and 12 have their own layouts. Any other code puts a minus in
    // front of the positive layout. Example: amount "1.50", symbol "$", positive code 0 and
    // negative code 1 give "-$1.50".
    switch (locale.currencyNegative) {
    case 5:
        return u"-" + amount + symbol;
    case 8:
        return u"-" + amount + u" " + symbol;
    case 9:
        return u"-" + symbol + u" " + amount;
    case 12:
        return symbol + u" -" + amount;
    default:
        switch (locale.currencyPositive) {
        case 1:
            return u"-" + amount + symbol;
        case 2:
            return u"-" + symbol + u" " + amount;
        case 3:
            return u"-" + amount + u" " + symbol;
        default:
            return u"-" + symbol + amount;
        }
    }
}

std::u16string formatPercentText(double value, const NumberFormat& format,
                                 const LocaleInfo& locale) {
    bool negative = false;
    // The value is scaled before rounding, so 0.1234 with two decimals gives "12.34%". The percent
    // sign ends up inside any parentheses.
    const std::u16string amount = formatAmount(value * 100.0, format, locale, negative) + u"%";
    if (!negative) return amount;
    if (format.parensForNegative == TristateTrue) return u"(" + amount + u")";
    return u"-" + amount;
}

std::u16string hexString(std::int32_t value, bool sixteenBits) {
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    // Only negative values are cut to 16 bits. With sixteenBits, -1 gives "FFFF" and octal
    // "177777", while positive values above 0xFFFF print in full.
    if (sixteenBits && value < 0) bits &= 0xFFFF;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", bits);
    return asciiToU16(buffer);
}

std::u16string octString(std::int32_t value, bool sixteenBits) {
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    if (sixteenBits && value < 0) bits &= 0xFFFF;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%o", bits);
    return asciiToU16(buffer);
}

} // namespace vbs
