// The engine's variant: one compact tagged value (16 bytes) for every VBScript type, with the
// coercion and comparison rules of the language. Strings are UTF-16, shared and reference
// counted; arrays are shared and copied on write, so an assignment copies an array as the
// language requires.
#pragma once

#include "vbscript/core/errors.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vbs {

class Object;
struct ArrayData;
class Value;

// The numbers VarType() returns.
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 0x2000,
};

// Internal tag. Everything from String on holds a counted reference.
enum class Tag : uint8_t {
    Empty,
    Null,
    Boolean,
    Byte,
    Integer,
    Long,
    Single,
    Double,
    Currency,
    Date,
    Error,
    String,
    Object,
    Array,
    Ref, // engine-internal: a ByRef parameter pointing at the caller's variable
};

struct StringData {
    uint32_t refs = 1;
    std::u16string text;
};

// Longest string a script may build (characters): longer ones raise "Out of memory".
inline constexpr size_t kMaxStringLength = size_t(1) << 26;
inline bool fitsString(size_t length) {
    return length <= kMaxStringLength;
}

class Value {
public:
    Value() noexcept : tag_(Tag::Empty) { u_.i64 = 0; }
    Value(const Value& other) noexcept : tag_(other.tag_), u_(other.u_) {
        if (tag_ >= Tag::String) retain();
    }
    Value(Value&& other) noexcept : tag_(other.tag_), u_(other.u_) { other.tag_ = Tag::Empty; }
    ~Value() {
        if (tag_ >= Tag::String) releaseSlow();
    }
    [[gnu::always_inline]] Value& operator=(const Value& other) noexcept {
        if (tag_ < Tag::String && other.tag_ < Tag::String) { // plain data: no counts to keep
            tag_ = other.tag_;
            u_ = other.u_;
        } else if (this != &other) {
            Value copy(other);
            swap(copy);
        }
        return *this;
    }
    [[gnu::always_inline]] Value& operator=(Value&& other) noexcept {
        if (this == &other) return *this;
        if (tag_ < Tag::String) {
            tag_ = other.tag_;
            u_ = other.u_;
            other.tag_ = Tag::Empty;
        } else {
            Value moved(std::move(other));
            swap(moved);
        }
        return *this;
    }
    void swap(Value& other) noexcept {
        std::swap(tag_, other.tag_);
        std::swap(u_, other.u_);
    }

    // --- construction
    static Value null() {
        Value v;
        v.tag_ = Tag::Null;
        return v;
    }
    static Value boolean(bool b) {
        Value v;
        v.tag_ = Tag::Boolean;
        v.u_.i32 = b ? -1 : 0;
        return v;
    }
    static Value byte(uint8_t b) {
        Value v;
        v.tag_ = Tag::Byte;
        v.u_.i32 = b;
        return v;
    }
    static Value integer(int16_t i) {
        Value v;
        v.tag_ = Tag::Integer;
        v.u_.i32 = i;
        return v;
    }
    static Value long_(int32_t i) {
        Value v;
        v.tag_ = Tag::Long;
        v.u_.i32 = i;
        return v;
    }
    static Value single(float f) {
        Value v;
        v.tag_ = Tag::Single;
        v.u_.f = f;
        return v;
    }
    static Value double_(double d) {
        Value v;
        v.tag_ = Tag::Double;
        v.u_.d = d;
        return v;
    }
    // Currency holds the amount times 10,000.
    static Value currency(int64_t scaled) {
        Value v;
        v.tag_ = Tag::Currency;
        v.u_.i64 = scaled;
        return v;
    }
    // Date: days since 30 December 1899, the fraction is the time of day.
    static Value date(double serial) {
        Value v;
        v.tag_ = Tag::Date;
        v.u_.d = serial;
        return v;
    }
    static Value error(int32_t code) {
        Value v;
        v.tag_ = Tag::Error;
        v.u_.i32 = code;
        return v;
    }
    static Value string(std::u16string text);
    static Value string(std::u16string_view text) { return string(std::u16string(text)); }
    static Value string(const char16_t* text) { return string(std::u16string(text)); }
    static Value ascii(std::string_view text); // Latin-1 / ASCII literal text
    // An object reference; nullptr is Nothing. The value takes its own reference.
    static Value object(Object* object);
    static Value nothing() { return object(nullptr); }
    static Value array(ArrayData* array); // takes its own reference
    static Value ref(Value* target) {
        Value v;
        v.tag_ = Tag::Ref;
        v.u_.ref = target;
        return v;
    }

    // --- inspection
    Tag tag() const { return tag_; }
    VarType varType() const;
    bool isEmpty() const { return tag_ == Tag::Empty; }
    bool isNull() const { return tag_ == Tag::Null; }
    bool isString() const { return tag_ == Tag::String; }
    bool isObject() const { return tag_ == Tag::Object; }
    bool isNothing() const { return tag_ == Tag::Object && u_.obj == nullptr; }
    bool isArray() const { return tag_ == Tag::Array; }
    bool isRef() const { return tag_ == Tag::Ref; }
    // Byte, Integer, Long, Single, Double, Currency (not Boolean, Date or strings).
    bool isNumber() const { return tag_ >= Tag::Byte && tag_ <= Tag::Currency; }

    bool asBool() const { return u_.i32 != 0; }   // Boolean
    int32_t asInt() const { return u_.i32; }      // Byte, Integer, Long, Error, Boolean
    float asSingle() const { return u_.f; }       // Single
    double asDouble() const { return u_.d; }      // Double, Date
    int64_t asCurrency() const { return u_.i64; } // Currency (scaled by 10,000)
    const std::u16string& asString() const { return u_.str->text; } // String
    StringData* stringData() const { return u_.str; }
    Object* asObject() const { return u_.obj; }   // Object (nullptr = Nothing)
    ArrayData* asArray() const { return u_.arr; } // Array
    Value* refTarget() const { return u_.ref; }   // Ref
    // The value itself, or the variable a ByRef value points at.
    const Value& deref() const { return tag_ == Tag::Ref ? *u_.ref : *this; }
    Value& deref() { return tag_ == Tag::Ref ? *u_.ref : *this; }

    // Fast in-place setters for the interpreter's arithmetic paths.
    void setInt(Tag tag, int32_t i) {
        if (tag_ >= Tag::String) releaseSlow();
        tag_ = tag;
        u_.i64 = 0;
        u_.i32 = i;
    }
    void setLong(int32_t i) { setInt(Tag::Long, i); }
    void setInteger(int16_t i) { setInt(Tag::Integer, i); }
    void setBool(bool b) { setInt(Tag::Boolean, b ? -1 : 0); }
    // Makes the value Empty.
    void clear() {
        if (tag_ >= Tag::String) releaseSlow();
        tag_ = Tag::Empty;
        u_.i64 = 0;
    }
    void setDouble(double d) {
        if (tag_ >= Tag::String) releaseSlow();
        tag_ = Tag::Double;
        u_.d = d;
    }
    // Appends to a string this value owns alone (refcount 1); used by s = s & x. False when
    // the string is shared or the result would pass kMaxStringLength.
    bool appendInPlace(std::u16string_view tail);

private:
    void retain() const noexcept;
    void releaseSlow() noexcept;

    Tag tag_;
    union Payload {
        int32_t i32;
        float f;
        double d;
        int64_t i64;
        StringData* str;
        Object* obj;
        ArrayData* arr;
        Value* ref;
    } u_;
};

// A multi-dimensional array of variants (column-major like the platform's SafeArray is not
// needed by scripts; elements are stored row-major with the last index fastest).
struct ArrayBound {
    int32_t lower = 0;
    int32_t count = 0; // number of elements in this dimension (upper = lower + count - 1)
};

struct ArrayData {
    uint32_t refs = 1;
    std::vector<ArrayBound> bounds;
    std::vector<Value> items;
    bool fixed = false; // declared with bounds in Dim: ReDim raises "array fixed"
    uint32_t locks = 0; // For Each over it in progress

    // Arrays larger than this raise "Out of memory" instead of exhausting the host.
    static constexpr size_t kMaxElements = size_t(1) << 26;
    // Number of elements for these upper bounds (kMaxElements + 1 when too many).
    static size_t elementCount(std::span<const int32_t> uppers);
    static ArrayData*
    create(std::span<const int32_t> uppers); // lower bounds are 0; callers check the size
    ArrayData* clone() const;
    // Where the n-th element For Each visits is stored: the first subscript changes fastest,
    // while the items are stored with the last one fastest.
    size_t visitIndex(size_t n) const;
    // Flat index of a subscript list, or -1 when out of range.
    int64_t flatIndex(std::span<const int32_t> indexes) const;
};

// --- coercion (the rules of CDbl, CStr, CBool, CLng and the operators)

Result<double> toDouble(const Value& v);
Result<std::u16string> toString(const Value& v);
Result<bool> toBool(const Value& v);
Result<int32_t> toLong(const Value& v);    // banker's rounding, Overflow outside Long
Result<int16_t> toInteger(const Value& v); // banker's rounding, Overflow outside Integer
Result<uint8_t> toByte(const Value& v);
Result<int64_t> toCurrency(const Value& v); // scaled by 10,000
Result<double> toDate(const Value& v);
// A number value for arithmetic: numeric strings become Double, Empty becomes Long 0,
// Boolean stays Boolean; Null stays Null; objects use their default member (not here).
Result<Value> toNumeric(const Value& v);

// A string as a number the way the language reads numeric strings (spaces around, sign,
// decimals, exponent, &H and &O prefixes). False when the text is not a number.
bool parseNumber(std::u16string_view text, double& out);

// Text for numbers as CStr writes them.
std::u16string formatDouble(double d);
std::u16string formatSingle(float f);
std::u16string formatCurrency(int64_t scaled);

// Dates: serial <-> calendar parts (proleptic Gregorian, serial 0 = 30 Dec 1899).
struct DateParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
bool makeDate(const DateParts& parts, double& serial); // false when out of range
DateParts splitDate(double serial);
std::u16string formatDate(double serial); // "12/31/2026 1:02:03 PM", date or time part alone
// The date-text reader of conversions and comparisons, with the locale in effect.
bool parseDate(std::u16string_view text, double& serial);

// --- comparison

enum class CompareResult { Less, Equal, Greater, Null };
// Compares like the "=" and "<" operators: numbers numerically, strings as text (binary or
// case-insensitive), Empty as 0 or "". A number against a string: with `numericStrings` (one
// side written as a literal) a numeric string compares as its number; otherwise, as between two
// variables, the number is the smaller.
Result<CompareResult> compare(const Value& a, const Value& b, bool textCompare = false,
                              bool numericStrings = true);

// --- text helpers

std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view text);
char16_t foldCase(char16_t c); // simple case folding for identifiers and text compare
bool equalsNoCase(std::u16string_view a, std::u16string_view b);
std::u16string lowerCase(std::u16string_view text);
std::u16string upperCase(std::u16string_view text);

// Name of the type as TypeName() reports it ("Integer", "String", "Nothing", "Variant()").
std::u16string typeName(const Value& v);

} // namespace vbs
