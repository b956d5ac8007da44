#pragma once
// Shared helpers of the function library and the standard objects: argument access and
// coercion with the language's rules, text comparison, the ANSI code page.

#include "vbscript/core/builtins.h"
#include "vbscript/core/numfmt_locale.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Evaluates a Result into var, or returns its error from the enclosing function.
#define VBS_TRY(var, expr)                                                                         \
    auto var##Result = (expr);                                                                     \
    if (!var##Result.ok()) return var##Result.takeError();                                         \
    auto var = var##Result.take()

// Returns the error of a fallible call from the enclosing function.
#define VBS_CHECK(expr)                                                                            \
    do {                                                                                           \
        auto checked_ = (expr);                                                                    \
        if (!checked_.ok()) return checked_.takeError();                                           \
    } while (false)

namespace vbs {

namespace lib {

// True when argument i was given (a trailing optional argument may be absent, an argument left
// out in the middle arrives as the "missing" error value).
bool given(std::span<Value> args, std::size_t i);

// Numeric and text coercions that read numeric and date texts with the regional settings.
Result<double> number(const Value& v);
Result<std::int32_t> longArg(const Value& v);
Result<std::u16string> text(const Value& v);
// A date argument: dates, numbers, and date texts in the locale's form.
Result<double> dateArg(const Value& v);

// Optional arguments with defaults.
Result<std::int32_t> optionalLong(std::span<Value> args, std::size_t i, std::int32_t fallback);
Result<bool> optionalBool(std::span<Value> args, std::size_t i, bool fallback);
// The compare argument: 0 binary, 1 text (2, the database compare, reads as text).
Result<bool> textCompareArg(std::span<Value> args, std::size_t i);

// Position of needle in hay at or after from (0-based), npos when absent.
std::size_t findText(std::u16string_view hay, std::u16string_view needle, std::size_t from,
                     bool textCompare);
// Last position of needle that starts at or before last (0-based), npos when absent.
std::size_t findTextReverse(std::u16string_view hay, std::u16string_view needle, std::size_t last,
                            bool textCompare);
int compareText(std::u16string_view a, std::u16string_view b, bool textCompare);

// A one-dimensional array from a list of values.
Value makeArray(std::vector<Value> items);
// The items of a one-dimensional array argument; Type mismatch for anything else.
Result<std::vector<Value>> arrayItems(const Value& v);

// Windows-1252, the ANSI code page of Asc and Chr: byte to character and back ('?' when the
// character has no byte).
char16_t ansiToChar(std::uint8_t byte);
std::uint8_t charToAnsi(char16_t c);

// A property without parameters called with arguments: the arguments index the returned
// object's default member (m.SubMatches(0), folder.Files("a.txt")).
Result<Value> indexResult(Value result, std::span<Value> args);

// The current year of the local clock (for date texts without a year).
int currentYear();

} // namespace lib
} // namespace vbs
