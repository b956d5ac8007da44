// Values by the language's full rules: names with evaluated arguments, array elements, library
// functions, operators after the fast paths, default members.
#include "vbscript/core/bytecode.h"
#include "vbscript/core/interp.h"

#include <array>
#include <cmath>

namespace vbs {

// A global name with its arguments already evaluated (by value).
bool Interpreter::callGlobalValues(const NameExpr* e, std::span<Value> args, Value& out,
                                   bool isCall) {
    // Each kind of global resolves differently. A Variable or Const with arguments is indexed, or
    // its default member is called. A Procedure gets the arguments with no instance. A Builtin is
    // checked for its argument count first. A host member is invoked as Call in a call statement
    // and as Get otherwise. A class name used as a value is a type mismatch.
    GlobalVar* g = e->global;
    switch (g->kind) {
    case GlobalVar::Kind::Variable:
    case GlobalVar::Kind::Const:
        if (args.empty()) {
            out = g->value;
            return true;
        }
        return applyArgValues(g->value, args, out);
    case GlobalVar::Kind::Procedure:
        return callProcValues(g->proc, nullptr, args, &out);
    case GlobalVar::Kind::Builtin:
        return callBuiltinValues(g->builtin, args, out);
    case GlobalVar::Kind::HostMember:
        return invokeObjectValues(g->hostObject, g->name, isCall ? Invoke::Call : Invoke::Get, args,
                                  out);
    case GlobalVar::Kind::Class:
        return raise(ErrorCode::TypeMismatch);
    case GlobalVar::Kind::Undefined:
        break;
    }
    // An Undefined name may have gained a builtin or host-member meaning since it was first seen.
    // refreshGlobal returns true only when it changes the kind away from Undefined, so this
    // recursion happens at most once.
    if (refreshGlobal(g)) return callGlobalValues(e, args, out, isCall);
    if (frame_->explicitVars) {
        return raiseNamed(ErrorCode::VariableUndefined, g->name);
    }
    // Without Option Explicit, an unknown name reads as an implicit Empty variable, but it cannot
    // be called or given arguments.
    if (!args.empty() || isCall) {
        return raiseNamed(ErrorCode::TypeMismatch, g->name);
    }
    out = Value();
    return true;
}

// Indexes an array or calls an object's default member with evaluated arguments.
bool Interpreter::applyArgValues(const Value& targetIn, std::span<Value> args, Value& out) {
    // deref reads through a by-reference argument to the value it refers to.
    const Value& target = targetIn.deref();
    if (args.empty()) {
        out = target;
        return true;
    }
    if (target.isArray()) {
        SubscriptBuffer idx(args.size());
        if (!subscriptValues(args, idx.data())) return false;
        // A negative flat index means the subscripts fall outside the array's bounds.
        int64_t k = target.asArray()->flatIndex(idx.span());
        if (k < 0) return raise(ErrorCode::SubscriptOutOfRange);
        out = target.asArray()->items[size_t(k)];
        return true;
    }
    if (target.isObject()) {
        if (!target.asObject()) return raise(ErrorCode::ObjectVariableNotSet);
        // keep is a separate Value holding the object for the whole invoke, independent of the
        // variable that target refers to.
        Value keep = target;
        return invokeObjectValues(keep.asObject(), u"", Invoke::Get, args, out);
    }
    return raise(ErrorCode::TypeMismatch);
}

// The element of an array variable at the subscripts; a shared array is copied first when the
// element is to be written.
Value* Interpreter::elementSlot(Value& arrayIn, std::span<const int32_t> idx, bool forWrite) {
    Value& arrayValue = arrayIn.deref();
    if (!arrayValue.isArray()) {
        raise(ErrorCode::TypeMismatch);
        return nullptr;
    }
    ArrayData* a = arrayValue.asArray();
    // This is copy-on-write. refs above 1 means other Values share this storage, so a write clones
    // it first and the other holders keep the old elements. Reads never clone.
    if (forWrite && a->refs > 1) {
        ArrayData* copy = a->clone();
        arrayValue = Value::array(copy);
        a = copy;
    }
    int64_t k;
    // This is the fast path for one subscript on a one-dimensional array. With lower 0 and count
    // 5, subscript 7 gives k = 7, which becomes -1, and subscript -1 gives k = -1. Both then raise
    // SubscriptOutOfRange.
    if (idx.size() == 1 && a->bounds.size() == 1) {
        k = int64_t(idx[0]) - a->bounds[0].lower;
        if (k >= a->bounds[0].count) k = -1;
    } else {
        k = a->flatIndex(idx);
    }
    if (k < 0) {
        raise(ErrorCode::SubscriptOutOfRange);
        return nullptr;
    }
    return &a->items[size_t(k)];
}

// The accepted range is inclusive: with minArgs 1 and maxArgs 3, one to three arguments pass.
bool Interpreter::builtinArgCount(const BuiltinFunction* fn, size_t count) {
    if (count >= fn->minArgs && count <= fn->maxArgs) return true;
    return raiseNamed(ErrorCode::WrongNumberOfArguments, fn->name);
}

bool Interpreter::callBuiltinValues(const BuiltinFunction* fn, std::span<Value> args, Value& out) {
    if (!builtinArgCount(fn, args.size())) return false;
    // The builtin runs through guardedCall with the interpreter's shared context, and a failed
    // result becomes the pending error.
    auto r = guardedCall([&] { return fn->fn(context_, args); });
    if (!r.ok()) return raise(r.takeError());
    out = r.take();
    return true;
}

// Not or negation of a value.
bool Interpreter::unaryValue(bool isNot, Value& v, Value& out) {
    if (!isNot) {
        // INT32_MIN is excluded because its negation does not fit in a Long, so that case goes to
        // negate.
        if (v.tag() == Tag::Long && v.asInt() != INT32_MIN) {
            out.setLong(-v.asInt());
            return true;
        }
        if (v.tag() == Tag::Double) {
            out.setDouble(-v.asDouble());
            return true;
        }
        // An object operand is replaced in place by its default value before the general negate.
        if (v.isObject() && !resolveDefault(v)) return false;
        auto r = negate(v);
        if (!r.ok()) return raise(r.takeError());
        out = r.take();
        return true;
    }
    if (v.tag() == Tag::Boolean) {
        out.setBool(!v.asBool());
        return true;
    }
    if (v.isObject() && !resolveDefault(v)) return false;
    auto r = logicalNot(v);
    if (!r.ok()) return raise(r.takeError());
    out = r.take();
    return true;
}

namespace {

// The six comparisons on two numbers of one type; false for any other operator.
template <typename T> inline bool compareNumbers(BinaryOp op, T x, T y, Value& out) {
    // Returning false for a non-comparison sends the caller to the slow path.
    if (!isComparison(op)) return false;
    out.setBool(compareAs(op, x, y));
    return true;
}

} // namespace

// Returning false means "not handled" and raises nothing; the caller then uses binarySlow. Only
// Add, Sub, Mul and the comparisons on integer or Double tags are handled here. Integers are
// combined as int64, and setIntResult gets the exact result plus whether either side was a Long. A
// mixed pair becomes Double: Integer 2 plus Double 0.5 gives Double 2.5.
bool Interpreter::fastArithmetic(BinaryOp op, const Value& a, const Value& b, Value& out) {
    Tag ta = a.tag(), tb = b.tag();
    if (isIntTag(ta) && isIntTag(tb)) {
        int64_t x = a.asInt(), y = b.asInt();
        bool anyLong = ta == Tag::Long || tb == Tag::Long;
        switch (op) {
        case BinaryOp::Add:
            setIntResult(out, x + y, anyLong);
            return true;
        case BinaryOp::Sub:
            setIntResult(out, x - y, anyLong);
            return true;
        case BinaryOp::Mul:
            setIntResult(out, x * y, anyLong);
            return true;
        default:
            if (compareNumbers(op, x, y, out)) return true;
            break;
        }
    } else if ((ta == Tag::Double || isIntTag(ta)) && (tb == Tag::Double || isIntTag(tb))) {
        double x = ta == Tag::Double ? a.asDouble() : double(a.asInt());
        double y = tb == Tag::Double ? b.asDouble() : double(b.asInt());
        switch (op) {
        case BinaryOp::Add:
            x += y;
            break;
        case BinaryOp::Sub:
            x -= y;
            break;
        case BinaryOp::Mul:
            x *= y;
            break;
        default:
            if (compareNumbers(op, x, y, out)) return true;
            goto slow;
        }
        if (!std::isfinite(x)) return false; // the slow path raises Overflow
        out.setDouble(x);
        return true;
    }
slow:
    return false;
}

bool Interpreter::binarySlow(BinaryOp op, Value& a, Value& b, Value& out, bool numericStrings) {
    // Only a String & String concatenation is built directly, with its size checked before
    // allocating. Every other concatenation goes through binaryOperation.
    if (a.isString() && b.isString() && op == BinaryOp::Concat) {
        if (!fitsString(a.asString().size() + b.asString().size()))
            return raise(ErrorCode::OutOfMemory);
        std::u16string s;
        s.reserve(a.asString().size() + b.asString().size());
        s = a.asString();
        s += b.asString();
        out = Value::string(std::move(s));
        return true;
    }
    // Is compares the objects themselves, so its operands keep their object values instead of
    // being resolved to defaults.
    if (op != BinaryOp::Is) {
        if (a.isObject() && !resolveDefault(a)) return false;
        if (b.isObject() && !resolveDefault(b)) return false;
    }
    auto r = binaryOperation(op, a, b, numericStrings);
    if (!r.ok()) return raise(r.takeError());
    out = r.take();
    return true;
}

// Only one level is resolved: a class instance runs its defaultMember index, and any other object
// is invoked by the empty name. A default value that is itself an object is a type mismatch. v is
// overwritten, so the caller's operand changes in place.
bool Interpreter::resolveDefault(Value& v) {
    Object* o = v.asObject();
    if (!o) return raise(ErrorCode::ObjectVariableNotSet);
    Value keep = v;
    Value result;
    if (o->isClassInstance()) {
        auto* ci = static_cast<ClassInstance*>(o);
        if (ci->classDef()->defaultMember < 0) return raise(ErrorCode::NotSupported);
        if (!callClassMemberMoved(ci, ci->classDef()->defaultMember, nullptr, 0, result, false))
            return false;
    } else {
        auto r = o->invoke(u"", Invoke::Get, {});
        if (!r.ok()) return raise(r.takeError());
        result = r.take();
    }
    if (result.isObject()) return raise(ErrorCode::TypeMismatch);
    v = std::move(result);
    return true;
}

// Subscripts as Longs (rounded as CLng rounds).
bool Interpreter::subscriptValues(std::span<Value> args, int32_t* indexes) {
    // Integer-tagged subscripts are copied as they are; all other values go through toLong, whose
    // error is raised.
    for (size_t i = 0; i < args.size(); ++i) {
        if (isIntTag(args[i].tag())) {
            indexes[i] = args[i].asInt();
            continue;
        }
        auto l = toLong(args[i]);
        if (!l.ok()) return raise(l.takeError());
        indexes[i] = l.value();
    }
    return true;
}

// The member of a script object a member expression names (cached per class); -1 when the
// class has none.
int32_t findMember(const MemberExpr* e, const ClassInstance* inst) {
    // The cache is keyed on the class definition, so the same expression reached by an instance of
    // another class repeats the lookup. A miss (-1) is cached too.
    if (e->cacheClass != inst->classDef()) {
        e->cacheClass = inst->classDef();
        e->cacheMember = inst->classDef()->find(e->name);
    }
    return e->cacheMember;
}

// The same, with the error raised when the class has none.
int32_t Interpreter::memberIndex(const MemberExpr* e, const ClassInstance* inst) {
    int32_t index = findMember(e, inst);
    // The negative index is still returned after raising, so callers must test for it.
    if (index < 0) raiseNamed(ErrorCode::NotSupported, e->name);
    return index;
}

} // namespace vbs
