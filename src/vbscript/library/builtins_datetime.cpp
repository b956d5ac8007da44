// Date and time functions: Now, Date, Time, Timer, DateAdd, DateDiff, DatePart, DateSerial,
// DateValue, TimeSerial, TimeValue, Day, Month, Year, Weekday, WeekdayName, MonthName, Hour,
// Minute, Second, CDate, IsDate.
#include "vbscript/core/builtins_lib.h"
#include "vbscript/core/datetime.h"
#include "vbscript/library/library.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace vbs {

namespace {

using Args = std::span<Value>;

// The argument is dereferenced first, so a variable that holds Null counts as Null as well as a
// Null passed directly.
bool isNull(const Value& v) {
    return v.deref().isNull();
}

// The local clock as a serial.
double nowSerial() {
    // Converting with to_time_t drops any fraction of a second, so Now, Date and Time carry whole
    // seconds only. serialFromLocalTime then turns the local time into a date serial.
    const auto now = std::chrono::system_clock::now();
    return serialFromLocalTime(std::chrono::system_clock::to_time_t(now));
}

Result<Value> fnNow(BuiltinContext&, Args) {
    return Value::date(nowSerial());
}
Result<Value> fnDate(BuiltinContext&, Args) {
    // Date keeps only the day part of the current serial and Time keeps only its time part. Each
    // function takes its own clock reading.
    return Value::date(serialDay(nowSerial()));
}
Result<Value> fnTime(BuiltinContext&, Args) {
    return Value::date(serialTime(nowSerial()));
}

Result<Value> fnTimer(BuiltinContext&, Args) {
    // Timer counts seconds since local midnight, with a millisecond fraction. Whole seconds come
    // from localtime_r of this one reading.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The epoch count in milliseconds modulo 1000 gives the fraction of the current second for the
    // same reading. Example: 13:05:07.250 gives 13*3600 + 5*60 + 7 + 0.25 = 47107.25.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    const double t = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + millis / 1000.0;
    // The sum is narrowed to Single, so the fraction is kept only as far as a float can hold it
    // near 86400.
    return Value::single(static_cast<float>(t));
}

Result<Value> fnCDate(BuiltinContext&, Args args) {
    // A Null is rejected before conversion, so CDate(Null) is an error rather than Null.
    if (isNull(args[0])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(d, lib::dateArg(args[0]));
    return Value::date(d);
}

Result<Value> fnIsDate(BuiltinContext&, Args args) {
    const Value& v = args[0].deref();
    // Only a Date value or a text that the locale parser accepts counts as a date. Numbers, Empty
    // and Null give False without any conversion.
    if (v.tag() == Tag::Date) return Value::boolean(true);
    if (!v.isString()) return Value::boolean(false);
    return Value::boolean(
        parseDateText(v.asString(), currentLocale(), lib::currentYear()).has_value());
}

// The argument of DateValue and TimeValue: a date, or a text that reads as a date or time in
// the locale's form. Other values are read as their text, so a plain number is no date.
Result<double> dateTextArg(const Value& in) {
    const Value& v = in.deref();
    if (v.isNull()) return ErrorCode::InvalidUseOfNull;
    if (v.tag() == Tag::Date) return v.asDouble();
    // Any value other than a date is turned into text first and then parsed. A number passes only
    // if its text reads as a date or time.
    VBS_TRY(text, lib::text(v));
    if (auto d = parseDateText(text, currentLocale(), lib::currentYear())) return *d;
    return ErrorCode::TypeMismatch;
}

Result<Value> fnDateValue(BuiltinContext&, Args args) {
    VBS_TRY(d, dateTextArg(args[0]));
    // The time part of the serial is dropped here, and TimeValue below keeps only the time part.
    return Value::date(serialDay(d));
}

Result<Value> fnTimeValue(BuiltinContext&, Args args) {
    VBS_TRY(d, dateTextArg(args[0]));
    return Value::date(serialTime(d));
}

Result<std::optional<double>> threeNumbers(Args args,
                                           std::optional<double> (*make)(double, double, double)) {
    // Each part is rounded with nearbyint, which uses the current rounding mode (ties to even by
    // default: 2.5 gives 2, 3.5 gives 4). The three parts are then handed to make. A Null part
    // yields an empty optional instead of an error.
    double n[3];
    for (int i = 0; i < 3; ++i) {
        if (isNull(args[i])) return std::optional<double>();
        VBS_TRY(d, lib::number(args[i]));
        n[i] = std::nearbyint(d);
    }
    return make(n[0], n[1], n[2]);
}

Result<Value> fnSerial(Args args, std::optional<double> (*make)(double, double, double)) {
    // All three arguments are checked for Null before any is converted. So DateSerial(Null, "x",
    // 1) reports Invalid use of Null rather than a conversion error. An empty optional from
    // threeNumbers can then only come from make rejecting the parts.
    for (int i = 0; i < 3; ++i)
        if (isNull(args[i])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(serial, threeNumbers(args, make));
    if (!serial) return ErrorCode::InvalidProcedureCall;
    return Value::date(*serial);
}

Result<Value> fnDateSerial(BuiltinContext&, Args args) {
    return fnSerial(args, dateSerial);
}
Result<Value> fnTimeSerial(BuiltinContext&, Args args) {
    return fnSerial(args, timeSerial);
}

// fnField indexes its values array by these enumerators, so the two orders must match.
enum class Field { Year, Month, Day, Hour, Minute, Second };

template <Field F> Result<Value> fnField(BuiltinContext&, Args args) {
    // Each instantiation returns one field of the calendar breakdown as an Integer. A Null date
    // gives Null.
    if (isNull(args[0])) return Value::null();
    VBS_TRY(d, lib::dateArg(args[0]));
    const CalendarTime t = calendarFromSerial(d);
    const int values[] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    return Value::integer(static_cast<std::int16_t>(values[static_cast<int>(F)]));
}

// firstdayofweek: 0 (the system's), 1 (Sunday) .. 7; anything else is an invalid call.
Result<int> firstDayArg(Args args, std::size_t i) {
    // A missing argument defaults to 1 (Sunday), and 0 is replaced by the locale's first day of
    // the week.
    VBS_TRY(n, lib::optionalLong(args, i, 1));
    if (n < 0 || n > 7) return ErrorCode::InvalidProcedureCall;
    return n == 0 ? localeFirstDayOfWeek(currentLocale()) : n;
}

Result<int> firstWeekArg(Args args, std::size_t i) {
    VBS_TRY(n, lib::optionalLong(args, i, 1));
    // A missing argument and 0 both mean 1. The values 1 to 3 pass through unchanged.
    if (n < 0 || n > 3) return ErrorCode::InvalidProcedureCall;
    return n == 0 ? 1 : n;
}

Result<Value> fnWeekday(BuiltinContext&, Args args) {
    // The first day is validated before the date, so an invalid firstdayofweek is an error even
    // when the date is Null.
    VBS_TRY(first, firstDayArg(args, 1));
    if (isNull(args[0])) return Value::null();
    VBS_TRY(d, lib::dateArg(args[0]));
    return Value::integer(static_cast<std::int16_t>(weekday(d, first)));
}

Result<Value> fnWeekdayName(BuiltinContext&, Args args) {
    VBS_TRY(day, lib::longArg(args[0]));
    VBS_TRY(abbreviate, lib::optionalBool(args, 1, false));
    VBS_TRY(first, firstDayArg(args, 2));
    // The day is range-checked only after both optional arguments were read, so faults in those
    // arguments are reported first.
    if (day < 1 || day > 7) return ErrorCode::InvalidProcedureCall;
    // This converts a day counted from first into one counted from Sunday. Example: day 1 with
    // first 2 gives (0 + 1) % 7 + 1 = 2 (Monday). Day 7 with first 2 gives (6 + 1) % 7 + 1 = 1
    // (Sunday).
    const int sundayBased = (day - 1 + first - 1) % 7 + 1;
    return Value::string(weekdayName(currentLocale(), sundayBased, abbreviate));
}

Result<Value> fnMonthName(BuiltinContext&, Args args) {
    // A Null in either argument is reported before a month that is not a number.
    if (isNull(args[0]) || (lib::given(args, 1) && isNull(args[1])))
        return ErrorCode::InvalidUseOfNull;
    VBS_TRY(month, lib::longArg(args[0]));
    VBS_TRY(abbreviate, lib::optionalBool(args, 1, false));
    // The month is range-checked after abbreviate is read, so a bad abbreviate argument is
    // reported first.
    if (month < 1 || month > 12) return ErrorCode::InvalidProcedureCall;
    return Value::string(monthName(currentLocale(), month, abbreviate));
}

Result<Value> fnDateAdd(BuiltinContext&, Args args) {
    // An interval that dateAdd does not know gives no result, which is reported as an invalid
    // call.
    VBS_TRY(interval, lib::text(args[0]));
    if (isNull(args[1])) return ErrorCode::InvalidUseOfNull; // a Null date gives Null
    // Only a Null date yields Null, and only after the number was found not to be Null.
    if (isNull(args[2])) return Value::null();
    VBS_TRY(n, lib::number(args[1]));
    VBS_TRY(d, lib::dateArg(args[2]));
    const auto result = dateAdd(interval, n, d);
    if (!result) return ErrorCode::InvalidProcedureCall;
    return Value::date(*result);
}

Result<Value> fnDateDiff(BuiltinContext&, Args args) {
    VBS_TRY(interval, lib::text(args[0]));
    // Both optional arguments are validated before the Null check, so a bad firstdayofweek or
    // firstweekofyear fails even with Null dates.
    VBS_TRY(first, firstDayArg(args, 3));
    VBS_TRY(week, firstWeekArg(args, 4));
    if (isNull(args[1]) || isNull(args[2])) return Value::null();
    VBS_TRY(a, lib::dateArg(args[1]));
    VBS_TRY(b, lib::dateArg(args[2]));
    const auto result = dateDiff(interval, a, b, first, week);
    if (!result) return ErrorCode::InvalidProcedureCall;
    // A difference that fits in 32 bits is returned as Long, and a larger one as Double. Example:
    // seconds over 70 years, about 2.2e9, come back as Double.
    if (*result >= -2147483648.0 && *result <= 2147483647.0)
        return Value::long_(static_cast<std::int32_t>(*result));
    return Value::double_(*result);
}

Result<Value> fnDatePart(BuiltinContext&, Args args) {
    VBS_TRY(interval, lib::text(args[0]));
    VBS_TRY(first, firstDayArg(args, 2));
    VBS_TRY(week, firstWeekArg(args, 3));
    // As in DateDiff, the optional arguments are checked before a Null date returns Null.
    if (isNull(args[1])) return Value::null();
    VBS_TRY(d, lib::dateArg(args[1]));
    const auto result = datePart(interval, d, first, week);
    if (!result) return ErrorCode::InvalidProcedureCall;
    return Value::integer(static_cast<std::int16_t>(*result));
}

Result<Value> fnFormatDateTime(BuiltinContext&, Args args) {
    if (isNull(args[0])) return ErrorCode::TypeMismatch; // Null is no date to format
    if (lib::given(args, 1) && isNull(args[1])) return ErrorCode::InvalidUseOfNull;
    // The format defaults to 0 and must lie in 0 to 4 before it is cast to DateFormat. The date is
    // converted only after that check.
    VBS_TRY(format, lib::optionalLong(args, 1, 0));
    if (format < 0 || format > 4) return ErrorCode::InvalidProcedureCall;
    VBS_TRY(d, lib::dateArg(args[0]));
    return Value::string(formatDateTime(d, static_cast<DateFormat>(format), currentLocale()));
}

// Each row gives the script-visible name, the handler, and the argument counts that are passed to
// addFunction.
struct Entry {
    const char* name;
    BuiltinFn fn;
    int minArgs, maxArgs;
};

const Entry kDateFunctions[] = {
    {"Now", fnNow, 0, 0},
    {"Date", fnDate, 0, 0},
    {"Time", fnTime, 0, 0},
    {"Timer", fnTimer, 0, 0},
    {"CDate", fnCDate, 1, 1},
    {"IsDate", fnIsDate, 1, 1},
    {"DateValue", fnDateValue, 1, 1},
    {"TimeValue", fnTimeValue, 1, 1},
    {"DateSerial", fnDateSerial, 3, 3},
    {"TimeSerial", fnTimeSerial, 3, 3},
    {"Year", fnField<Field::Year>, 1, 1},
    {"Month", fnField<Field::Month>, 1, 1},
    {"Day", fnField<Field::Day>, 1, 1},
    {"Hour", fnField<Field::Hour>, 1, 1},
    {"Minute", fnField<Field::Minute>, 1, 1},
    {"Second", fnField<Field::Second>, 1, 1},
    {"Weekday", fnWeekday, 1, 2},
    {"WeekdayName", fnWeekdayName, 1, 3},
    {"MonthName", fnMonthName, 1, 2},
    {"DateAdd", fnDateAdd, 3, 3},
    {"DateDiff", fnDateDiff, 3, 5},
    {"DatePart", fnDatePart, 2, 4},
    {"FormatDateTime", fnFormatDateTime, 1, 2},
};

} // namespace

void registerDateBuiltins(BuiltinRegistry& registry) {
    // Every row of the table is added to the registry under its name.
    for (const Entry& e : kDateFunctions)
        registry.addFunction(e.name, e.fn, e.minArgs, e.maxArgs);
}

} // namespace vbs
