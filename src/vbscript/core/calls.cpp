// Procedure calls and member access on script classes and host objects.
#include "vbscript/core/bytecode.h"
#include "vbscript/core/frames.h"
#include "vbscript/core/interp.h"

#include <array>

namespace vbs {

// Empties the frame that starts at `base` (its values may be the last references to objects).
void Interpreter::leaveFrame(size_t base) {
    for (size_t k = base; k < sp_; ++k)
        stack_[k].clear();
    sp_ = base;
}

bool Interpreter::checkArgumentCount(const ProcDecl* p, size_t count) {
    if (count == p->params.size()) return true;
    return raiseNamed(ErrorCode::WrongNumberOfArguments, p->name);
}

// Runs a procedure in the frame entered at `base` (its arguments in place), then leaves it.
[[gnu::always_inline]] inline bool Interpreter::runProcBody(const ProcDecl* p, ClassInstance* me,
                                                            size_t base, Value* result) {
    const Code& code = *p->code;
    Frame f;
    f.slots = &stack_[base];
    f.firstTemp = code.firstTemp;
    f.proc = p;
    f.me = me;
    f.explicitVars = p->explicitVars;
    Frame* saved = frame_;
    uint32_t savedLine = curLine_, savedColumn = curColumn_;
    const StmtInfo* savedStmt = curStmt_;
    const Program* savedProgram = currentProgram_;
    currentProgram_ = p->program;
    size_t withBase = withStack_.size();
    Ref<ClassInstance> keepMe(me);
    frame_ = &f;
    ++depth_;
    Flow flow = runCode(code);
    --depth_;
    frame_ = saved;
    curLine_ = savedLine;
    curColumn_ = savedColumn;
    curStmt_ = savedStmt;
    currentProgram_ = savedProgram;
    while (withStack_.size() > withBase)
        withStack_.pop_back();
    bool ok = flow != Flow::Error;
    if (ok && result) {
        if (p->kind == ProcKind::Function || p->kind == ProcKind::PropertyGet)
            *result = std::move(f.slots[p->resultSlot]);
        else
            *result = Value();
    }
    for (Value *v = f.slots, *end = f.slots + code.frameSize; v != end; ++v)
        v->clear();
    sp_ = base;
    return ok;
}

bool Interpreter::callProcValues(const ProcDecl* p, ClassInstance* me, std::span<Value> args,
                                 Value* result) {
    if (args.size() != p->params.size()) return raise(ErrorCode::WrongNumberOfArguments);
    size_t base = 0;
    if (!enterFrame(p, base)) return false;
    for (size_t i = 0; i < args.size(); ++i)
        stack_[base + i] = args[i].deref();
    return runProcBody(p, me, base, result);
}

// A call from bytecode: the arguments are the caller's temporaries (references for variables
// given to ByRef parameters) and move into the new frame, which starts out empty.
bool Interpreter::callProcMoved(const ProcDecl* p, ClassInstance* me, Value* args, size_t count,
                                Value* result) {
    if (count != p->params.size()) [[unlikely]]
        return checkArgumentCount(p, count);
    if (p->byValueParams)
        for (size_t i = 0; i < count; ++i)
            if (!p->params[i].byRef) passByValue(args[i]);
    size_t base = 0;
    if (!enterFrame(p, base)) return false;
    Value* slots = &stack_[base];
    for (size_t i = 0; i < count; ++i)
        new (&slots[i]) Value(std::move(args[i])); // the slot was Empty: nothing to release
    return runProcBody(p, me, base, result);
}

// A member of a script object with arguments from bytecode (references for variables).
bool Interpreter::callClassMemberMoved(ClassInstance* inst, int32_t index, Value* args,
                                       size_t count, Value& out, bool fromInside) {
    const ClassMember& m = inst->classDef()->members[size_t(index)];
    if (!m.isPublic && !fromInside) return raise(ErrorCode::NotSupported);
    switch (m.kind) {
    case ClassMember::Kind::Field:
        for (size_t i = 0; i < count; ++i)
            passByValue(args[i]);
        return applyArgValues(inst->fields[m.field], std::span<Value>(args, count), out);
    case ClassMember::Kind::Method:
        return callProcMoved(m.method, inst, args, count, &out);
    case ClassMember::Kind::Property:
        if (!m.get) return raise(ErrorCode::NotSupported);
        return callProcMoved(m.get, inst, args, count, &out);
    }
    return raise(ErrorCode::NotSupported);
}

// obj.member at a call site that keeps what the object resolved the name to.
[[gnu::always_inline]] static inline Result<Value>
invokeAtSite(const MemberExpr& site, Object& obj, Invoke kind, std::span<Value> args) {
    const int32_t member = keptMemberAt(site, obj);
    if (member < 0) return obj.invoke(site.name, kind, args);
    return obj.invokeKept(member, site.name, kind, args);
}

// A member of a host object, which the caller keeps alive.
bool Interpreter::invokeHost(Object* obj, std::u16string_view name, Invoke kind,
                             std::span<Value> argv, Value& out, const MemberExpr* site) {
    auto r = guardedCall([&] {
        return site ? invokeAtSite(*site, *obj, kind, argv) : obj->invoke(name, kind, argv);
    });
    if (!r.ok()) [[unlikely]]
        return raiseHostError(r.error(), name);
    out = r.take();
    return true;
}

// A member of an object with evaluated arguments (for Let and Set the value comes last); the
// call site, when given, keeps the member a host object resolved.
bool Interpreter::invokeObjectValues(Object* obj, std::u16string_view name, Invoke kind,
                                     std::span<Value> argv, Value& out, const MemberExpr* site) {
    Value keep = Value::object(obj);
    if (obj->isClassInstance()) {
        auto r = invokeClass(static_cast<ClassInstance*>(obj), name, kind, argv);
        if (!r.ok()) return hasError_ ? false : raise(r.takeError());
        out = r.take();
        return true;
    }
    return invokeHost(obj, name, kind, argv, out, site);
}

// A member of a host object with arguments from bytecode (by value), through the member its call
// site keeps.
bool Interpreter::callHostMember(Object* obj, const MemberExpr* m, Invoke kind, Value* args,
                                 size_t count, Value& out) {
    for (size_t i = 0; i < count; ++i)
        passByValue(args[i]);
    auto r =
        guardedCall([&] { return invokeAtSite(*m, *obj, kind, std::span<Value>(args, count)); });
    if (!r.ok()) [[unlikely]]
        return raiseHostError(r.error(), m->name);
    out = r.take();
    return true;
}

// A host member's failure; an unknown member is named in the message.
bool Interpreter::raiseHostError(ScriptError& err, std::u16string_view name) {
    if (err.number == errorNumber(ErrorCode::NotSupported) && !name.empty() && err.detail.empty())
        err.detail = std::u16string(name);
    return raise(std::move(err));
}

// A member call from outside the interpreter (host code, library functions, For Each).
Result<Value> Interpreter::invokeClass(ClassInstance* inst, std::u16string_view name, Invoke kind,
                                       std::span<Value> args) {
    const ClassDef* cls = inst->classDef();
    int32_t index = name.empty() ? cls->defaultMember : cls->find(name);
    if (index < 0) return ErrorCode::NotSupported;
    const ClassMember& m = cls->members[size_t(index)];
    if (!m.isPublic) return ErrorCode::NotSupported;
    bool assign = kind == Invoke::Let || kind == Invoke::Set;
    Value result;
    auto fail = [&]() -> Result<Value> {
        ScriptError e = error_;
        hasError_ = false;
        locationSet_ = false;
        return e;
    };
    switch (m.kind) {
    case ClassMember::Kind::Field: {
        Value& field = inst->fields[m.field];
        if (assign) {
            if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
            field = args[0];
            return Value();
        }
        if (args.empty()) return field;
        if (!field.isArray()) return ErrorCode::TypeMismatch;
        std::vector<int32_t> idx;
        for (auto& a : args) {
            auto l = toLong(a);
            if (!l.ok()) return l.takeError();
            idx.push_back(l.value());
        }
        int64_t k = field.asArray()->flatIndex(idx);
        if (k < 0) return ErrorCode::SubscriptOutOfRange;
        return field.asArray()->items[size_t(k)];
    }
    case ClassMember::Kind::Method:
        if (assign) return ErrorCode::IllegalAssignment;
        if (!callProcValues(m.method, inst, args, &result)) return fail();
        return result;
    case ClassMember::Kind::Property: {
        const ProcDecl* p =
            !assign ? m.get : (kind == Invoke::Set && m.set ? m.set : (m.let ? m.let : m.set));
        if (!p) return ErrorCode::NotSupported;
        if (!callProcValues(p, inst, args, &result)) return fail();
        return result;
    }
    }
    return ErrorCode::NotSupported;
}

Value* Interpreter::variableAddress(const Expr* e, bool create) {
    if (e->kind != ExprKind::Name) return nullptr;
    auto* n = static_cast<const NameExpr*>(e);
    switch (resolvedBinding(n)) {
    case Binding::Local:
        return &frame_->slots[n->index].deref();
    case Binding::Field:
        return &frame_->me->fields[n->index];
    case Binding::Global: {
        GlobalVar* g = n->global;
        if (g->kind == GlobalVar::Kind::Variable) return &g->value;
        if (g->kind == GlobalVar::Kind::Undefined && create && !refreshGlobal(g) &&
            !frame_->explicitVars) {
            g->kind = GlobalVar::Kind::Variable;
            return &g->value;
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace vbs
