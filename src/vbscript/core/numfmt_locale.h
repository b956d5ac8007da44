#pragma once
// The regional settings the built-in library formats and parses with: separators, currency,
// date order and patterns, month and day names. One row per supported locale; the user's
// locale comes from LC_ALL / LC_NUMERIC / LANG ("de_DE.UTF-8"), en-US when none matches.

#include <cstdint>
#include <string>
#include <string_view>

namespace vbs {

enum class DateOrder { MDY, DMY, YMD };

struct LocaleInfo {
    std::uint32_t lcid;
    const char* tag;           // "en-us"
    char16_t decimal;          // '.'
    char16_t thousands;        // ','
    const char16_t* currency;  // u"$"
    int currencyPositive;      // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int currencyNegative;      // 0 "($1)", 1 "-$1", 5 "-1$", 8 "-1 $", 9 "-$ 1", 12 "$ -1"
    DateOrder dateOrder;       // order of numbers in an ambiguous date text
    const char16_t* shortDate; // u"M/d/yyyy"
    const char16_t* longDate;  // u"dddd, MMMM d, yyyy"
    const char16_t* longTime;  // u"h:mm:ss tt"
    const char16_t* am;
    const char16_t* pm;
    int names; // index into the month and day name tables
};

// The locale rows; lookups return the en-US row when nothing matches.
const LocaleInfo& localeByLcid(std::uint32_t lcid, bool* found = nullptr);
const LocaleInfo& localeByTag(std::string_view tag, bool* found = nullptr);

// The locale named by the environment, looked up once.
const LocaleInfo& environmentLocale();

// The locale in effect (SetLocale changes it for the running program).
const LocaleInfo& currentLocale();
void setCurrentLocale(const LocaleInfo& locale);

// 1-based month (1..12) and weekday (1 = Sunday .. 7) names.
std::u16string monthName(const LocaleInfo& locale, int month, bool abbreviate);
std::u16string weekdayName(const LocaleInfo& locale, int weekday, bool abbreviate);

} // namespace vbs
