// Name binding.
#include "vbscript/core/compiler.h"

#include "vbscript/core/interp.h"

namespace vbs {

int32_t ClassDef::find(std::u16string_view name) const {
    auto it = lookup.find(lowerCase(name));
    return it == lookup.end() ? -1 : int32_t(it->second);
}

// Order matters: classes are declared and procedures registered as globals first, so every body
// bound afterwards finds those entries. The global statements come next, so their Dim and Const
// have set their globals' kinds before the procedure bodies are compiled. Class procedures come
// last, once every class entry holds its ClassDef.
void Compiler::compileProgram(Program& program) {
    program_ = &program;
    for (auto& cls : program.classes)
        declareClass(*cls);
    for (auto& proc : program.procs) {
        GlobalVar* g = interp_.global(proc->name);
        g->kind = GlobalVar::Kind::Procedure;
        g->proc = proc.get();
        // The entry now stands for the procedure, so any value it held is dropped.
        g->value = Value();
    }
    // global statements: every name is global; Dim declares
    scope_ = Scope{};
    scope_.explicitVars = program.optionExplicit;
    bindBlock(program.statements);
    for (auto& proc : program.procs)
        compileProc(*proc, nullptr, program.optionExplicit);
    for (auto& cls : program.classes) {
        // This is the entry declareClass set, whose cls is the ClassDef the class procedures bind
        // member names against.
        GlobalVar* g = interp_.global(cls->name);
        for (auto& proc : cls->procs)
            compileProc(*proc, g->cls, program.optionExplicit);
        // field array bounds are evaluated in global scope
        scope_ = Scope{};
        for (auto& f : cls->fields)
            for (auto& d : f.dims)
                bindExpr(d.get());
    }
}

// Registers classes and procedures like compileProgram, but the top-level statements bind with
// frameProc and cls set, so they see the running procedure's slots and its class members. Because
// scope_.proc stays null, bindName adds no slots to that procedure and unknown names fall through
// to globals. Dim and Const here also leave global kinds unchanged.
void Compiler::compileInFrame(Program& program, const ProcDecl* proc, const ClassDef* cls) {
    program_ = &program;
    for (auto& c : program.classes)
        declareClass(*c);
    for (auto& p : program.procs) {
        GlobalVar* g = interp_.global(p->name);
        g->kind = GlobalVar::Kind::Procedure;
        g->proc = p.get();
        g->value = Value();
    }
    scope_ = Scope{};
    scope_.frameProc = proc;
    scope_.cls = cls;
    scope_.explicitVars = program.optionExplicit;
    bindBlock(program.statements);
    for (auto& p : program.procs)
        compileProc(*p, nullptr, program.optionExplicit);
    for (auto& c : program.classes) {
        GlobalVar* g = interp_.global(c->name);
        for (auto& p : c->procs)
            compileProc(*p, g->cls, program.optionExplicit);
    }
}

// Binds one expression against the running frame only; explicitVars stays false and nothing is
// declared or registered.
void Compiler::compileExprInFrame(Expr& expr, const ProcDecl* proc, const ClassDef* cls) {
    scope_ = Scope{};
    scope_.frameProc = proc;
    scope_.cls = cls;
    bindExpr(&expr);
}

// Fields are entered first, taking field indexes 0, 1, ... in declaration order; procedures then
// add or join members by lowercased name. Example: fields x and y, then Property Get Value and
// Property Let Value, give members [x (field 0), y (field 1), Value (get and let)] and lookup
// value -> 2.
void Compiler::declareClass(ClassDecl& decl) {
    auto def = std::make_unique<ClassDef>();
    def->name = decl.name;
    def->decl = &decl;
    for (auto& f : decl.fields) {
        ClassMember m;
        m.kind = ClassMember::Kind::Field;
        m.isPublic = f.isPublic;
        m.field = def->fieldCount++;
        def->lookup[lowerCase(f.name)] = uint32_t(def->members.size());
        def->members.push_back(m);
    }
    for (auto& p : decl.procs) {
        std::u16string key = lowerCase(p->name);
        auto it = def->lookup.find(key);
        uint32_t index;
        // A new member is made when the name is unused or held by a field, so a procedure named
        // like a field takes over the lookup entry while the field keeps its member and field
        // index. Otherwise, as with a Property Let after its Property Get, the existing member is
        // reused.
        if (it == def->lookup.end() || def->members[it->second].kind == ClassMember::Kind::Field) {
            index = uint32_t(def->members.size());
            def->lookup[key] = index;
            def->members.emplace_back();
            def->members[index].kind = ClassMember::Kind::Method;
        } else {
            index = it->second;
        }
        ClassMember& m = def->members[index];
        // When several accessors share a name, the last one declared decides isPublic.
        m.isPublic = p->isPublic;
        switch (p->kind) {
        case ProcKind::Sub:
        case ProcKind::Function:
            m.kind = ClassMember::Kind::Method;
            m.method = p.get();
            break;
        case ProcKind::PropertyGet:
            m.kind = ClassMember::Kind::Property;
            m.get = p.get();
            break;
        case ProcKind::PropertyLet:
            m.kind = ClassMember::Kind::Property;
            m.let = p.get();
            break;
        case ProcKind::PropertySet:
            m.kind = ClassMember::Kind::Property;
            m.set = p.get();
            break;
        }
        // Holds a member index; if several procedures are marked default, the last one wins.
        if (p->isDefault) def->defaultMember = int32_t(index);
        // Class_Initialize and Class_Terminate match in any letter case but only as Subs, and they
        // also stay ordinary members.
        if (p->kind == ProcKind::Sub && equalsNoCase(p->name, u"class_initialize"))
            def->initialize = p.get();
        if (p->kind == ProcKind::Sub && equalsNoCase(p->name, u"class_terminate"))
            def->terminate = p.get();
    }
    // Only the unique_ptr moves into interp_.classes_; the ClassDef itself stays put, so g->cls
    // and any scope_.cls keep pointing at it.
    GlobalVar* g = interp_.global(decl.name);
    g->kind = GlobalVar::Kind::Class;
    g->cls = def.get();
    g->value = Value();
    interp_.classes_.push_back(std::move(def));
}

// Names compare case-insensitively, so a repeated declaration keeps the first slot; a new name
// takes the next index.
void Compiler::addLocal(ProcDecl& proc, std::u16string_view name) {
    if (findLocal(proc, name) >= 0) return;
    proc.slotNames.emplace_back(name);
}

// A linear scan that returns the first match, so a parameter wins over the result slot when they
// share a name.
int32_t Compiler::findLocal(const ProcDecl& proc, std::u16string_view name) const {
    for (size_t i = 0; i < proc.slotNames.size(); ++i)
        if (equalsNoCase(proc.slotNames[i], name)) return int32_t(i);
    return -1;
}

// Slot layout: parameters, then the result slot, then names collected from Dim, ReDim and Const
// (up to declaredSlots), then implicit locals added while binding (up to slotCount). Example:
// Function f(a, b) with Dim x and an undeclared y gives [a, b, f, x, y], resultSlot 2,
// declaredSlots 4, slotCount 5.
void Compiler::compileProc(ProcDecl& proc, const ClassDef* cls, bool explicitVars) {
    // Cleared so compiling the procedure again rebuilds its slots instead of appending.
    proc.slotNames.clear();
    proc.explicitVars = explicitVars;
    proc.program = program_;
    proc.byValueParams = false;
    for (auto& p : proc.params) {
        proc.slotNames.push_back(p.name);
        // Becomes true as soon as any parameter is passed by value.
        proc.byValueParams = proc.byValueParams || !p.byRef;
    }
    proc.resultSlot = uint32_t(proc.slotNames.size());
    proc.slotNames.push_back(proc.name); // result (unused by Subs)
    // Must be set before collectLocals, whose ReDim case checks the class members.
    procClass_ = cls;
    // Collected before binding, so a declaration later in the body is already a slot when an
    // earlier statement names it.
    collectLocals(proc.body, proc);
    proc.declaredSlots = uint32_t(proc.slotNames.size());
    scope_ = Scope{};
    scope_.proc = &proc;
    scope_.cls = cls;
    scope_.explicitVars = explicitVars;
    bindBlock(proc.body);
    proc.slotCount = uint32_t(proc.slotNames.size());
}

// Dim, ReDim and Const anywhere in the body declare locals for the whole procedure.
void Compiler::collectLocals(const Block& block, ProcDecl& proc) {
    auto name = [](const ExprPtr& e) { return static_cast<const NameExpr*>(e.get())->name; };
    for (auto& s : block) {
        switch (s->kind) {
        case StmtKind::Dim:
            for (auto& v : static_cast<const DimStmt*>(s.get())->vars)
                addLocal(proc, name(v.name));
            break;
        // ReDim declares a local only when the name is not already a local, a member of the
        // procedure's class or a known global; otherwise it refers to that existing variable.
        case StmtKind::ReDim:
            for (auto& v : static_cast<const ReDimStmt*>(s.get())->vars)
                if (findLocal(proc, name(v.name)) < 0 &&
                    !(procClass_ && procClass_->find(name(v.name)) >= 0) &&
                    !interp_.isKnownGlobalName(name(v.name)))
                    addLocal(proc, name(v.name));
            break;
        case StmtKind::Const:
            for (auto& [n, v] : static_cast<const ConstStmt*>(s.get())->items)
                addLocal(proc, name(n));
            break;
        // Only nested bodies are searched, not conditions, so a declaration in any branch counts
        // for the whole procedure.
        case StmtKind::If:
            for (auto& [c, b] : static_cast<const IfStmt*>(s.get())->branches)
                collectLocals(b, proc);
            collectLocals(static_cast<const IfStmt*>(s.get())->elseBlock, proc);
            break;
        case StmtKind::Select:
            for (auto& c : static_cast<const SelectStmt*>(s.get())->cases)
                collectLocals(c.body, proc);
            break;
        case StmtKind::For:
            collectLocals(static_cast<const ForStmt*>(s.get())->body, proc);
            break;
        case StmtKind::ForEach:
            collectLocals(static_cast<const ForEachStmt*>(s.get())->body, proc);
            break;
        case StmtKind::Do:
            collectLocals(static_cast<const DoStmt*>(s.get())->body, proc);
            break;
        case StmtKind::While:
            collectLocals(static_cast<const WhileStmt*>(s.get())->body, proc);
            break;
        case StmtKind::With:
            collectLocals(static_cast<const WithStmt*>(s.get())->body, proc);
            break;
        default:
            break;
        }
    }
}

void Compiler::bindBlock(Block& block) {
    for (auto& s : block)
        bindStmt(s.get());
}

// At global scope (neither a compiled procedure nor a frame), Dim or ReDim turns an undefined,
// builtin or host-member global into a variable, so a script's own declaration shadows those. A
// procedure, class, constant or existing variable keeps its kind.
void Compiler::bindVarDecls(std::vector<VarDecl>& vars) {
    for (auto& v : vars) {
        auto* n = static_cast<NameExpr*>(v.name.get());
        if (!scope_.proc && !scope_.frameProc) {
            GlobalVar* g = interp_.global(n->name);
            if (g->kind == GlobalVar::Kind::Undefined || g->kind == GlobalVar::Kind::Builtin ||
                g->kind == GlobalVar::Kind::HostMember)
                g->kind = GlobalVar::Kind::Variable;
        }
        bindName(n, false);
        for (auto& d : v.dims)
            bindExpr(d.get());
    }
}

void Compiler::bindStmt(Stmt* s) {
    switch (s->kind) {
    case StmtKind::Call:
        bindExpr(static_cast<CallStmt*>(s)->call.get());
        break;
    case StmtKind::Assign: {
        auto* a = static_cast<AssignStmt*>(s);
        bindExpr(a->target.get());
        bindExpr(a->value.get());
        break;
    }
    case StmtKind::Dim:
        bindVarDecls(static_cast<DimStmt*>(s)->vars);
        break;
    case StmtKind::ReDim:
        bindVarDecls(static_cast<ReDimStmt*>(s)->vars);
        break;
    case StmtKind::Erase:
        for (auto& t : static_cast<EraseStmt*>(s)->targets)
            bindExpr(t.get());
        break;
    case StmtKind::Const:
        for (auto& [n, v] : static_cast<ConstStmt*>(s)->items) {
            auto* name = static_cast<NameExpr*>(n.get());
            if (!scope_.proc && !scope_.frameProc) {
                // a global constant of a literal has its value from the start, even when its
                // statement sits in a block that never runs
                GlobalVar* g = interp_.global(name->name);
                g->kind = GlobalVar::Kind::Const;
                // A non-literal value only has its expression bound below.
                if (v->kind == ExprKind::Literal)
                    g->value = static_cast<LiteralExpr*>(v.get())->value;
            }
            bindName(name, false);
            bindExpr(v.get());
        }
        break;
    case StmtKind::If: {
        auto* i = static_cast<IfStmt*>(s);
        for (auto& [c, b] : i->branches) {
            bindExpr(c.get());
            bindBlock(b);
        }
        bindBlock(i->elseBlock);
        break;
    }
    case StmtKind::Select: {
        auto* sel = static_cast<SelectStmt*>(s);
        bindExpr(sel->subject.get());
        for (auto& c : sel->cases) {
            for (auto& t : c.tests) {
                bindExpr(t.value.get());
                // high is set only for a ranged test, whose low end is in value.
                if (t.high) bindExpr(t.high.get());
            }
            bindBlock(c.body);
        }
        break;
    }
    case StmtKind::For: {
        auto* f = static_cast<ForStmt*>(s);
        bindExpr(f->var.get());
        bindExpr(f->from.get());
        bindExpr(f->to.get());
        if (f->step) bindExpr(f->step.get());
        bindBlock(f->body);
        break;
    }
    case StmtKind::ForEach: {
        auto* f = static_cast<ForEachStmt*>(s);
        bindExpr(f->var.get());
        bindExpr(f->collection.get());
        bindBlock(f->body);
        break;
    }
    case StmtKind::Do: {
        auto* d = static_cast<DoStmt*>(s);
        if (d->condition) bindExpr(d->condition.get());
        bindBlock(d->body);
        break;
    }
    case StmtKind::While: {
        auto* w = static_cast<WhileStmt*>(s);
        bindExpr(w->condition.get());
        bindBlock(w->body);
        break;
    }
    case StmtKind::With: {
        auto* w = static_cast<WithStmt*>(s);
        bindExpr(w->object.get());
        bindBlock(w->body);
        break;
    }
    case StmtKind::Randomize: {
        auto* r = static_cast<RandomizeStmt*>(s);
        if (r->seed) bindExpr(r->seed.get());
        break;
    }
    default:
        break;
    }
}

// A null child is ignored, which covers optional parts left empty.
void Compiler::bindExpr(Expr* e) {
    if (!e) return;
    switch (e->kind) {
    case ExprKind::Name:
        bindName(static_cast<NameExpr*>(e), false);
        break;
    // Only the object is bound; the member name after the dot is not looked up here.
    case ExprKind::Member:
        bindExpr(static_cast<MemberExpr*>(e)->object.get());
        break;
    case ExprKind::Call: {
        auto* c = static_cast<CallExpr*>(e);
        // The flag tells bindName to skip a function's own result slot, so f(1) inside Function f
        // calls f instead of reading its result.
        if (c->target->kind == ExprKind::Name)
            bindName(static_cast<NameExpr*>(c->target.get()), !c->args.empty());
        else
            bindExpr(c->target.get());
        for (auto& a : c->args)
            bindExpr(a.get());
        break;
    }
    case ExprKind::Unary:
        bindExpr(static_cast<UnaryExpr*>(e)->operand.get());
        break;
    case ExprKind::Binary:
        bindExpr(static_cast<BinaryExpr*>(e)->left.get());
        bindExpr(static_cast<BinaryExpr*>(e)->right.get());
        break;
    case ExprKind::New: {
        auto* n = static_cast<NewExpr*>(e);
        // The class global and whether a builtin of that name is creatable are both recorded; New
        // never binds to a local.
        n->global = interp_.global(n->className);
        n->builtin = interp_.builtins().findCreatable(n->className) != nullptr;
        break;
    }
    case ExprKind::Paren:
        bindExpr(static_cast<ParenExpr*>(e)->inner.get());
        break;
    default:
        break;
    }
}

// Lookup order: a local slot of the compiled or running procedure, then a member of the current
// class, then a new implicit local (only in a compiled procedure without Option Explicit), and
// finally a global.
void Compiler::bindName(NameExpr* n, bool calledWithArgs) {
    const ProcDecl* proc = scope_.proc ? scope_.proc : scope_.frameProc;
    if (proc) {
        int32_t slot = findLocal(*proc, n->name);
        // A Sub's result slot never binds, and a Function's binds only when used without
        // arguments. Example: in Function Fact(n), in Fact = n * Fact(n - 1) the left Fact binds
        // to slot 1, while Fact(n - 1) skips it and goes on to the class or global lookup.
        bool isOwnResult = slot == int32_t(proc->resultSlot) && proc->kind != ProcKind::Sub;
        if (slot >= 0 && !(isOwnResult && calledWithArgs) &&
            !(slot == int32_t(proc->resultSlot) && proc->kind == ProcKind::Sub)) {
            n->binding = Binding::Local;
            n->index = uint32_t(slot);
            // Slots past declaredSlots were made by the implicit case below, so each later use of
            // that name also gets Binding::Implicit together with its global entry.
            if (uint32_t(slot) >= proc->declaredSlots) {
                n->binding = Binding::Implicit;
                n->global = interp_.global(n->name);
            }
            return;
        }
    }
    if (scope_.cls) {
        int32_t m = scope_.cls->find(n->name);
        if (m >= 0) {
            const ClassMember& member = scope_.cls->members[size_t(m)];
            n->binding =
                member.kind == ClassMember::Kind::Field ? Binding::Field : Binding::ClassMember;
            // Fields bind to their field index, other members to their index in members.
            n->index = member.kind == ClassMember::Kind::Field ? member.field : uint32_t(m);
            return;
        }
    }
    // Only scope_.proc, never frameProc, gains slots, so Eval/Execute code adds no locals to the
    // running procedure.
    if (scope_.proc && !scope_.explicitVars && !interp_.isKnownGlobalName(n->name)) {
        // an undeclared name in a procedure: a local of its own unless a global of that name
        // exists when it runs
        addLocal(*scope_.proc, n->name);
        n->binding = Binding::Implicit;
        // This is the slot the name now has; when addLocal found the name already there, such as a
        // Sub's own name, it is that existing slot.
        n->index = uint32_t(findLocal(*scope_.proc, n->name));
        n->global = interp_.global(n->name);
        return;
    }
    n->binding = Binding::Global;
    n->global = interp_.global(n->name);
}

} // namespace vbs
