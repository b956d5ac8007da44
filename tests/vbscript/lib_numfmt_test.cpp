/*
 * Tests the numeric text layer: numberText writes Doubles with 15 significant digits and switches
 * to E notation outside a range. singleText writes Singles with 7 digits, and currencyText takes a
 * count of ten-thousandths. parseNumericText accepts the language's numeric forms and follows the
 * locale's separators. The rest covers half-even rounding, FormatNumber, FormatCurrency and
 * FormatPercent with their tristate options, hex and octal width, and locale lookup by environment
 * tag.
 */
#include "vbscript/core/numfmt.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace vbs {
namespace {

std::string narrow(const std::u16string& s) {
    return u16ToAscii(s);
}

const LocaleInfo& us() {
    return localeByLcid(1033);
}
const LocaleInfo& de() {
    return localeByLcid(1031);
}

struct DoubleCase {
    double value;
    const char* text;
};

// 1e15 switches to E notation, while the 15-digit 123456789012345 stays plain. 0.0001 is plain,
// but 0.00001 is "1E-05", with at least two exponent digits. 0.1 + 0.2 prints as "0.3" after
// rounding to 15 digits.
TEST(NumberText, DoubleUsesFifteenDigitsAndENotation) {
    const DoubleCase cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {123456789012345.0, "123456789012345"},
        {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.25e20, "-1.25E+20"},
        {0.1 + 0.2, "0.3"},
        {1e100, "1E+100"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(narrow(numberText(c.value, us())), c.text) << c.value;
}

// Currency values are integers scaled by 10000: 12345 is 1.2345 and -50000 is -5.
TEST(NumberText, SingleAndCurrency) {
    EXPECT_EQ(narrow(singleText(1.0f / 3, us())), "0.3333333");
    EXPECT_EQ(narrow(singleText(3.14159274f, us())), "3.141593");
    EXPECT_EQ(narrow(currencyText(12345, us())), "1.2345");
    EXPECT_EQ(narrow(currencyText(-50000, us())), "-5");
    EXPECT_EQ(narrow(currencyText(15000, us())), "1.5");
}

TEST(NumberText, GermanDecimalComma) {
    EXPECT_EQ(numberText(1.5, de()), u"1,5");
}

struct ParseCase {
    const char16_t* text;
    bool ok;
    double value;
};

// Accepted forms include surrounding spaces, a currency symbol, grouping commas, parentheses or a
// trailing minus for negatives, and D as an exponent letter. &H is hex, where &hFFFFFFFF wraps to
// -1 in 32 bits, and &O or a bare & is octal. The value is compared only when parsing succeeded.
TEST(ParseNumericText, AcceptsTheLanguageForms) {
    const ParseCase cases[] = {
        {u"12", true, 12},          {u"  -3.5  ", true, -3.5}, {u"+7", true, 7},
        {u"1,234.5", true, 1234.5}, {u"$1,000", true, 1000},   {u"(5)", true, -5},
        {u"5-", true, -5},          {u"1e3", true, 1000},      {u"1D2", true, 100},
        {u".5", true, 0.5},         {u"&HFF", true, 255},      {u"&hFFFFFFFF", true, -1},
        {u"&O17", true, 15},        {u"&17", true, 15},        {u"", false, 0},
        {u"   ", false, 0},         {u"abc", false, 0},        {u"1.2.3", false, 0},
        {u"12abc", false, 0},       {u"1e", false, 0},         {u"&H", false, 0},
        {u"&HG", false, 0},         {u"-", false, 0},          {u",5", false, 0},
    };
    for (const ParseCase& c : cases) {
        const auto value = parseNumericText(c.text, us());
        EXPECT_EQ(value.has_value(), c.ok) << narrow(c.text);
        if (value && c.ok) {
            EXPECT_DOUBLE_EQ(*value, c.value) << narrow(c.text);
        }
    }
}

// In German, "." groups digits, "," is the decimal point, and a trailing euro sign is accepted.
TEST(ParseNumericText, FollowsTheLocaleSeparators) {
    EXPECT_DOUBLE_EQ(*parseNumericText(u"1.234,5", de()), 1234.5);
    EXPECT_DOUBLE_EQ(*parseNumericText(u"1,5 \u20ac", de()), 1.5);
}

// Ties go to the even last digit: 0.125 gives 0.12, and 0.135 gives 0.14. A negative value that
// rounds to zero gives 0.
TEST(RoundHalfEven, TiesGoToEven) {
    const struct {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 2},        {3.5, 0, 4},         {-2.5, 0, -2},     {0.5, 0, 0},
        {1.5, 0, 2},        {0.125, 2, 0.12},    {0.135, 2, 0.14},  {2.675, 2, 2.68},
        {1.2345, 3, 1.234}, {1.23451, 3, 1.235}, {123.456, 0, 123}, {-0.4, 0, 0},
        {9.995, 2, 10},     {0.0004, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.digits), c.expected)
            << c.value << " " << c.digits;
}

TEST(FormatNumberText, DefaultsAndArguments) {
    NumberFormat standard;
    EXPECT_EQ(narrow(formatNumberText(1234.567, standard, us())), "1,234.57");
    EXPECT_EQ(narrow(formatNumberText(0.5, standard, us())), "0.50");
    EXPECT_EQ(narrow(formatNumberText(-1234567.891, standard, us())), "-1,234,567.89");
    EXPECT_EQ(narrow(formatNumberText(0.125, {2}, us())), "0.13"); // half away from zero
    EXPECT_EQ(narrow(formatNumberText(2.5, {0}, us())), "3");
    EXPECT_EQ(narrow(formatNumberText(0.5, {2, TristateFalse}, us())), ".50");
    EXPECT_EQ(narrow(formatNumberText(-5, {1, TristateUseDefault, TristateTrue}, us())), "(5.0)");
    EXPECT_EQ(narrow(formatNumberText(1234567, {0, -2, -2, TristateFalse}, us())), "1234567");
    EXPECT_EQ(narrow(formatNumberText(-0.001, standard, us())), "0.00");
    EXPECT_EQ(formatNumberText(1234.5, standard, de()), u"1.234,50");
}

// The US negative currency uses parentheses by default, and turning them off gives "-$3.00".
// German puts the symbol after the number.
TEST(FormatCurrencyText, LocalePatterns) {
    NumberFormat standard;
    EXPECT_EQ(narrow(formatCurrencyText(1234.5, standard, us())), "$1,234.50");
    EXPECT_EQ(narrow(formatCurrencyText(-3, standard, us())), "($3.00)");
    EXPECT_EQ(narrow(formatCurrencyText(-3, {2, -2, TristateFalse}, us())), "-$3.00");
    EXPECT_EQ(formatCurrencyText(-3, standard, de()), u"-3,00 \u20ac");
}

// The value is multiplied by 100 before formatting: 12.3456 becomes 1234.56, which rounds to
// "1,235%" with grouping.
TEST(FormatPercentText, ScalesByHundred) {
    NumberFormat standard;
    EXPECT_EQ(narrow(formatPercentText(0.5, standard, us())), "50.00%");
    EXPECT_EQ(narrow(formatPercentText(-0.256, {1}, us())), "-25.6%");
    EXPECT_EQ(narrow(formatPercentText(12.3456, {0}, us())), "1,235%");
}

// The flag selects 16-bit width for negatives: -1 is FFFF (octal 177777). Otherwise 32 bits are
// used, and -40000 is FFFF63C0.
TEST(HexOct, NegativeValuesShowTheirWidth) {
    EXPECT_EQ(narrow(hexString(255, true)), "FF");
    EXPECT_EQ(narrow(hexString(-1, true)), "FFFF");
    EXPECT_EQ(narrow(hexString(-1, false)), "FFFFFFFF");
    EXPECT_EQ(narrow(hexString(-40000, false)), "FFFF63C0");
    EXPECT_EQ(narrow(octString(8, true)), "10");
    EXPECT_EQ(narrow(octString(-1, true)), "177777");
    EXPECT_EQ(narrow(octString(-1, false)), "37777777777");
}

// The region and encoding suffix are accepted. An unknown tag such as "C" falls back to 1033 and
// clears found.
TEST(Locale, LookupByEnvironmentTag) {
    bool found = false;
    EXPECT_EQ(localeByTag("de_DE.UTF-8", &found).lcid, 1031u);
    EXPECT_TRUE(found);
    EXPECT_EQ(localeByTag("fr", &found).lcid, 1036u);
    EXPECT_EQ(localeByTag("C", &found).lcid, 1033u);
    EXPECT_FALSE(found);
}

} // namespace
} // namespace vbs
