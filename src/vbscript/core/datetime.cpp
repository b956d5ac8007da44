// Calendar arithmetic of the script dates.
#include "vbscript/core/datetime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vbs {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Counting years from March puts the leap day at the end of the year, so January and February
    // belong to the previous year.
    y -= m <= 2;
    // Floor division, so negative years fall into the era below rather than era 0; an era is 400
    // years, or 146097 days.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the year counted from March 1, with month index 0 for March.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil: z days from 1970-01-01 become year, month and day.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // The March-based index maps back to months 3..12 and then 1..2, and January or February moves
    // the year forward by one.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Serial 0 is 1899-12-30, so a date's serial is daysFromCivil(date) - kEpoch; for example,
// 1900-01-01 is serial 2.
const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);

// month must be 1..12 because it indexes kDays; the leap rule makes February 1900 28 days and
// February 2000 29.
int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool inRange(double serial) {
    return serial >= kMinDateSerial && serial < 2958466.0;
}

// Serial of the first day of a month, months counted from year 0 (may overflow the range).
double monthStart(std::int64_t months) {
    const std::int64_t year = months >= 0 ? months / 12 : (months - 11) / 12;
    const int month = static_cast<int>(months - year * 12) + 1;
    return static_cast<double>(daysFromCivil(year, month, 1) - kEpoch);
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Letters are lowered by ASCII arithmetic only, and matching is exact, so "ww" differs from "w";
// any other text, including empty text, gives nullopt.
std::optional<Interval> parseInterval(std::u16string_view text) {
    std::u16string lower;
    for (char16_t c : text)
        lower += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    static const struct {
        const char16_t* name;
        Interval interval;
    } kIntervals[] = {
        {u"yyyy", Interval::Year},   {u"q", Interval::Quarter}, {u"m", Interval::Month},
        {u"y", Interval::DayOfYear}, {u"d", Interval::Day},     {u"w", Interval::Weekday},
        {u"ww", Interval::Week},     {u"h", Interval::Hour},    {u"n", Interval::Minute},
        {u"s", Interval::Second},
    };
    for (const auto& row : kIntervals)
        if (lower == row.name) return row.interval;
    return std::nullopt;
}

// Whole seconds since the epoch day's midnight, on a straight time line.
double linearSeconds(double serial) {
    // Negative serials keep their time as a forward fraction from the day's midnight, so -1.25 is
    // day -1 at 06:00, or -86400 + 21600 = -64800 seconds. The time is rounded to whole seconds
    // first, and floor(x + 0.5) snaps a sum that lies just below a whole number.
    const double day = serialDay(serial);
    return std::floor(day * 86400.0 + std::round(serialTime(serial) * 86400.0) + 0.5);
}

double linearDay(double serial) {
    // Floor division, so -64800 seconds lands on day -1.
    return std::floor(linearSeconds(serial) / 86400.0);
}

// Serial of the first day of the week holding the given day.
double weekStart(double day, int firstDayOfWeek) {
    // weekday is 1 on the week's first day, so that day maps to itself and weekday 3 steps back
    // two days.
    return day - (weekday(day, firstDayOfWeek) - 1);
}

// Day number of the first day of week 1 of a year.
double firstWeekStart(int year, int firstDayOfWeek, int firstWeekOfYear) {
    // firstWeekOfYear 2 needs at least four days of the week in the year and 3 a full week; any
    // other value takes the week holding January 1. Example: January 1 on a Thursday with weeks
    // from Sunday: start is four days earlier, daysInYear is 3, so rule 2 moves week 1 to the next
    // Sunday.
    const double jan1 = static_cast<double>(daysFromCivil(year, 1, 1) - kEpoch);
    const double start = weekStart(jan1, firstDayOfWeek);
    const int daysInYear = static_cast<int>(start + 7 - jan1); // days of that week in year
    const int needed = firstWeekOfYear == 2 ? 4 : firstWeekOfYear == 3 ? 7 : 1;
    return daysInYear >= needed ? start : start + 7;
}

int weekOfYear(double day, int firstDayOfWeek, int firstWeekOfYear) {
    const CalendarTime t = calendarFromSerial(day);
    double start = firstWeekStart(t.year, firstDayOfWeek, firstWeekOfYear);
    // Days before this year's week 1 are numbered in the previous year's weeks.
    if (day < start) start = firstWeekStart(t.year - 1, firstDayOfWeek, firstWeekOfYear);
    return static_cast<int>((day - start) / 7) + 1;
}

} // namespace

double serialDay(double serial) {
    // Truncation toward zero: the day of -1.25 is -1.
    return std::trunc(serial);
}

double serialTime(double serial) {
    // The absolute fraction: 0.25 for both 1.25 and -1.25.
    return std::fabs(serial - std::trunc(serial));
}

double composeSerial(double day, double timeFraction) {
    // Inverse of the two above: day -1 with time 0.25 gives -1.25; day 0 counts as non-negative.
    return day >= 0 ? day + timeFraction : day - timeFraction;
}

std::optional<double> serialFromCalendar(const CalendarTime& t) {
    // Out-of-range fields fail rather than roll over; seconds stop at 59.
    if (t.year < 100 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > daysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    const double day = static_cast<double>(daysFromCivil(t.year, t.month, t.day) - kEpoch);
    return composeSerial(day, (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0);
}

CalendarTime calendarFromSerial(double serial) {
    double day = serialDay(serial);
    double seconds = std::round(serialTime(serial) * 86400.0);
    // Rounding can reach a whole day, and the carry moves the day one step further from zero,
    // because on negative serials the fraction also grows away from zero.
    if (seconds >= 86400.0) {
        seconds -= 86400.0;
        day += serial >= 0 ? 1 : -1;
    }
    CalendarTime t;
    civilFromDays(static_cast<std::int64_t>(day) + kEpoch, t.year, t.month, t.day);
    const int s = static_cast<int>(seconds);
    t.hour = s / 3600;
    t.minute = s / 60 % 60;
    t.second = s % 60;
    return t;
}

std::optional<double> dateSerial(double year, double month, double day) {
    // Oversized or non-finite inputs fail before the int64 casts. Years 0..29 become 2000..2029
    // and 30..99 become 1930..1999. Month and day may overflow: (2020, 13, 1) is January 2021, and
    // day 0 is the last day of the previous month. The cast truncates a fractional month toward
    // zero, while the day keeps its fraction.
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(day) ||
        std::fabs(year) > 1e6 || std::fabs(month) > 1e7 || std::fabs(day) > 1e8)
        return std::nullopt;
    std::int64_t y = static_cast<std::int64_t>(year);
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    const double serial =
        monthStart(y * 12 + static_cast<std::int64_t>(month) - 1) + static_cast<double>(day) - 1;
    if (!inRange(serial)) return std::nullopt;
    return serial;
}

std::optional<double> timeSerial(double hour, double minute, double second) {
    const double total = hour * 3600.0 + minute * 60.0 + second;
    if (!std::isfinite(total) || std::fabs(total) > 1e12) return std::nullopt;
    // Floor division turns a negative total into a negative day with a forward fraction: -3600
    // seconds gives day -1 and 82800 / 86400, composed to about -1.958, that is day -1 at 23:00.
    const double day = std::floor(total / 86400.0);
    const double serial = composeSerial(day, (total - day * 86400.0) / 86400.0);
    if (!inRange(serial)) return std::nullopt;
    return serial;
}

int weekday(double serial, int firstDayOfWeek) {
    const auto day = static_cast<std::int64_t>(serialDay(serial));
    // Example: serial 0 gives (0 + 13) % 7 + 1 = 7 and serial 1 gives 1, Sunday; adding 7 offsets
    // the negative remainder of a negative day.
    const int sundayBased = static_cast<int>(((day % 7) + 7 + 6) % 7) + 1; // serial 0: Saturday
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) firstDayOfWeek = 1;
    // Rebases to firstDayOfWeek: with 2, a Sunday becomes (1 - 2 + 7) % 7 + 1 = 7.
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

int localeFirstDayOfWeek(const LocaleInfo& locale) {
    // Sunday first for month-day-year locales, Monday otherwise.
    return locale.dateOrder == DateOrder::MDY ? 1 : 2;
}

std::optional<double> dateAdd(std::u16string_view intervalText, double number, double serial) {
    const auto interval = parseInterval(intervalText);
    if (!interval || !std::isfinite(number) || std::fabs(number) > 1e9) return std::nullopt;
    // nearbyint follows the current rounding mode, by default ties to even, so 2.5 adds 2.
    const double n = std::nearbyint(number); // a fraction rounds to the nearest whole number
    double result = 0;
    switch (*interval) {
    case Interval::Year:
    case Interval::Quarter:
    case Interval::Month: {
        const double months = *interval == Interval::Year      ? n * 12
                              : *interval == Interval::Quarter ? n * 3
                                                               : n;
        CalendarTime t = calendarFromSerial(serial);
        const std::int64_t index = static_cast<std::int64_t>(t.year) * 12 + t.month - 1 +
                                   static_cast<std::int64_t>(months);
        const std::int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
        if (year < 100 || year > 9999) return std::nullopt;
        const int month = static_cast<int>(index - year * 12) + 1;
        // The day is clamped to the target month, so January 31 plus one month is February 28 or
        // 29; the time of day is kept.
        const int day = std::min(t.day, daysInMonth(static_cast<int>(year), month));
        const double start = static_cast<double>(daysFromCivil(year, month, day) - kEpoch);
        result = composeSerial(start, serialTime(serial));
        break;
    }
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
    case Interval::Week:
    case Interval::Hour:
    case Interval::Minute:
    case Interval::Second: {
        // Day, day of year and weekday all add whole days, summed on the linear seconds line so
        // that crossing midnight works alike for negative serials.
        const double unit = *interval == Interval::Week     ? 7 * 86400.0
                            : *interval == Interval::Hour   ? 3600.0
                            : *interval == Interval::Minute ? 60.0
                            : *interval == Interval::Second ? 1.0
                                                            : 86400.0;
        const double seconds = linearSeconds(serial) + n * unit;
        const double day = std::floor(seconds / 86400.0);
        result = composeSerial(day, (seconds - day * 86400.0) / 86400.0);
        break;
    }
    }
    if (!inRange(result)) return std::nullopt;
    return result;
}

// Year, quarter and month subtract calendar fields, ignoring day and time, so December 31 to
// January 1 is one year. The other intervals count whole units on the linear line: "w" counts
// seven-day spans truncated toward zero, and "ww" counts week starts crossed.
std::optional<double> dateDiff(std::u16string_view intervalText, double from, double to,
                               int firstDayOfWeek, int firstWeekOfYear) {
    (void)firstWeekOfYear;
    const auto interval = parseInterval(intervalText);
    if (!interval) return std::nullopt;
    const CalendarTime a = calendarFromSerial(from), b = calendarFromSerial(to);
    switch (*interval) {
    case Interval::Year:
        return double(b.year - a.year);
    case Interval::Quarter:
        return double((b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3));
    case Interval::Month:
        return double((b.year * 12 + b.month) - (a.year * 12 + a.month));
    case Interval::DayOfYear:
    case Interval::Day:
        return linearDay(to) - linearDay(from);
    case Interval::Weekday:
        return std::trunc((linearDay(to) - linearDay(from)) / 7);
    case Interval::Week:
        return (weekStart(linearDay(to), firstDayOfWeek) -
                weekStart(linearDay(from), firstDayOfWeek)) /
               7;
    case Interval::Hour:
        return std::floor(linearSeconds(to) / 3600) - std::floor(linearSeconds(from) / 3600);
    case Interval::Minute:
        return std::floor(linearSeconds(to) / 60) - std::floor(linearSeconds(from) / 60);
    case Interval::Second:
        return linearSeconds(to) - linearSeconds(from);
    }
    return std::nullopt;
}

std::optional<int> datePart(std::u16string_view intervalText, double serial, int firstDayOfWeek,
                            int firstWeekOfYear) {
    const auto interval = parseInterval(intervalText);
    if (!interval) return std::nullopt;
    const CalendarTime t = calendarFromSerial(serial);
    switch (*interval) {
    case Interval::Year:
        return t.year;
    case Interval::Quarter:
        return (t.month - 1) / 3 + 1;
    case Interval::Month:
        return t.month;
    case Interval::DayOfYear:
        // Day of the year is the offset from January 1 plus one.
        return static_cast<int>(daysFromCivil(t.year, t.month, t.day) -
                                daysFromCivil(t.year, 1, 1)) +
               1;
    case Interval::Day:
        return t.day;
    case Interval::Weekday:
        return weekday(serial, firstDayOfWeek);
    case Interval::Week:
        // Week numbering uses only the date part of the serial.
        return weekOfYear(serialDay(serial), firstDayOfWeek, firstWeekOfYear);
    case Interval::Hour:
        return t.hour;
    case Interval::Minute:
        return t.minute;
    case Interval::Second:
        return t.second;
    }
    return std::nullopt;
}

double serialFromLocalTime(std::time_t time) {
    std::tm local{};
    // localtime_r (POSIX) fills the tm in local time; tm_year counts from 1900 and tm_mon from 0.
    localtime_r(&time, &local);
    CalendarTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // tm_sec can be 60 on a leap second, which serialFromCalendar rejects; any date it still
    // rejects yields serial 0.
    t.second = std::min(local.tm_sec, 59);
    return serialFromCalendar(t).value_or(0);
}

} // namespace vbs
