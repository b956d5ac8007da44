// String functions: Len, Left, Right, Mid, InStr, InStrRev, Replace, Split, Join, Filter, case
// and trimming, Space, String, StrComp, StrReverse, Asc/Chr and their B and W forms, Escape.
#include "vbscript/core/builtins_lib.h"
#include "vbscript/library/library.h"

namespace vbs {

namespace {

using Args = std::span<Value>;
using lib::given;

// The argument is dereferenced, so a variable holding Null counts as Null too.
bool isNull(const Value& v) {
    return v.deref().isNull();
}

Result<Value> fnLen(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    // Len counts UTF-16 units, so a character outside the basic plane counts as 2.
    return Value::long_(static_cast<std::int32_t>(s.size()));
}

Result<Value> fnLenB(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    // LenB counts two bytes per UTF-16 unit, so "abc" gives 6.
    return Value::long_(static_cast<std::int32_t>(2 * s.size()));
}

// A length or position argument that must not be negative.
Result<std::size_t> countArg(const Value& v) {
    // Null is an error here, not a Null result. Callers that return Null for a Null text check the
    // text separately, after this.
    if (isNull(v)) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(n, lib::longArg(v));
    if (n < 0) return ErrorCode::InvalidProcedureCall;
    return static_cast<std::size_t>(n);
}

Result<Value> fnLeft(BuiltinContext&, Args args) {
    // The count is checked before the text, so Left(Null, -1) is an error while Left(Null, 2) is
    // Null.
    VBS_TRY(n, countArg(args[1]));
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    // substr clamps a count past the end, so Left("ab", 5) gives "ab".
    return Value::string(s.substr(0, n));
}

Result<Value> fnRight(BuiltinContext&, Args args) {
    VBS_TRY(n, countArg(args[1]));
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    // Example: Right("hello", 3) takes substr(2), which is "llo". A count of the length or more
    // gives the whole text.
    return Value::string(n >= s.size() ? s : s.substr(s.size() - n));
}

Result<Value> fnMid(BuiltinContext&, Args args) {
    // A Null length wins over every other fault; then the start, then the length.
    if (given(args, 2) && isNull(args[2])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(start, countArg(args[1]));
    // countArg already rejects negatives, so this check catches a start of 0.
    if (start < 1) return ErrorCode::InvalidProcedureCall;
    // With npos as the length, substr takes the rest of the text when no length is given.
    std::size_t length = std::u16string::npos;
    if (given(args, 2)) {
        VBS_TRY(n, countArg(args[2]));
        length = n;
    }
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    // A start past the end gives empty text, so Mid("abc", 4) is "". Mid("abc", 2, 5) is "bc"
    // because substr clamps the length.
    if (start > s.size()) return Value::string(std::u16string());
    return Value::string(s.substr(start - 1, length));
}

// InStr([start,] string1, string2[, compare])
Result<Value> fnInStr(BuiltinContext&, Args args) {
    std::size_t first = 0;
    std::int32_t start = 1;
    // With three or more arguments the first one is the start, and the texts shift one place
    // right. The variable first holds that shift.
    if (args.size() >= 3) {
        if (isNull(args[0])) return ErrorCode::InvalidUseOfNull;
        VBS_TRY(n, lib::longArg(args[0]));
        if (n < 1) return ErrorCode::InvalidProcedureCall;
        start = n;
        first = 1;
    }
    // The compare argument sits right after the two texts, at index 2 or 3.
    VBS_TRY(textCompare, lib::textCompareArg(args, first + 2));
    // Null texts give Null, but only after start and compare were checked.
    if (isNull(args[first]) || isNull(args[first + 1])) return Value::null();
    VBS_TRY(hay, lib::text(args[first]));
    VBS_TRY(needle, lib::text(args[first + 1]));
    // A start past the end finds nothing, even for an empty needle. InStr(5, "abc", "") is 0,
    // while InStr(3, "abc", "") is 3.
    if (static_cast<std::size_t>(start) > hay.size()) return Value::long_(0);
    if (needle.empty()) return Value::long_(start);
    // findText takes a zero-based offset, and the hit is reported one-based.
    const std::size_t at = lib::findText(hay, needle, start - 1, textCompare);
    return Value::long_(at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at + 1));
}

// InStrRev(string1, string2[, start[, compare]])
Result<Value> fnInStrRev(BuiltinContext&, Args args) {
    VBS_TRY(start, lib::optionalLong(args, 2, -1));
    // A start of -1 stands for the end of the text. Any other start must be 1 or more.
    if (start == 0 || start < -1) return ErrorCode::InvalidProcedureCall;
    VBS_TRY(textCompare, lib::textCompareArg(args, 3));
    // Unlike InStr, a Null text is an error here.
    if (isNull(args[0]) || isNull(args[1])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(hay, lib::text(args[0]));
    VBS_TRY(needle, lib::text(args[1]));
    const std::size_t last = start == -1 ? hay.size() : static_cast<std::size_t>(start);
    // A start beyond the text length finds nothing.
    if (last > hay.size()) return Value::long_(0);
    // An empty needle returns the start position itself, or the text length when start is -1.
    if (needle.empty()) return Value::long_(static_cast<std::int32_t>(last));
    if (needle.size() > last) return Value::long_(0);
    // The reverse search is given offset last - needle.size(), the latest start at which the
    // needle still ends within the first last characters.
    const std::size_t at = lib::findTextReverse(hay, needle, last - needle.size(), textCompare);
    return Value::long_(at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at + 1));
}

// Whether the text after Replace fits in a string (counted only when it could be too long).
bool replacedFits(std::u16string_view s, std::u16string_view find, std::u16string_view with,
                  std::int32_t count, bool textCompare) {
    // A quick exit, with no counting, applies in two cases: the replacement is no longer than
    // find, or even a replacement at every possible position would fit. Example: 100 units, find
    // 2, with 5 gives at most 100 + 50*3 = 250. The caller has already returned for an empty find,
    // so the division is by a non-zero size.
    if (with.size() <= find.size() ||
        fitsString(s.size() + s.size() / find.size() * (with.size() - find.size())))
        return true;
    std::size_t length = s.size();
    std::int32_t done = 0;
    // Otherwise the matches are counted one by one, stopping at count, and each adds the growth of
    // a single replacement.
    for (std::size_t at = lib::findText(s, find, 0, textCompare);
         at != std::u16string::npos && (count == -1 || done < count);
         at = lib::findText(s, find, at + find.size(), textCompare), ++done)
        length += with.size() - find.size();
    return fitsString(length);
}

// Replace(expression, find, replacewith[, start[, count[, compare]]])
Result<Value> fnReplace(BuiltinContext&, Args args) {
    // All three texts are checked for Null before any conversion.
    for (std::size_t i = 0; i < 3; ++i)
        if (isNull(args[i])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(s, lib::text(args[0]));
    VBS_TRY(find, lib::text(args[1]));
    VBS_TRY(with, lib::text(args[2]));
    VBS_TRY(start, lib::optionalLong(args, 3, 1));
    VBS_TRY(count, lib::optionalLong(args, 4, -1));
    VBS_TRY(textCompare, lib::textCompareArg(args, 5));
    if (start < 1 || count < -1) return ErrorCode::InvalidProcedureCall;
    // The result never includes the text before start, so Replace("abcabc", "b", "x", 3) gives
    // "caxc". A start beyond the text gives empty text.
    if (static_cast<std::size_t>(start) > s.size()) return Value::string(std::u16string());
    const std::u16string_view rest = std::u16string_view(s).substr(start - 1);
    // An empty find or a count of 0 still drops the text before start.
    if (find.empty() || count == 0) return Value::string(rest);
    // The size is checked before building, so an oversized result fails without being allocated.
    if (!replacedFits(rest, find, with, count, textCompare)) return ErrorCode::OutOfMemory;
    std::u16string out;
    std::size_t pos = 0;
    // Matches do not overlap, because the search resumes after each one. Replacing "aa" in "aaa"
    // changes only the first two units.
    for (std::int32_t done = 0; count == -1 || done < count; ++done) {
        const std::size_t at = lib::findText(rest, find, pos, textCompare);
        if (at == std::u16string::npos) break;
        out.append(rest.substr(pos, at - pos));
        out += with;
        pos = at + find.size();
    }
    // The tail after the last replacement is appended unchanged.
    out.append(rest.substr(pos));
    return Value::string(std::move(out));
}

// Whether splitting s gives more parts than an array may hold (counted only when it could).
bool tooManyParts(std::u16string_view s, std::u16string_view delimiter, bool textCompare) {
    // A text cannot hold more delimiters than size / delimiter length. When that bound is below
    // kMaxElements, the parts cannot overflow and no scan is needed.
    if (s.size() / delimiter.size() < ArrayData::kMaxElements) return false;
    std::size_t parts = 1;
    for (std::size_t at = lib::findText(s, delimiter, 0, textCompare); at != std::u16string::npos;
         at = lib::findText(s, delimiter, at + delimiter.size(), textCompare))
        if (++parts > ArrayData::kMaxElements) return true;
    return false;
}

// Split(expression[, delimiter[, limit[, compare]]])
Result<Value> fnSplit(BuiltinContext&, Args args) {
    if (isNull(args[0])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(s, lib::text(args[0]));
    // The delimiter defaults to a single space.
    std::u16string delimiter = u" ";
    if (given(args, 1)) {
        if (isNull(args[1])) return ErrorCode::InvalidUseOfNull;
        VBS_TRY(d, lib::text(args[1]));
        delimiter = std::move(d);
    }
    VBS_TRY(limit, lib::optionalLong(args, 2, -1));
    VBS_TRY(compare, lib::optionalLong(args, 3, 0));
    // Split knows only the binary and the text compare (no database compare).
    if (compare < 0 || compare > 1 || limit < -1) return ErrorCode::InvalidProcedureCall;
    const bool textCompare = compare == 1;
    std::vector<Value> parts;
    // An empty text or a limit of 0 gives an empty array, not an array with one empty element.
    if (s.empty() || limit == 0) return lib::makeArray(std::move(parts));
    // An empty delimiter returns the whole text as the only element.
    if (delimiter.empty()) {
        parts.push_back(Value::string(s));
        return lib::makeArray(std::move(parts));
    }
    // The overflow scan is needed only when the limit does not already cap the number of parts.
    if ((limit == -1 || std::size_t(limit) > ArrayData::kMaxElements) &&
        tooManyParts(s, delimiter, textCompare))
        return ErrorCode::OutOfMemory;
    std::size_t pos = 0;
    // The loop stops one element short of limit, so the last element takes the whole rest.
    // Example: Split("a,b,c", ",", 2) gives "a" and "b,c".
    while (limit == -1 || static_cast<std::int32_t>(parts.size()) + 1 < limit) {
        const std::size_t at = lib::findText(s, delimiter, pos, textCompare);
        if (at == std::u16string::npos) break;
        parts.push_back(Value::string(s.substr(pos, at - pos)));
        pos = at + delimiter.size();
    }
    parts.push_back(Value::string(s.substr(pos)));
    return lib::makeArray(std::move(parts));
}

// Join(list[, delimiter])
Result<Value> fnJoin(BuiltinContext&, Args args) {
    const Value& list = args[0].deref();
    if (list.isNull()) return ErrorCode::InvalidUseOfNull;
    // An object is reported as NotSupported before arrayItems is tried.
    if (list.isObject()) return ErrorCode::NotSupported;
    VBS_TRY(items, lib::arrayItems(list));
    std::u16string delimiter = u" ";
    if (given(args, 1)) {
        if (isNull(args[1])) return ErrorCode::InvalidUseOfNull;
        VBS_TRY(d, lib::text(args[1]));
        delimiter = std::move(d);
    }
    // Every item must be text or convert to it: a Null item is a type mismatch.
    std::vector<std::u16string> parts;
    std::size_t length = 0;
    for (const Value& item : items) {
        if (item.isNull()) return ErrorCode::TypeMismatch;
        VBS_TRY(part, lib::text(item));
        // The running length includes the delimiters and is checked after each item, so an
        // oversized result fails before any joining.
        length += part.size() + (parts.empty() ? 0 : delimiter.size());
        if (!fitsString(length)) return ErrorCode::OutOfMemory;
        parts.push_back(std::move(part));
    }
    std::u16string out;
    // The exact final length is known, so out is allocated once.
    out.reserve(length);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += delimiter;
        out += parts[i];
    }
    return Value::string(std::move(out));
}

// Filter(InputStrings, Value[, Include[, Compare]])
Result<Value> fnFilter(BuiltinContext&, Args args) {
    if (isNull(args[0])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(items, lib::arrayItems(args[0]));
    // The list is read before the match text is checked for Null.
    if (isNull(args[1])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(needle, lib::text(args[1]));
    VBS_TRY(include, lib::optionalBool(args, 2, true));
    VBS_TRY(textCompare, lib::textCompareArg(args, 3));
    std::vector<Value> kept;
    for (const Value& item : items) {
        VBS_TRY(s, lib::text(item));
        // Each item is searched as text, and it is kept when found equals include. So an include
        // of False keeps the items that do not contain the needle.
        const bool found = lib::findText(s, needle, 0, textCompare) != std::u16string::npos;
        // Kept items are stored as text, whatever their type in the input.
        if (found == include) kept.push_back(Value::string(std::move(s)));
    }
    return lib::makeArray(std::move(kept));
}

template <std::u16string (*Convert)(std::u16string_view)>
Result<Value> fnCase(BuiltinContext&, Args args) {
    // A Null text gives Null, and anything else is converted to text and passed to Convert.
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    return Value::string(Convert(s));
}

// These are bit flags, and Trim combines both.
enum TrimSide { kLeft = 1, kRight = 2 };

template <int Side> Result<Value> fnTrim(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    std::size_t begin = 0, end = s.size();
    // Only the space character is trimmed. Tabs and other blanks stay.
    if (Side & kLeft)
        while (begin < end && s[begin] == u' ')
            ++begin;
    // end never passes begin, so a text of only spaces gives empty text.
    if (Side & kRight)
        while (end > begin && s[end - 1] == u' ')
            --end;
    return Value::string(s.substr(begin, end - begin));
}

Result<Value> fnSpace(BuiltinContext&, Args args) {
    VBS_TRY(n, countArg(args[0]));
    // The count is checked against the string limit before the text is built.
    if (!fitsString(n)) return ErrorCode::OutOfMemory;
    return Value::string(std::u16string(n, u' '));
}

// String(number, character): character is a code or the first character of a text.
Result<Value> fnString(BuiltinContext&, Args args) {
    // The count is read first, so a bad count is reported even when the character is Null.
    VBS_TRY(n, countArg(args[0]));
    const Value& c = args[1].deref();
    if (c.isNull()) return Value::null();
    char16_t fill = 0;
    // A text gives its first unit, and an empty text is an invalid call.
    if (c.isString()) {
        if (c.asString().empty()) return ErrorCode::InvalidProcedureCall;
        fill = c.asString()[0];
    } else {
        VBS_TRY(code, lib::longArg(c));
        // A number keeps only its low byte, mapped through lib::ansiToChar. So 321 and 65 give the
        // same character.
        fill = lib::ansiToChar(static_cast<std::uint8_t>(code & 0xFF));
    }
    if (!fitsString(n)) return ErrorCode::OutOfMemory;
    return Value::string(std::u16string(n, fill));
}

Result<Value> fnStrComp(BuiltinContext&, Args args) {
    // The compare argument is validated before Null texts return Null.
    VBS_TRY(textCompare, lib::textCompareArg(args, 2));
    if (isNull(args[0]) || isNull(args[1])) return Value::null();
    VBS_TRY(a, lib::text(args[0]));
    VBS_TRY(b, lib::text(args[1]));
    return Value::integer(static_cast<std::int16_t>(lib::compareText(a, b, textCompare)));
}

Result<Value> fnStrReverse(BuiltinContext&, Args args) {
    VBS_TRY(s, lib::text(args[0]));
    // The units are reversed one by one.
    return Value::string(std::u16string(s.rbegin(), s.rend()));
}

// The first character of a non-empty text argument.
Result<char16_t> firstChar(const Value& v) {
    if (isNull(v)) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(s, lib::text(v));
    if (s.empty()) return ErrorCode::InvalidProcedureCall;
    return s[0];
}

Result<Value> fnAsc(BuiltinContext&, Args args) {
    VBS_TRY(c, firstChar(args[0]));
    // Asc maps the unit through lib::charToAnsi, while AscB and AscW below use the unit itself.
    return Value::integer(lib::charToAnsi(c));
}

Result<Value> fnAscB(BuiltinContext&, Args args) {
    VBS_TRY(c, firstChar(args[0]));
    // AscB keeps only the low byte of the unit.
    return Value::integer(static_cast<std::int16_t>(c & 0xFF));
}

Result<Value> fnAscW(BuiltinContext&, Args args) {
    VBS_TRY(c, firstChar(args[0]));
    // The unit is cast to a signed 16-bit integer, so units above 32767 come out negative: U+FFFF
    // gives -1.
    return Value::integer(static_cast<std::int16_t>(c));
}

Result<Value> fnChr(BuiltinContext&, Args args) {
    if (isNull(args[0])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(code, lib::longArg(args[0]));
    if (code < 0 || code > 255) return ErrorCode::InvalidProcedureCall;
    // Chr accepts 0 to 255 and maps the code through lib::ansiToChar.
    return Value::string(std::u16string(1, lib::ansiToChar(static_cast<std::uint8_t>(code))));
}

Result<Value> fnChrB(BuiltinContext&, Args args) {
    if (isNull(args[0])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(code, lib::longArg(args[0]));
    if (code < 0 || code > 255) return ErrorCode::InvalidProcedureCall;
    // ChrB stores the code as the unit's value directly, without the mapping Chr uses.
    return Value::string(std::u16string(1, static_cast<char16_t>(code)));
}

Result<Value> fnChrW(BuiltinContext&, Args args) {
    if (isNull(args[0])) return ErrorCode::InvalidUseOfNull;
    VBS_TRY(code, lib::longArg(args[0]));
    // Negative codes down to -32768 are taken in their 16-bit form, so -1 gives U+FFFF.
    if (code < -32768 || code > 65535) return ErrorCode::InvalidProcedureCall;
    return Value::string(std::u16string(1, static_cast<char16_t>(code & 0xFFFF)));
}

bool escapeKeeps(char16_t c) {
    // Letters, digits and @*_+-./ pass through unescaped, and every other unit is percent-encoded.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           std::u16string_view(u"@*_+-./").find(c) != std::u16string_view::npos;
}

Result<Value> fnEscape(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    for (char16_t c : s) {
        if (escapeKeeps(c)) {
            out += c;
        } else if (c < 256) {
            // Units below 256 become %XX, so a space gives %20.
            out += {u'%', kHex[c >> 4], kHex[c & 15]};
        } else {
            // Other units become %u followed by four upper-case hex digits, so U+20AC gives
            // %u20AC.
            out +=
                {u'%', u'u', kHex[c >> 12], kHex[(c >> 8) & 15], kHex[(c >> 4) & 15], kHex[c & 15]};
        }
    }
    return Value::string(std::move(out));
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    // Any character that is not a hex digit gives -1.
    return -1;
}

// Value of count hex digits at s[at], or -1.
int hexRun(std::u16string_view s, std::size_t at, std::size_t count) {
    // Too few characters left gives -1 rather than a partial value.
    if (at + count > s.size()) return -1;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int d = hexValue(s[at + i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

Result<Value> fnUnescape(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(s, lib::text(args[0]));
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'%') {
            // A %u followed by four hex digits decodes to one unit. Otherwise the two-digit %XX
            // form is tried.
            if (i + 1 < s.size() && s[i + 1] == u'u') {
                const int v = hexRun(s, i + 2, 4);
                if (v >= 0) {
                    out += static_cast<char16_t>(v);
                    // This skips the u and the four digits, and the loop's ++i skips the %.
                    i += 5;
                    continue;
                }
            }
            const int v = hexRun(s, i + 1, 2);
            if (v >= 0) {
                out += static_cast<char16_t>(v);
                i += 2;
                continue;
            }
        }
        // A % that no valid digits follow is copied literally, like every other unit.
        out += s[i];
    }
    return Value::string(std::move(out));
}

// The byte forms count the two bytes of each UTF-16 unit: a byte count or position becomes a
// character count or position (an odd byte in the middle of a character is rounded down).
Result<Value> byteCountCall(BuiltinContext& ctx, Args args, BuiltinFn fn, std::size_t countArg,
                            bool position) {
    // The arguments are copied so one of them can be replaced without touching the caller's
    // values.
    std::vector<Value> converted(args.begin(), args.end());
    // A Null count is passed on unchanged, so the wrapped function reports it.
    if (countArg < converted.size() && !isNull(converted[countArg])) {
        VBS_TRY(n, lib::longArg(converted[countArg]));
        if (n < 0 || (position && n < 1)) return ErrorCode::InvalidProcedureCall;
        // A count in bytes is halved, so LeftB("abc", 3) takes 1 character. A position maps bytes
        // 1 and 2 to character 1, and bytes 3 and 4 to character 2.
        converted[countArg] = Value::long_(position ? (n - 1) / 2 + 1 : n / 2);
    }
    return fn(ctx, converted);
}

Result<Value> fnLeftB(BuiltinContext& ctx, Args args) {
    return byteCountCall(ctx, args, fnLeft, 1, false);
}
Result<Value> fnRightB(BuiltinContext& ctx, Args args) {
    return byteCountCall(ctx, args, fnRight, 1, false);
}
Result<Value> fnMidB(BuiltinContext& ctx, Args args) {
    std::vector<Value> converted(args.begin(), args.end());
    VBS_TRY(start, lib::longArg(converted[1]));
    if (start < 1) return ErrorCode::InvalidProcedureCall;
    // The start is converted in the same way, so byte 3 becomes character 2.
    converted[1] = Value::long_((start - 1) / 2 + 1);
    if (converted.size() > 2 && !isNull(converted[2])) {
        VBS_TRY(n, lib::longArg(converted[2]));
        if (n < 0) return ErrorCode::InvalidProcedureCall;
        // The length is halved and rounded down, so 5 bytes give 2 characters.
        converted[2] = Value::long_(n / 2);
    }
    return fnMid(ctx, converted);
}

// InStrB: the character position found, as a byte position.
Result<Value> fnInStrB(BuiltinContext& ctx, Args args) {
    std::vector<Value> converted(args.begin(), args.end());
    // Only a leading start argument is converted. With two arguments there is none.
    if (converted.size() >= 3 && !isNull(converted[0])) {
        VBS_TRY(start, lib::longArg(converted[0]));
        if (start < 1) return ErrorCode::InvalidProcedureCall;
        converted[0] = Value::long_((start - 1) / 2 + 1);
    }
    VBS_TRY(found, fnInStr(ctx, converted));
    // Null, 0 and any non-Long result pass through unchanged.
    if (found.tag() != Tag::Long || found.asInt() == 0) return found;
    // Character position p becomes byte position 2p - 1, so character 3 becomes byte 5.
    return Value::long_((found.asInt() - 1) * 2 + 1);
}

// Each row gives the script-visible name, the handler, and the argument counts that are passed to
// addFunction.
struct Entry {
    const char* name;
    BuiltinFn fn;
    int minArgs, maxArgs;
};

const Entry kStringFunctions[] = {
    {"Len", fnLen, 1, 1},
    {"LenB", fnLenB, 1, 1},
    {"Left", fnLeft, 2, 2},
    {"LeftB", fnLeftB, 2, 2},
    {"Right", fnRight, 2, 2},
    {"RightB", fnRightB, 2, 2},
    {"Mid", fnMid, 2, 3},
    {"MidB", fnMidB, 2, 3},
    {"InStr", fnInStr, 2, 4},
    {"InStrB", fnInStrB, 2, 4},
    {"InStrRev", fnInStrRev, 2, 4},
    {"Replace", fnReplace, 3, 6},
    {"Split", fnSplit, 1, 4},
    {"Join", fnJoin, 1, 2},
    {"Filter", fnFilter, 2, 4},
    {"LCase", fnCase<lowerCase>, 1, 1},
    {"UCase", fnCase<upperCase>, 1, 1},
    {"LTrim", fnTrim<kLeft>, 1, 1},
    {"RTrim", fnTrim<kRight>, 1, 1},
    {"Trim", fnTrim<kLeft | kRight>, 1, 1},
    {"Space", fnSpace, 1, 1},
    {"String", fnString, 2, 2},
    {"StrComp", fnStrComp, 2, 3},
    {"StrReverse", fnStrReverse, 1, 1},
    {"Asc", fnAsc, 1, 1},
    {"AscB", fnAscB, 1, 1},
    {"AscW", fnAscW, 1, 1},
    {"Chr", fnChr, 1, 1},
    {"ChrB", fnChrB, 1, 1},
    {"ChrW", fnChrW, 1, 1},
    {"Escape", fnEscape, 1, 1},
    {"Unescape", fnUnescape, 1, 1},
};

} // namespace

void registerStringBuiltins(BuiltinRegistry& registry) {
    // Every row of the table is added to the registry under its name.
    for (const Entry& e : kStringFunctions)
        registry.addFunction(e.name, e.fn, e.minArgs, e.maxArgs);
}

} // namespace vbs
