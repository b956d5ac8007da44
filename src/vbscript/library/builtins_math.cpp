// Math and number functions: Abs, Sgn, Fix, Int, Round, Atn, Cos, Sin, Tan, Exp, Log, Sqr, Rnd,
// Hex, Oct, RGB.
#include "vbscript/core/builtins_lib.h"
#include "vbscript/core/numfmt.h"
#include "vbscript/library/library.h"

#include <cmath>
#include <cstring>

namespace vbs {

namespace {

using Args = std::span<Value>;

bool isNull(const Value& v) {
    return v.deref().isNull();
}

// The number a numeric function works on, keeping its type: numeric texts become Double,
// Empty and Boolean become Integer.
Result<Value> numericArg(const Value& in) {
    const Value& v = in.deref();
    switch (v.tag()) {
    case Tag::Empty:
        return Value::integer(0);
    case Tag::Boolean:
        return Value::integer(static_cast<std::int16_t>(v.asInt()));
    case Tag::Byte:
    case Tag::Integer:
    case Tag::Long:
    case Tag::Single:
    case Tag::Double:
    case Tag::Currency:
    case Tag::Date:
        return v;
    case Tag::String: {
        VBS_TRY(d, lib::number(v));
        return Value::double_(d);
    }
    case Tag::Object: {
        VBS_TRY(d, toDouble(v));
        return Value::double_(d);
    }
    default:
        return ErrorCode::TypeMismatch;
    }
}

// Applies f to the value, keeping the numeric type (integer kinds pass through whole).
template <class F> Result<Value> keepType(const Value& v, F f) {
    switch (v.tag()) {
    case Tag::Byte:
    case Tag::Integer:
    case Tag::Long:
        return v;
    case Tag::Single:
        return Value::single(static_cast<float>(f(double(v.asSingle())) + 0.0));
    case Tag::Currency:
        return Value::currency(
            static_cast<std::int64_t>(f(double(v.asCurrency()) / 10000.0) * 10000.0));
    case Tag::Date:
        return Value::date(f(v.asDouble()) + 0.0);
    default: // + 0.0 turns a negative zero (Fix(-0.5)) into zero
        return Value::double_(f(v.asDouble()) + 0.0);
    }
}

Result<Value> fnAbs(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(v, numericArg(args[0]));
    switch (v.tag()) {
    case Tag::Byte:
        return v;
    case Tag::Integer:
        if (v.asInt() == -32768) return Value::long_(32768);
        return Value::integer(static_cast<std::int16_t>(std::abs(v.asInt())));
    case Tag::Long:
        if (v.asInt() == INT32_MIN) return Value::double_(2147483648.0);
        return Value::long_(std::abs(v.asInt()));
    case Tag::Currency:
        return Value::currency(std::llabs(v.asCurrency()));
    case Tag::Single:
        return Value::single(std::fabs(v.asSingle()));
    case Tag::Date:
        return Value::date(std::fabs(v.asDouble()));
    default:
        return Value::double_(std::fabs(v.asDouble()));
    }
}

Result<Value> fnSgn(BuiltinContext&, Args args) {
    if (isNull(args[0])) return ErrorCode::InvalidUseOfNull; // unlike Abs, no Null result
    VBS_TRY(d, lib::number(args[0]));
    return Value::integer(static_cast<std::int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
}

template <double (*Op)(double)> Result<Value> fnWhole(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(v, numericArg(args[0]));
    return keepType(v, Op);
}

double truncate(double x) {
    return std::trunc(x);
}
double floorOf(double x) {
    return std::floor(x);
}

// Round(expression[, numdecimalplaces]): ties to even.
Result<Value> fnRound(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(digits, lib::optionalLong(args, 1, 0));
    if (digits < 0) return ErrorCode::InvalidProcedureCall;
    if (args[0].deref().tag() == Tag::Boolean) return args[0].deref(); // a Boolean stays one
    VBS_TRY(v, numericArg(args[0]));
    if (v.tag() == Tag::Currency) {
        const double rounded = roundHalfEven(double(v.asCurrency()) / 10000.0, digits);
        return Value::currency(static_cast<std::int64_t>(std::llround(rounded * 10000.0)));
    }
    return keepType(v, [digits](double x) { return roundHalfEven(x, digits); });
}

template <double (*Op)(double)> Result<Value> fnMath(BuiltinContext&, Args args) {
    if (isNull(args[0])) return Value::null();
    VBS_TRY(d, lib::number(args[0]));
    const double r = Op(d);
    if (std::isinf(r)) return ErrorCode::Overflow;
    if (std::isnan(r)) return ErrorCode::InvalidProcedureCall;
    return Value::double_(r);
}

double atanOf(double x) {
    return std::atan(x);
}
double cosOf(double x) {
    return std::cos(x);
}
double sinOf(double x) {
    return std::sin(x);
}
double tanOf(double x) {
    return std::tan(x);
}
double expOf(double x) {
    return std::exp(x);
}
double logOf(double x) {
    return x <= 0 ? std::nan("") : std::log(x);
}
double sqrtOf(double x) {
    return x < 0 ? std::nan("") : std::sqrt(x);
}

// Rnd([number]): below zero reseeds from the number, zero repeats the last number, anything
// else (or nothing) gives the next number of the sequence.
Result<Value> fnRnd(BuiltinContext& ctx, Args args) {
    RandomState fallback;
    RandomState& state = ctx.random ? *ctx.random : fallback;
    double n = 1;
    if (lib::given(args, 0)) {
        if (isNull(args[0])) return ErrorCode::InvalidUseOfNull;
        VBS_TRY(d, lib::number(args[0]));
        n = d;
    }
    // The generator's state is its last number: Rnd(0) repeats it (the starting seed before any
    // other call, a reseeded value after Randomize).
    if (n == 0) return Value::single(static_cast<float>(state.seed / 16777216.0));
    if (n < 0) {
        const float f = static_cast<float>(n);
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof f);
        std::memcpy(&bits, &f, sizeof bits);
        state.seed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    state.seed = (state.seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return Value::single(static_cast<float>(state.seed / 16777216.0));
}

template <std::u16string (*Digits)(std::int32_t, bool)>
Result<Value> fnRadix(BuiltinContext&, Args args) {
    const Value& v = args[0].deref();
    if (v.isNull()) return Value::null();
    const bool sixteen =
        v.tag() == Tag::Integer || v.tag() == Tag::Byte || v.tag() == Tag::Boolean || v.isEmpty();
    VBS_TRY(n, lib::longArg(v));
    return Value::string(Digits(n, sixteen));
}

Result<Value> fnRGB(BuiltinContext&, Args args) {
    std::int32_t parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        VBS_TRY(n, lib::longArg(args[i]));
        if (n < 0) return ErrorCode::InvalidProcedureCall;
        parts[i] = n > 255 ? 255 : n;
    }
    return Value::long_(parts[0] + parts[1] * 256 + parts[2] * 65536);
}

// IsNumeric(expression): numbers, Boolean and Empty are numeric, numeric texts in the user's
// locale too (blanks, sign, currency symbol, thousands separators, &H and &O forms).
Result<Value> fnIsNumeric(BuiltinContext&, Args args) {
    const Value& v = args[0].deref();
    switch (v.tag()) {
    case Tag::Empty:
    case Tag::Boolean:
        return Value::boolean(true);
    case Tag::String:
        return Value::boolean(parseNumericText(v.asString(), currentLocale()).has_value());
    case Tag::Object: {
        if (!v.asObject()) return Value::boolean(false);
        auto d = toDouble(v);
        return Value::boolean(d.ok());
    }
    default:
        return Value::boolean(v.isNumber());
    }
}

struct Entry {
    const char* name;
    BuiltinFn fn;
    int minArgs, maxArgs;
};

const Entry kMathFunctions[] = {
    {"Abs", fnAbs, 1, 1},
    {"Sgn", fnSgn, 1, 1},
    {"Fix", fnWhole<truncate>, 1, 1},
    {"Int", fnWhole<floorOf>, 1, 1},
    {"Round", fnRound, 1, 2},
    {"Atn", fnMath<atanOf>, 1, 1},
    {"Cos", fnMath<cosOf>, 1, 1},
    {"Sin", fnMath<sinOf>, 1, 1},
    {"Tan", fnMath<tanOf>, 1, 1},
    {"Exp", fnMath<expOf>, 1, 1},
    {"Log", fnMath<logOf>, 1, 1},
    {"Sqr", fnMath<sqrtOf>, 1, 1},
    {"Rnd", fnRnd, 0, 1},
    {"Hex", fnRadix<hexString>, 1, 1},
    {"Oct", fnRadix<octString>, 1, 1},
    {"RGB", fnRGB, 3, 3},
    {"IsNumeric", fnIsNumeric, 1, 1},
};

} // namespace

void registerMathBuiltins(BuiltinRegistry& registry) {
    for (const Entry& e : kMathFunctions)
        registry.addFunction(e.name, e.fn, e.minArgs, e.maxArgs);
}

} // namespace vbs
