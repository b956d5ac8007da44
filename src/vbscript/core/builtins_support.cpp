// Argument helpers of the function library.
#include "vbscript/core/builtins_lib.h"
#include "vbscript/core/datetime.h"
#include "vbscript/core/numfmt.h"

#include <array>
#include <cmath>
#include <ctime>

namespace vbs::lib {

namespace {

constexpr std::int32_t kParamNotFound = static_cast<std::int32_t>(0x80020004);

} // namespace

// A by-reference argument is looked through to the value it refers to before the check. For f(1, ,
// 3), index 1 holds the missing value and index 3 is past the end, so both read as not given.
bool given(std::span<Value> args, std::size_t i) {
    if (i >= args.size()) return false;
    const Value& v = args[i].deref();
    return !(v.tag() == Tag::Error && v.asInt() == kParamNotFound);
}

Result<double> number(const Value& v) {
    return toDouble(v);
}

// Values that are not strings go straight to toLong. A string is first read as a number with the
// regional settings and then rounded. In the default rounding mode nearbyint sends halves to the
// even neighbour, so "2.5" gives 2 and "3.5" gives 4.
Result<std::int32_t> longArg(const Value& in) {
    const Value& v = in.deref();
    if (!v.isString()) return toLong(v);
    auto d = number(v);
    if (!d.ok()) return d.takeError();
    const double r = std::nearbyint(d.value());
    // The range test is written negated so that a NaN result also fails the comparison and reports
    // Overflow.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return ErrorCode::Overflow;
    return static_cast<std::int32_t>(r);
}

Result<std::u16string> text(const Value& v) {
    return toString(v);
}

Result<double> dateArg(const Value& v) {
    return toDate(v);
}

Result<std::int32_t> optionalLong(std::span<Value> args, std::size_t i, std::int32_t fallback) {
    if (!given(args, i)) return fallback;
    return longArg(args[i]);
}

Result<bool> optionalBool(std::span<Value> args, std::size_t i, bool fallback) {
    if (!given(args, i)) return fallback;
    return toBool(args[i]);
}

// An absent argument defaults to 0, which gives false (binary compare). A mode of 1 or 2 gives
// true, and anything outside 0..2, such as -1 or 3, is an invalid procedure call.
Result<bool> textCompareArg(std::span<Value> args, std::size_t i) {
    auto mode = optionalLong(args, i, 0);
    if (!mode.ok()) return mode.takeError();
    if (mode.value() < 0 || mode.value() > 2) return ErrorCode::InvalidProcedureCall;
    return mode.value() != 0;
}

// Binary compare uses the plain view search. Text compare tries each start position and compares
// case-folded code units one by one. Example: hay "ABC" with needle "bc" fails at 0 and matches at
// 1. A from past the last possible start skips the loop and returns npos.
std::size_t findText(std::u16string_view hay, std::u16string_view needle, std::size_t from,
                     bool textCompare) {
    if (!textCompare) return hay.find(needle, from);
    if (needle.size() > hay.size()) return std::u16string_view::npos;
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && foldCase(hay[i + k]) == foldCase(needle[k]))
            ++k;
        if (k == needle.size()) return i;
    }
    return std::u16string_view::npos;
}

// The start is clamped to the last position where the whole needle still fits. The earlier size
// check keeps that subtraction from wrapping. Example: hay "abcabc", needle "bc", last 10 starts
// at 4 and matches there.
std::size_t findTextReverse(std::u16string_view hay, std::u16string_view needle, std::size_t last,
                            bool textCompare) {
    if (needle.size() > hay.size()) return std::u16string_view::npos;
    std::size_t i = std::min(last, hay.size() - needle.size());
    while (true) {
        std::size_t k = 0;
        while (k < needle.size() && (textCompare ? foldCase(hay[i + k]) == foldCase(needle[k])
                                                 : hay[i + k] == needle[k]))
            ++k;
        if (k == needle.size()) return i;
        // Stopping at 0 before decrementing keeps the unsigned index from wrapping around.
        if (i == 0) return std::u16string_view::npos;
        --i;
    }
}

// Compares code units in order, folded under text compare, and returns only -1, 0 or 1. When one
// text is a prefix of the other, the shorter sorts first, so "ab" against "abc" gives -1.
int compareText(std::u16string_view a, std::u16string_view b, bool textCompare) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = textCompare ? foldCase(a[i]) : a[i];
        const char16_t y = textCompare ? foldCase(b[i]) : b[i];
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

Value makeArray(std::vector<Value> items) {
    // The single upper bound is the count minus one, so three items give bounds 0..2 and an empty
    // list gives an upper bound of -1.
    const std::array<std::int32_t, 1> upper{static_cast<std::int32_t>(items.size()) - 1};
    ArrayData* array = ArrayData::create(upper);
    for (std::size_t i = 0; i < items.size(); ++i)
        array->items[i] = std::move(items[i]);
    return Value::array(array);
}

Result<std::vector<Value>> arrayItems(const Value& in) {
    const Value& v = in.deref();
    if (!v.isArray() || v.asArray()->bounds.size() != 1) return ErrorCode::TypeMismatch;
    return v.asArray()->items;
}

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined map to the C1
// control characters of the same value.
constexpr char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t ansiToChar(std::uint8_t byte) {
    // Only 0x80..0x9F go through the table. Every other byte keeps its value as the code point,
    // for example 0x41 gives 'A' and 0xE9 gives U+00E9.
    return byte >= 0x80 && byte <= 0x9F ? kAnsiHigh[byte - 0x80] : static_cast<char16_t>(byte);
}

std::uint8_t charToAnsi(char16_t c) {
    // Code points that map to themselves are returned directly. The rest are searched in the
    // 32-entry table, so U+20AC gives 0x80 while U+0080, absent from the table, gives '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<std::uint8_t>(c);
    for (int i = 0; i < 32; ++i)
        if (kAnsiHigh[i] == c) return static_cast<std::uint8_t>(0x80 + i);
    return '?';
}

Result<Value> indexResult(Value result, std::span<Value> args) {
    // Without arguments the value passes through unchanged. With arguments it must be a non-null
    // object, whose default member (the empty name) is read with them. The holder keeps the object
    // alive during that call.
    if (args.empty()) return result;
    if (!result.isObject() || !result.asObject()) return ErrorCode::WrongNumberOfArguments;
    Ref<Object> holder(result.asObject());
    return holder->invoke(u"", Invoke::Get, args);
}

int currentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the broken-down local time, whose tm_year counts years from 1900.
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

} // namespace vbs::lib
