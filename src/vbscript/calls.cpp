// Procedure calls, member access on script classes and host objects, and assignment.
#include "vbscript/bytecode.h"
#include "vbscript/interp.h"

#include <array>

namespace vbs {

namespace {
constexpr int kMaxDepth = 100000; // nested calls; the native stack budget usually stops first
}

// Reserves the frame of a call: the procedure's variables and its code's temporaries.
bool Interpreter::enterFrame(const ProcDecl* proc, size_t& base) {
    const Code& code = codeOf(proc);
    char probe;
    auto here = reinterpret_cast<uintptr_t>(&probe);
    uintptr_t used = stackBase_ > here ? stackBase_ - here : here - stackBase_;
    if (!stack_.reach(sp_ + code.frameSize) || depth_ >= kMaxDepth ||
        (stackBase_ && used > stackBudget_))
        return raise(ErrorCode::OutOfStackSpace);
    if (!tick()) return false;
    base = sp_;
    sp_ += code.frameSize;
    return true;
}

// Empties the frame that starts at `base` (its values may be the last references to objects).
void Interpreter::leaveFrame(size_t base) {
    for (size_t k = base; k < sp_; ++k)
        stack_[k].clear();
    sp_ = base;
}

const Code& Interpreter::codeOf(const ProcDecl* proc) {
    if (!proc->code) proc->code = compileBody(*this, proc->body, proc->slotCount, proc);
    return *proc->code;
}

// An array element given to a ByRef parameter: the procedure works on a copy that goes back
// into the element after the call.
struct Interpreter::ElementCopy {
    Value value;
    const CallExpr* element = nullptr;
    std::vector<int32_t> indexes;
};

bool Interpreter::copyElement(const Expr* arg, ElementCopy& copy, bool& isElement) {
    isElement = false;
    if (arg->kind != ExprKind::Call) return true;
    auto* c = static_cast<const CallExpr*>(arg);
    if (c->args.empty() || c->target->kind != ExprKind::Name) return true;
    for (auto& a : c->args)
        if (a->kind == ExprKind::Missing) return true;
    Value* var = variableAddress(c->target.get(), false);
    if (!var || !var->deref().isArray()) return true;
    copy.indexes.resize(c->args.size());
    for (size_t i = 0; i < c->args.size(); ++i)
        if (!subscript(c->args[i].get(), copy.indexes[i])) return false;
    var = variableAddress(c->target.get(), false); // the subscripts may have changed it
    Value* item = var ? elementSlot(*var, copy.indexes, false) : nullptr;
    if (!item) return var ? false : raise(ErrorCode::TypeMismatch);
    copy.value = *item;
    copy.element = c;
    isElement = true;
    return true;
}

void Interpreter::writeBackElement(ElementCopy& copy) {
    Value* var = variableAddress(copy.element->target.get(), false);
    Value* item = var && var->deref().isArray() ? elementSlot(*var, copy.indexes, true) : nullptr;
    if (item)
        *item = std::move(copy.value);
    else if (var && var->deref().isArray()) // gone out of range meanwhile: nowhere to go
        hasError_ = locationSet_ = false;
}

bool Interpreter::callProc(const ProcDecl* p, ClassInstance* me, std::span<const ExprPtr> args,
                           Value* result, const Value* extraLast) {
    size_t nargs = args.size() + (extraLast ? 1 : 0);
    if (!checkArgumentCount(p, nargs)) return false;
    size_t base;
    if (!enterFrame(p, base)) return false;
    Value* slots = &stack_[base];
    std::vector<ElementCopy> copies;
    for (size_t i = 0; i < args.size(); ++i) {
        const Expr* a = args[i].get();
        if (p->params[i].byRef && a->kind == ExprKind::Name) {
            if (Value* addr = variableAddress(a, true)) {
                slots[i] = Value::ref(addr);
                continue;
            }
        }
        if (p->params[i].byRef && a->kind == ExprKind::Call) {
            if (copies.empty()) copies.reserve(args.size()); // the copies must not move
            copies.emplace_back();
            bool isElement;
            if (!copyElement(a, copies.back(), isElement)) {
                leaveFrame(base);
                return false;
            }
            if (isElement) {
                slots[i] = Value::ref(&copies.back().value);
                continue;
            }
            copies.pop_back();
        }
        if (!eval(a, slots[i])) {
            leaveFrame(base);
            return false;
        }
    }
    if (extraLast) slots[nargs - 1] = *extraLast;
    bool ok = runProcBody(p, me, base, result);
    if (ok)
        for (ElementCopy& copy : copies)
            writeBackElement(copy);
    return ok;
}

bool Interpreter::checkArgumentCount(const ProcDecl* p, size_t count) {
    if (count == p->params.size()) return true;
    ScriptError err = makeError(ErrorCode::WrongNumberOfArguments);
    err.detail = p->name;
    return raise(std::move(err));
}

bool Interpreter::callProcValues(const ProcDecl* p, ClassInstance* me, std::span<Value> args,
                                 Value* result) {
    if (args.size() != p->params.size()) return raise(ErrorCode::WrongNumberOfArguments);
    size_t base;
    if (!enterFrame(p, base)) return false;
    for (size_t i = 0; i < args.size(); ++i)
        stack_[base + i] = args[i].deref();
    return runProcBody(p, me, base, result);
}

// A call from bytecode: the arguments are the caller's temporaries (references for variables
// given to ByRef parameters) and move into the new frame.
bool Interpreter::callProcMoved(const ProcDecl* p, ClassInstance* me, Value* args, size_t count,
                                Value* result) {
    if (count != p->params.size()) [[unlikely]]
        return checkArgumentCount(p, count);
    size_t base;
    if (!enterFrame(p, base)) return false;
    for (size_t i = 0; i < count; ++i) {
        if (args[i].isRef() && !p->params[i].byRef)
            stack_[base + i] = args[i].deref();
        else
            stack_[base + i] = std::move(args[i]);
    }
    return runProcBody(p, me, base, result);
}

bool Interpreter::runProcBody(const ProcDecl* p, ClassInstance* me, size_t base, Value* result) {
    Frame f;
    f.slots = &stack_[base];
    f.proc = p;
    f.me = me;
    f.explicitVars = p->explicitVars;
    Frame* saved = frame_;
    uint32_t savedLine = curLine_, savedColumn = curColumn_;
    const StmtInfo* savedStmt = curStmt_;
    const Program* savedProgram = currentProgram_;
    currentProgram_ = p->program;
    size_t withBase = withStack_.size();
    Value keepMe = me ? Value::object(me) : Value();
    frame_ = &f;
    ++depth_;
    Flow flow = treeExecutor_ ? execBlock(p->body) : runCode(*p->code);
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
    leaveFrame(base);
    return ok;
}

bool Interpreter::callClassMember(ClassInstance* inst, int32_t index, std::span<const ExprPtr> args,
                                  Value& out, Invoke kind, const Value* assigned, bool fromInside) {
    const ClassMember& m = inst->classDef()->members[size_t(index)];
    if (!m.isPublic && !fromInside) return raise(ErrorCode::NotSupported);
    bool isAssign = assigned != nullptr;
    switch (m.kind) {
    case ClassMember::Kind::Field: {
        Value& field = inst->fields[m.field];
        if (!isAssign) return applyArgs(field, args, out);
        if (args.empty()) return storeVariable(field, *assigned, kind == Invoke::Set);
        if (field.isArray()) {
            Value* slot = elementAddress(field, args, true);
            if (!slot) return false;
            *slot = *assigned;
            return true;
        }
        if (field.isObject()) {
            Value obj = field;
            if (!obj.asObject()) return raise(ErrorCode::ObjectVariableNotSet);
            return invokeObject(obj.asObject(), u"", kind, args, out, assigned);
        }
        return raise(ErrorCode::TypeMismatch);
    }
    case ClassMember::Kind::Method:
        if (isAssign) return raise(ErrorCode::IllegalAssignment);
        return callProc(m.method, inst, args, &out);
    case ClassMember::Kind::Property: {
        if (!isAssign) {
            if (!m.get) return raise(ErrorCode::NotSupported);
            return callProc(m.get, inst, args, &out);
        }
        const ProcDecl* setter =
            kind == Invoke::Set ? (m.set ? m.set : nullptr) : (m.let ? m.let : nullptr);
        if (!setter) setter = m.let ? m.let : m.set;
        if (!setter) return raise(ErrorCode::NotSupported);
        return callProc(setter, inst, args, nullptr, assigned);
    }
    }
    return raise(ErrorCode::NotSupported);
}

// A member of a script object with arguments from bytecode (references for variables).
bool Interpreter::callClassMemberMoved(ClassInstance* inst, int32_t index, Value* args,
                                       size_t count, Value& out, bool fromInside) {
    const ClassMember& m = inst->classDef()->members[size_t(index)];
    if (!m.isPublic && !fromInside) return raise(ErrorCode::NotSupported);
    switch (m.kind) {
    case ClassMember::Kind::Field:
        for (size_t i = 0; i < count; ++i)
            if (args[i].isRef()) args[i] = Value(args[i].deref());
        return applyArgValues(inst->fields[m.field], std::span<Value>(args, count), out);
    case ClassMember::Kind::Method:
        return callProcMoved(m.method, inst, args, count, &out);
    case ClassMember::Kind::Property:
        if (!m.get) return raise(ErrorCode::NotSupported);
        return callProcMoved(m.get, inst, args, count, &out);
    }
    return raise(ErrorCode::NotSupported);
}

bool Interpreter::invokeObject(Object* obj, std::u16string_view name, Invoke kind,
                               std::span<const ExprPtr> args, Value& out, const Value* assigned) {
    Value keep = Value::object(obj); // the arguments may release the object
    size_t n = args.size() + (assigned ? 1 : 0);
    ArgumentBuffer argv(n);
    if (!evalInto(args, argv.data())) return false;
    if (assigned) argv[n - 1] = *assigned;
    return invokeObjectValues(obj, name, kind, argv.span(), out);
}

// A member of an object with evaluated arguments (for Let and Set the value comes last).
bool Interpreter::invokeObjectValues(Object* obj, std::u16string_view name, Invoke kind,
                                     std::span<Value> argv, Value& out) {
    Value keep = Value::object(obj);
    if (obj->isClassInstance()) {
        auto r = invokeClass(static_cast<ClassInstance*>(obj), name, kind, argv);
        if (!r.ok()) return hasError_ ? false : raise(r.takeError());
        out = r.take();
        return true;
    }
    auto r = guardedCall([&] { return obj->invoke(name, kind, argv); });
    if (!r.ok()) {
        ScriptError err = r.takeError();
        if (err.number == errorNumber(ErrorCode::NotSupported) && !name.empty() &&
            err.detail.empty())
            err.detail = std::u16string(name);
        return raise(std::move(err));
    }
    out = r.take();
    return true;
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

bool Interpreter::storeVariable(Value& slot, Value value, bool) {
    slot.deref() = std::move(value);
    return true;
}

bool Interpreter::assignTo(const Expr* target, Value value, bool isSet) {
    if (isSet) {
        if (!value.isObject()) return raise(ErrorCode::ObjectRequired);
    } else if (value.isObject()) {
        if (!resolveDefault(value)) return false;
    }
    Invoke kind = isSet ? Invoke::Set : Invoke::Let;
    Value ignored;
    switch (target->kind) {
    case ExprKind::Name: {
        auto* n = static_cast<const NameExpr*>(target);
        if (n->binding == Binding::ClassMember)
            return callClassMember(frame_->me, int32_t(n->index), {}, ignored, kind, &value, true);
        if (resolvedBinding(n) == Binding::Global) {
            GlobalVar* g = n->global;
            if (g->kind == GlobalVar::Kind::Undefined) refreshGlobal(g);
            switch (g->kind) {
            case GlobalVar::Kind::Const:
            case GlobalVar::Kind::Builtin:
            case GlobalVar::Kind::Class:
            case GlobalVar::Kind::Procedure:
                return raise(ErrorCode::IllegalAssignment);
            case GlobalVar::Kind::HostMember:
                return invokeObject(g->hostObject, g->name, kind, {}, ignored, &value);
            case GlobalVar::Kind::Undefined:
                if (frame_->explicitVars) {
                    ScriptError err = makeError(ErrorCode::VariableUndefined);
                    err.detail = g->name;
                    return raise(std::move(err));
                }
                g->kind = GlobalVar::Kind::Variable;
                break;
            case GlobalVar::Kind::Variable:
                break;
            }
            if (g->namedObject) return raise(ErrorCode::IllegalAssignment);
            g->value = std::move(value);
            return true;
        }
        Value* slot = variableAddress(target, true);
        if (!slot) return raise(ErrorCode::IllegalAssignment);
        *slot = std::move(value);
        return true;
    }
    case ExprKind::Member: {
        auto* m = static_cast<const MemberExpr*>(target);
        Value obj;
        if (!memberObject(m, obj)) return false;
        Object* o = obj.asObject();
        if (o->isClassInstance()) {
            auto* ci = static_cast<ClassInstance*>(o);
            int32_t index = memberIndex(m, ci);
            if (index < 0) return false;
            return callClassMember(ci, index, {}, ignored, kind, &value, frame_->me == ci);
        }
        return invokeObject(o, m->name, kind, {}, ignored, &value);
    }
    case ExprKind::Call: {
        auto* c = static_cast<const CallExpr*>(target);
        std::span<const ExprPtr> args(c->args);
        const Expr* t = c->target.get();
        if (t->kind == ExprKind::Member) {
            auto* m = static_cast<const MemberExpr*>(t);
            Value obj;
            if (!memberObject(m, obj)) return false;
            Object* o = obj.asObject();
            if (o->isClassInstance()) {
                auto* ci = static_cast<ClassInstance*>(o);
                int32_t idx = ci->classDef()->find(m->name);
                if (idx < 0) return raise(ErrorCode::NotSupported);
                return callClassMember(ci, idx, args, ignored, kind, &value, frame_->me == ci);
            }
            return invokeObject(o, m->name, kind, args, ignored, &value);
        }
        if (t->kind == ExprKind::Name) {
            auto* n = static_cast<const NameExpr*>(t);
            if (n->binding == Binding::ClassMember)
                return callClassMember(frame_->me, int32_t(n->index), args, ignored, kind, &value,
                                       true);
            if (resolvedBinding(n) == Binding::Global &&
                n->global->kind == GlobalVar::Kind::HostMember)
                return invokeObject(n->global->hostObject, n->global->name, kind, args, ignored,
                                    &value);
            Value* var = variableAddress(t, false);
            if (!var) {
                if (resolvedBinding(n) == Binding::Global && frame_->explicitVars &&
                    n->global->kind == GlobalVar::Kind::Undefined) {
                    ScriptError err = makeError(ErrorCode::VariableUndefined);
                    err.detail = n->name;
                    return raise(std::move(err));
                }
                return raise(ErrorCode::TypeMismatch);
            }
            if (var->isArray()) {
                Value* slot = elementAddress(*var, args, true);
                if (!slot) return false;
                *slot = std::move(value);
                return true;
            }
            if (var->isObject() && var->asObject()) {
                Value obj = *var;
                return invokeObject(obj.asObject(), u"", kind, args, ignored, &value);
            }
            return raise(ErrorCode::TypeMismatch);
        }
        Value obj;
        if (!eval(t, obj)) return false;
        if (obj.isObject() && obj.asObject())
            return invokeObject(obj.asObject(), u"", kind, args, ignored, &value);
        return raise(ErrorCode::TypeMismatch);
    }
    default:
        return raise(ErrorCode::IllegalAssignment);
    }
}

} // namespace vbs
