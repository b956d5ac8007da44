// Operators on variants: result types, promotion on overflow, Null propagation.
#include "vbscript/core/interp.h"

#include <cmath>
#include <limits>

namespace vbs {

namespace {

// Rank of the integer types for the result of + - * \ Mod and the bitwise operators.
enum Rank {
    // Results take the std::max of the two operand ranks, so this numeric order decides the result
    // type. Currency and Date are the highest ranks and are handled before the plain numeric
    // paths.
    RByte = 1,
    RInteger = 2,
    RLong = 3,
    RSingle = 4,
    RDouble = 5,
    RCurrency = 6,
    RDate = 7
};

// Boolean and Empty count as Integer. Anything else, such as a String that numericOperand has
// already converted, is treated as Double.
int rankOf(const Value& v) {
    switch (v.tag()) {
    case Tag::Byte:
        return RByte;
    case Tag::Integer:
    case Tag::Boolean:
    case Tag::Empty:
        return RInteger;
    case Tag::Long:
        return RLong;
    case Tag::Single:
        return RSingle;
    case Tag::Double:
        return RDouble;
    case Tag::Currency:
        return RCurrency;
    case Tag::Date:
        return RDate;
    default:
        return RDouble; // strings become Double
    }
}

// Returns the smallest integer type at or above the given rank that holds r. For example,
// fitInteger(300, RByte) gives Integer 300, fitInteger(40000, RInteger) gives Long, and a value
// beyond 32 bits becomes a Double. A negative value at Byte rank moves up to Integer.
Value fitInteger(int64_t r, int rank) {
    if (rank <= RByte && r >= 0 && r <= 255) return Value::byte(uint8_t(r));
    if (rank <= RInteger && r >= -32768 && r <= 32767) return Value::integer(int16_t(r));
    if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())
        return Value::long_(int32_t(r));
    return Value::double_(double(r));
}

// Empty becomes Integer 0 and Boolean becomes Integer. Any other value goes through toNumeric,
// whose failure is returned to the caller.
Result<Value> numericOperand(const Value& v) {
    if (v.isEmpty()) return Value::integer(0);
    if (v.tag() == Tag::Boolean) return Value::integer(int16_t(v.asInt()));
    return toNumeric(v);
}

bool finite(double d) {
    return std::isfinite(d);
}

// + - * with a Currency result: sums are exact on the scaled 64-bit values, products are
// rounded to four decimals. Other operands convert to Currency first (a Double
// out of its range overflows).
Result<Value> currencyArithmetic(BinaryOp op, const Value& a, const Value& b) {
    auto x = toCurrency(a);
    if (!x.ok()) return x.takeError();
    auto y = toCurrency(b);
    if (!y.ok()) return y.takeError();
    if (op == BinaryOp::Mul) {
        // Both operands are scaled by 10000, so their product is scaled by 10^8 and dividing by
        // 10000 restores the Currency scale. For example, 1.5 * 2 gives 15000 * 20000 / 10000 =
        // 30000, which is 3. The long double keeps more digits than a double would, and std::round
        // sends halves away from zero.
        long double r = std::round((long double)x.value() * y.value() / 10000.0L);
        // The comparison is written negated so that a NaN result also counts as overflow.
        if (!(r >= -9.2233720368547758e18L && r < 9.2233720368547758e18L))
            return ErrorCode::Overflow;
        return Value::currency(int64_t(r));
    }
    int64_t r;
    // These GCC/Clang builtins report int64 overflow without causing undefined behaviour.
    bool overflow = op == BinaryOp::Add ? __builtin_add_overflow(x.value(), y.value(), &r)
                                        : __builtin_sub_overflow(x.value(), y.value(), &r);
    if (overflow) return ErrorCode::Overflow;
    return Value::currency(r);
}

Result<Value> arithmetic(BinaryOp op, const Value& ain, const Value& bin) {
    auto an = numericOperand(ain);
    if (!an.ok()) return an;
    auto bn = numericOperand(bin);
    if (!bn.ok()) return bn;
    const Value& a = an.value();
    const Value& b = bn.value();
    int ra = rankOf(a), rb = rankOf(b);
    // strings converted by toNumeric arrive as Double
    if (ra == RDate || rb == RDate) {
        // Date arithmetic works on the day serial as a double.
        double x = toDouble(a).value(), y = toDouble(b).value();
        double r = op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y;
        // A product, or the difference of two Dates, is a plain Double count. Date plus a number,
        // a number plus a Date and Date minus a number stay Dates after the range check.
        if (op == BinaryOp::Mul || (op == BinaryOp::Sub && ra == RDate && rb == RDate))
            return Value::double_(r);
        // A Date result whose serial falls outside [-657434, 2958466) is an overflow.
        if (!(r >= -657434.0 && r < 2958466.0)) return ErrorCode::Overflow;
        return Value::date(r);
    }
    if (ra == RCurrency || rb == RCurrency) {
        // Addition and subtraction rank Currency above Double; multiplication ranks Double
        // above Currency (and Currency above Single).
        if (op == BinaryOp::Mul && (ra == RDouble || rb == RDouble)) {
            // Currency times Double gives a Double, so a large product is not forced into the
            // Currency range.
            double r = toDouble(a).value() * toDouble(b).value();
            if (!finite(r)) return ErrorCode::Overflow;
            return Value::double_(r);
        }
        // Currency with Byte, Integer, Long or Single goes through Currency, as does Currency plus
        // or minus Double.
        return currencyArithmetic(op, a, b);
    }
    if (ra >= RSingle || rb >= RSingle) {
        double x = toDouble(a).value(), y = toDouble(b).value();
        double r = op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y;
        if (!finite(r)) return ErrorCode::Overflow;
        // The result is a Single only when the other operand ranks no higher than Integer or is
        // itself a Single. So Single + Integer gives a Single, while Single + Long gives a Double,
        // as does a result too large for float.
        bool single = (ra == RSingle || rb == RSingle) && ra != RDouble && rb != RDouble &&
                      !(ra == RLong || rb == RLong);
        if (single && std::fabs(r) <= std::numeric_limits<float>::max())
            return Value::single(float(r));
        return Value::double_(r);
    }
    // Every operand here is at most 32 bits, so sums and products (at most 2^62 in size) always
    // fit in int64.
    int64_t x = a.asInt(), y = b.asInt();
    int64_t r = op == BinaryOp::Add ? x + y : op == BinaryOp::Sub ? x - y : x * y;
    // For example, Integer 32767 + Integer 1 gives 32768, which fitInteger widens to a Long.
    return fitInteger(r, std::max(ra, rb));
}

Result<Value> divide(const Value& a, const Value& b) {
    // Empty counts as 0, and the result of / is always a Double.
    auto x = toDouble(a.isEmpty() ? Value::integer(0) : a);
    if (!x.ok()) return x.takeError();
    auto y = toDouble(b.isEmpty() ? Value::integer(0) : b);
    if (!y.ok()) return y.takeError();
    // 0/0 reports Overflow, while any other number divided by zero reports division by zero.
    if (y.value() == 0) return x.value() == 0 ? ErrorCode::Overflow : ErrorCode::DivisionByZero;
    double r = x.value() / y.value();
    if (!finite(r)) return ErrorCode::Overflow;
    return Value::double_(r);
}

Result<Value> integerOp(BinaryOp op, const Value& a, const Value& b) {
    auto x = toLong(a);
    if (!x.ok()) return x.takeError();
    auto y = toLong(b);
    if (!y.ok()) return y.takeError();
    if (y.value() == 0) return ErrorCode::DivisionByZero;
    int64_t r =
        op == BinaryOp::IntDiv ? int64_t(x.value()) / y.value() : int64_t(x.value()) % y.value();
    int rank = std::max(rankOf(a), rankOf(b));
    // The rank is capped at Long, so Double or Currency operands still give an integer result,
    // while Byte Mod Byte stays a Byte.
    return fitInteger(r, rank > RLong ? RLong : rank);
}

Result<Value> power(const Value& a, const Value& b) {
    auto x = toDouble(a);
    if (!x.ok()) return x.takeError();
    auto y = toDouble(b);
    if (!y.ok()) return y.takeError();
    // Zero raised to a negative power is rejected before std::pow, which would return infinity.
    if (x.value() == 0 && y.value() < 0) return ErrorCode::DivisionByZero;
    double r = std::pow(x.value(), y.value());
    // A negative base with a fractional exponent, such as (-8)^(1/3), gives NaN and reports an
    // invalid procedure call.
    if (std::isnan(r)) return ErrorCode::InvalidProcedureCall;
    if (!finite(r)) return ErrorCode::Overflow;
    return Value::double_(r);
}

Result<Value> concat(const Value& a, const Value& b) {
    // Only Null & Null gives Null. Otherwise a Null side adds no text, so "a" & Null = "a".
    if (a.isNull() && b.isNull()) return Value::null();
    std::u16string s;
    if (!a.isNull()) {
        auto x = toString(a);
        if (!x.ok()) return x.takeError();
        s = x.take();
    }
    if (!b.isNull()) {
        auto y = toString(b);
        if (!y.ok()) return y.takeError();
        // The combined length is checked before appending.
        if (!fitsString(s.size() + y.value().size())) return ErrorCode::OutOfMemory;
        s += y.value();
    }
    return Value::string(std::move(s));
}

// Bitwise operands: Boolean stays Boolean when both are; otherwise Long-ranked integers.
Result<Value> logical(BinaryOp op, const Value& a, const Value& b) {
    bool an = a.isNull(), bn = b.isNull();
    if (an || bn) {
        const Value& other = an ? b : a;
        if (an && bn) return Value::null();
        auto o = toLong(other);
        if (!o.ok()) return o.takeError();
        int32_t v = o.value();
        switch (op) {
        case BinaryOp::And:
            // False And Null gives False, and 0 And Null gives 0 at the other operand's rank. Any
            // nonzero value And Null gives Null.
            if (v == 0)
                return other.tag() == Tag::Boolean ? Value::boolean(false)
                                                   : fitInteger(0, rankOf(other));
            return Value::null();
        case BinaryOp::Or:
            // True Or Null, or -1 Or Null, is fully decided; any other value Or Null gives Null.
            if (v == -1)
                return other.tag() == Tag::Boolean ? Value::boolean(true)
                                                   : fitInteger(-1, rankOf(other));
            return Value::null();
        case BinaryOp::Imp:
            // Imp is ~p | q. With Null on the left, only an all-ones right side decides the
            // result. With Null on the right, a left side of 0 makes ~0 all ones, and that case
            // returns a Boolean True.
            if (an && v == -1)
                return other.tag() == Tag::Boolean ? Value::boolean(true)
                                                   : fitInteger(-1, rankOf(other));
            if (bn && v == 0) return Value::boolean(true);
            return Value::null();
        // Xor and Eqv with a Null operand always give Null.
        default:
            return Value::null();
        }
    }
    auto x = toLong(a);
    if (!x.ok()) return x.takeError();
    auto y = toLong(b);
    if (!y.ok()) return y.takeError();
    int32_t p = x.value(), q = y.value(), r = 0;
    switch (op) {
    case BinaryOp::And:
        r = p & q;
        break;
    case BinaryOp::Or:
        r = p | q;
        break;
    case BinaryOp::Xor:
        r = p ^ q;
        break;
    case BinaryOp::Eqv:
        // Each result bit is set where p and q agree.
        r = ~(p ^ q);
        break;
    case BinaryOp::Imp:
        r = ~p | q;
        break;
    default:
        break;
    }
    // The result is Boolean only when both operands are Boolean, so True And 1 gives Integer 1.
    if (a.tag() == Tag::Boolean && b.tag() == Tag::Boolean) return Value::boolean(r != 0);
    int rank = std::max(rankOf(a), rankOf(b));
    // Casting keeps the low bits, so a Byte or Integer result wraps to the operand type.
    if (rank == RByte) return Value::byte(uint8_t(r));
    if (rank <= RInteger) return Value::integer(int16_t(r));
    return Value::long_(r);
}

Result<Value> comparison(BinaryOp op, const Value& a, const Value& b, bool numericStrings) {
    auto c = compare(a, b, false, numericStrings);
    if (!c.ok()) return c.takeError();
    CompareResult r = c.value();
    // compare reports Null when either side is Null, and every comparison with Null gives Null.
    if (r == CompareResult::Null) return Value::null();
    bool v = false;
    switch (op) {
    case BinaryOp::Eq:
        v = r == CompareResult::Equal;
        break;
    case BinaryOp::Ne:
        v = r != CompareResult::Equal;
        break;
    case BinaryOp::Lt:
        v = r == CompareResult::Less;
        break;
    case BinaryOp::Gt:
        v = r == CompareResult::Greater;
        break;
    case BinaryOp::Le:
        // Le and Ge are computed as "not Greater" and "not Less".
        v = r != CompareResult::Greater;
        break;
    case BinaryOp::Ge:
        v = r != CompareResult::Less;
        break;
    default:
        break;
    }
    return Value::boolean(v);
}

} // namespace

Result<Value> binaryOperation(BinaryOp op, const Value& ain, const Value& bin,
                              bool numericStrings) {
    // deref() resolves by-reference values so that the checks below see the stored value.
    const Value& a = ain.deref();
    const Value& b = bin.deref();
    if (op == BinaryOp::Is) {
        if (!a.isObject() || !b.isObject()) return ErrorCode::ObjectRequired;
        // Is compares object identity by pointer, not by value.
        return Value::boolean(a.asObject() == b.asObject());
    }
    if (op == BinaryOp::Concat) return concat(a, b);
    // Every remaining operator rejects arrays.
    if (a.isArray() || b.isArray()) return ErrorCode::TypeMismatch;
    switch (op) {
    case BinaryOp::Eq:
    case BinaryOp::Ne:
    case BinaryOp::Lt:
    case BinaryOp::Gt:
    case BinaryOp::Le:
    case BinaryOp::Ge:
        return comparison(op, a, b, numericStrings);
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::Eqv:
    case BinaryOp::Imp:
        return logical(op, a, b);
    default:
        break;
    }
    // Comparison and logical operators handled Null themselves above, so for the arithmetic
    // operators any Null operand gives Null.
    if (a.isNull() || b.isNull()) {
        // Null propagates, but the other operand must still be a valid operand
        return Value::null();
    }
    switch (op) {
    case BinaryOp::Add:
        // + joins text only when both sides are String or Empty and at least one is a String. So
        // "1" + "2" = "12", while "1" + 2 = 3 and Empty + Empty gives Integer 0 through
        // arithmetic.
        if ((a.isString() || a.isEmpty()) && (b.isString() || b.isEmpty()) &&
            (a.isString() || b.isString())) {
            std::u16string s = a.isString() ? a.asString() : std::u16string();
            if (b.isString()) s += b.asString();
            return Value::string(std::move(s));
        }
        return arithmetic(op, a, b);
    case BinaryOp::Sub:
    case BinaryOp::Mul:
        return arithmetic(op, a, b);
    case BinaryOp::Div:
        return divide(a, b);
    case BinaryOp::IntDiv:
    case BinaryOp::Mod:
        return integerOp(op, a, b);
    case BinaryOp::Pow:
        return power(a, b);
    default:
        return ErrorCode::TypeMismatch;
    }
}

// Returns the arithmetic negation with the result type widened where the negated value does not
// fit.
Result<Value> negate(const Value& in) {
    const Value& v = in.deref();
    switch (v.tag()) {
    case Tag::Null:
        return Value::null();
    case Tag::Empty:
        return Value::integer(0);
    case Tag::Boolean:
    case Tag::Byte:
    case Tag::Integer:
        // -(-32768) does not fit an Integer and becomes a Long. A Byte or Boolean operand becomes
        // an Integer, so -Byte 5 gives Integer -5.
        return fitInteger(-int64_t(v.asInt()), RInteger);
    case Tag::Long:
        // Negating Long.MinValue gives 2147483648, which fitInteger turns into a Double.
        return fitInteger(-int64_t(v.asInt()), RLong);
    case Tag::Single:
        return Value::single(-v.asSingle());
    case Tag::Double:
        return Value::double_(-v.asDouble());
    case Tag::Date:
        return Value::date(-v.asDouble());
    case Tag::Currency:
        // The smallest int64 has no positive counterpart, so negating it overflows.
        if (v.asCurrency() == std::numeric_limits<int64_t>::min()) return ErrorCode::Overflow;
        return Value::currency(-v.asCurrency());
    default: {
        // Strings and other values are converted first and then negated again. The check on the
        // converted value rejects an object or text result before the recursion.
        auto n = toNumeric(v);
        if (!n.ok()) return n;
        if (n.value().isObject() || n.value().isString()) return ErrorCode::TypeMismatch;
        return negate(n.value());
    }
    }
}

Result<Value> logicalNot(const Value& in) {
    const Value& v = in.deref();
    switch (v.tag()) {
    case Tag::Null:
        return Value::null();
    case Tag::Boolean:
        return Value::boolean(!v.asBool());
    case Tag::Empty:
        // Not Empty treats Empty as 0 and gives -1.
        return Value::integer(-1);
    case Tag::Byte:
        return Value::byte(uint8_t(~v.asInt()));
    case Tag::Integer:
        return Value::integer(int16_t(~v.asInt()));
    case Tag::String: { // a number, or else a Boolean word: Not "False" is True
        // A numeric string is complemented as a Long, so Not "5" gives -6. Only text that is not a
        // number falls back to its Boolean meaning.
        auto l = toLong(v);
        if (l.ok()) return Value::long_(~l.value());
        auto b = toBool(v);
        if (!b.ok()) return b.takeError();
        return Value::boolean(!b.value());
    }
    default: {
        auto l = toLong(v);
        if (!l.ok()) return l.takeError();
        return Value::long_(~l.value());
    }
    }
}

// Folds a literal, a parenthesised literal or a chain of unary minus signs into one value. Not is
// excluded, and a negation that fails, such as overflow, means the expression is not treated as a
// constant.
bool literalValue(const Expr* e, Value& out) {
    if (e->kind == ExprKind::Literal) {
        out = static_cast<const LiteralExpr*>(e)->value;
        return true;
    }
    if (e->kind == ExprKind::Paren)
        return literalValue(static_cast<const ParenExpr*>(e)->inner.get(), out);
    if (e->kind != ExprKind::Unary || static_cast<const UnaryExpr*>(e)->isNot) return false;
    Value inner;
    if (!literalValue(static_cast<const UnaryExpr*>(e)->operand.get(), inner)) return false;
    auto negated = negate(inner);
    if (!negated.ok()) return false;
    out = negated.take();
    return true;
}

} // namespace vbs
