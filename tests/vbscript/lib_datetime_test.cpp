/*
 * Tests the date core, where a serial counts days from 30 December 1899 and the fraction is the
 * time of day. The date() helper turns calendar fields into a serial through serialFromCalendar,
 * and the tests compare the functions against it. DateSerial and TimeSerial carries, Weekday, and
 * the DateAdd, DateDiff and DatePart tables all work on serials. Parsing and formatting are
 * checked against the US, German and British locales.
 */
#include "vbscript/core/datetime.h"
#include "vbscript/core/numfmt.h"

#include <gtest/gtest.h>
#include <string>

namespace vbs {
namespace {

// Locale lookups by LCID; 1031 is the one localeByTag returns for a German tag.
const LocaleInfo& us() {
    return localeByLcid(1033);
}
const LocaleInfo& de() {
    return localeByLcid(1031);
}
const LocaleInfo& gb() {
    return localeByLcid(2057);
}

// An out-of-range date fails the test through EXPECT_TRUE but still returns 0, so a bad table row
// cannot throw from value().
double date(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    CalendarTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    t.hour = h;
    t.minute = n;
    t.second = s;
    const auto serial = serialFromCalendar(t);
    EXPECT_TRUE(serial.has_value());
    return serial.value_or(0);
}

std::string text(const std::u16string& s) {
    return u16ToAscii(s);
}

// Before the epoch, the fraction still counts forward from midnight. -1.25 is day -1 (29 December)
// plus 0.25 of a day, 06:00, not 18:00 on 28 December. A 29 February in a non-leap year is
// rejected.
TEST(DateSerials, KnownDays) {
    EXPECT_EQ(date(1899, 12, 30), 0);
    EXPECT_EQ(date(1900, 1, 1), 2);
    EXPECT_EQ(date(2000, 1, 1), 36526);
    EXPECT_EQ(date(1899, 12, 29, 6), -1.25);
    EXPECT_EQ(date(100, 1, 1), -657434);
    EXPECT_EQ(date(9999, 12, 31), 2958465);
    CalendarTime bad;
    bad.year = 2023;
    bad.month = 2;
    bad.day = 29;
    EXPECT_FALSE(serialFromCalendar(bad));
    const CalendarTime back = calendarFromSerial(-1.25);
    EXPECT_EQ(back.day, 29);
    EXPECT_EQ(back.hour, 6);
}

// Out-of-range months and days carry: month 13 is January of the next year, day 0 is the last day
// of the previous month, and month 0 is December of the previous year. Two-digit years are
// windowed (24 becomes 2024, 95 becomes 1995). Year 10000 is out of range.
TEST(DateSerials, DateSerialCarriesAndWindowsYears) {
    EXPECT_EQ(*dateSerial(2024, 13, 1), date(2025, 1, 1));
    EXPECT_EQ(*dateSerial(2024, 3, 0), date(2024, 2, 29));
    EXPECT_EQ(*dateSerial(2024, 1, -1), date(2023, 12, 30));
    EXPECT_EQ(*dateSerial(2024, 0, 1), date(2023, 12, 1));
    EXPECT_EQ(*dateSerial(24, 5, 6), date(2024, 5, 6));
    EXPECT_EQ(*dateSerial(95, 5, 6), date(1995, 5, 6));
    EXPECT_FALSE(dateSerial(10000, 1, 1));
}

// Negative hours go back past the epoch: -1 hour is 23:00 on 29 December 1899.
TEST(DateSerials, TimeSerialCarries) {
    EXPECT_DOUBLE_EQ(*timeSerial(12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(*timeSerial(0, 90, 0), 1.5 / 24);
    EXPECT_DOUBLE_EQ(*timeSerial(25, 0, 0), 1 + 1.0 / 24);
    const CalendarTime t = calendarFromSerial(*timeSerial(-1, 0, 0));
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.day, 29);
}

// The result is 1 to 7, counted from firstDay. Serial 0 is a Saturday, so with Sunday first it is
// 7.
TEST(DateArithmetic, Weekday) {
    EXPECT_EQ(weekday(date(2024, 1, 1), 1), 2); // a Monday
    EXPECT_EQ(weekday(date(2024, 1, 1), 2), 1);
    EXPECT_EQ(weekday(0, 1), 7); // Saturday
    EXPECT_EQ(weekday(-1, 1), 6);
}

// Month and year steps clamp to the last day of the target month (31 January plus 1 month is 29
// February). Interval letters ignore case. The time part is kept across the epoch: 0.25 minus 1
// day is -1.25. Fractional counts are rounded, so 1.6 days adds 2 and 2.5 months adds 2. An
// unknown interval, or a year past 9999, fails.
TEST(DateArithmetic, DateAddTable) {
    const struct {
        const char16_t* interval;
        double number;
        double from;
        double expected;
    } cases[] = {
        {u"m", 1, date(2024, 1, 31), date(2024, 2, 29)},
        {u"yyyy", 1, date(2024, 2, 29), date(2025, 2, 28)},
        {u"q", -1, date(2024, 5, 31), date(2024, 2, 29)},
        {u"d", 1, date(2024, 12, 31), date(2025, 1, 1)},
        {u"ww", 2, date(2024, 1, 1), date(2024, 1, 15)},
        {u"h", 25, date(2024, 1, 1), date(2024, 1, 2, 1)},
        {u"n", -1, date(2024, 1, 1), date(2023, 12, 31, 23, 59)},
        {u"S", 61, date(2024, 1, 1), date(2024, 1, 1, 0, 1, 1)},
        {u"d", -1, 0.25, -1.25},
        {u"d", 1.6, date(2024, 1, 1), date(2024, 1, 3)},
        {u"m", 2.5, date(2024, 1, 15), date(2024, 3, 15)},
    };
    for (const auto& c : cases) {
        const auto result = dateAdd(c.interval, c.number, c.from);
        ASSERT_TRUE(result) << text(c.interval);
        EXPECT_NEAR(*result, c.expected, 1e-9) << text(c.interval) << " " << c.number;
    }
    EXPECT_FALSE(dateAdd(u"x", 1, 0));
    EXPECT_FALSE(dateAdd(u"yyyy", 9000, date(2024, 1, 1)));
}

// DateDiff counts boundaries crossed, not elapsed time, so 31 December to 1 January is one year
// and 23:00 to 01:00 is one day. "w" counts whole 7-day spans (13 days give 1), while "ww" counts
// firstDay boundaries. -1.25 and 0.25 are both 06:00, one day apart.
TEST(DateArithmetic, DateDiffTable) {
    const struct {
        const char16_t* interval;
        double from, to;
        int firstDay;
        double expected;
    } cases[] = {
        {u"yyyy", date(2023, 12, 31), date(2024, 1, 1), 1, 1},
        {u"m", date(2024, 1, 31), date(2024, 2, 1), 1, 1},
        {u"q", date(2024, 3, 31), date(2024, 4, 1), 1, 1},
        {u"d", date(2024, 1, 1, 23), date(2024, 1, 2, 1), 1, 1},
        {u"d", date(2024, 1, 10), date(2024, 1, 1), 1, -9},
        {u"w", date(2024, 1, 1), date(2024, 1, 14), 1, 1},
        // Sunday boundaries between Saturday 6 Jan and Sunday 7 Jan 2024
        {u"ww", date(2024, 1, 6), date(2024, 1, 7), 1, 1},
        {u"ww", date(2024, 1, 6), date(2024, 1, 7), 2, 0},
        {u"ww", date(2024, 1, 1), date(2024, 1, 14), 1, 2},
        {u"h", date(2024, 1, 1, 10, 59), date(2024, 1, 1, 11, 0), 1, 1},
        {u"n", date(2024, 1, 1, 10, 0, 59), date(2024, 1, 1, 10, 1), 1, 1},
        {u"s", date(2024, 1, 1), date(2024, 1, 2), 1, 86400},
        {u"d", -1.25, 0.25, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*dateDiff(c.interval, c.from, c.to, c.firstDay, 1), c.expected)
            << text(c.interval) << " " << c.from << " " << c.to;
}

// The last two arguments are first day and first week. With Monday first and 2 (first week with
// four days), 3 January 2021 still falls in week 53 of 2020. With 3 (first full week), 2 January
// 2022 is week 52.
TEST(DateArithmetic, DatePartWeeks) {
    EXPECT_EQ(*datePart(u"ww", date(2024, 1, 1), 1, 1), 1);
    EXPECT_EQ(*datePart(u"ww", date(2024, 1, 7), 1, 1), 2);
    EXPECT_EQ(*datePart(u"ww", date(2024, 12, 31), 1, 1), 53);
    // ISO-like weeks: Monday first, first week with four days.
    EXPECT_EQ(*datePart(u"ww", date(2021, 1, 3), 2, 2), 53);
    EXPECT_EQ(*datePart(u"ww", date(2021, 1, 4), 2, 2), 1);
    EXPECT_EQ(*datePart(u"ww", date(2022, 1, 2), 2, 3), 52);
    EXPECT_EQ(*datePart(u"y", date(2024, 3, 1), 1, 1), 61);
    EXPECT_EQ(*datePart(u"q", date(2024, 8, 1), 1, 1), 3);
    EXPECT_EQ(*datePart(u"w", date(2024, 1, 1), 2, 1), 1);
}

// The year 2030 fills in a missing year, so "1/2" is 2 January 2030. US order falls back to day
// first when the first number cannot be a month, while gb reads day first. A bare number, an
// impossible day or hour, and extra parts are all rejected.
TEST(DateText, ParseInTheLocaleOrder) {
    const struct {
        const char16_t* text;
        const LocaleInfo* locale;
        double expected; // -1: not a date
    } cases[] = {
        {u"1/15/2024", &us(), date(2024, 1, 15)},
        {u"15/1/2024", &us(), date(2024, 1, 15)},
        {u"2/3/2024", &gb(), date(2024, 3, 2)},
        {u"15.01.2024", &de(), date(2024, 1, 15)},
        {u"2024-01-15", &us(), date(2024, 1, 15)},
        {u"January 15, 2024", &us(), date(2024, 1, 15)},
        {u"15 Jan 2024", &us(), date(2024, 1, 15)},
        {u"Monday, January 15, 2024", &us(), date(2024, 1, 15)},
        {u"15. M\u00e4rz 2024", &de(), date(2024, 3, 15)},
        {u"1/15/24 3:04:05 PM", &us(), date(2024, 1, 15, 15, 4, 5)},
        {u"10:30", &us(), 10.5 / 24},
        {u"12:00 AM", &us(), 0},
        {u"3 PM", &us(), 15.0 / 24},
        {u"1/2", &us(), date(2030, 1, 2)},
        {u"13/13/2024", &us(), -1},
        {u"2/30/2024", &us(), -1},
        {u"25:00", &us(), -1},
        {u"hello", &us(), -1},
        {u"5", &us(), -1},
        {u"", &us(), -1},
        {u"1/2/3/4", &us(), -1},
    };
    for (const auto& c : cases) {
        const auto serial = parseDateText(c.text, *c.locale, 2030);
        if (c.expected == -1) {
            EXPECT_FALSE(serial) << text(c.text);
        } else {
            ASSERT_TRUE(serial) << text(c.text);
            EXPECT_NEAR(*serial, c.expected, 1e-9) << text(c.text);
        }
    }
}

// General omits the time when the fraction is 0 and omits the date when the whole part is 0, so
// serial 0 prints only "12:00:00 AM". German General uses two-digit day and month with a 24-hour
// time.
TEST(DateText, FormatDateTimeTable) {
    const double both = date(2024, 1, 5, 14, 3, 9);
    EXPECT_EQ(text(formatDateTime(both, DateFormat::General, us())), "1/5/2024 2:03:09 PM");
    EXPECT_EQ(text(formatDateTime(date(2024, 1, 5), DateFormat::General, us())), "1/5/2024");
    EXPECT_EQ(text(formatDateTime(0.5, DateFormat::General, us())), "12:00:00 PM");
    EXPECT_EQ(text(formatDateTime(0, DateFormat::General, us())), "12:00:00 AM");
    EXPECT_EQ(text(formatDateTime(both, DateFormat::LongDate, us())), "Friday, January 5, 2024");
    EXPECT_EQ(text(formatDateTime(both, DateFormat::ShortDate, us())), "1/5/2024");
    EXPECT_EQ(text(formatDateTime(both, DateFormat::LongTime, us())), "2:03:09 PM");
    EXPECT_EQ(text(formatDateTime(both, DateFormat::ShortTime, us())), "14:03");
    EXPECT_EQ(text(formatDateTime(both, DateFormat::General, de())), "05.01.2024 14:03:09");
    EXPECT_EQ(text(formatDateTime(date(1899, 12, 29, 6), DateFormat::General, us())),
              "12/29/1899 6:00:00 AM");
}

} // namespace
} // namespace vbs
