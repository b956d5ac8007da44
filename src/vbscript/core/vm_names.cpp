// Names, members and assignments whose meaning is found when they run: a name that is no plain
// variable (a member of Me, a global made later, a named object's member), members of objects
// given to Let or Set, New and Me; and code compiled for the running frame (Eval, Execute, the
// bounds of a class's array fields).
#include "vbscript/core/bytecode.h"
#include "vbscript/core/compiler.h"
#include "vbscript/core/frames.h"
#include "vbscript/core/interp.h"

namespace vbs {

std::span<Value> Interpreter::byValue(std::span<Value> args) {
    for (Value& v : args)
        passByValue(v);
    return args;
}

// A name with its arguments (references for variables, which a script procedure may change).
bool Interpreter::callName(const NameExpr* n, std::span<Value> args, Value& out, Invoke how) {
    switch (resolvedBinding(n)) {
    case Binding::Local:
        return applyArgValues(frame_->slots[n->index], byValue(args), out);
    case Binding::Field:
        return applyArgValues(frame_->me->fields[n->index], byValue(args), out);
    case Binding::ClassMember:
        return callClassMemberMoved(frame_->me, int32_t(n->index), args.data(), args.size(), out,
                                    true);
    case Binding::Global:
        if (n->global->kind == GlobalVar::Kind::Procedure)
            return callProcMoved(n->global->proc, nullptr, args.data(), args.size(), &out);
        return callGlobalValues(n, byValue(args), out, how == Invoke::Call);
    case Binding::Unbound:
    case Binding::Implicit: // resolved above
        break;
    }
    return raise(ErrorCode::VariableUndefined);
}

// The instructions that make a value: a name, a value applied to arguments, Me, New, the With
// object.
bool Interpreter::valueOf(const Code& code, const Instr& in) {
    std::span<Value> args(frame_->slots + in.c, in.n);
    Value out;
    bool ok = true;
    switch (in.op) {
    case Op::CallName:
        ok = callName(static_cast<const NameExpr*>(in.p), args, out, Invoke(in.sub));
        break;
    case Op::Apply: {
        Value target;
        ok = fetch(code, in.b, target) && applyArgValues(target, byValue(args), out);
        break;
    }
    case Op::Me:
        if (frame_->me)
            out = Value::object(frame_->me);
        else
            ok = raise(ErrorCode::ObjectRequired);
        break;
    case Op::New:
        ok = newObject(static_cast<const NewExpr*>(in.p), out);
        break;
    default: // WithObject
        if (withStack_.empty())
            ok = raise(ErrorCode::InvalidOrUnqualifiedReference);
        else
            out = withStack_.back();
        break;
    }
    for (Value& v : args)
        v = Value();
    if (!ok) return false;
    return in.a == kNoTarget || storeOperand(code, in.a, std::move(out));
}

// Assignment to a name (with arguments) or to a member of an object.
bool Interpreter::assign(const Code& code, const Instr& in) {
    std::span<Value> args(frame_->slots + in.c, in.n);
    Value value;
    bool ok = fetch(code, in.b, value);
    if (ok && in.op == Op::Assign) {
        ok = in.p ? assignName(static_cast<const NameExpr*>(in.p), args, std::move(value),
                               in.sub != 0)
                  : raise(ErrorCode::IllegalAssignment);
    } else if (ok) {
        Value object;
        if (in.a == kNoTarget) {
            if (frame_->me) object = Value::object(frame_->me);
        } else {
            ok = fetch(code, in.a, object);
        }
        ok = ok && assignMember(object, static_cast<const MemberExpr*>(in.p), args,
                                std::move(value), in.sub != 0);
    }
    for (Value& v : args)
        v = Value();
    return ok;
}

// Set takes an object; Let takes an object's default value.
bool Interpreter::assignable(Value& value, bool isSet) {
    if (isSet) return value.isObject() || raise(ErrorCode::ObjectRequired);
    return !value.isObject() || resolveDefault(value);
}

// An object's member given a value (the value goes last among the arguments).
bool Interpreter::invokeWith(Object* obj, std::u16string_view name, Invoke kind,
                             std::span<Value> args, Value value, const MemberExpr* site) {
    byValue(args);
    ArgumentBuffer argv(args.size() + 1);
    for (size_t i = 0; i < args.size(); ++i)
        argv[i] = args[i];
    argv[args.size()] = std::move(value);
    Value ignored;
    return invokeObjectValues(obj, name, kind, argv.span(), ignored, site);
}

// var(args) = value: an array element or the default member of an object.
bool Interpreter::assignInto(Value& var, std::span<Value> args, Value value, Invoke kind) {
    Value& v = var.deref();
    if (v.isArray()) {
        SubscriptBuffer idx(args.size());
        Value* slot = subscriptValues(byValue(args), idx.data())
                          ? elementSlot(var, idx.span(), true)
                          : nullptr;
        if (slot) *slot = std::move(value);
        return slot != nullptr;
    }
    if (v.isObject() && v.asObject()) {
        Value obj = v;
        return invokeWith(obj.asObject(), u"", kind, args, std::move(value));
    }
    return raise(ErrorCode::TypeMismatch);
}

bool Interpreter::assignName(const NameExpr* n, std::span<Value> args, Value value, bool isSet) {
    if (!assignable(value, isSet)) return false;
    Invoke kind = isSet ? Invoke::Set : Invoke::Let;
    if (n->binding == Binding::ClassMember)
        return assignClassMember(frame_->me, int32_t(n->index), args, std::move(value), kind, true);
    GlobalVar* g = resolvedBinding(n) == Binding::Global ? n->global : nullptr;
    if (!args.empty()) {
        if (g && g->kind == GlobalVar::Kind::HostMember)
            return invokeWith(g->hostObject, g->name, kind, args, std::move(value));
        Value* var = variableAddress(n, false);
        if (var) return assignInto(*var, args, std::move(value), kind);
        if (g && frame_->explicitVars && g->kind == GlobalVar::Kind::Undefined)
            return raiseNamed(ErrorCode::VariableUndefined, g->name);
        return raise(ErrorCode::TypeMismatch);
    }
    if (!g) {
        Value* slot = variableAddress(n, true);
        if (!slot) return raise(ErrorCode::IllegalAssignment);
        *slot = std::move(value);
        return true;
    }
    if (g->kind == GlobalVar::Kind::Undefined) refreshGlobal(g);
    switch (g->kind) {
    case GlobalVar::Kind::Const:
    case GlobalVar::Kind::Builtin:
    case GlobalVar::Kind::Class:
    case GlobalVar::Kind::Procedure:
        return raise(ErrorCode::IllegalAssignment);
    case GlobalVar::Kind::HostMember:
        return invokeWith(g->hostObject, g->name, kind, {}, std::move(value));
    case GlobalVar::Kind::Undefined:
        if (frame_->explicitVars) return raiseNamed(ErrorCode::VariableUndefined, g->name);
        g->kind = GlobalVar::Kind::Variable;
        break;
    case GlobalVar::Kind::Variable:
        break;
    }
    if (g->namedObject) return raise(ErrorCode::IllegalAssignment);
    g->value = std::move(value);
    return true;
}

// object.member(args) = value; without a member the object's default member.
bool Interpreter::assignMember(const Value& object, const MemberExpr* m, std::span<Value> args,
                               Value value, bool isSet) {
    if (!assignable(value, isSet)) return false;
    Invoke kind = isSet ? Invoke::Set : Invoke::Let;
    if (!m) return assignInto(const_cast<Value&>(object), args, std::move(value), kind);
    if (!object.isObject() || !object.asObject()) return raise(ErrorCode::ObjectRequired);
    Value keep = object;
    Object* o = keep.asObject();
    if (!o->isClassInstance()) return invokeWith(o, m->name, kind, args, std::move(value), m);
    auto* ci = static_cast<ClassInstance*>(o);
    int32_t index = memberIndex(m, ci);
    return index >= 0 &&
           assignClassMember(ci, index, args, std::move(value), kind, frame_->me == ci);
}

// A member of a script object given a value: a field (an element of it), a property's Let or Set.
bool Interpreter::assignClassMember(ClassInstance* inst, int32_t index, std::span<Value> args,
                                    Value value, Invoke kind, bool fromInside) {
    const ClassMember& m = inst->classDef()->members[size_t(index)];
    if (!m.isPublic && !fromInside) return raise(ErrorCode::NotSupported);
    switch (m.kind) {
    case ClassMember::Kind::Field: {
        Value& field = inst->fields[m.field];
        if (args.empty()) {
            field = std::move(value);
            return true;
        }
        if (field.isObject() && !field.asObject()) return raise(ErrorCode::ObjectVariableNotSet);
        return assignInto(field, args, std::move(value), kind);
    }
    case ClassMember::Kind::Method:
        return raise(ErrorCode::IllegalAssignment);
    case ClassMember::Kind::Property: {
        const ProcDecl* setter = kind == Invoke::Set ? m.set : m.let;
        if (!setter) setter = m.let ? m.let : m.set;
        if (!setter) return raise(ErrorCode::NotSupported);
        std::vector<Value> argv(args.begin(), args.end());
        argv.push_back(std::move(value));
        return callProcMoved(setter, inst, argv.data(), argv.size(), nullptr);
    }
    }
    return raise(ErrorCode::NotSupported);
}

// New: a script class (its array fields sized by their bounds, then Class_Initialize) or a
// library class.
bool Interpreter::newObject(const NewExpr* e, Value& out) {
    GlobalVar* g = e->global;
    if (g && g->kind == GlobalVar::Kind::Class && !e->builtin) {
        auto* inst = new ClassInstance(this, g->cls, alive_);
        Value holder = Value::object(inst);
        if (!sizeArrayFields(inst)) return false;
        if (g->cls->initialize && !callProcValues(g->cls->initialize, inst, {}, nullptr))
            return false;
        out = std::move(holder);
        return true;
    }
    if (ObjectFactory f = builtins_.findCreatable(e->className)) {
        auto r = f(context_);
        if (!r.ok()) return raise(r.takeError());
        out = r.take();
        return true;
    }
    return raiseNamed(ErrorCode::ClassNotDefined, e->className);
}

// Array fields (Dim a(10) in a class): their bounds are compiled once and evaluated at each New.
bool Interpreter::sizeArrayFields(ClassInstance* inst) {
    ClassDef* cls = const_cast<ClassDef*>(inst->classDef());
    std::vector<const Expr*> bounds;
    for (auto& f : cls->decl->fields)
        if (f.isArray)
            for (auto& d : f.dims)
                bounds.push_back(d.get());
    std::vector<Value> values(bounds.size());
    if (!bounds.empty()) {
        if (!cls->fieldBounds) cls->fieldBounds = compileExpressions(bounds, 0);
        if (runNested(*cls->fieldBounds, 0, values.data(), values.size()) == Flow::Error)
            return false;
    }
    size_t next = 0;
    for (auto& f : cls->decl->fields) {
        if (!f.isArray) continue;
        std::vector<int32_t> uppers;
        for (size_t k = 0; k < f.dims.size(); ++k) {
            auto l = toLong(values[next++]);
            if (!l.ok()) return raise(l.takeError());
            uppers.push_back(l.value());
        }
        if (ArrayData::elementCount(uppers) > ArrayData::kMaxElements)
            return raise(ErrorCode::OutOfMemory);
        ArrayData* arr = ArrayData::create(uppers);
        arr->fixed = !uppers.empty();
        inst->fields[cls->members[size_t(cls->find(f.name))].field] = Value::array(arr);
    }
    return true;
}

// Runs code compiled for the current frame's first `variables` slots in a frame of its own whose
// variables refer to the current frame's, with the same Me; the values the code leaves in its
// first temporaries go to `results`.
Flow Interpreter::runNested(const Code& code, uint32_t variables, Value* results, size_t count) {
    if (!stack_.reach(sp_ + code.frameSize)) {
        raise(ErrorCode::OutOfStackSpace);
        return Flow::Error;
    }
    size_t base = sp_;
    sp_ += code.frameSize;
    Frame f;
    f.slots = &stack_[base];
    f.firstTemp = code.firstTemp;
    if (frame_) {
        f.proc = frame_->proc;
        f.me = frame_->me;
        f.explicitVars = frame_->explicitVars;
        for (uint32_t i = 0; i < variables; ++i)
            f.slots[i] = Value::ref(&frame_->slots[i].deref());
    }
    Frame* saved = frame_;
    const StmtInfo* savedStmt = curStmt_;
    frame_ = &f;
    Flow flow = runCode(code);
    frame_ = saved;
    curStmt_ = savedStmt;
    for (size_t i = 0; i < count; ++i)
        results[i] = std::move(f.slots[code.firstTemp + i]);
    leaveFrame(base);
    return flow;
}

// An expression bound to the current frame, compiled and run (Eval).
bool Interpreter::evalInFrame(Expr& expr, Value& out) {
    const ProcDecl* proc = frame_ ? frame_->proc : nullptr;
    const ClassDef* cls = frame_ && frame_->me ? frame_->me->classDef() : nullptr;
    Compiler(*this).compileExprInFrame(expr, proc, cls);
    const Expr* e = &expr;
    uint32_t variables = proc ? proc->slotCount : 0;
    auto code = compileExpressions(std::span<const Expr* const>(&e, 1), variables);
    return runNested(*code, variables, &out, 1) != Flow::Error;
}

} // namespace vbs
