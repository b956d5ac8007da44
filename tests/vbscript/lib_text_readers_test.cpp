// The one reader of number texts and the one reader of date texts: every conversion,
// comparison, arithmetic operator and library function that reads a text agrees, in every
// locale.
#include "vbscript/core/engine.h"
#include "vbscript/core/numfmt_locale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace vbs;

namespace {

// The locale back to en-US after each test (SetLocale changes it for the process).
class TextReaders : public ::testing::Test {
protected:
    void TearDown() override { setCurrentLocale(localeByTag("en-us")); }

    // The expression's value as a number, or the error number as text.
    std::string eval(Engine& e, const std::u16string& expression) {
        Value v;
        if (!e.evaluate(expression, v)) return "error " + std::to_string(e.error().number);
        auto d = toDouble(v);
        return d.ok() ? std::to_string(d.value()) : "not a number";
    }
};

struct NumberCase {
    const char* locale;
    const char16_t* text;
    const char* expected; // a number (std::to_string form) or "error 13"
};

TEST_F(TextReaders, NumberTextsReadTheSameEverywhere) {
    const NumberCase cases[] = {
        {"en-us", u"1.5", "1.500000"},     {"en-us", u"1,5", "15.000000"},
        {"en-us", u" -2.5 ", "-2.500000"}, {"en-us", u"$1,234.50", "1234.500000"},
        {"en-us", u"(3)", "-3.000000"},    {"en-us", u"1e3", "1000.000000"},
        {"en-us", u"&H10", "16.000000"},   {"en-us", u"&HFFFF", "-1.000000"},
        {"en-us", u"-&H10", "-16.000000"}, {"en-us", u"&H10000", "65536.000000"},
        {"en-us", u"4-", "-4.000000"},     {"en-us", u"abc", "error 13"},
        {"en-us", u"", "error 13"},        {"en-us", u"1.5x", "error 13"},
        {"de-de", u"1,5", "1.500000"},     {"de-de", u"1.234,5", "1234.500000"},
        {"de-de", u"-2,25", "-2.250000"},  {"de-de", u"2,5e1", "25.000000"},
        {"de-de", u"1,5x", "error 13"},    {"fr-fr", u"1,5", "1.500000"},
    };
    // each way a script reads a text as a number
    const char16_t* forms[] = {
        u"CDbl(t)",         u"t + 0", u"t * 1", u"Round(t, 4)", u"Fix(t)*0 + CDbl(t)",
        u"Sgn(t) * Abs(t)", u"-(-t)"};
    for (const NumberCase& c : cases) {
        Engine e;
        ASSERT_TRUE(e.addCode(u"SetLocale \"" + fromUtf8(c.locale) + u"\"\nDim t : t = \"" +
                              std::u16string(c.text) + u"\""));
        for (const char16_t* form : forms)
            EXPECT_EQ(eval(e, form), c.expected)
                << c.locale << " " << toUtf8(c.text) << " " << toUtf8(form);
        // IsNumeric says whether the same reader takes the text
        Value numeric;
        ASSERT_TRUE(e.evaluate(u"IsNumeric(t)", numeric));
        EXPECT_EQ(numeric.asBool(), std::string(c.expected) != "error 13")
            << c.locale << " " << toUtf8(c.text);
    }
}

TEST_F(TextReaders, ComparisonWithANumberReadsTheTextInTheLocale) {
    Engine e;
    ASSERT_TRUE(e.addCode(u"SetLocale \"de-de\"\nDim t : t = \"1,5\""));
    Value v;
    ASSERT_TRUE(e.evaluate(u"t = 1.5 And t < 2 And t > (1)", v));
    EXPECT_TRUE(v.asBool());
}

struct DateCase {
    const char* locale;
    const char16_t* text;
    double serial; // NAN: not a date
};

TEST_F(TextReaders, DateTextsReadTheSameEverywhere) {
    const double jan2 = 45293, feb1 = 45323; // 2 January and 1 February 2024
    const DateCase cases[] = {
        {"en-us", u"1/2/2024", jan2},
        {"en-us", u"2024-01-02", jan2},
        {"en-us", u"January 2, 2024", jan2},
        {"en-us", u"2 Jan 2024", jan2},
        {"en-us", u"1/2/2024 6:00 PM", jan2 + 0.75},
        {"en-us", u"18:00", 0.75},
        {"en-us", u"not a date", NAN},
        {"en-us", u"13/13/2024", NAN},
        {"de-de", u"02.01.2024 18:00", jan2 + 0.75},
        {"de-de", u"1/2/2024", feb1},
        {"en-gb", u"1/2/2024", feb1},
    };
    // each way a script reads a text as a date
    const char16_t* forms[] = {u"CDate(t)", u"CDbl(t)", u"DateAdd(\"d\", 0, t)",
                               u"DateSerial(Year(t), Month(t), Day(t)) + TimeValue(t)"};
    for (const DateCase& c : cases) {
        Engine e;
        ASSERT_TRUE(e.addCode(u"SetLocale \"" + fromUtf8(c.locale) + u"\"\nDim t : t = \"" +
                              std::u16string(c.text) + u"\""));
        for (const char16_t* form : forms)
            EXPECT_EQ(eval(e, form), std::isnan(c.serial) ? "error 13" : std::to_string(c.serial))
                << c.locale << " " << toUtf8(c.text) << " " << toUtf8(form);
        Value isDate;
        ASSERT_TRUE(e.evaluate(u"IsDate(t)", isDate));
        EXPECT_EQ(isDate.asBool(), !std::isnan(c.serial)) << c.locale << " " << toUtf8(c.text);
    }
}

TEST_F(TextReaders, DateLiteralsReadTheSameInEveryLocale) {
    Engine e;
    ASSERT_TRUE(e.addCode(u"SetLocale \"de-de\""));
    Value v;
    ASSERT_TRUE(e.evaluate(u"Month(#1/2/2024#) * 100 + Day(#1/2/2024 6:00 PM#)", v));
    EXPECT_EQ(toDouble(v).value(), 102);
}

} // namespace
