// Expression evaluation with inline fast paths for integers, doubles and strings.
#include "vbscript/interp.h"

#include <array>
#include <cmath>

namespace vbs {

namespace {
constexpr int32_t kParamNotFound = int32_t(0x80020004u);
} // namespace

// Dispatches on the expression kind. A kind not listed raises SyntaxError, and Me without an
// instance in the frame raises ObjectRequired.
bool Interpreter::eval(const Expr* e, Value& out) {
    switch (e->kind) {
    case ExprKind::Literal:
        out = static_cast<const LiteralExpr*>(e)->value;
        return true;
    case ExprKind::Name:
        return evalName(static_cast<const NameExpr*>(e), out);
    case ExprKind::Binary:
        return evalBinary(static_cast<const BinaryExpr*>(e), out);
    case ExprKind::Call:
        return evalCall(static_cast<const CallExpr*>(e), out, Invoke::Get);
    case ExprKind::Member:
        return evalMember(static_cast<const MemberExpr*>(e), {}, out, Invoke::Get);
    case ExprKind::Unary:
        return evalUnary(static_cast<const UnaryExpr*>(e), out);
    case ExprKind::New:
        return evalNew(static_cast<const NewExpr*>(e), out);
    case ExprKind::Me:
        if (!frame_->me) return raise(ErrorCode::ObjectRequired);
        out = Value::object(frame_->me);
        return true;
    case ExprKind::Paren:
        return eval(static_cast<const ParenExpr*>(e)->inner.get(), out);
    case ExprKind::Missing:
        // A Missing argument evaluates to this error value rather than raising, so the callee
        // receives it as an ordinary value.
        out = Value::error(kParamNotFound);
        return true;
    }
    return raise(ErrorCode::SyntaxError);
}

bool Interpreter::evalName(const NameExpr* e, Value& out) {
    switch (resolvedBinding(e)) {
    case Binding::Local:
        // A local slot may hold a reference to another variable, so it is dereferenced before
        // copying.
        out = frame_->slots[e->index].deref();
        return true;
    case Binding::Field:
        out = frame_->me->fields[e->index];
        return true;
    case Binding::ClassMember:
        return callClassMember(frame_->me, int32_t(e->index), {}, out, Invoke::Get, nullptr, true);
    case Binding::Global:
        // A plain global variable is read directly; every other kind goes through evalGlobal with
        // no arguments and isCall false.
        if (e->global->kind == GlobalVar::Kind::Variable) {
            out = e->global->value;
            return true;
        }
        return evalGlobal(e, e->global, {}, out, false);
    case Binding::Unbound:
    case Binding::Implicit: // resolved above
        break;
    }
    return raise(ErrorCode::VariableUndefined);
}

bool Interpreter::evalGlobal(const NameExpr* e, GlobalVar* g, std::span<const ExprPtr> args,
                             Value& out, bool isCall) {
    // A script procedure receives the argument expressions themselves; every other kind gets them
    // evaluated left to right into a buffer first.
    if (g->kind == GlobalVar::Kind::Procedure) return callProc(g->proc, nullptr, args, &out);
    ArgumentBuffer argv(args.size());
    if (!evalInto(args, argv.data())) return false;
    return callGlobalValues(e, argv.span(), out, isCall);
}

// A global name with its arguments already evaluated (by value).
bool Interpreter::callGlobalValues(const NameExpr* e, std::span<Value> args, Value& out,
                                   bool isCall) {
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
    // An undefined name is looked up again, and if refreshGlobal finds it the call is retried with
    // the same evaluated arguments.
    if (refreshGlobal(g)) return callGlobalValues(e, args, out, isCall);
    // With explicitVars set, an undefined name raises VariableUndefined carrying the name.
    if (frame_->explicitVars) {
        ScriptError err = makeError(ErrorCode::VariableUndefined);
        err.detail = g->name;
        return raise(std::move(err));
    }
    // Without explicitVars a bare undefined name reads as Empty, but x(1) or Call x raises
    // TypeMismatch naming x.
    if (!args.empty() || isCall) {
        ScriptError err = makeError(ErrorCode::TypeMismatch);
        err.detail = g->name;
        return raise(std::move(err));
    }
    out = Value();
    return true;
}

bool Interpreter::applyArgs(Value& targetIn, std::span<const ExprPtr> args, Value& out) {
    // With no arguments the dereferenced target is returned as is, even when it is an array or an
    // object.
    Value& target = targetIn.deref();
    if (args.empty()) {
        out = target;
        return true;
    }
    if (target.isArray()) return indexArray(target, args, out);
    if (target.isObject()) {
        if (!target.asObject()) return raise(ErrorCode::ObjectVariableNotSet);
        // The member runs through the local copy keep, not through target, which the member's own
        // code may reassign.
        Value keep = target;
        Object* o = keep.asObject();
        if (o->isClassInstance()) {
            auto* ci = static_cast<ClassInstance*>(o);
            // A script class without a default member cannot take arguments, so a(1) on it raises
            // NotSupported.
            if (ci->classDef()->defaultMember < 0) return raise(ErrorCode::NotSupported);
            return callClassMember(ci, ci->classDef()->defaultMember, args, out, Invoke::Get,
                                   nullptr, false);
        }
        return invokeObject(o, u"", Invoke::Get, args, out, nullptr);
    }
    return raise(ErrorCode::TypeMismatch);
}

// Indexes an array or calls an object's default member with evaluated arguments.
bool Interpreter::applyArgValues(const Value& targetIn, std::span<Value> args, Value& out) {
    const Value& target = targetIn.deref();
    if (args.empty()) {
        out = target;
        return true;
    }
    if (target.isArray()) {
        SubscriptBuffer idx(args.size());
        if (!subscriptValues(args, idx.data())) return false;
        // flatIndex returns a negative index when any subscript falls outside its bounds or the
        // count does not match.
        int64_t k = target.asArray()->flatIndex(idx.span());
        if (k < 0) return raise(ErrorCode::SubscriptOutOfRange);
        out = target.asArray()->items[size_t(k)];
        return true;
    }
    if (target.isObject()) {
        if (!target.asObject()) return raise(ErrorCode::ObjectVariableNotSet);
        Value keep = target;
        return invokeObjectValues(keep.asObject(), u"", Invoke::Get, args, out);
    }
    return raise(ErrorCode::TypeMismatch);
}

// One subscript as an integer (the fast case of array access).
bool Interpreter::subscript(const Expr* e, int32_t& index) {
    Value tmp;
    // When peekOperand yields a value it is used in place; otherwise the expression is evaluated
    // into tmp.
    const Value* v = peekOperand(e);
    if (!v) {
        if (!eval(e, tmp)) return false;
        v = &tmp;
    }
    if (isIntTag(v->tag())) {
        index = v->asInt();
        return true;
    }
    // Non-integer subscripts go through toLong, and its error, such as a type mismatch, is raised.
    auto l = toLong(*v);
    if (!l.ok()) return raise(l.takeError());
    index = l.value();
    return true;
}

bool Interpreter::indexArray(const Value& array, std::span<const ExprPtr> args, Value& out) {
    const ArrayData* a = array.asArray();
    // One subscript on a one-dimensional array skips flatIndex.
    if (args.size() == 1 && a->bounds.size() == 1) {
        int32_t i;
        if (!subscript(args[0].get(), i)) return false;
        // Worked in 64 bits so that extreme subscripts cannot overflow. For Dim a(10) the lower
        // bound is 0 and the count 11: a(10) gives k 10, a(11) gives 11 and a(-1) gives -1, and
        // the last two raise.
        int64_t k = int64_t(i) - a->bounds[0].lower;
        if (k < 0 || k >= a->bounds[0].count) return raise(ErrorCode::SubscriptOutOfRange);
        out = a->items[size_t(k)];
        return true;
    }
    SubscriptBuffer idx(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        if (!subscript(args[i].get(), idx[i])) return false;
    int64_t k = a->flatIndex(idx.span());
    if (k < 0) return raise(ErrorCode::SubscriptOutOfRange);
    out = a->items[size_t(k)];
    return true;
}

// Returns null with the error raised; for a write, elementSlot may first replace a shared array
// with a copy.
Value* Interpreter::elementAddress(Value& arrayIn, std::span<const ExprPtr> args, bool forWrite) {
    SubscriptBuffer idx(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        if (!subscript(args[i].get(), idx[i])) return nullptr;
    // the subscript expressions may have changed the variable: check it afterwards
    return elementSlot(arrayIn, idx.span(), forWrite);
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
    // Only the variable being written gets the clone; other holders of the old array keep its
    // contents.
    if (forWrite && a->refs > 1) {
        ArrayData* copy = a->clone();
        arrayValue = Value::array(copy);
        a = copy;
    }
    int64_t k;
    if (idx.size() == 1 && a->bounds.size() == 1) {
        k = int64_t(idx[0]) - a->bounds[0].lower;
        // An index past the end is folded into -1 so that one check below covers both ends.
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

bool Interpreter::callBuiltin(const BuiltinFunction* fn, std::span<const ExprPtr> args,
                              Value& out) {
    // The count is checked before any argument is evaluated, so a wrong count raises before any
    // argument's side effects.
    if (!builtinArgCount(fn, args.size())) return false;
    ArgumentBuffer argv(args.size());
    if (!evalInto(args, argv.data())) return false;
    return callBuiltinValues(fn, argv.span(), out);
}

bool Interpreter::builtinArgCount(const BuiltinFunction* fn, size_t count) {
    if (count >= fn->minArgs && count <= fn->maxArgs) return true;
    ScriptError err = makeError(ErrorCode::WrongNumberOfArguments);
    err.detail = fn->name;
    return raise(std::move(err));
}

bool Interpreter::callBuiltinValues(const BuiltinFunction* fn, std::span<Value> args, Value& out) {
    // Checked again here because callGlobalValues reaches this function directly with values
    // already evaluated.
    if (!builtinArgCount(fn, args.size())) return false;
    // The native call runs inside guardedCall, and a failed result is raised as a script error.
    auto r = guardedCall([&] { return fn->fn(context_, args); });
    if (!r.ok()) return raise(r.takeError());
    out = r.take();
    return true;
}

bool Interpreter::memberObject(const MemberExpr* e, Value& obj) {
    // A member with no object, as in .Name, uses the innermost With object.
    if (!e->object) {
        if (withStack_.empty()) return raise(ErrorCode::InvalidOrUnqualifiedReference);
        obj = withStack_.back();
    } else if (!eval(e->object.get(), obj)) {
        return false;
    }
    if (!obj.isObject()) return raise(ErrorCode::ObjectRequired);
    if (!obj.asObject()) return raise(ErrorCode::ObjectRequired);
    return true;
}

bool Interpreter::evalMember(const MemberExpr* e, std::span<const ExprPtr> args, Value& out,
                             Invoke kind) {
    Value obj;
    if (!memberObject(e, obj)) return false;
    Object* o = obj.asObject();
    if (o->isClassInstance()) {
        auto* ci = static_cast<ClassInstance*>(o);
        int32_t index = memberIndex(e, ci);
        if (index < 0) return false;
        // The last argument is true only when Me is this very instance, which lets code inside it
        // reach non-public members.
        return callClassMember(ci, index, args, out, kind, nullptr, frame_->me == ci);
    }
    // Library objects are invoked by name with the caller's kind.
    return invokeObject(o, e->name, kind, args, out, nullptr);
}

bool Interpreter::evalCall(const CallExpr* e, Value& out, Invoke kind) {
    const Expr* t = e->target.get();
    std::span<const ExprPtr> args(e->args);
    if (t->kind == ExprKind::Name) {
        auto* n = static_cast<const NameExpr*>(t);
        switch (resolvedBinding(n)) {
        case Binding::Local:
            return applyArgs(frame_->slots[n->index], args, out);
        case Binding::Field:
            return applyArgs(frame_->me->fields[n->index], args, out);
        case Binding::ClassMember:
            // A class member named inside its class is always called with Invoke::Get, whatever
            // kind the caller passed.
            return callClassMember(frame_->me, int32_t(n->index), args, out, Invoke::Get, nullptr,
                                   true);
        case Binding::Global:
            return evalGlobal(n, n->global, args, out, true);
        case Binding::Unbound:
        case Binding::Implicit: // resolved above
            return raise(ErrorCode::VariableUndefined);
        }
    }
    // A member target keeps the caller's kind; any other target is evaluated and then indexed or
    // applied through applyArgs.
    if (t->kind == ExprKind::Member)
        return evalMember(static_cast<const MemberExpr*>(t), args, out, kind);
    Value target;
    if (!eval(t, target)) return false;
    return applyArgs(target, args, out);
}

bool Interpreter::evalUnary(const UnaryExpr* e, Value& out) {
    Value v;
    if (!eval(e->operand.get(), v)) return false;
    return unaryValue(e->isNot, v, out);
}

// Not or negation of a value.
bool Interpreter::unaryValue(bool isNot, Value& v, Value& out) {
    if (!isNot) {
        // INT32_MIN is excluded because its negation does not fit in a Long; it falls to negate,
        // along with every type not handled here.
        if (v.tag() == Tag::Long && v.asInt() != INT32_MIN) {
            out.setLong(-v.asInt());
            return true;
        }
        if (v.tag() == Tag::Double) {
            out.setDouble(-v.asDouble());
            return true;
        }
        // An object is replaced by its default value before negation or Not, and a failure there
        // stops the operation.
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

bool Interpreter::evalBinary(const BinaryExpr* e, Value& out) {
    Value ta_, tb_;
    // Operands that can be peeked are read in place, saving a copy on the fast path.
    const Value* pa = peekOperand(e->left.get());
    if (!pa) {
        if (!eval(e->left.get(), ta_)) return false;
        pa = &ta_;
    }
    const Value* pb = peekOperand(e->right.get());
    if (!pb) {
        if (!eval(e->right.get(), tb_)) return false;
        pb = &tb_;
    }
    Tag ta = pa->tag(), tb = pb->tag();
    if ((isIntTag(ta) || ta == Tag::Double) && (isIntTag(tb) || tb == Tag::Double)) {
        // fastArithmetic returns false for operators and results it does not handle, and those go
        // on to the slow path.
        if (fastArithmetic(e->op, *pa, *pb, out)) return true;
    }
    // the slow path may call back into scripts (default members): work on copies
    Value a = *pa, b = *pb;
    // The numericStrings flag is set when either operand is a literal and is passed on to
    // binaryOperation.
    return binarySlow(e->op, a, b, out, isLiteral(e->left.get()) || isLiteral(e->right.get()));
}

namespace {

// The six comparisons on two numbers of one type; false for any other operator.
template <typename T> inline bool compareNumbers(BinaryOp op, T x, T y, Value& out) {
    if (!isComparison(op)) return false;
    out.setBool(compareAs(op, x, y));
    return true;
}

} // namespace

bool Interpreter::fastArithmetic(BinaryOp op, const Value& a, const Value& b, Value& out) {
    Tag ta = a.tag(), tb = b.tag();
    if (isIntTag(ta) && isIntTag(tb)) {
        // The operands are widened to 64 bits, so a sum, difference or product of two 32-bit
        // values cannot overflow. 32767 + 1 as Integers is computed exactly as 32768, and
        // setIntResult then picks the result's type from that value and anyLong.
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
        // Mixing an integer with a Double converts the integer, so 3 < 3.5 is compared as 3.0
        // against 3.5.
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
            // Division, Mod, powers and other operators are left to binarySlow.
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
    // Joining two strings skips the general operation; the combined length is checked with
    // fitsString before anything is allocated.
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
    // Is compares the objects themselves, so only the other operators replace objects with their
    // default values.
    if (op != BinaryOp::Is) {
        if (a.isObject() && !resolveDefault(a)) return false;
        if (b.isObject() && !resolveDefault(b)) return false;
    }
    auto r = binaryOperation(op, a, b, numericStrings);
    if (!r.ok()) return raise(r.takeError());
    out = r.take();
    return true;
}

bool Interpreter::resolveDefault(Value& v) {
    Object* o = v.asObject();
    // Nothing raises ObjectVariableNotSet, and a script class without a default member raises
    // NotSupported.
    if (!o) return raise(ErrorCode::ObjectVariableNotSet);
    Value keep = v;
    Value result;
    if (o->isClassInstance()) {
        auto* ci = static_cast<ClassInstance*>(o);
        if (ci->classDef()->defaultMember < 0) return raise(ErrorCode::NotSupported);
        if (!callClassMember(ci, ci->classDef()->defaultMember, {}, result, Invoke::Get, nullptr,
                             false))
            return false;
    } else {
        auto r = o->invoke(u"", Invoke::Get, {});
        if (!r.ok()) return raise(r.takeError());
        result = r.take();
    }
    // A default member that returns another object is not followed further and raises
    // TypeMismatch; on success v is overwritten in place.
    if (result.isObject()) return raise(ErrorCode::TypeMismatch);
    v = std::move(result);
    return true;
}

bool Interpreter::evalNew(const NewExpr* e, Value& out) {
    GlobalVar* g = e->global;
    if (g && g->kind == GlobalVar::Kind::Class && !e->builtin) {
        auto* inst = new ClassInstance(this, g->cls, alive_);
        Value holder = Value::object(inst);
        // array fields: Dim a(10) inside a class
        for (auto& f : g->cls->decl->fields) {
            if (!f.isArray) continue;
            std::vector<int32_t> uppers;
            // Each dimension's upper bound is evaluated and converted with toLong on every New, so
            // bounds that depend on variables may size each instance differently.
            for (auto& d : f.dims) {
                Value v;
                if (!eval(d.get(), v)) return false;
                auto l = toLong(v);
                if (!l.ok()) return raise(l.takeError());
                uppers.push_back(l.value());
            }
            int32_t m = g->cls->find(f.name);
            // The element count is checked against kMaxElements before allocating, and raises
            // OutOfMemory when it is larger.
            if (ArrayData::elementCount(uppers) > ArrayData::kMaxElements)
                return raise(ErrorCode::OutOfMemory);
            ArrayData* arr = ArrayData::create(uppers);
            // A field declared with no bounds, as in Dim a(), is left resizable; arrays with
            // bounds are fixed.
            arr->fixed = !uppers.empty();
            inst->fields[g->cls->members[size_t(m)].field] = Value::array(arr);
        }
        // out is set only after Class_Initialize succeeds, so a failure there leaves the caller
        // with no object.
        if (g->cls->initialize && !callProcValues(g->cls->initialize, inst, {}, nullptr))
            return false;
        out = std::move(holder);
        return true;
    }
    // Names that are not script classes, or that are marked builtin, are looked up among the
    // library's creatable classes, and an unknown name raises ClassNotDefined with that name.
    if (ObjectFactory f = builtins_.findCreatable(e->className)) {
        auto r = f(context_);
        if (!r.ok()) return raise(r.takeError());
        out = r.take();
        return true;
    }
    ScriptError err = makeError(ErrorCode::ClassNotDefined);
    err.detail = e->className;
    return raise(std::move(err));
}

bool Interpreter::evalInto(std::span<const ExprPtr> args, Value* out) {
    // Arguments are evaluated left to right and evaluation stops at the first failure, leaving
    // later slots untouched.
    for (size_t i = 0; i < args.size(); ++i)
        if (!eval(args[i].get(), out[i])) return false;
    return true;
}

// Subscripts as Longs (rounded as CLng rounds).
bool Interpreter::subscriptValues(std::span<Value> args, int32_t* indexes) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Integer tags are read as they are; any other value is rounded by toLong, so 2.5 and 3.5
        // both give the subscript CLng gives.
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

// The member of a script object a member expression names (cached per class); -1 with the
// error raised when the class has none.
int32_t Interpreter::memberIndex(const MemberExpr* e, const ClassInstance* inst) {
    // The cache is keyed on the class, so one expression used on instances of alternating classes
    // looks the name up again at each change; a miss is cached too.
    if (e->cacheClass != inst->classDef()) {
        e->cacheClass = inst->classDef();
        e->cacheMember = inst->classDef()->find(e->name);
    }
    // The error is raised here, yet -1 is still returned, so callers only test for a negative
    // index.
    if (e->cacheMember < 0) {
        ScriptError err = makeError(ErrorCode::NotSupported);
        err.detail = e->name;
        raise(std::move(err));
    }
    return e->cacheMember;
}

bool Interpreter::evalArgs(std::span<const ExprPtr> args, std::vector<Value>& out) {
    // The vector is sized first; if an argument fails, the entries after it stay as they were.
    out.resize(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        if (!eval(args[i].get(), out[i])) return false;
    return true;
}

} // namespace vbs
