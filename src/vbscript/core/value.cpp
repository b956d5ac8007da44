// Variant storage, coercion and comparison.
#include "vbscript/core/value.h"

#include "vbscript/core/builtins_lib.h"
#include "vbscript/core/datetime.h"
#include "vbscript/core/numfmt.h"
#include "vbscript/core/object.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vbs {

// ---------------------------------------------------------------- storage

Value Value::string(std::u16string text) {
    // The new StringData starts with a count of 1, which belongs to the returned Value.
    // releaseSlow deletes the block when that count falls back to 0.
    Value v;
    v.tag_ = Tag::String;
    v.u_.str = new StringData{1, std::move(text)};
    return v;
}

// Each char becomes one char16_t without UTF-8 decoding. Text that holds encoded non-ASCII bytes
// should go through fromUtf8 instead.
Value Value::ascii(std::string_view text) {
    return string(std::u16string(text.begin(), text.end()));
}

// A null pointer is accepted and gives an Object-tagged value that holds nothing. typeName reports
// it as "Nothing", and coercions report ObjectVariableNotSet for it. addRef is only called on a
// real object.
Value Value::object(Object* object) {
    Value v;
    v.tag_ = Tag::Object;
    v.u_.obj = object;
    if (object) object->addRef();
    return v;
}

// The pointer must not be null. ArrayData::create and clone both return blocks with refs 0, so
// this call takes the block's first reference.
Value Value::array(ArrayData* array) {
    Value v;
    v.tag_ = Tag::Array;
    v.u_.arr = array;
    ++array->refs;
    return v;
}

// Only String, Array and non-null Object values share a counted payload. Every other tag holds its
// value inline, so there is nothing to count. A Ref value falls to default, so it takes no
// reference on what it points to.
void Value::retain() const noexcept {
    switch (tag_) {
    case Tag::String:
        ++u_.str->refs;
        break;
    case Tag::Object:
        if (u_.obj) u_.obj->addRef();
        break;
    case Tag::Array:
        ++u_.arr->refs;
        break;
    default:
        break;
    }
}

// Strings and arrays are freed here when their count reaches 0. Objects manage their own lifetime
// through release().
void Value::releaseSlow() noexcept {
    switch (tag_) {
    case Tag::String:
        if (--u_.str->refs == 0) delete u_.str;
        break;
    case Tag::Object:
        if (u_.obj) u_.obj->release();
        break;
    case Tag::Array:
        if (--u_.arr->refs == 0) delete u_.arr;
        break;
    default:
        break;
    }
    // Setting the tag back to Empty means a second release of the same Value finds nothing to
    // drop.
    tag_ = Tag::Empty;
}

// Appending is only allowed when this Value is the sole owner (refs 1); otherwise other Values
// sharing the StringData would see the change. It is also refused when fitsString rejects the
// longer length. On false the caller has to build a new string.
bool Value::appendInPlace(std::u16string_view tail) {
    if (tag_ != Tag::String || u_.str->refs != 1) return false;
    if (!fitsString(u_.str->text.size() + tail.size())) return false;
    u_.str->text.append(tail);
    return true;
}

VarType Value::varType() const {
    switch (tag_) {
    case Tag::Empty:
        return VarType::Empty;
    case Tag::Null:
        return VarType::Null;
    case Tag::Boolean:
        return VarType::Boolean;
    case Tag::Byte:
        return VarType::Byte;
    case Tag::Integer:
        return VarType::Integer;
    case Tag::Long:
        return VarType::Long;
    case Tag::Single:
        return VarType::Single;
    case Tag::Double:
        return VarType::Double;
    case Tag::Currency:
        return VarType::Currency;
    case Tag::Date:
        return VarType::Date;
    case Tag::Error:
        return VarType::Error;
    case Tag::String:
        return VarType::String;
    case Tag::Object:
        return VarType::Object;
    case Tag::Array:
        return static_cast<VarType>(0x2000 | 12);
    case Tag::Ref:
        // A Ref has no type of its own; it answers with the type of the value it refers to.
        return u_.ref->varType();
    }
    return VarType::Empty;
}

// The result is the product of (upper + 1) over the dimensions. Uppers {2, 3} give 3 * 4 = 12, and
// any negative upper, as in {-1, 5}, gives 0. If the product would pass kMaxElements, the function
// returns kMaxElements + 1 instead of a wrapped number.
size_t ArrayData::elementCount(std::span<const int32_t> uppers) {
    size_t total = 1;
    for (int32_t upper : uppers) {
        int64_t count = upper < 0 ? 0 : int64_t(upper) + 1;
        if (count == 0) return 0;
        // This division test is exact: total > kMaxElements / count holds exactly when total *
        // count would be greater than kMaxElements, so the check never multiplies past the limit.
        if (total > kMaxElements / size_t(count)) return kMaxElements + 1;
        total *= size_t(count);
    }
    return total;
}

// Each dimension gets lower bound 0 and a count of upper + 1, or 0 for a negative upper. The slot
// count comes from elementCount, and refs stays 0 until a Value::array call takes the block.
ArrayData* ArrayData::create(std::span<const int32_t> uppers) {
    auto* a = new ArrayData;
    a->refs = 0;
    for (int32_t upper : uppers) {
        int32_t count = upper < 0 ? 0 : upper + 1;
        a->bounds.push_back({0, count});
    }
    a->items.resize(elementCount(uppers));
    return a;
}

// Builds a separate block with the same bounds, items and fixed flag. Its refs is 0, so the copy
// has no owner until it is wrapped with Value::array.
ArrayData* ArrayData::clone() const {
    auto* a = new ArrayData;
    a->refs = 0;
    a->bounds = bounds;
    a->items = items;
    a->fixed = fixed;
    return a;
}

// Maps the n-th step of a walk in which the first index changes fastest to a slot in row-major
// storage. The digit for each dimension is (n / product of earlier counts) % count. For counts {2,
// 3} and n = 1, the digits are (1, 0), so flat = 1 * 3 + 0 = 3. With fewer than two dimensions
// both orders agree, so n is returned as it is.
size_t ArrayData::visitIndex(size_t n) const {
    if (bounds.size() < 2) return n;
    size_t flat = 0, below = 1;
    for (const ArrayBound& b : bounds) {
        size_t count = size_t(b.count);
        flat = flat * count + (n / below) % count;
        below *= count;
    }
    return flat;
}

// Computes the row-major position, where the last index changes fastest. The result is -1 when the
// number of indexes differs from the number of dimensions, or when any index falls outside lower
// to lower + count - 1. With counts {2, 3}, indexes (1, 2) give 1 * 3 + 2 = 5, and (2, 0) gives
// -1.
int64_t ArrayData::flatIndex(std::span<const int32_t> indexes) const {
    if (indexes.size() != bounds.size()) return -1;
    int64_t flat = 0;
    for (size_t i = 0; i < indexes.size(); ++i) {
        // The subtraction is done in 64 bits, so an index far below a negative lower bound cannot
        // wrap.
        int64_t k = int64_t(indexes[i]) - bounds[i].lower;
        if (k < 0 || k >= bounds[i].count) return -1;
        flat = flat * bounds[i].count + k;
    }
    return flat;
}

// ---------------------------------------------------------------- text helpers

std::u16string fromUtf8(std::string_view s) {
    // The lead byte decides the sequence length, and each continuation byte adds 6 bits. A bad
    // lead byte, a sequence cut short by the end of input, or a bad continuation keeps only that
    // one byte as a code unit of equal value, and decoding goes on at the next byte. For example,
    // C3 A9 gives cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    std::u16string out;
    // The output never needs more units than the input has bytes: 1-, 2- and 3-byte sequences give
    // one unit, 4-byte sequences give two, and a stray byte gives one.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        uint32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            len = 4;
        } else {
            out.push_back(c);
            ++i;
            continue;
        } // stray byte: keep as Latin-1
        if (i + len > s.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            // Every continuation byte must have the form 10xxxxxx; if one does not, only the lead
            // byte is consumed.
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        // Code points above the 16-bit range become a surrogate pair. For U+1F600, cp - 0x10000 =
        // 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += len;
    }
    return out;
}

// A high surrogate followed by a low surrogate is joined into one code point before encoding. Any
// other unit, including a lone surrogate, is encoded as it stands in 1 to 3 bytes.
std::string toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] < 0xE000) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is then
            // written as four bytes.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80)
            out.push_back(char(cp));
        else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Maps one UTF-16 unit to its lower-case form for ASCII, Latin-1 capitals except the
// multiplication sign, Greek capitals except 0x3A2, and the basic Cyrillic capitals. Latin
// Extended-A is handled by treating each even code point from 0x100 to 0x17F, except 0x130 and
// 0x138, as a capital whose lower case follows it. Every other unit comes back unchanged, so
// folding never changes a string's length.
char16_t foldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
    if (c < 0xC0) return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return char16_t(c + 32);
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) // Greek
        return char16_t(c + 32);
    if (c >= 0x410 && c <= 0x42F) // Cyrillic
        return char16_t(c + 32);
    // This block sits 80 below its lower-case partners, so 0x400 to 0x40F map to 0x450 to 0x45F.
    if (c >= 0x400 && c <= 0x40F) return char16_t(c + 80);
    if (c >= 0x100 && c <= 0x17F && (c & 1) == 0 && c != 0x130 && c != 0x138)
        return char16_t(c + 1);
    return c;
}

// Reverses foldCase's ranges: Latin-1 small letters except the division sign, Greek small letters
// except the final sigma at 0x3C2, Cyrillic, and the odd code points of Latin Extended-A except
// 0x131 and 0x149.
static char16_t upperChar(char16_t c) {
    if (c >= u'a' && c <= u'z') return char16_t(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return char16_t(c - 32);
    if (c >= 0x430 && c <= 0x44F) return char16_t(c - 32);
    if (c >= 0x450 && c <= 0x45F) return char16_t(c - 80);
    if (c >= 0x101 && c <= 0x17F && (c & 1) == 1 && c != 0x131 && c != 0x149)
        return char16_t(c - 1);
    return c;
}

// Sizes are compared first. Units that are already equal skip folding, and only units that differ
// are compared after foldCase. No locale is involved.
bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

std::u16string lowerCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out)
        c = foldCase(c);
    return out;
}

std::u16string upperCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out)
        c = upperChar(c);
    return out;
}

// ---------------------------------------------------------------- numbers as text

static std::u16string asciiToU16(const char* s) {
    return std::u16string(s, s + std::strlen(s));
}

// Zero, including negative zero, always gives "0". NaN and the infinities get fixed texts.
// Everything else goes through printf %G with the given number of significant digits, which drops
// trailing zeros and writes any exponent with a capital E. For example, 1e20 at 15 digits gives
// "1E+20".
static std::u16string formatG(double d, int digits) {
    if (d == 0) return u"0";
    if (std::isnan(d)) return u"-1.#IND";
    if (std::isinf(d)) return d > 0 ? u"1.#INF" : u"-1.#INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, d);
    return asciiToU16(buf);
}

std::u16string formatDouble(double d) {
    return formatG(d, 15);
}
std::u16string formatSingle(float f) {
    return formatG(f, 7);
}

// The argument is the currency value times 10000. The magnitude is taken with unsigned negation so
// the lowest int64 value needs no signed negate. The four fraction digits lose their trailing
// zeros, and the dot goes too when they are all zero. For example, -12345 gives "-1.2345", 15000
// gives "1.5", and 20000 gives "2".
std::u16string formatCurrency(int64_t scaled) {
    bool neg = scaled < 0;
    uint64_t mag = neg ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    std::string s = std::to_string(mag / 10000);
    uint64_t frac = mag % 10000;
    if (frac) {
        char buf[8];
        // frac is below 10000, so ".%04u" writes at most five characters plus the terminator,
        // which fits in 8.
        std::snprintf(buf, sizeof buf, ".%04u", unsigned(frac));
        std::string f = buf;
        while (f.back() == '0')
            f.pop_back();
        s += f;
    }
    if (neg) s = "-" + s;
    return std::u16string(s.begin(), s.end());
}

// The one reader of number texts (parseNumericText) with the locale in effect.
bool parseNumber(std::u16string_view text, double& out) {
    // On failure, out is left untouched.
    const std::optional<double> number = parseNumericText(text, currentLocale());
    if (!number) return false;
    out = *number;
    return true;
}

// ---------------------------------------------------------------- dates

static int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

// The inverse of daysFromCivil: it splits a day count into an era, a year of the era, and a
// March-based day of the year, then turns that back into a January-based month.
static void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

// The day number of 1899-12-30, which is -25569. Subtracting it makes serial 0 fall on that date.
static const int64_t kEpoch = daysFromCivil(1899, 12, 30);

bool makeDate(const DateParts& p, double& serial) {
    // month overflow rolls into years, day overflow into months (DateSerial semantics)
    int64_t y = p.year, m = p.month - 1;
    // Moves whole years out of the month and keeps the month in 0 to 11. Month 14 gives m = 13, so
    // the year goes up by 1 and m = 1, which is February. Month 0 gives m = -1, so the year goes
    // down by 1 and m = 11, which is December. Month -12 goes two years back to December.
    y += m >= 0 ? m / 12 : -((11 - m) / 12);
    m = ((m % 12) + 12) % 12;
    if (y < 100 || y > 9999) return false;
    // The day is added as an offset from the 1st, so day 0 is the last day of the month before and
    // day 32 runs into the next month.
    int64_t days = daysFromCivil(y, unsigned(m + 1), 1) + (p.day - 1) - kEpoch;
    double t = (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
    int64_t whole = int64_t(std::floor(t));
    days += whole;
    t -= double(whole);
    // Before the epoch the time fraction is counted away from zero. For example, 1899-12-29 at
    // 06:00 gives days = -1 and t = 0.25, so the serial is -1.25.
    serial = days >= 0 ? double(days) + t : double(days) - t;
    // The range limits are the same ones toDate applies to numbers and to dates read from strings.
    return serial >= -657434.0 && serial < 2958466.0;
}

// The day comes from the integer part, truncated toward zero, and the time from the absolute
// fraction, so -1.25 gives 1899-12-29 06:00:00. Seconds are rounded. A rounded 86400 carries into
// the next day away from zero, so 0.9999999999 becomes 1899-12-31 00:00:00.
DateParts splitDate(double serial) {
    DateParts p;
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    int64_t secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += serial >= 0 ? 1 : -1;
    }
    civilFromDays(int64_t(whole) + kEpoch, p.year, p.month, p.day);
    p.hour = int(secs / 3600);
    p.minute = int(secs / 60 % 60);
    p.second = int(secs % 60);
    return p;
}

std::u16string formatDate(double serial) {
    DateParts p = splitDate(serial);
    bool hasDate = std::trunc(serial) != 0;
    bool hasTime = p.hour || p.minute || p.second || !hasDate; // serial 0 is "12:00:00 AM"
    char buf[64];
    std::string s;
    if (hasDate) {
        std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
        s = buf;
    }
    if (hasTime) {
        int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        std::snprintf(buf, sizeof buf, "%s%d:%02d:%02d %s", hasDate ? " " : "", h12, p.minute,
                      p.second, p.hour < 12 ? "AM" : "PM");
        s += buf;
    }
    return std::u16string(s.begin(), s.end());
}

// The one reader of date texts (parseDateText) with the locale in effect.
bool parseDate(std::u16string_view text, double& serial) {
    // On failure, serial is left untouched.
    const std::optional<double> date = parseDateText(text, currentLocale(), lib::currentYear());
    if (!date) return false;
    serial = *date;
    return true;
}

// ---------------------------------------------------------------- coercion

// An object's default member value (obj used where a value is needed).
static Result<Value> defaultValue(const Value& v) {
    Object* o = v.asObject();
    if (!o) return makeError(ErrorCode::ObjectVariableNotSet);
    auto r = o->invoke(u"", Invoke::Get, {});
    if (!r.ok()) return r;
    if (r.value().isObject()) return ErrorCode::TypeMismatch;
    return r;
}

// Ref values are followed first. Strings are tried as numbers before dates, so "1/2/2000" only
// becomes a date serial because it fails to read as a number. Arrays, and any tag without a case,
// give TypeMismatch.
Result<double> toDouble(const Value& in) {
    const Value& v = in.deref();
    switch (v.tag()) {
    case Tag::Empty:
        return 0.0;
    case Tag::Null:
        return ErrorCode::InvalidUseOfNull;
    case Tag::Boolean:
    case Tag::Byte:
    case Tag::Integer:
    case Tag::Long:
    case Tag::Error:
        return double(v.asInt());
    case Tag::Single:
        return double(v.asSingle());
    case Tag::Double:
    case Tag::Date:
        return v.asDouble();
    case Tag::Currency:
        return double(v.asCurrency()) / 10000.0;
    case Tag::String: {
        double d;
        if (parseNumber(v.asString(), d)) return d;
        if (parseDate(v.asString(), d)) return d;
        return ErrorCode::TypeMismatch;
    }
    case Tag::Object: {
        auto r = defaultValue(v);
        if (!r.ok()) return r.takeError();
        return toDouble(r.value());
    }
    default:
        return ErrorCode::TypeMismatch;
    }
}

// Booleans become "True" or "False", Error values become "Error " and their number, and Empty
// becomes an empty string. Dates use the general format of the current locale.
Result<std::u16string> toString(const Value& in) {
    const Value& v = in.deref();
    switch (v.tag()) {
    case Tag::Empty:
        return std::u16string();
    case Tag::Null:
        return ErrorCode::InvalidUseOfNull;
    case Tag::Boolean:
        return std::u16string(v.asBool() ? u"True" : u"False");
    case Tag::Byte:
    case Tag::Integer:
    case Tag::Long: {
        std::string s = std::to_string(v.asInt());
        return std::u16string(s.begin(), s.end());
    }
    case Tag::Error: {
        std::string s = "Error " + std::to_string(v.asInt());
        return std::u16string(s.begin(), s.end());
    }
    case Tag::Single:
        return singleText(v.asSingle());
    case Tag::Double:
        return numberText(v.asDouble());
    case Tag::Currency:
        return currencyText(v.asCurrency());
    case Tag::Date:
        return formatDateTime(v.asDouble(), DateFormat::General, currentLocale());
    case Tag::String:
        return v.asString();
    case Tag::Object: {
        auto r = defaultValue(v);
        if (!r.ok()) return r.takeError();
        return toString(r.value());
    }
    default:
        return ErrorCode::TypeMismatch;
    }
}

// Text is accepted as true or false in any case, also written between # signs, or as a number
// where nonzero means true. Other text, such as "yes", gives TypeMismatch.
Result<bool> toBool(const Value& in) {
    const Value& v = in.deref();
    switch (v.tag()) {
    case Tag::Empty:
        return false;
    case Tag::Null:
        return ErrorCode::InvalidUseOfNull;
    case Tag::Boolean:
    case Tag::Byte:
    case Tag::Integer:
    case Tag::Long:
        return v.asInt() != 0;
    case Tag::Single:
        return v.asSingle() != 0;
    case Tag::Double:
    case Tag::Date:
        return v.asDouble() != 0;
    case Tag::Currency:
        return v.asCurrency() != 0;
    case Tag::String: {
        const auto& s = v.asString();
        // the words, also in the #...# form of a Boolean written as text
        if (equalsNoCase(s, u"true") || equalsNoCase(s, u"#true#")) return true;
        if (equalsNoCase(s, u"false") || equalsNoCase(s, u"#false#")) return false;
        double d;
        if (parseNumber(s, d)) return d != 0;
        return ErrorCode::TypeMismatch;
    }
    case Tag::Object: {
        auto r = defaultValue(v);
        if (!r.ok()) return r.takeError();
        return toBool(r.value());
    }
    default:
        return ErrorCode::TypeMismatch;
    }
}

// nearbyint rounds halves to even, so 2.5 gives 2 and 3.5 gives 4. The range test is written
// negated so a NaN fails it and reports Overflow.
static Result<double> roundedInRange(const Value& v, double lo, double hi) {
    auto d = toDouble(v);
    if (!d.ok()) return d;
    double r = std::nearbyint(d.value()); // the default rounding mode rounds half to even
    if (!(r >= lo && r <= hi)) return ErrorCode::Overflow;
    return r;
}

// Values whose tags already hold an integer are returned without rounding. Everything else is
// rounded and range-checked. For example, "2.5" gives 2, and 2147483647.6 rounds to 2147483648 and
// reports Overflow.
Result<int32_t> toLong(const Value& in) {
    const Value& v = in.deref();
    if (v.tag() == Tag::Long || v.tag() == Tag::Integer || v.tag() == Tag::Byte ||
        v.tag() == Tag::Boolean)
        return v.asInt();
    auto r = roundedInRange(v, -2147483648.0, 2147483647.0);
    if (!r.ok()) return r.takeError();
    return int32_t(r.value());
}

// Halves round to even before the range check, so 32767.5 becomes 32768 and reports Overflow.
Result<int16_t> toInteger(const Value& v) {
    auto r = roundedInRange(v, -32768.0, 32767.0);
    if (!r.ok()) return r.takeError();
    return int16_t(r.value());
}

Result<uint8_t> toByte(const Value& v) {
    auto r = roundedInRange(v, 0.0, 255.0);
    if (!r.ok()) return r.takeError();
    return uint8_t(r.value());
}

// Currency values pass through unscaled. Other values are scaled by 10000 and rounded half to
// even. The bounds are the int64 limits as doubles, with the upper one exclusive, because that
// double value itself would not convert.
Result<int64_t> toCurrency(const Value& in) {
    const Value& v = in.deref();
    if (v.tag() == Tag::Currency) return v.asCurrency();
    auto d = toDouble(v);
    if (!d.ok()) return d.takeError();
    double s = std::nearbyint(d.value() * 10000.0);
    if (!(s >= -9.2233720368547758e18 && s < 9.2233720368547758e18)) return ErrorCode::Overflow;
    return int64_t(s);
}

Result<double> toDate(const Value& in) {
    const Value& v = in.deref();
    if (v.tag() == Tag::String) {
        double d;
        if (parseDate(v.asString(), d)) return d;
        if (!parseNumber(v.asString(), d)) return ErrorCode::TypeMismatch;
        if (!(d >= -657434.0 && d < 2958466.0)) return ErrorCode::Overflow;
        return d;
    }
    auto d = toDouble(v);
    if (!d.ok()) return d;
    if (!(d.value() >= -657434.0 && d.value() < 2958466.0)) return ErrorCode::Overflow;
    return d;
}

Result<Value> toNumeric(const Value& in) {
    const Value& v = in.deref();
    switch (v.tag()) {
    case Tag::Empty:
        return Value::long_(0);
    case Tag::String: {
        double d;
        if (parseNumber(v.asString(), d)) return Value::double_(d);
        return ErrorCode::TypeMismatch;
    }
    case Tag::Object: {
        auto r = defaultValue(v);
        if (!r.ok()) return r;
        return toNumeric(r.value());
    }
    case Tag::Array:
    case Tag::Error:
        return ErrorCode::TypeMismatch;
    default:
        return v;
    }
}

// ---------------------------------------------------------------- comparison

static CompareResult order(double a, double b) {
    return a < b ? CompareResult::Less : (a > b ? CompareResult::Greater : CompareResult::Equal);
}

// Compares by code unit, folding both sides first in text mode. A string that is a prefix of the
// other is the smaller one. For "abc" against "ABD", text mode gives Less from c against d, while
// binary mode gives Greater because 'a' is 0x61 and 'A' is 0x41.
static CompareResult compareText(std::u16string_view a, std::u16string_view b, bool text) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = a[i], y = b[i];
        if (text) {
            x = foldCase(x);
            y = foldCase(y);
        }
        if (x != y) return x < y ? CompareResult::Less : CompareResult::Greater;
    }
    return a.size() < b.size()
               ? CompareResult::Less
               : (a.size() > b.size() ? CompareResult::Greater : CompareResult::Equal);
}

// Every tag declared between Boolean and Date counts as numeric, so the order of Tag's declaration
// decides which tags are in this set.
static bool isNumericTag(Tag t) {
    return t >= Tag::Boolean && t <= Tag::Date;
}

// Objects are first replaced by their default values. Null on either side gives a Null result. Two
// strings compare as text, and a string against Empty compares with an empty string. A string
// against a number compares numerically only when numericStrings is set and the text reads as a
// number; otherwise the string is greater. For example, "10" against 9 gives Greater, and 9
// against "abc" gives Less.
Result<CompareResult> compare(const Value& ain, const Value& bin, bool textCompare,
                              bool numericStrings) {
    const Value* a = &ain.deref();
    const Value* b = &bin.deref();
    Value ad, bd;
    if (a->isObject()) {
        auto r = defaultValue(*a);
        if (!r.ok()) return r.takeError();
        ad = r.take();
        a = &ad;
    }
    if (b->isObject()) {
        auto r = defaultValue(*b);
        if (!r.ok()) return r.takeError();
        bd = r.take();
        b = &bd;
    }
    if (a->isNull() || b->isNull()) return CompareResult::Null;
    if (a->isArray() || b->isArray() || a->tag() == Tag::Error || b->tag() == Tag::Error)
        return ErrorCode::TypeMismatch;
    Tag ta = a->tag(), tb = b->tag();
    if (ta == Tag::String && tb == Tag::String)
        return compareText(a->asString(), b->asString(), textCompare);
    if (ta == Tag::String && tb == Tag::Empty) return compareText(a->asString(), u"", textCompare);
    if (tb == Tag::String && ta == Tag::Empty) return compareText(u"", b->asString(), textCompare);
    if (ta == Tag::String || tb == Tag::String) {
        // a number against a string: numerically when the text is a number, otherwise the
        // number is the smaller
        const Value& s = ta == Tag::String ? *a : *b;
        const Value& n = ta == Tag::String ? *b : *a;
        double sd;
        if (!numericStrings || !parseNumber(s.asString(), sd))
            return ta == Tag::String ? CompareResult::Greater : CompareResult::Less;
        auto nd = toDouble(n);
        if (!nd.ok()) return nd.takeError();
        return ta == Tag::String ? order(sd, nd.value()) : order(nd.value(), sd);
    }
    // Two Currency values are compared as scaled integers, so large amounts are not rounded
    // through double.
    if (ta == Tag::Currency && tb == Tag::Currency) {
        auto x = a->asCurrency(), y = b->asCurrency();
        return x < y ? CompareResult::Less
                     : (x > y ? CompareResult::Greater : CompareResult::Equal);
    }
    if ((isNumericTag(ta) || ta == Tag::Empty) && (isNumericTag(tb) || tb == Tag::Empty)) {
        auto x = toDouble(*a), y = toDouble(*b);
        return order(x.value(), y.value());
    }
    return ErrorCode::TypeMismatch;
}

// Unlike the coercions, this never calls a default member. A real object answers with its own
// typeName, a null one gives "Nothing", and arrays give "Variant()".
std::u16string typeName(const Value& in) {
    const Value& v = in.deref();
    switch (v.tag()) {
    case Tag::Empty:
        return u"Empty";
    case Tag::Null:
        return u"Null";
    case Tag::Boolean:
        return u"Boolean";
    case Tag::Byte:
        return u"Byte";
    case Tag::Integer:
        return u"Integer";
    case Tag::Long:
        return u"Long";
    case Tag::Single:
        return u"Single";
    case Tag::Double:
        return u"Double";
    case Tag::Currency:
        return u"Currency";
    case Tag::Date:
        return u"Date";
    case Tag::Error:
        return u"Error";
    case Tag::String:
        return u"String";
    case Tag::Object:
        return v.asObject() ? v.asObject()->typeName() : u"Nothing";
    case Tag::Array:
        return u"Variant()";
    default:
        return u"Unknown";
    }
}

// ---------------------------------------------------------------- objects

Result<Value> Object::invoke(std::u16string_view, Invoke, std::span<Value>) {
    // The base Object supports no members. Subclasses override invoke and the related methods
    // below to expose any.
    return ErrorCode::NotSupported;
}

bool Object::hasMember(std::u16string_view) const {
    return false;
}

// -1 means no kept slot. The base invokeKept ignores the slot and looks the member up by name
// again, so callers can use it whether or not keepMember succeeded.
int32_t Object::keepMember(std::u16string_view) {
    return -1;
}

Result<Value> Object::invokeKept(int32_t, std::u16string_view name, Invoke kind,
                                 std::span<Value> args) {
    return invoke(name, kind, args);
}

Object* Object::keptObject(int32_t) {
    return nullptr;
}

// A counter shared by the whole process and starting at 1, so 0 is never issued. Relaxed ordering
// is enough because only the uniqueness of each key matters.
uint64_t Object::newKeptKey() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Result<std::unique_ptr<Enumerator>> Object::enumerate() {
    return ErrorCode::NotACollection;
}

} // namespace vbs
