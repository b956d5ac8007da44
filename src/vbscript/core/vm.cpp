// The bytecode loop. An instruction that fails has raised its error; the loop then either
// resumes at the statement after the failing one (On Error Resume Next) or leaves with
// Flow::Error.
#include "vbscript/core/bytecode.h"
#include "vbscript/core/frames.h"
#include "vbscript/core/interp.h"

#include <array>
#include <cmath>

namespace vbs {

namespace {

inline bool isFastNumber(Tag t) {
    return t == Tag::Integer || t == Tag::Long || t == Tag::Double;
}

// Where the operands of the running code live, held in registers while it runs.
struct Places {
    Value* slots;
    const Value* constants;
    const GlobalUse* globals;
    ClassInstance* me;

    // The value of an operand when no script code has to run to get it; nullptr otherwise.
    [[gnu::always_inline]] const Value* peek(uint32_t x) const {
        if (operandKind(x) == OperandKind::Global) {
            const GlobalVar* g = globals[operandIndex(x)].var;
            if (g->kind != GlobalVar::Kind::Variable && g->kind != GlobalVar::Kind::Const)
                return nullptr;
        }
        return quick(x);
    }

    // The value of an operand for the fast paths, which take Integer, Long, Double, String and
    // array values only: a global is read without looking at its kind, as one that is no
    // variable or constant holds Empty.
    [[gnu::always_inline]] const Value* quick(uint32_t x) const {
        if (x <= kOperandIndexMask) [[likely]]
            return &slots[x]; // a slot: the operand is its index
        uint32_t i = operandIndex(x);
        OperandKind kind = operandKind(x);
        if (kind == OperandKind::Global) return &globals[i].var->value;
        if (kind == OperandKind::RefSlot) return &slots[i].deref();
        if (kind == OperandKind::Constant) return &constants[i];
        return &me->fields[i];
    }

    // Where a number can be written directly; nullptr when the assignment rules must decide.
    [[gnu::always_inline]] Value* poke(uint32_t x) const {
        if (x <= kOperandIndexMask) [[likely]]
            return &slots[x];
        uint32_t i = operandIndex(x);
        OperandKind kind = operandKind(x);
        if (kind == OperandKind::Global) {
            GlobalVar* g = globals[i].var;
            return g->kind == GlobalVar::Kind::Variable && !g->namedObject ? &g->value : nullptr;
        }
        if (kind == OperandKind::RefSlot) return &slots[i].deref();
        if (kind == OperandKind::Field) return &me->fields[i];
        return nullptr;
    }
};

// + - * on two Integer/Long/Double values without a call; false leaves it to the full rules.
template <Op kOp>
[[gnu::always_inline]] inline bool quickArithmetic(const Value* a, const Value* b, Value* out) {
    if (!out) return false;
    Tag ta = a->tag(), tb = b->tag();
    if (isIntTag(ta) && isIntTag(tb)) {
        int64_t x = a->asInt(), y = b->asInt();
        int64_t r = kOp == Op::Add ? x + y : kOp == Op::Subtract ? x - y : x * y;
        setIntResult(*out, r, ta == Tag::Long || tb == Tag::Long);
        return true;
    }
    if (!isFastNumber(ta) || !isFastNumber(tb)) return false;
    double x = ta == Tag::Double ? a->asDouble() : double(a->asInt());
    double y = tb == Tag::Double ? b->asDouble() : double(b->asInt());
    double r = kOp == Op::Add ? x + y : kOp == Op::Subtract ? x - y : x * y;
    if (!std::isfinite(r)) return false; // the full rules raise Overflow
    out->setDouble(r);
    return true;
}

// + - * of an Integer/Long value and an Integer constant; false leaves it to quickArithmetic.
template <Op kOp>
[[gnu::always_inline]] inline bool quickArithmeticInteger(const Value* a, int32_t y, Value* out) {
    if (!out || !isIntTag(a->tag())) return false;
    int64_t x = a->asInt();
    int64_t r = kOp == Op::Add ? x + y : kOp == Op::Subtract ? x - y : x * y;
    setIntResult(*out, r, a->tag() == Tag::Long);
    return true;
}

// Mod, \\, /, And, Or on two Integer/Long values; false for a zero divisor or another operator.
[[gnu::always_inline]] inline bool binaryIntegers(BinaryOp op, int64_t x, int64_t y, bool anyLong,
                                                  Value& out) {
    switch (op) {
    case BinaryOp::Mod:
        if (y == 0) return false;
        setIntResult(out, x % y, anyLong);
        return true;
    case BinaryOp::IntDiv:
        if (y == 0) return false;
        setIntResult(out, x / y, anyLong);
        return true;
    case BinaryOp::Div:
        if (y == 0) return false;
        out.setDouble(double(x) / double(y));
        return true;
    case BinaryOp::And:
        setIntResult(out, x & y, anyLong);
        return true;
    case BinaryOp::Or:
        setIntResult(out, x | y, anyLong);
        return true;
    default:
        return false;
    }
}

// Mod, \\, /, And, Or on Integer/Long values (/ on Doubles too, And/Or on Booleans) without a
// call; false leaves it to the full rules (a zero divisor, other types).
[[gnu::always_inline]] inline bool quickBinary(BinaryOp op, const Value* a, const Value* b,
                                               Value* out) {
    if (!out) return false;
    Tag ta = a->tag(), tb = b->tag();
    if (isIntTag(ta) && isIntTag(tb))
        return binaryIntegers(op, a->asInt(), b->asInt(), ta == Tag::Long || tb == Tag::Long, *out);
    if (ta == Tag::Boolean && tb == Tag::Boolean && (op == BinaryOp::And || op == BinaryOp::Or)) {
        out->setBool(op == BinaryOp::And ? a->asBool() && b->asBool() : a->asBool() || b->asBool());
        return true;
    }
    if (op != BinaryOp::Div || !isFastNumber(ta) || !isFastNumber(tb)) return false;
    double x = ta == Tag::Double ? a->asDouble() : double(a->asInt());
    double y = tb == Tag::Double ? b->asDouble() : double(b->asInt());
    if (y == 0 || !std::isfinite(x / y)) return false; // the full rules raise the error
    out->setDouble(x / y);
    return true;
}

// One of the six comparisons on two Integer/Long values: which of <, =, > holds, against the
// outcomes the comparison accepts (no branch on the operator).
[[gnu::always_inline]] inline bool compareIntegers(BinaryOp op, int32_t x, int32_t y) {
    constexpr uint8_t kLess = 1, kEqual = 2, kGreater = 4;
    static constexpr uint8_t kAccepts[] = {kEqual,   kLess | kGreater, kLess,
                                           kGreater, kLess | kEqual,   kEqual | kGreater};
    static_assert(uint8_t(BinaryOp::Ge) - uint8_t(BinaryOp::Eq) + 1 == std::size(kAccepts));
    uint8_t outcome = x < y ? kLess : x == y ? kEqual : kGreater;
    return (kAccepts[uint8_t(op) - uint8_t(BinaryOp::Eq)] & outcome) != 0;
}

// A comparison of two Integer/Long/Double values without a call; false leaves it to the full
// rules.
[[gnu::always_inline]] inline bool quickCompare(BinaryOp op, const Value* a, const Value* b,
                                                bool& result) {
    Tag ta = a->tag(), tb = b->tag();
    if (isIntTag(ta) && isIntTag(tb)) {
        result = compareIntegers(op, a->asInt(), b->asInt());
        return true;
    }
    if (!isFastNumber(ta) || !isFastNumber(tb)) return false;
    double x = ta == Tag::Double ? a->asDouble() : double(a->asInt());
    double y = tb == Tag::Double ? b->asDouble() : double(b->asInt());
    result = compareAs(op, x, y);
    return true;
}

} // namespace

// A result that goes to a temporary: it can be written there without the assignment rules.
static bool resultToTemporary(const Code& code, uint32_t a) {
    return operandKind(a) == OperandKind::Slot && operandIndex(a) >= code.firstTemp;
}

// ------------------------------------------------------------------ operands

// The places of the code running in the current frame.
static Places placesOf(const Code& code, const Frame& frame) {
    return Places{frame.slots, code.constants.data(), code.globals.data(), frame.me};
}

// An operand's value; a global that is not a variable is evaluated into `scratch`.
const Value* Interpreter::readOperand(const Code& code, uint32_t x, Value& scratch) {
    if (const Value* v = placesOf(code, *frame_).peek(x)) return v;
    if (!callName(code.globals[operandIndex(x)].name, {}, scratch, Invoke::Get)) return nullptr;
    return &scratch;
}

// The value of an operand; a temporary gives its value up (it may be the last reference to an
// object, whose Class_Terminate must not wait for the slot to be reused).
bool Interpreter::fetch(const Code& code, uint32_t x, Value& out) {
    if (operandKind(x) == OperandKind::Slot && operandIndex(x) >= code.firstTemp) {
        out = std::move(frame_->slots[operandIndex(x)]);
        return true;
    }
    const Value* v = readOperand(code, x, out);
    if (!v) return false;
    if (v != &out) out = *v;
    return true;
}

// Where a plain (non-object) result can be written directly; nullptr when the store needs the
// full assignment rules.
Value* Interpreter::directDest(const Code& code, uint32_t x) {
    return placesOf(code, *frame_).poke(x);
}

// Stores a result: temporaries take any value, variables are assigned as Let assigns (an
// object gives its default value).
bool Interpreter::storeOperand(const Code& code, uint32_t x, Value&& v) {
    if (operandKind(x) == OperandKind::Slot || operandKind(x) == OperandKind::RefSlot) {
        Value& slot = frame_->slots[operandIndex(x)];
        if (operandIndex(x) >= code.firstTemp) {
            slot = std::move(v);
            return true;
        }
        if (!v.isObject()) {
            slot.deref() = std::move(v);
            return true;
        }
    }
    if (operandKind(x) == OperandKind::Global) {
        const GlobalUse& g = code.globals[operandIndex(x)];
        if (g.var->kind == GlobalVar::Kind::Variable && !g.var->namedObject && !v.isObject()) {
            g.var->value = std::move(v); // what the assignment rules do for such a value
            return true;
        }
        return assignName(g.name, {}, std::move(v), false);
    }
    if (v.isObject() && !resolveDefault(v)) return false;
    *directDest(code, x) = std::move(v);
    return true;
}

// ------------------------------------------------------------------ instructions

// The value of b (sub) c by the language's full rules (after the fast paths).
bool Interpreter::binaryResult(const Code& code, const Instr& in, Value& r, bool keepLeft) {
    Value sa, sb;
    const Value* a = readOperand(code, in.b, sa);
    if (!a) return false;
    const Value* b = readOperand(code, in.c, sb);
    if (!b) return false;
    auto op = BinaryOp(in.sub);
    if (isFastNumber(a->tag()) && isFastNumber(b->tag()) && fastArithmetic(op, *a, *b, r))
        return true;
    Value x, y;
    if (keepLeft)
        x = *a;
    else if (!fetch(code, in.b, x))
        return false;
    if (!fetch(code, in.c, y)) return false;
    bool literal =
        operandKind(in.b) == OperandKind::Constant || operandKind(in.c) == OperandKind::Constant;
    return binarySlow(op, x, y, r, literal);
}

bool Interpreter::arithmetic(const Code& code, const Instr& in) {
    Value r;
    if (!binaryResult(code, in, r)) return false;
    if (r.tag() < Tag::String)
        if (Value* d = directDest(code, in.a)) {
            *d = r;
            return true;
        }
    return storeOperand(code, in.a, std::move(r));
}

bool Interpreter::jumpUnless(const Code& code, const Instr& in, bool& jump, bool keepLeft) {
    Value r;
    bool c;
    if (!binaryResult(code, in, r, keepLeft) || !truth(r, c)) return false;
    jump = !c;
    return true;
}

// a <- b(subscripts): an array element, or the default member of an object.
bool Interpreter::index(const Code& code, const Instr& in) {
    std::array<Value, 1> one;
    std::span<Value> args;
    if (in.op == Op::Index1) {
        if (!fetch(code, in.c, one[0])) return false;
        args = std::span<Value>(one);
    } else {
        args = std::span<Value>(frame_->slots + in.c, in.n);
    }
    Value out;
    bool ok = indexValues(code, in.b, args, out);
    for (Value& v : args)
        v = Value();
    return ok && storeOperand(code, in.a, std::move(out));
}

// The element or default member value of `target` at evaluated subscripts.
bool Interpreter::indexValues(const Code& code, uint32_t target, std::span<Value> args,
                              Value& out) {
    if (operandKind(target) == OperandKind::Global)
        return callGlobalValues(code.globals[operandIndex(target)].name, args, out, false);
    Value scratch;
    const Value* t = readOperand(code, target, scratch);
    if (!t) return false;
    Value keep = *t;
    return applyArgValues(keep, args, out);
}

// An array element given to a ByRef parameter: the element's value is held in the slot before
// the flag slot, which says whether it is written back to the element after the call.
bool Interpreter::refElement(const Code& code, const Instr& in) {
    Value* hold = frame_->slots + in.c - 2;
    std::span<Value> subs(frame_->slots + in.c, in.n);
    Value scratch;
    const Value* target =
        operandKind(in.b) == OperandKind::Global &&
                code.globals[operandIndex(in.b)].var->kind != GlobalVar::Kind::Variable
            ? nullptr
            : readOperand(code, in.b, scratch);
    if (target && target->isArray()) {
        if (!applyArgValues(*target, subs, hold[0])) return false;
        hold[1] = Value::boolean(true);
        frame_->slots[in.a] = Value::ref(&hold[0]);
        return true;
    }
    hold[1] = Value();
    return indexValues(code, in.b, subs, frame_->slots[in.a]);
}

// a(subscripts) = b on a variable: an array element, or the default member of an object.
bool Interpreter::storeIndex(const Code& code, const Instr& in) {
    Value value;
    if (!fetch(code, in.b, value)) return false;
    if (value.isObject() && !resolveDefault(value)) return false;
    std::array<Value, 1> one;
    std::span<Value> args;
    if (in.op == Op::StoreIndex1) {
        Value si;
        const Value* sub = readOperand(code, in.c, si);
        if (!sub) return false;
        one[0] = *sub;
        args = std::span<Value>(one);
    } else {
        args = std::span<Value>(frame_->slots + in.c, in.n);
    }
    auto* call = static_cast<const CallExpr*>(in.p);
    auto* name = static_cast<const NameExpr*>(call->target.get());
    Value* var = nullptr;
    if (operandKind(in.a) == OperandKind::Global) {
        GlobalVar* g = code.globals[operandIndex(in.a)].var;
        if (g->kind == GlobalVar::Kind::Variable) var = &g->value;
    } else {
        var = directDest(code, in.a);
    }
    bool ok;
    if (var && var->deref().isArray()) {
        SubscriptBuffer idx(args.size());
        Value* slot =
            subscriptValues(args, idx.data()) ? elementSlot(*var, idx.span(), true) : nullptr;
        if (slot) *slot = std::move(value);
        ok = slot != nullptr;
    } else if (var && var->deref().isObject() && var->deref().asObject()) {
        Value obj = var->deref();
        std::vector<Value> argv(args.begin(), args.end());
        argv.push_back(std::move(value));
        Value ignored;
        ok = invokeObjectValues(obj.asObject(), u"", Invoke::Let, argv, ignored);
    } else if (!var && name->binding == Binding::Global &&
               name->global->kind == GlobalVar::Kind::HostMember) {
        std::vector<Value> argv(args.begin(), args.end());
        argv.push_back(std::move(value));
        Value ignored;
        ok = invokeObjectValues(name->global->hostObject, name->global->name, Invoke::Let, argv,
                                ignored);
    } else if (!var && name->binding == Binding::Global && frame_->explicitVars &&
               name->global->kind == GlobalVar::Kind::Undefined) {
        ok = raiseNamed(ErrorCode::VariableUndefined, name->name);
    } else {
        ok = raise(ErrorCode::TypeMismatch);
    }
    for (Value& v : args)
        v = Value();
    return ok;
}

// After a call: an element given to a ByRef parameter takes the value the procedure left. The
// array may have gone meanwhile; then the value goes nowhere, as it would through a reference.
void Interpreter::writeBack(const Code& code, const Instr& in) {
    Value* hold = frame_->slots + in.c - 2;
    if (hold[1].tag() == Tag::Boolean && !storeIndex(code, in)) {
        hasError_ = false;
        locationSet_ = false;
    }
    hold[0] = Value();
    hold[1] = Value();
}

// The object of a member call, held while the call runs: operand b, or Me when none. A temporary
// gives its value up (it may be the last reference to an object, whose Class_Terminate must not
// wait for the slot to be reused).
[[gnu::always_inline]] inline bool Interpreter::memberTarget(const Code& code, const Instr& in,
                                                             Ref<Object>& obj) {
    const Value* v = nullptr;
    Value scratch;
    if (in.b == kNoTarget) {
        obj = frame_->me;
    } else if (resultToTemporary(code, in.b)) {
        scratch = std::move(frame_->slots[operandIndex(in.b)]);
        v = &scratch;
    } else if (!(v = placesOf(code, *frame_).peek(in.b)) &&
               !(v = readOperand(code, in.b, scratch))) {
        return false;
    }
    if (v && v->isObject()) obj = v->asObject();
    return obj || raise(ErrorCode::ObjectRequired);
}

// Member m of o: a member of a script object (arguments moved into its frame) or of a host
// object (by value, through the member its call site keeps). The caller keeps o alive.
[[gnu::always_inline]] inline bool Interpreter::memberResult(Object* o, const MemberExpr* m,
                                                             Invoke how, Value* args, size_t n,
                                                             Value& result) {
    if (o->isClassInstance()) {
        auto* ci = static_cast<ClassInstance*>(o);
        int32_t index = memberIndex(m, ci);
        return index >= 0 && callClassMemberMoved(ci, index, args, n, result, frame_->me == ci);
    }
    return callHostMember(o, m, how, args, n, result);
}

// Member p of o with the instruction's arguments, the result into operand a.
[[gnu::always_inline]] inline bool Interpreter::callMemberOn(const Code& code, const Instr& in,
                                                             Object* o) {
    Value* args = frame_->slots + in.c;
    // the result goes straight into its temporary, into a variable by the assignment rules
    bool toTemp = in.a != kNoTarget && resultToTemporary(code, in.a);
    Value out;
    Value& result = toTemp ? frame_->slots[operandIndex(in.a)] : out;
    bool ok =
        memberResult(o, static_cast<const MemberExpr*>(in.p), Invoke(in.sub), args, in.n, result);
    for (size_t i = 0; i < in.n; ++i)
        args[i] = Value();
    if (!ok) return false;
    return in.a == kNoTarget || toTemp || storeOperand(code, in.a, std::move(out));
}

// obj.name(args)
bool Interpreter::callMember(const Code& code, const Instr& in) {
    Ref<Object> obj;
    if (!memberTarget(code, in, obj)) {
        for (size_t i = 0; i < in.n; ++i)
            frame_->slots[in.c + i] = Value();
        return false;
    }
    return callMemberOn(code, in, obj.get());
}

// obj.inner.name: the object inner is comes straight from a host object that holds it (a
// control of a window) through what inner's call site keeps; any other is read with no
// arguments first.
bool Interpreter::callMemberOfMember(const Code& code, const Instr& in) {
    Ref<Object> obj;
    if (!memberTarget(code, in, obj)) return false;
    auto* inner =
        static_cast<const MemberExpr*>(static_cast<const MemberExpr*>(in.p)->object.get());
    Object* o = obj.get();
    if (!o->isClassInstance()) {
        const int32_t member = keptMemberAt(*inner, *o);
        if (Ref<Object> held = member < 0 ? nullptr : o->keptObject(member))
            return callMemberOn(code, in, held.get());
    }
    Value held;
    if (!memberResult(o, inner, Invoke::Get, nullptr, 0, held)) return false;
    if (!held.isObject() || !held.asObject()) return raise(ErrorCode::ObjectRequired);
    return callMemberOn(code, in, held.asObject());
}

// A call of a global by name: a script procedure (arguments in the caller's temporaries) or a
// library function; anything else the name has become since the code was made.
bool Interpreter::callGlobal(const Code& code, const Instr& in) {
    const GlobalUse& g = code.globals[operandIndex(in.b)];
    Value* args = frame_->slots + in.c;
    Value out;
    bool ok;
    bool wanted = in.a != kNoTarget;
    if (in.op == Op::Call && g.var->kind == GlobalVar::Kind::Procedure) {
        // the result goes straight into a temporary, into a variable by the assignment rules
        bool toTemp = wanted && operandKind(in.a) == OperandKind::Slot &&
                      operandIndex(in.a) >= code.firstTemp;
        Value* result = toTemp ? &frame_->slots[operandIndex(in.a)] : wanted ? &out : nullptr;
        // the arguments have moved into the procedure's frame, unless the call failed first
        if (!callProcMoved(g.var->proc, nullptr, args, in.n, result)) {
            for (size_t i = 0; i < in.n; ++i)
                args[i].clear();
            return false;
        }
        return !wanted || toTemp || storeOperand(code, in.a, std::move(out));
    } else if (in.op == Op::CallBuiltin && g.var->kind == GlobalVar::Kind::Builtin) {
        // the result goes straight into a temporary that holds no argument
        uint32_t to = operandIndex(in.a);
        if (wanted && resultToTemporary(code, in.a) && (to < in.c || to >= in.c + in.n)) {
            ok = callBuiltinValues(g.var->builtin, std::span<Value>(args, in.n), frame_->slots[to]);
            for (size_t i = 0; i < in.n; ++i)
                args[i].clear();
            return ok;
        }
        ok = callBuiltinValues(g.var->builtin, std::span<Value>(args, in.n), out);
    } else {
        for (size_t i = 0; i < in.n; ++i)
            passByValue(args[i]);
        ok = callGlobalValues(g.name, std::span<Value>(args, in.n), out, true);
    }
    for (size_t i = 0; i < in.n; ++i)
        args[i] = Value();
    if (!ok) return false;
    return !wanted || storeOperand(code, in.a, std::move(out));
}

// The string an Append grows in place: a variable, or a field of Me; nullptr for anything else.
Value* Interpreter::appendTarget(const Expr* target) {
    if (target->kind == ExprKind::Name) return variableAddress(target, false);
    ClassInstance* me = frame_->me;
    if (!me) return nullptr;
    int32_t index = findMember(static_cast<const MemberExpr*>(target), me);
    if (index < 0) return nullptr;
    const ClassMember& m = me->classDef()->members[size_t(index)];
    return m.kind == ClassMember::Kind::Field ? &me->fields[m.field] : nullptr;
}

// s = s & x & y: each piece grows the string in place when nothing else shares it; otherwise
// the piece is joined by the full rules and the result assigned.
bool Interpreter::append(const Code& code, const Instr& in) {
    auto* target = static_cast<const Expr*>(in.p);
    bool temporary = operandKind(in.b) == OperandKind::Slot && operandIndex(in.b) >= code.firstTemp;
    if (in.n == 1 && !temporary) { // s = s & "x", s = s & t: no copy of the piece
        const Value* piece = placesOf(code, *frame_).peek(in.b);
        Value* var = piece && piece->isString() ? appendTarget(target) : nullptr;
        if (var && var != piece && var->appendInPlace(piece->asString())) return true;
    }
    Value* pieces = frame_->slots + in.c - 1; // the first piece is operand b
    bool ok = true;
    for (size_t i = 0; ok && i < in.n; ++i) {
        Value rhs;
        if (i > 0)
            rhs = std::move(pieces[i]);
        else if (!(ok = fetch(code, in.b, rhs)))
            break;
        Value* var = appendTarget(target);
        if (var && var->isString() && rhs.tag() <= Tag::String && !rhs.isNull()) {
            if (rhs.isString() && var->appendInPlace(rhs.asString())) continue;
            auto text = toString(rhs);
            if (text.ok() && var->appendInPlace(text.value())) continue;
        }
        ok = appendSlowly(target, rhs);
    }
    for (size_t i = 1; i < in.n; ++i)
        pieces[i] = Value();
    return ok;
}

bool Interpreter::appendSlowly(const Expr* target, Value& rhs) {
    Value left, joined;
    if (target->kind == ExprKind::Name) {
        auto* name = static_cast<const NameExpr*>(target);
        return callName(name, {}, left, Invoke::Get) &&
               binarySlow(BinaryOp::Concat, left, rhs, joined) &&
               assignName(name, {}, std::move(joined), false);
    }
    auto* member = static_cast<const MemberExpr*>(target);
    if (!frame_->me) return raise(ErrorCode::ObjectRequired);
    Value me = Value::object(frame_->me);
    int32_t index = memberIndex(member, frame_->me);
    return index >= 0 && callClassMemberMoved(frame_->me, index, nullptr, 0, left, true) &&
           binarySlow(BinaryOp::Concat, left, rhs, joined) &&
           assignMember(me, member, {}, std::move(joined), false);
}

// ------------------------------------------------------------------ the loop

Flow Interpreter::runCode(const Code& code) {
    const Instr* instrs = code.instrs.data();
    Value* const slots = frame_->slots;
    const Places at = placesOf(code, *frame_);
    const Instr* ip = instrs;       // the running instruction
    const StmtInfo* stmt = nullptr; // the statement running, also in curStmt_ for errors
    for (;; ++ip) {
    dispatch:
        const Instr& in = *ip;
        if (in.stmt != kNoStmt) {
            stmt = &code.stmts[in.stmt];
            curStmt_ = stmt;
        }
        switch (in.op) {
        case Op::Move: {
            // a number or Boolean into a temporary or a variable that takes it as it is
            const Value* from = at.quick(in.b);
            if (from->tag() > Tag::Null && from->tag() < Tag::String)
                if (Value* to = at.poke(in.a)) {
                    *to = *from;
                    continue;
                }
            // any value of a variable or a constant into a temporary (a temporary as the source
            // gives its value up, below)
            if (resultToTemporary(code, in.a) && !resultToTemporary(code, in.b))
                if (const Value* value = at.peek(in.b)) {
                    slots[in.a] = *value;
                    continue;
                }
            Value v;
            if (!fetch(code, in.b, v) || !storeOperand(code, in.a, std::move(v))) break;
            continue;
        }
        case Op::Add:
            if (quickArithmetic<Op::Add>(at.quick(in.b), at.quick(in.c), at.poke(in.a))) continue;
            if (!arithmetic(code, in)) break;
            continue;
        case Op::Subtract:
            if (quickArithmetic<Op::Subtract>(at.quick(in.b), at.quick(in.c), at.poke(in.a)))
                continue;
            if (!arithmetic(code, in)) break;
            continue;
        case Op::Multiply:
            if (quickArithmetic<Op::Multiply>(at.quick(in.b), at.quick(in.c), at.poke(in.a)))
                continue;
            if (!arithmetic(code, in)) break;
            continue;
        case Op::AddInteger:
            if (quickArithmeticInteger<Op::Add>(at.quick(in.b), in.imm, at.poke(in.a)) ||
                quickArithmetic<Op::Add>(at.quick(in.b), at.quick(in.c), at.poke(in.a)))
                continue;
            if (!arithmetic(code, in)) break;
            continue;
        case Op::SubtractInteger:
            if (quickArithmeticInteger<Op::Subtract>(at.quick(in.b), in.imm, at.poke(in.a)) ||
                quickArithmetic<Op::Subtract>(at.quick(in.b), at.quick(in.c), at.poke(in.a)))
                continue;
            if (!arithmetic(code, in)) break;
            continue;
        case Op::MultiplyInteger:
            if (quickArithmeticInteger<Op::Multiply>(at.quick(in.b), in.imm, at.poke(in.a)) ||
                quickArithmetic<Op::Multiply>(at.quick(in.b), at.quick(in.c), at.poke(in.a)))
                continue;
            if (!arithmetic(code, in)) break;
            continue;
        case Op::Compare: {
            bool r;
            Value* d = at.poke(in.a);
            if (d && quickCompare(BinaryOp(in.sub), at.quick(in.b), at.quick(in.c), r)) {
                d->setBool(r);
                continue;
            }
            if (!arithmetic(code, in)) break;
            continue;
        }
        case Op::BinaryInteger: {
            const Value* b = at.quick(in.b);
            Value* d = at.poke(in.a);
            if (d && isIntTag(b->tag()) &&
                binaryIntegers(BinaryOp(in.sub), b->asInt(), in.imm, b->tag() == Tag::Long, *d))
                continue;
            [[fallthrough]];
        }
        case Op::Binary:
            if (quickBinary(BinaryOp(in.sub), at.quick(in.b), at.quick(in.c), at.poke(in.a)))
                continue;
            if (!arithmetic(code, in)) break;
            continue;
        case Op::Negate:
        case Op::Not: {
            Value v, r;
            if (!fetch(code, in.b, v)) break;
            if (!unaryValue(in.op == Op::Not, v, r) || !storeOperand(code, in.a, std::move(r)))
                break;
            continue;
        }
        case Op::Index1: {
            // an element of a one-dimensional array at an Integer/Long subscript
            const Value* arr = at.quick(in.b);
            const Value* sub = at.quick(in.c);
            Value* d = at.poke(in.a);
            if (d && arr->isArray() && isIntTag(sub->tag())) {
                const ArrayData* a = arr->asArray();
                if (a->bounds.size() == 1) {
                    int64_t k = int64_t(sub->asInt()) - a->bounds[0].lower;
                    if (k >= 0 && k < a->bounds[0].count &&
                        a->items[size_t(k)].tag() < Tag::String) {
                        *d = a->items[size_t(k)];
                        continue;
                    }
                }
            }
            if (!index(code, in)) break;
            continue;
        }
        case Op::IndexN:
            if (!index(code, in)) break;
            continue;
        case Op::Ref: {
            auto* name = static_cast<const Expr*>(in.p);
            Value& slot = slots[in.a];
            if (name->kind == ExprKind::Name) { // a local or a global variable as it is bound
                auto* n = static_cast<const NameExpr*>(name);
                if (n->binding == Binding::Local) {
                    slot = Value::ref(&slots[n->index].deref());
                    continue;
                }
                if (n->binding == Binding::Global && n->global->kind == GlobalVar::Kind::Variable) {
                    slot = Value::ref(&n->global->value);
                    continue;
                }
            }
            if (Value* addr = variableAddress(name, true)) {
                slot = Value::ref(addr);
                continue;
            }
            if (!callName(static_cast<const NameExpr*>(name), {}, slot, Invoke::Get)) break;
            continue;
        }
        case Op::Call: {
            // a script procedure whose result, if wanted, goes to a temporary
            const GlobalVar* g = at.globals[operandIndex(in.b)].var;
            if (g->kind == GlobalVar::Kind::Procedure &&
                (in.a == kNoTarget || resultToTemporary(code, in.a))) {
                Value* args = slots + in.c;
                if (callProcMoved(g->proc, nullptr, args, in.n,
                                  in.a == kNoTarget ? nullptr : slots + operandIndex(in.a)))
                    continue;
                for (size_t i = 0; i < in.n; ++i)
                    args[i].clear(); // unless the call failed before they moved
                break;
            }
            if (!callGlobal(code, in)) break;
            continue;
        }
        case Op::CallBuiltin:
            if (!callGlobal(code, in)) break;
            continue;
        case Op::CallMember:
            if (!callMember(code, in)) break;
            continue;
        case Op::CallMemberOfMember:
            if (!callMemberOfMember(code, in)) break;
            continue;
        case Op::CallName:
        case Op::Apply:
        case Op::Me:
        case Op::New:
        case Op::WithObject:
            if (!valueOf(code, in)) break;
            continue;
        case Op::Assign:
        case Op::AssignMember:
            if (!assign(code, in)) break;
            continue;
        case Op::StoreIndex1: {
            // a number or string into an unshared one-dimensional array
            const Value* v = at.peek(in.b); // a global procedure holds no value
            const Value* sub = at.quick(in.c);
            Value* var = at.poke(in.a);
            if (v && var && var->isArray() && v->tag() < Tag::Object && isIntTag(sub->tag())) {
                ArrayData* a = var->asArray();
                if (a->refs == 1 && a->bounds.size() == 1) {
                    int64_t k = int64_t(sub->asInt()) - a->bounds[0].lower;
                    if (k >= 0 && k < a->bounds[0].count) {
                        a->items[size_t(k)] = *v;
                        continue;
                    }
                }
            }
            if (!storeIndex(code, in)) break;
            continue;
        }
        case Op::StoreIndexN:
            if (in.sub == kWriteBack) {
                writeBack(code, in);
                continue;
            }
            if (!storeIndex(code, in)) break;
            continue;
        case Op::RefElement:
            if (!refElement(code, in)) break;
            continue;
        case Op::Append:
            if (!append(code, in)) break;
            continue;
        case Op::Jump:
            ip = instrs + in.a;
            goto dispatch;
        case Op::Loop:
            if (!tick()) break;
            ip = instrs + in.a;
            goto dispatch;
        case Op::JumpUnlessInteger:
            if (const Value* b = at.quick(in.b); isIntTag(b->tag())) {
                if (!compareIntegers(BinaryOp(in.sub), b->asInt(), in.imm)) {
                    ip = instrs + in.a;
                    goto dispatch;
                }
                continue;
            }
            [[fallthrough]];
        case Op::JumpUnless: {
            bool r;
            if (quickCompare(BinaryOp(in.sub), at.quick(in.b), at.quick(in.c), r)) {
                if (!r) {
                    ip = instrs + in.a;
                    goto dispatch;
                }
                continue;
            }
            bool jump;
            if (!jumpUnless(code, in, jump)) break;
            if (jump) {
                ip = instrs + in.a;
                goto dispatch;
            }
            continue;
        }
        case Op::CaseUnless: {
            bool jump;
            if (!jumpUnless(code, in, jump, true)) break;
            if (jump) {
                ip = instrs + in.a;
                goto dispatch;
            }
            continue;
        }
        case Op::JumpIfFalse:
        case Op::JumpIfTrue: {
            if (const Value* b = at.quick(in.b); b->tag() == Tag::Boolean) {
                if (b->asBool() == (in.op == Op::JumpIfTrue)) {
                    ip = instrs + in.a;
                    goto dispatch;
                }
                continue;
            }
            Value v;
            bool c;
            if (!fetch(code, in.b, v) || !truth(v, c)) break;
            if (c == (in.op == Op::JumpIfTrue)) {
                ip = instrs + in.a;
                goto dispatch;
            }
            continue;
        }
        case Op::ForInit: {
            bool enter;
            if (!forBegin(static_cast<const ForStmt*>(in.p), slots + in.a, enter)) {
                // On Error Resume Next: the body runs once, then Next finds no loop (92)
                if (!resumeAfterError()) return Flow::Error;
                slots[in.a].clear();
                continue;
            }
            if (!enter) {
                ip = instrs + in.b;
                goto dispatch;
            }
            continue;
        }
        case Op::ForNext: {
            // counting on while the counter, the end and the step are Integers or Longs
            Value* state = slots + in.a;
            Value* var = state[0].refTarget(); // when state[0] is a reference (the loop runs)
            if (state[0].isRef() && isIntTag(var->tag()) && isIntTag(state[2].tag()) &&
                isIntTag(state[1].tag())) {
                int32_t step = state[2].asInt();
                int64_t i = int64_t(var->asInt()) + step;
                bool integers = var->tag() == Tag::Integer && state[2].tag() == Tag::Integer;
                if (integers && i == int16_t(i))
                    var->setInteger(int16_t(i));
                else if (i == int32_t(i))
                    var->setLong(int32_t(i));
                else
                    goto fullRules; // a Double from here on
                if (!tick()) break;
                int32_t end = state[1].asInt();
                ip = instrs + ((step >= 0 ? i > end : i < end) ? in.c : in.b);
                goto dispatch;
            }
        fullRules:
            bool again;
            if (!forStep(static_cast<const ForStmt*>(in.p), state, again)) {
                if (!resumeAfterError()) return Flow::Error;
                ip = instrs + in.c; // an error in Next goes on after the loop
                goto dispatch;
            }
            ip = instrs + (again ? in.b : in.c);
            goto dispatch;
        }
        case Op::Subject: {
            Value v;
            if (!fetch(code, in.b, v) || (v.isObject() && !resolveDefault(v)) ||
                !storeOperand(code, in.a, std::move(v)))
                break;
            continue;
        }
        case Op::ForEachInit: {
            Value collection;
            bool enter;
            if (!fetch(code, in.b, collection) ||
                !forEachBegin(static_cast<const ForEachStmt*>(in.p), std::move(collection),
                              slots[in.a], enter))
                break;
            if (!enter) {
                ip = instrs + in.c;
                goto dispatch;
            }
            continue;
        }
        case Op::ForEachNext: {
            bool again;
            if (!tick() || !forEachStep(static_cast<const ForEachStmt*>(in.p), slots[in.a], again))
                break;
            ip = instrs + (again ? in.b : in.c);
            goto dispatch;
        }
        case Op::DimArray:
        case Op::ReDim: {
            if (in.sub == kFixedCheck) {
                if (!notFixed(static_cast<const Expr*>(in.p))) break;
                continue;
            }
            std::span<Value> dims(slots + in.c, in.n);
            bool ok =
                declareArray(static_cast<const Expr*>(in.p), dims, in.op == Op::ReDim, in.sub != 0);
            for (Value& v : dims)
                v = Value();
            if (!ok) break;
            continue;
        }
        case Op::Erase:
            if (!eraseVariable(static_cast<const Expr*>(in.p))) break;
            continue;
        case Op::Const: {
            Value v;
            if (!fetch(code, in.b, v)) break;
            setConst(static_cast<const Expr*>(in.p), std::move(v));
            continue;
        }
        case Op::Randomize: {
            Value seed;
            if ((in.sub && !fetch(code, in.b, seed)) || !seedRandom(in.sub ? &seed : nullptr))
                break;
            continue;
        }
        case Op::OnError:
            frame_->resumeNext = in.sub != 0;
            err_->clear();
            continue;
        case Op::WithBegin: {
            Value object;
            if (!fetch(code, in.b, object)) break;
            if (!object.isObject() && in.sub == 0) {
                raise(ErrorCode::ObjectRequired);
                break;
            }
            withStack_.push_back(std::move(object));
            continue;
        }
        case Op::WithEnd:
            withStack_.resize(withStack_.size() - in.n);
            continue;
        case Op::Return:
            return Flow(in.sub);
        case Op::End:
            return Flow::Normal;
        default:
            __builtin_unreachable(); // every opcode has its case: no range check on dispatch
        }
        // the instruction failed
        if (!resumeAfterError()) return Flow::Error;
        ip = instrs + (stmt ? stmt->resume : uint32_t(code.instrs.size() - 1));
        goto dispatch;
    }
}

} // namespace vbs
