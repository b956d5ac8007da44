// The library functions called through the registry the engine uses, with the coercion
// corners of each family.
#include "vbscript/core/builtins.h"
#include "vbscript/core/numfmt.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vbs {
namespace {

Value S(const char16_t* s) {
    return Value::string(std::u16string(s));
}
Value L(int v) {
    return Value::long_(v);
}
Value I(int v) {
    return Value::integer(static_cast<std::int16_t>(v));
}
Value D(double v) {
    return Value::double_(v);
}
Value B(bool v) {
    return Value::boolean(v);
}
Value N() {
    return Value::null();
}
Value E() {
    return Value();
}

std::string narrow(std::u16string_view s) {
    return toUtf8(s);
}

// "Type:text" of a value, "err N" of an error.
std::string show(const Value& v) {
    // Numbers and dates are always printed through the 1033 locale rather than the current one, so
    // expected strings stay the same while the SetLocale test switches to German. Date values
    // print as their serial number after "T:", and Currency prints through currencyText.
    switch (v.tag()) {
    case Tag::Empty:
        return "Empty";
    case Tag::Null:
        return "Null";
    case Tag::Boolean:
        return v.asBool() ? "B:True" : "B:False";
    case Tag::Integer:
        return "I:" + std::to_string(v.asInt());
    case Tag::Long:
        return "L:" + std::to_string(v.asInt());
    case Tag::Byte:
        return "Y:" + std::to_string(v.asInt());
    case Tag::Single:
        return "F:" + narrow(numberText(v.asSingle(), localeByLcid(1033)));
    case Tag::Double:
        return "D:" + narrow(numberText(v.asDouble(), localeByLcid(1033)));
    case Tag::Currency:
        return "C:" + narrow(currencyText(v.asCurrency(), localeByLcid(1033)));
    case Tag::Date:
        return "T:" + narrow(numberText(v.asDouble(), localeByLcid(1033)));
    case Tag::String:
        return "S:" + narrow(v.asString());
    // Arrays print their items recursively, joined by "|", so an empty array reads "A:[]" and
    // ",a," split on commas reads "A:[S:|S:a|S:]".
    case Tag::Array: {
        std::string out = "A:[";
        for (std::size_t i = 0; i < v.asArray()->items.size(); ++i)
            out += (i ? "|" : "") + show(v.asArray()->items[i]);
        return out + "]";
    }
    default:
        return "?";
    }
}

class Library : public ::testing::Test {
protected:
    // The library reads the current locale for formats and names, so each fixture starts from
    // 1033. The SetLocale test depends on this, because it expects 1033 back as the previous
    // locale. ctx_.random must point at random_ before any Rnd call.
    Library() {
        registerStandardLibrary(registry_);
        ctx_.random = &random_;
        setCurrentLocale(localeByLcid(1033));
    }

    // Widening each char to a code unit works only for ASCII names. An unknown name returns
    // readable text instead of crashing. An argument count outside [minArgs, maxArgs] yields "err
    // 450" without calling fn. A failed result becomes "err N" from its error number, and a
    // success goes through show.
    std::string call(const char* name, std::vector<Value> args) {
        const std::u16string wide(name, name + std::char_traits<char>::length(name));
        const BuiltinFunction* f = registry_.findFunction(wide);
        if (!f) return std::string("unknown ") + name;
        if (args.size() < f->minArgs || args.size() > f->maxArgs) return "err 450";
        auto r = f->fn(ctx_, args);
        if (!r.ok()) return "err " + std::to_string(r.error().number);
        return show(r.value());
    }

    // random_ is declared after ctx_, but the pointer is only stored in the constructor body, once
    // every member is constructed.
    BuiltinRegistry registry_;
    BuiltinContext ctx_;
    RandomState random_;
};

// One table row: function name, arguments, and the show() text or "err N" that call() must return.
struct Case {
    const char* name;
    std::vector<Value> args;
    const char* expected;
};

class LibraryTable : public Library {
public:
    using Library::call;
    // EXPECT_EQ lets every row run even after a failure, and the streamed name and index point to
    // the failing row.
    void check(const std::vector<Case>& cases) {
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(call(cases[i].name, cases[i].args), cases[i].expected)
                << cases[i].name << " case " << i;
    }
};

TEST_F(LibraryTable, Strings) {
    // Null usually propagates, as in Len, Left, UCase and StrComp, but InStrRev and Replace raise
    // 94 on a Null argument. Len of a number counts its text, so 1234 gives 4. The B variants
    // count two bytes per character: LeftB of 4 bytes is "ab", and "c" starts at byte 5. Replace
    // with start 3 drops the first two characters: "abcabc" becomes "cabc" and then "cac". Asc
    // maps the euro sign to the code-page value 128, while AscW returns code unit 8364.
    check({
        {"Len", {S(u"abc")}, "L:3"},
        {"Len", {N()}, "Null"},
        {"Len", {L(1234)}, "L:4"},
        {"Len", {E()}, "L:0"},
        {"Left", {S(u"abcdef"), L(3)}, "S:abc"},
        {"Left", {S(u"ab"), L(5)}, "S:ab"},
        {"Left", {S(u"ab"), L(-1)}, "err 5"},
        {"Left", {N(), L(1)}, "Null"},
        {"Right", {S(u"abcdef"), D(2.5)}, "S:ef"}, // 2.5 rounds to 2
        {"Mid", {S(u"abcdef"), L(2), L(3)}, "S:bcd"},
        {"Mid", {S(u"abcdef"), L(4)}, "S:def"},
        {"Mid", {S(u"abc"), L(5)}, "S:"},
        {"Mid", {S(u"abc"), L(0)}, "err 5"},
        {"InStr", {S(u"hello"), S(u"l")}, "L:3"},
        {"InStr", {L(4), S(u"hello"), S(u"l")}, "L:4"},
        {"InStr", {L(1), S(u"HELLO"), S(u"l"), L(1)}, "L:3"},
        {"InStr", {L(1), S(u"HELLO"), S(u"l"), L(0)}, "L:0"},
        {"InStr", {S(u"abc"), S(u"")}, "L:1"},
        {"InStr", {L(5), S(u"abc"), S(u"")}, "L:0"},
        {"InStr", {L(0), S(u"abc"), S(u"a")}, "err 5"},
        {"InStr", {N(), S(u"a")}, "Null"},
        {"InStrRev", {S(u"a.b.c"), S(u".")}, "L:4"},
        {"InStrRev", {N(), S(u".")}, "err 94"},
        {"InStrRev", {S(u"a.b.c"), S(u"."), L(3)}, "L:2"},
        {"InStrRev", {S(u"abc"), S(u"x")}, "L:0"},
        {"InStrRev", {S(u"ABC"), S(u"b"), L(-1), L(1)}, "L:2"},
        {"Replace", {S(u"aXbXc"), S(u"X"), S(u"-")}, "S:a-b-c"},
        {"Replace", {S(u"aXbxc"), S(u"x"), S(u"-"), L(1), L(-1), L(1)}, "S:a-b-c"},
        {"Replace", {S(u"aXbxc"), S(u"x"), S(u"-")}, "S:aXb-c"},
        {"Replace", {S(u"abcabc"), S(u"b"), S(u""), L(3)}, "S:cac"},
        {"Replace", {S(u"aaaa"), S(u"a"), S(u"b"), L(1), L(2)}, "S:bbaa"},
        {"Replace", {S(u"abc"), S(u""), S(u"x")}, "S:abc"},
        {"Replace", {S(u"abc"), S(u"b"), S(u"x"), L(9)}, "S:"},
        {"Replace", {N(), S(u"b"), S(u"x")}, "err 94"},
        {"Replace", {S(u"abc"), S(u"b"), N()}, "err 94"},
        {"Split", {S(u"a,b,c"), S(u",")}, "A:[S:a|S:b|S:c]"},
        {"Split", {S(u"a b")}, "A:[S:a|S:b]"},
        {"Split", {S(u"a,b,c"), S(u","), L(2)}, "A:[S:a|S:b,c]"},
        {"Split", {S(u""), S(u",")}, "A:[]"},
        {"Split", {S(u"aXbxc"), S(u"x"), L(-1), L(1)}, "A:[S:a|S:b|S:c]"},
        {"Split", {S(u"abc"), S(u"")}, "A:[S:abc]"},
        {"Split", {S(u",a,"), S(u",")}, "A:[S:|S:a|S:]"},
        {"LCase", {S(u"AbC\u00c4")}, "S:abc\u00e4"},
        {"UCase", {S(u"abc")}, "S:ABC"},
        {"UCase", {N()}, "Null"},
        {"Trim", {S(u"  a b  ")}, "S:a b"},
        {"LTrim", {S(u"  a ")}, "S:a "},
        {"RTrim", {S(u" a  ")}, "S: a"},
        {"Trim", {S(u"\ta\t")}, "S:\ta\t"},
        {"Space", {L(3)}, "S:   "},
        {"String", {L(3), S(u"xyz")}, "S:xxx"},
        {"String", {L(2), L(65)}, "S:AA"},
        {"String", {L(2), S(u"")}, "err 5"},
        {"StrComp", {S(u"a"), S(u"B")}, "I:1"},
        {"StrComp", {S(u"a"), S(u"B"), L(1)}, "I:-1"},
        {"StrComp", {S(u"abc"), S(u"ABC"), L(1)}, "I:0"},
        {"StrComp", {S(u"a"), N()}, "Null"},
        {"StrReverse", {S(u"abc")}, "S:cba"},
        {"Asc", {S(u"A")}, "I:65"},
        {"Asc", {S(u"\u20ac")}, "I:128"},
        {"Asc", {S(u"")}, "err 5"},
        {"AscW", {S(u"\u20ac")}, "I:8364"},
        {"Chr", {L(128)}, "S:\u20ac"},
        {"Chr", {L(0x81)}, "S:\u0081"},
        {"Chr", {L(256)}, "err 5"},
        {"ChrW", {L(8364)}, "S:\u20ac"},
        {"ChrW", {L(-1)}, "S:\uffff"},
        {"LeftB", {S(u"abcd"), L(4)}, "S:ab"},
        {"RightB", {S(u"abcd"), L(2)}, "S:d"},
        {"MidB", {S(u"abcd"), L(3), L(4)}, "S:bc"},
        {"InStrB", {S(u"abcd"), S(u"c")}, "L:5"},
        {"LenB", {S(u"abc")}, "L:6"},
        {"Escape", {S(u"a b+\u00e9\u20ac")}, "S:a%20b+%E9%u20AC"},
        {"Unescape", {S(u"a%20b%u20AC%zz")}, "S:a b\u20ac%zz"},
    });
}

// Non-array arguments are checked first, before any array exists.
TEST_F(LibraryTable, JoinAndFilter) {
    check({
        {"Join", {S(u"not an array")}, "err 13"},
        {"Filter", {S(u"x"), S(u"a")}, "err 13"},
    });
    // Calls Split directly rather than through call(), so the test gets a real array Value instead
    // of its printed text. take() assumes that Split succeeded.
    auto split = [&](const char16_t* text) {
        const BuiltinFunction* f = registry_.findFunction(u"Split");
        std::vector<Value> args{S(text), S(u",")};
        return f->fn(ctx_, args).take();
    };
    check({
        {"Join", {split(u"a,b,c"), S(u"-")}, "S:a-b-c"},
        {"Join", {split(u"a,b")}, "S:a b"},
        {"Filter", {split(u"apple,Banana,cherry"), S(u"an")}, "A:[S:Banana]"},
        {"Filter", {split(u"apple,Banana,cherry"), S(u"AN"), B(true), L(1)}, "A:[S:Banana]"},
        {"Filter", {split(u"apple,Banana,cherry"), S(u"an"), B(false)}, "A:[S:apple|S:cherry]"},
        {"Filter", {split(u"a,b"), S(u"z")}, "A:[]"},
    });
}

// Abs widens Integer -32768 to Long 32768, because the positive value does not fit in 16 bits, and
// Empty gives Integer 0. Round sends ties to even (2.5 gives 2, -2.5 gives -2). Hex shows 4 digits
// for a negative Integer and 8 for a Long or Double, and 1e10 overflows with error 6. RGB clamps
// 300 to 255: 255 + 255*65536 = 16711935. IsNumeric rejects a Date but accepts Empty and Boolean.
TEST_F(LibraryTable, Math) {
    check({
        {"Abs", {L(-5)}, "L:5"},
        {"Abs", {I(-32768)}, "L:32768"},
        {"Abs", {S(u"-2.5")}, "D:2.5"},
        {"Abs", {N()}, "Null"},
        {"Abs", {E()}, "I:0"},
        {"Sgn", {D(-0.1)}, "I:-1"},
        {"Sgn", {L(0)}, "I:0"},
        {"Fix", {D(-2.7)}, "D:-2"},
        {"Int", {D(-2.7)}, "D:-3"},
        {"Int", {I(7)}, "I:7"},
        {"Int", {S(u"3.9")}, "D:3"},
        {"Round", {D(2.5)}, "D:2"},
        {"Round", {D(3.5)}, "D:4"},
        {"Round", {D(-2.5)}, "D:-2"},
        {"Round", {D(2.675), L(2)}, "D:2.68"},
        {"Round", {D(1.005), L(2)}, "D:1"},
        {"Round", {D(1.23456), L(3)}, "D:1.235"},
        {"Round", {D(1.5), L(-1)}, "err 5"},
        {"Round", {L(7)}, "L:7"},
        {"Sqr", {L(16)}, "D:4"},
        {"Sqr", {L(-1)}, "err 5"},
        {"Log", {L(0)}, "err 5"},
        {"Exp", {L(1000)}, "err 6"},
        {"Atn", {L(0)}, "D:0"},
        {"Hex", {L(255)}, "S:FF"},
        {"Hex", {I(-1)}, "S:FFFF"},
        {"Hex", {L(-1)}, "S:FFFFFFFF"},
        {"Hex", {D(-1)}, "S:FFFFFFFF"},
        {"Hex", {N()}, "Null"},
        {"Hex", {E()}, "S:0"},
        {"Hex", {D(1e10)}, "err 6"},
        {"Oct", {L(8)}, "S:10"},
        {"RGB", {L(255), L(0), L(300)}, "L:16711935"},
        {"IsNumeric", {S(u"$1,000")}, "B:True"},
        {"IsNumeric", {S(u" (5) ")}, "B:True"},
        {"IsNumeric", {S(u"&H1F")}, "B:True"},
        {"IsNumeric", {S(u"1.2.3")}, "B:False"},
        {"IsNumeric", {S(u"")}, "B:False"},
        {"IsNumeric", {E()}, "B:True"},
        {"IsNumeric", {N()}, "B:False"},
        {"IsNumeric", {B(true)}, "B:True"},
        {"IsNumeric", {Value::date(1)}, "B:False"},
    });
}

// Int gets -0.0, while Fix and Round get -0.4, which would round toward a negative zero. The sign
// bit of the Double result must be clear in every case.
TEST_F(Library, NoNegativeZeroFromRoundingFunctions) {
    for (const char* name : {"Fix", "Int", "Round"}) {
        const BuiltinFunction* f = registry_.findFunction(
            std::u16string(name, name + std::char_traits<char>::length(name)));
        std::vector<Value> args{D(name[0] == 'I' ? -0.0 : -0.4)};
        auto r = f->fn(ctx_, args);
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(std::signbit(r.value().asDouble())) << name;
    }
}

// A negative argument reseeds, so Rnd(-3) always gives a. Rnd() then gives the next value b, and
// Rnd(0) repeats the last value, b. Reseeding with -3 restarts the sequence, so a and then b come
// back.
TEST_F(Library, RndRepeatsWithTheSameNegativeSeed) {
    const std::string a = call("Rnd", {L(-3)});
    const std::string b = call("Rnd", {});
    EXPECT_EQ(call("Rnd", {L(0)}), b);
    EXPECT_EQ(call("Rnd", {L(-3)}), a);
    EXPECT_EQ(call("Rnd", {}), b);
    EXPECT_NE(a, b);
}

// DateSerial(2024, 2, 30) carries into 1 March, serial 45352. Day("13/1/2024") in the US order
// takes 13 as the day because it cannot be a month. Weekday with first day 2 numbers Monday 1
// January as 1. DateDiff "ww" counts first-day-of-week boundaries, so Saturday to Sunday gives 1
// with Sunday first and 0 with Monday first. TimeSerial(25, 0, 0) prints 15 significant digits of
// 1 + 1/24.
TEST_F(LibraryTable, Dates) {
    check({
        {"DateSerial", {L(2024), L(2), L(30)}, "T:45352"},
        {"Year", {S(u"3/1/2024")}, "I:2024"},
        {"Month", {S(u"March 5, 2024")}, "I:3"},
        {"Day", {S(u"13/1/2024")}, "I:13"},
        {"Hour", {S(u"3:04:05 PM")}, "I:15"},
        {"Minute", {D(0.5 + 1.0 / 1440)}, "I:1"},
        {"Second", {N()}, "Null"},
        {"Weekday", {S(u"1/1/2024")}, "I:2"},
        {"Weekday", {S(u"1/1/2024"), L(2)}, "I:1"},
        {"Weekday", {S(u"1/1/2024"), L(8)}, "err 5"},
        {"WeekdayName", {L(1)}, "S:Sunday"},
        {"WeekdayName", {L(1), B(true), L(2)}, "S:Mon"},
        {"WeekdayName", {L(8)}, "err 5"},
        {"MonthName", {L(12)}, "S:December"},
        {"MonthName", {L(2), B(true)}, "S:Feb"},
        {"MonthName", {L(13)}, "err 5"},
        {"IsDate", {S(u"1/1/2024")}, "B:True"},
        {"IsDate", {S(u"hello")}, "B:False"},
        {"IsDate", {L(5)}, "B:False"},
        {"CDate", {S(u"1/2/2024 6:00 PM")}, "T:45293.75"},
        {"CDate", {S(u"junk")}, "err 13"},
        {"DateValue", {S(u"1/2/2024 6:00 PM")}, "T:45293"},
        {"TimeValue", {S(u"1/2/2024 6:00 PM")}, "T:0.75"},
        {"TimeSerial", {L(25), L(0), L(0)}, "T:1.04166666666667"},
        {"DateAdd", {S(u"m"), L(1), S(u"1/31/2024")}, "T:45351"},
        {"DateAdd", {S(u"bogus"), L(1), S(u"1/31/2024")}, "err 5"},
        {"DateDiff", {S(u"d"), S(u"1/1/2024"), S(u"3/1/2024")}, "L:60"},
        {"DateDiff", {S(u"ww"), S(u"1/6/2024"), S(u"1/7/2024")}, "L:1"},
        {"DateDiff", {S(u"ww"), S(u"1/6/2024"), S(u"1/7/2024"), L(2)}, "L:0"},
        {"DateDiff", {S(u"yyyy"), S(u"12/31/2023"), S(u"1/1/2024")}, "L:1"},
        {"DatePart", {S(u"q"), S(u"8/1/2024")}, "I:3"},
        {"DatePart", {S(u"ww"), S(u"12/31/2024")}, "I:53"},
        {"FormatDateTime", {S(u"1/5/2024 14:03:09")}, "S:1/5/2024 2:03:09 PM"},
        {"FormatDateTime", {S(u"1/5/2024 14:03:09"), L(1)}, "S:Friday, January 5, 2024"},
        {"FormatDateTime", {S(u"1/5/2024 14:03:09"), L(4)}, "S:14:03"},
        {"FormatDateTime", {S(u"1/5/2024"), L(7)}, "err 5"},
    });
}

// The FormatNumber arguments after the value are digits, leading zero, parentheses and grouping,
// where -1 is true, 0 false and -2 the locale default. So -3 with parentheses on gives "(3.0)",
// and a 0 in the last position removes the thousands separator. A numeric string is parsed first,
// and non-numeric text gives error 13.
TEST_F(LibraryTable, Formatting) {
    check({
        {"FormatNumber", {D(1234.5678)}, "S:1,234.57"},
        {"FormatNumber", {D(0.5), L(0)}, "S:1"},
        {"FormatNumber", {D(0.25), L(2), L(0)}, "S:.25"},
        {"FormatNumber", {D(-3), L(1), L(-2), L(-1)}, "S:(3.0)"},
        {"FormatNumber", {D(12345), L(0), L(-2), L(-2), L(0)}, "S:12345"},
        {"FormatNumber", {S(u"1,000.5")}, "S:1,000.50"},
        {"FormatNumber", {S(u"abc")}, "err 13"},
        {"FormatCurrency", {D(1234.5)}, "S:$1,234.50"},
        {"FormatCurrency", {D(-2)}, "S:($2.00)"},
        {"FormatPercent", {D(0.1234)}, "S:12.34%"},
        {"FormatPercent", {D(0.5), L(0)}, "S:50%"},
        {"GetLocale", {}, "L:1033"},
    });
}

// SetLocale accepts a tag string or an LCID and returns the previous LCID. Under 1031, "1.2.2024"
// parses in day-first order, so Day gives 1. An unknown LCID or tag gives error 447, and the
// current locale then stays 1033, as GetLocale confirms.
TEST_F(Library, SetLocaleChangesFormatsAndReturnsThePrevious) {
    EXPECT_EQ(call("SetLocale", {S(u"de-de")}), "L:1033");
    EXPECT_EQ(call("FormatNumber", {D(1234.5)}), "S:1.234,50");
    EXPECT_EQ(call("MonthName", {L(3)}), "S:M\u00e4rz");
    EXPECT_EQ(call("Day", {S(u"1.2.2024")}), "I:1");
    EXPECT_EQ(call("SetLocale", {L(1033)}), "L:1031");
    EXPECT_EQ(call("SetLocale", {L(12345)}), "err 447");
    EXPECT_EQ(call("SetLocale", {S(u"xx-notaplace")}), "err 447");
    EXPECT_EQ(call("GetLocale", {}), "L:1033");
}

} // namespace
} // namespace vbs
