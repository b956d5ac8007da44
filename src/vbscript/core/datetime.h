#pragma once
// Dates of the script language: a Double counting days since 30 December 1899, the fraction
// being the time of day. A negative serial counts days before that day while its fraction
// still runs forward from midnight (-1.25 is 29 December 1899, 06:00).
// This file holds the calendar arithmetic (DateSerial, TimeSerial, DateAdd, DateDiff, DatePart,
// Weekday), the parsing of date texts (CDate, DateValue, TimeValue, IsDate) and the text forms
// (CStr, FormatDateTime) for the regional settings in effect.

#include "vbscript/core/numfmt_locale.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vbs {

struct CalendarTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Valid serials lie between 1 January 100 and 31 December 9999.
constexpr double kMinDateSerial = -657434.0;
constexpr double kMaxDateSerial = 2958465.99999;

// Serial of a calendar time; nothing when the date is outside the valid range or not a real
// date (30 February).
std::optional<double> serialFromCalendar(const CalendarTime& time);

// The serial of a moment of the system clock, in local time (a leap second counts as 59).
double serialFromLocalTime(std::time_t time);
// Calendar time of a serial, seconds rounded.
CalendarTime calendarFromSerial(double serial);
// Whole day number and time fraction put together the language's way.
double composeSerial(double day, double timeFraction);
// Day number (toward zero) and time fraction (0 <= f < 1) of a serial.
double serialDay(double serial);
double serialTime(double serial);

// DateSerial: months and days outside their range carry into the next unit; years 0..29 mean
// 2000..2029 and 30..99 mean 1930..1999.
std::optional<double> dateSerial(double year, double month, double day);
// TimeSerial: hours, minutes and seconds carry; the result may be a negative serial.
std::optional<double> timeSerial(double hour, double minute, double second);

// Weekday 1..7 counted from firstDayOfWeek (1 = Sunday .. 7 = Saturday; 0 = the locale's).
int weekday(double serial, int firstDayOfWeek);
int localeFirstDayOfWeek(const LocaleInfo& locale);

// Intervals: "yyyy" "q" "m" "y" "d" "w" "ww" "h" "n" "s" (any case). Nothing for an unknown
// interval or a result outside the date range.
std::optional<double> dateAdd(std::u16string_view interval, double number, double serial);
std::optional<double> dateDiff(std::u16string_view interval, double from, double to,
                               int firstDayOfWeek, int firstWeekOfYear);
std::optional<int> datePart(std::u16string_view interval, double serial, int firstDayOfWeek,
                            int firstWeekOfYear);

// Parses a date and/or time text in the locale's order; nothing when it is not a date.
std::optional<double> parseDateText(std::u16string_view text, const LocaleInfo& locale,
                                    int currentYear);

// Pattern text: d dd ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss tt, '...' literal.
std::u16string formatDatePattern(double serial, std::u16string_view pattern,
                                 const LocaleInfo& locale);

enum class DateFormat { General = 0, LongDate = 1, ShortDate = 2, LongTime = 3, ShortTime = 4 };
// CStr of a date is DateFormat::General: the short date, the long time, or both.
std::u16string formatDateTime(double serial, DateFormat format, const LocaleInfo& locale);

} // namespace vbs
