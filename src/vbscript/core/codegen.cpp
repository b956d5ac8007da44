// Compiles bound syntax trees to bytecode: every statement and expression becomes instructions
// over frame slots.
#include "vbscript/core/bytecode.h"
#include "vbscript/core/interp.h"

#include <utility>

namespace vbs {

namespace {

// A global that holds a value now: its uses become operands checked when they run.
bool holdsValue(const GlobalVar* g) {
    return g->kind == GlobalVar::Kind::Variable || g->kind == GlobalVar::Kind::Const;
}

class CodeGen {
public:
    CodeGen(uint32_t variableSlots, uint32_t referenceSlots)
        : nextTemp_(variableSlots), referenceSlots_(referenceSlots) {
        code_ = std::make_shared<Code>();
        code_->firstTemp = variableSlots;
        maxTemp_ = variableSlots;
    }

    std::shared_ptr<Code> run(const Block& body) {
        block(body);
        return finish();
    }
    std::shared_ptr<Code> run(std::span<const Expr* const> exprs) {
        uint32_t first = temps(uint32_t(exprs.size()));
        for (size_t i = 0; i < exprs.size(); ++i)
            exprInto(exprs[i], slot(first + uint32_t(i)));
        return finish();
    }

private:
    std::shared_ptr<Code> finish() {
        emit(Op::End);
        threadJumps();
        integerConstants();
        code_->frameSize = maxTemp_;
        return std::move(code_);
    }

    // ---------------------------------------------------------------- emitting

    size_t emit(Op op, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, const void* p = nullptr,
                uint8_t sub = 0, uint16_t n = 0) {
        Instr in;
        in.op = op;
        in.a = a;
        in.b = b;
        in.c = c;
        in.p = p;
        in.sub = sub;
        in.n = n;
        in.stmt = pendingStmt_;
        pendingStmt_ = kNoStmt;
        code_->instrs.push_back(in);
        return code_->instrs.size() - 1;
    }
    uint32_t here() const { return uint32_t(code_->instrs.size()); }
    Instr& at(size_t index) { return code_->instrs[index]; }
    void patchA(const std::vector<size_t>& jumps, uint32_t target) {
        for (size_t j : jumps)
            at(j).a = target;
    }

    // A jump to a plain Jump or Loop goes straight to where that one goes (the end of an If
    // inside a loop jumps to the loop's back edge, for one); a jump to End or Return is one.
    void threadJumps() {
        auto& code = code_->instrs;
        auto isPlainJump = [&](uint32_t at) {
            return at < code.size() && code[at].stmt == kNoStmt &&
                   (code[at].op == Op::Jump || code[at].op == Op::Loop);
        };
        for (Instr& in : code) {
            bool jump = in.op == Op::Jump || in.op == Op::JumpUnless || in.op == Op::CaseUnless ||
                        in.op == Op::JumpIfFalse || in.op == Op::JumpIfTrue;
            for (int hops = 0; jump && hops < 8 && isPlainJump(in.a); ++hops) {
                const Instr& next = code[in.a];
                if (next.op == Op::Loop && in.op == Op::Jump)
                    in.op = Op::Loop;
                else if (next.op == Op::Loop)
                    break; // keep the time-out check on the way
                in.a = next.a;
            }
            // a jump to the end leaves at once
            if (in.op == Op::Jump && in.a < code.size() &&
                (code[in.a].op == Op::End || code[in.a].op == Op::Return)) {
                in.op = code[in.a].op;
                in.sub = code[in.a].sub;
            }
        }
    }

    // Arithmetic and comparisons with an Integer constant on the right carry its value in the
    // instruction.
    void integerConstants() {
        struct Form {
            Op general, integer;
        };
        static constexpr Form kForms[] = {{Op::Add, Op::AddInteger},
                                          {Op::Subtract, Op::SubtractInteger},
                                          {Op::Multiply, Op::MultiplyInteger},
                                          {Op::Binary, Op::BinaryInteger},
                                          {Op::JumpUnless, Op::JumpUnlessInteger}};
        for (Instr& in : code_->instrs) {
            if (operandKind(in.c) != OperandKind::Constant) continue;
            const Value& k = code_->constants[operandIndex(in.c)];
            if (k.tag() != Tag::Integer) continue;
            for (const Form& f : kForms)
                if (in.op == f.general) {
                    in.op = f.integer;
                    in.imm = k.asInt();
                    break;
                }
        }
    }

    // ---------------------------------------------------------------- slots and operands

    uint32_t temps(uint32_t count) {
        uint32_t first = nextTemp_;
        nextTemp_ += count;
        if (nextTemp_ > maxTemp_) maxTemp_ = nextTemp_;
        return first;
    }
    static uint32_t slot(uint32_t index) { return makeOperand(OperandKind::Slot, index); }

    uint32_t constant(const Value& v) {
        code_->constants.push_back(v);
        return makeOperand(OperandKind::Constant, uint32_t(code_->constants.size() - 1));
    }
    uint32_t global(const NameExpr* n) {
        for (size_t i = 0; i < code_->globals.size(); ++i)
            if (code_->globals[i].name == n) return makeOperand(OperandKind::Global, uint32_t(i));
        code_->globals.push_back(GlobalUse{n->global, n});
        return makeOperand(OperandKind::Global, uint32_t(code_->globals.size() - 1));
    }
    // The operand of a variable name; false for names that are procedures, library functions
    // or members of Me.
    bool variableOperand(const NameExpr* n, bool forStore, uint32_t& out) {
        switch (n->binding) {
        case Binding::Local:
            out = n->index < referenceSlots_ ? makeOperand(OperandKind::RefSlot, n->index)
                                             : slot(n->index);
            return true;
        case Binding::Field:
            out = makeOperand(OperandKind::Field, n->index);
            return true;
        case Binding::Global:
            if (holdsValue(n->global) ||
                (forStore && n->global->kind == GlobalVar::Kind::Undefined)) {
                out = global(n);
                return true;
            }
            return false;
        default:
            return false;
        }
    }
    // An expression that needs no instruction of its own: a literal or a variable.
    bool directOperand(const Expr* e, uint32_t& out) {
        Value literal;
        if (isLiteral(e) && literalValue(e, literal)) { // 5, (5), -5: a constant
            out = constant(literal);
            return true;
        }
        if (e->kind == ExprKind::Paren)
            return directOperand(static_cast<const ParenExpr*>(e)->inner.get(), out);
        if (e->kind == ExprKind::Name)
            return variableOperand(static_cast<const NameExpr*>(e), false, out);
        return false;
    }
    // The operand holding the value of `e`, computed into a new temporary when needed.
    uint32_t operand(const Expr* e) {
        uint32_t out;
        if (directOperand(e, out)) return out;
        out = slot(temps(1));
        exprInto(e, out);
        return out;
    }

    // ---------------------------------------------------------------- expressions

    void exprInto(const Expr* e, uint32_t dest) {
        uint32_t mark = nextTemp_;
        uint32_t x;
        switch (e->kind) {
        case ExprKind::Paren:
            exprInto(static_cast<const ParenExpr*>(e)->inner.get(), dest);
            break;
        case ExprKind::Binary: {
            auto* b = static_cast<const BinaryExpr*>(e);
            uint32_t l = operand(b->left.get());
            uint32_t r = operand(b->right.get());
            Op op = b->op == BinaryOp::Add   ? Op::Add
                    : b->op == BinaryOp::Sub ? Op::Subtract
                    : b->op == BinaryOp::Mul ? Op::Multiply
                    : isComparison(b->op)    ? Op::Compare
                                             : Op::Binary;
            emit(op, dest, l, r, e, uint8_t(b->op));
            break;
        }
        case ExprKind::Unary: {
            auto* u = static_cast<const UnaryExpr*>(e);
            emit(u->isNot ? Op::Not : Op::Negate, dest, operand(u->operand.get()), 0, e);
            break;
        }
        case ExprKind::Call:
            callInto(static_cast<const CallExpr*>(e), dest);
            break;
        case ExprKind::Name:
            if (directOperand(e, x))
                emit(Op::Move, dest, x, 0, e);
            else
                nameCallInto(static_cast<const NameExpr*>(e), dest);
            break;
        case ExprKind::Member:
            memberCall(static_cast<const MemberExpr*>(e), {}, dest, Invoke::Get);
            break;
        case ExprKind::New:
            emit(Op::New, dest, 0, 0, e);
            break;
        case ExprKind::Me:
            emit(Op::Me, dest, 0, 0, e);
            break;
        case ExprKind::Missing:
            emit(Op::Move, dest, constant(Value::error(kParamNotFound)), 0, e);
            break;
        case ExprKind::Literal:
            emit(Op::Move, dest, constant(static_cast<const LiteralExpr*>(e)->value), 0, e);
            break;
        }
        nextTemp_ = mark;
    }

    // A name that is not a variable: a procedure or library function called without arguments,
    // or a name whose meaning is found when it runs.
    void nameCallInto(const NameExpr* n, uint32_t dest, Invoke how = Invoke::Get) {
        if (n->binding == Binding::Global && n->global->kind == GlobalVar::Kind::Procedure)
            emit(Op::Call, dest, global(n), 0, n, 0, 0);
        else if (n->binding == Binding::Global && n->global->kind == GlobalVar::Kind::Builtin)
            emit(Op::CallBuiltin, dest, global(n), 0, n, 0, 0);
        else
            emit(Op::CallName, dest, 0, 0, n, uint8_t(how));
    }

    // Arguments by value in consecutive temporaries; the first slot.
    uint32_t valueArgs(std::span<const ExprPtr> args) {
        uint32_t first = temps(uint32_t(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            exprInto(args[i].get(), slot(first + uint32_t(i)));
        return first;
    }

    // Arguments of a script procedure: a variable given to a ByRef parameter goes by reference,
    // an element of an array variable as a copy written back after the call (`writeBacks`).
    // Without a procedure (one found when the code runs) every argument may be ByRef.
    uint32_t procArgs(const ProcDecl* proc, std::span<const ExprPtr> args,
                      std::vector<Instr>& writeBacks) {
        uint32_t first = temps(uint32_t(args.size()));
        for (size_t i = 0; i < args.size(); ++i) {
            const Expr* a = args[i].get();
            bool byRef = !proc || (i < proc->params.size() && proc->params[i].byRef);
            uint32_t var;
            if (byRef && a->kind == ExprKind::Name) {
                emit(Op::Ref, slot(first + uint32_t(i)), 0, 0, a);
            } else if (byRef && isElement(a, var)) {
                auto* c = static_cast<const CallExpr*>(a);
                uint32_t hold = temps(2 + uint32_t(c->args.size()));
                uint32_t subs = hold + 2;
                for (size_t k = 0; k < c->args.size(); ++k)
                    exprInto(c->args[k].get(), slot(subs + uint32_t(k)));
                uint16_t n = uint16_t(c->args.size());
                emit(Op::RefElement, slot(first + uint32_t(i)), var, subs, c, 0, n);
                Instr back;
                back.op = Op::StoreIndexN;
                back.a = var;
                back.b = slot(hold);
                back.c = subs;
                back.n = n;
                back.sub = kWriteBack;
                back.p = c;
                writeBacks.push_back(back);
            } else {
                exprInto(a, slot(first + uint32_t(i)));
            }
        }
        return first;
    }

    // v(subscripts) on a variable v.
    bool isElement(const Expr* e, uint32_t& var) {
        if (e->kind != ExprKind::Call) return false;
        auto* c = static_cast<const CallExpr*>(e);
        if (c->target->kind != ExprKind::Name || c->args.empty() || c->args.size() > 0xFFFF)
            return false;
        for (auto& a : c->args)
            if (a->kind == ExprKind::Missing) return false;
        return variableOperand(static_cast<const NameExpr*>(c->target.get()), false, var);
    }

    void emitWriteBacks(const std::vector<Instr>& writeBacks) {
        for (const Instr& in : writeBacks)
            code_->instrs.push_back(in);
    }

    // The operand of a member expression's object: Me is none (kNoTarget), a With block's object
    // a temporary.
    uint32_t memberObject(const MemberExpr* m) {
        if (!m->object) {
            uint32_t object = slot(temps(1));
            emit(Op::WithObject, object, 0, 0, m);
            return object;
        }
        return m->object->kind == ExprKind::Me ? kNoTarget : operand(m->object.get());
    }

    // obj.name(args): arguments that are variables or elements go by reference, the procedure
    // decides when it runs.
    void memberCall(const MemberExpr* m, std::span<const ExprPtr> args, uint32_t dest, Invoke how) {
        if (args.empty() && m->object && m->object->kind == ExprKind::Member) {
            // obj.inner.name: one instruction reads inner and reaches name on what it holds
            uint32_t object = memberObject(static_cast<const MemberExpr*>(m->object.get()));
            emit(Op::CallMemberOfMember, dest, object, 0, m, uint8_t(how), 0);
            return;
        }
        uint32_t object = memberObject(m);
        std::vector<Instr> writeBacks;
        uint32_t first = procArgs(nullptr, args, writeBacks);
        emit(Op::CallMember, dest, object, first, m, uint8_t(how), uint16_t(args.size()));
        emitWriteBacks(writeBacks);
    }

    void callInto(const CallExpr* c, uint32_t dest, Invoke how = Invoke::Get) {
        const Expr* t = c->target.get();
        if (t->kind == ExprKind::Member)
            return memberCall(static_cast<const MemberExpr*>(t), c->args, dest, how);
        if (t->kind != ExprKind::Name) {
            uint32_t target = operand(t);
            emit(Op::Apply, dest, target, valueArgs(c->args), c, 0, uint16_t(c->args.size()));
            return;
        }
        auto* n = static_cast<const NameExpr*>(t);
        uint16_t count = uint16_t(c->args.size());
        uint32_t var;
        if (variableOperand(n, false, var)) {
            if (count == 1 && c->args[0]->kind != ExprKind::Missing) {
                uint32_t index = operand(c->args[0].get());
                emit(Op::Index1, dest, var, index, c);
            } else {
                emit(Op::IndexN, dest, var, valueArgs(c->args), c, 0, count);
            }
            return;
        }
        if (n->binding == Binding::Global && n->global->kind == GlobalVar::Kind::Procedure) {
            std::vector<Instr> writeBacks;
            uint32_t first = procArgs(n->global->proc, c->args, writeBacks);
            emit(Op::Call, dest, global(n), first, c, 0, count);
            emitWriteBacks(writeBacks);
            return;
        }
        if (n->binding == Binding::Global && n->global->kind == GlobalVar::Kind::Builtin) {
            emit(Op::CallBuiltin, dest, global(n), valueArgs(c->args), c, 0, count);
            return;
        }
        std::vector<Instr> writeBacks;
        uint32_t first = procArgs(nullptr, c->args, writeBacks);
        emit(Op::CallName, dest, 0, first, n, uint8_t(Invoke::Call), count);
        emitWriteBacks(writeBacks);
    }

    // Jumps (to be patched) taken when `e` is not True.
    void jumpUnless(const Expr* e, std::vector<size_t>& jumps) {
        uint32_t mark = nextTemp_;
        if (e->kind == ExprKind::Binary && isComparison(static_cast<const BinaryExpr*>(e)->op)) {
            auto* b = static_cast<const BinaryExpr*>(e);
            uint32_t l = operand(b->left.get());
            uint32_t r = operand(b->right.get());
            jumps.push_back(emit(Op::JumpUnless, 0, l, r, e, uint8_t(b->op)));
        } else {
            jumps.push_back(emit(Op::JumpIfFalse, 0, operand(e), 0, e));
        }
        nextTemp_ = mark;
    }
    void jumpIf(const Expr* e, std::vector<size_t>& jumps) {
        uint32_t mark = nextTemp_;
        jumps.push_back(emit(Op::JumpIfTrue, 0, operand(e), 0, e));
        nextTemp_ = mark;
    }

    // ---------------------------------------------------------------- statements

    void block(const Block& statements) {
        for (const auto& s : statements)
            stmt(s.get());
    }

    // The first instruction of every statement records where it is and where On Error Resume
    // Next goes on.
    size_t beginStmt(const Stmt* s) { return beginStmtAt(s->line, s->column); }
    size_t beginStmtAt(uint32_t line, uint32_t column) {
        code_->stmts.push_back(StmtInfo{line, column, 0});
        pendingStmt_ = uint32_t(code_->stmts.size() - 1);
        return pendingStmt_;
    }
    void endStmt(size_t begin) { code_->stmts[begin].resume = here(); }

    void stmt(const Stmt* s) {
        switch (s->kind) {
        case StmtKind::Nop:
            return;
        case StmtKind::Dim:
            return dimStmt(static_cast<const DimStmt*>(s));
        case StmtKind::ReDim:
            return reDimStmt(static_cast<const ReDimStmt*>(s));
        case StmtKind::Erase: {
            size_t begin = beginStmt(s);
            for (auto& t : static_cast<const EraseStmt*>(s)->targets)
                emit(Op::Erase, 0, 0, 0, t.get());
            endStmt(begin);
            return;
        }
        case StmtKind::Const: {
            size_t begin = beginStmt(s);
            for (auto& [n, e] : static_cast<const ConstStmt*>(s)->items) {
                uint32_t mark = nextTemp_;
                emit(Op::Const, 0, operand(e.get()), 0, n.get());
                nextTemp_ = mark;
            }
            endStmt(begin);
            return;
        }
        case StmtKind::Randomize: {
            size_t begin = beginStmt(s);
            auto* r = static_cast<const RandomizeStmt*>(s);
            uint32_t mark = nextTemp_;
            emit(Op::Randomize, 0, r->seed ? operand(r->seed.get()) : 0, 0, s, r->seed ? 1 : 0);
            nextTemp_ = mark;
            endStmt(begin);
            return;
        }
        case StmtKind::Assign:
            return assign(static_cast<const AssignStmt*>(s));
        case StmtKind::Call:
            return callStmt(static_cast<const CallStmt*>(s));
        case StmtKind::If:
            return ifStmt(static_cast<const IfStmt*>(s));
        case StmtKind::Do:
            return doStmt(static_cast<const DoStmt*>(s));
        case StmtKind::While:
            return whileStmt(static_cast<const WhileStmt*>(s));
        case StmtKind::For:
            return forStmt(static_cast<const ForStmt*>(s));
        case StmtKind::Exit:
            return exitStmt(static_cast<const ExitStmt*>(s));
        case StmtKind::Select:
            return selectStmt(static_cast<const SelectStmt*>(s));
        case StmtKind::With:
            return withStmt(static_cast<const WithStmt*>(s));
        case StmtKind::ForEach:
            return forEachStmt(static_cast<const ForEachStmt*>(s));
        case StmtKind::OnError: {
            size_t begin = beginStmt(s);
            emit(Op::OnError, 0, 0, 0, s, static_cast<const OnErrorStmt*>(s)->resumeNext);
            endStmt(begin);
            return;
        }
        }
    }

    void assign(const AssignStmt* s) {
        size_t begin = beginStmt(s);
        const Expr* t = s->target.get();
        uint32_t var;
        std::vector<const Expr*> pieces;
        if (!s->isSet && appendPieces(t, s->value.get(), pieces) &&
            (t->kind == ExprKind::Member ||
             variableOperand(static_cast<const NameExpr*>(t), true, var))) {
            uint32_t mark = nextTemp_;
            uint32_t head = operand(pieces[0]);
            uint32_t rest = temps(uint32_t(pieces.size() - 1));
            for (size_t i = 1; i < pieces.size(); ++i)
                exprInto(pieces[i], slot(rest + uint32_t(i - 1)));
            emit(Op::Append, 0, head, rest, t, 0, uint16_t(pieces.size()));
            nextTemp_ = mark;
        } else if (!s->isSet && t->kind == ExprKind::Name &&
                   variableOperand(static_cast<const NameExpr*>(t), true, var)) {
            exprInto(s->value.get(), var);
        } else if (!s->isSet && t->kind == ExprKind::Call && storeIndex(s)) {
        } else {
            uint32_t mark = nextTemp_;
            assignTarget(t, operand(s->value.get()), s->isSet);
            nextTemp_ = mark;
        }
        endStmt(begin);
    }

    // The target of an assignment after its value: a name (with arguments: an element or a
    // property), a member of an object (with arguments), or the default member of a value.
    void assignTarget(const Expr* t, uint32_t value, bool isSet) {
        const Expr* inner = t;
        std::span<const ExprPtr> args;
        if (t->kind == ExprKind::Call) {
            inner = static_cast<const CallExpr*>(t)->target.get();
            args = static_cast<const CallExpr*>(t)->args;
        }
        uint16_t n = uint16_t(args.size());
        if (inner->kind == ExprKind::Name) {
            emit(Op::Assign, 0, value, valueArgs(args), inner, isSet, n);
        } else if (inner->kind == ExprKind::Member) {
            uint32_t object = memberObject(static_cast<const MemberExpr*>(inner));
            emit(Op::AssignMember, object, value, valueArgs(args), inner, isSet, n);
        } else if (t->kind == ExprKind::Call) {
            uint32_t object = operand(inner);
            emit(Op::AssignMember, object, value, valueArgs(args), nullptr, isSet, n);
        } else {
            emit(Op::Assign, 0, value, 0, nullptr, isSet); // Illegal assignment
        }
    }

    // s = s & x & y ... on a variable or a member of Me: the pieces after the target (in order,
    // into `pieces`) are appended to the string in place when nothing else shares it.
    static bool appendPieces(const Expr* target, const Expr* value,
                             std::vector<const Expr*>& pieces) {
        if (value->kind != ExprKind::Binary || pieces.size() >= 0xFFFF) return false;
        auto* b = static_cast<const BinaryExpr*>(value);
        if (b->op != BinaryOp::Concat) return false;
        if (!sameTarget(target, b->left.get()) && !appendPieces(target, b->left.get(), pieces))
            return false;
        pieces.push_back(b->right.get());
        return true;
    }
    static bool sameTarget(const Expr* target, const Expr* e) {
        if (target->kind != e->kind) return false;
        if (target->kind == ExprKind::Member) {
            auto* m = static_cast<const MemberExpr*>(target);
            auto* n = static_cast<const MemberExpr*>(e);
            return m->object && n->object && m->object->kind == ExprKind::Me &&
                   n->object->kind == ExprKind::Me && equalsNoCase(m->name, n->name);
        }
        if (target->kind != ExprKind::Name) return false;
        auto* t = static_cast<const NameExpr*>(target);
        auto* l = static_cast<const NameExpr*>(e);
        return l->binding == t->binding && l->index == t->index && l->global == t->global;
    }

    // a(i) = v on a variable: the value first, then the subscripts.
    bool storeIndex(const AssignStmt* s) {
        auto* c = static_cast<const CallExpr*>(s->target.get());
        if (c->target->kind != ExprKind::Name || c->args.empty() || c->args.size() > 0xFFFF)
            return false;
        uint32_t var;
        if (!variableOperand(static_cast<const NameExpr*>(c->target.get()), false, var))
            return false;
        for (auto& a : c->args)
            if (a->kind == ExprKind::Missing) return false;
        uint32_t mark = nextTemp_;
        uint32_t value = operand(s->value.get());
        if (c->args.size() == 1)
            emit(Op::StoreIndex1, var, value, operand(c->args[0].get()), c);
        else
            emit(Op::StoreIndexN, var, value, valueArgs(c->args), c, 0, uint16_t(c->args.size()));
        nextTemp_ = mark;
        return true;
    }

    // A call statement: the call's value, if any, is thrown away.
    void callStmt(const CallStmt* s) {
        size_t begin = beginStmt(s);
        const Expr* e = s->call.get();
        uint32_t mark = nextTemp_;
        if (e->kind == ExprKind::Call)
            callInto(static_cast<const CallExpr*>(e), kNoTarget, Invoke::Call);
        else if (e->kind == ExprKind::Member)
            memberCall(static_cast<const MemberExpr*>(e), {}, kNoTarget, Invoke::Call);
        else if (e->kind == ExprKind::Name && !isVariable(static_cast<const NameExpr*>(e)))
            nameCallInto(static_cast<const NameExpr*>(e), kNoTarget, Invoke::Call);
        else
            operand(e);
        nextTemp_ = mark;
        endStmt(begin);
    }
    bool isVariable(const NameExpr* n) {
        uint32_t var;
        return variableOperand(n, false, var);
    }

    // An error in a condition (On Error Resume Next) goes on with the first statement of the
    // condition's block.
    void ifStmt(const IfStmt* s) {
        std::vector<size_t> toEnd;
        for (size_t i = 0; i < s->branches.size(); ++i) {
            const Expr* condition = s->branches[i].first.get();
            size_t test = i == 0 ? beginStmt(s) : beginStmtAt(condition->line, condition->column);
            std::vector<size_t> skip;
            jumpUnless(condition, skip);
            code_->stmts[test].resume = here();
            block(s->branches[i].second);
            bool more = i + 1 < s->branches.size() || !s->elseBlock.empty();
            if (more) toEnd.push_back(emit(Op::Jump));
            patchA(skip, here());
        }
        block(s->elseBlock);
        patchA(toEnd, here());
    }

    // The loop's own statement record: an error in a condition at the top goes on into the
    // body, one at the bottom after the loop.
    void doStmt(const DoStmt* s) {
        std::vector<size_t> exits;
        uint32_t top = here();
        size_t head = beginStmt(s);
        if (s->condition && !s->testAtEnd) {
            if (s->until)
                jumpIf(s->condition.get(), exits);
            else
                jumpUnless(s->condition.get(), exits);
        }
        code_->stmts[head].resume = here();
        size_t bottom = kNoStmt;
        doExits_.emplace_back();
        doWiths_.push_back(withDepth_);
        block(s->body);
        doWiths_.pop_back();
        if (s->condition && s->testAtEnd) {
            bottom = beginStmt(s);
            if (s->until)
                jumpIf(s->condition.get(), exits);
            else
                jumpUnless(s->condition.get(), exits);
        }
        emit(Op::Loop, top);
        uint32_t end = here();
        patchA(exits, end);
        patchA(doExits_.back(), end);
        doExits_.pop_back();
        if (bottom != kNoStmt) code_->stmts[bottom].resume = end;
    }

    void whileStmt(const WhileStmt* s) {
        std::vector<size_t> exits;
        uint32_t top = here();
        size_t head = beginStmt(s);
        jumpUnless(s->condition.get(), exits);
        code_->stmts[head].resume = here();
        // Exit Do inside While...Wend leaves an enclosing Do, so While is no Do of its own
        block(s->body);
        emit(Op::Loop, top);
        patchA(exits, here());
    }

    void forStmt(const ForStmt* s) {
        uint32_t mark = nextTemp_;
        uint32_t state = temps(3); // start (then the counter's reference), end, step
        auto [headerFailed, intoBody] = headerFailedEntry(state);
        size_t begin = beginStmt(s);
        exprInto(s->from.get(), slot(state));
        exprInto(s->to.get(), slot(state + 1));
        if (s->step)
            exprInto(s->step.get(), slot(state + 2));
        else
            emit(Op::Move, slot(state + 2), constant(Value::integer(1)));
        size_t init = emit(Op::ForInit, state, 0, 0, s);
        uint32_t body = here();
        at(intoBody).a = body;
        forBody(s->body);
        size_t next = emit(Op::ForNext, state, body, 0, s);
        uint32_t end = here();
        at(init).b = end;
        at(next).c = end;
        forEnd(end);
        nextTemp_ = mark;
        code_->stmts[begin].resume = headerFailed;
    }

    // On Error Resume Next after an error in a For or For Each header: the body runs once,
    // then Next finds no loop. That way in (clearing the loop state) comes first and is jumped
    // over; returns where it is and its jump into the body, to be patched.
    std::pair<uint32_t, size_t> headerFailedEntry(uint32_t state) {
        size_t skip = emit(Op::Jump);
        uint32_t headerFailed = here();
        emit(Op::Move, slot(state), constant(Value()));
        size_t intoBody = emit(Op::Jump);
        at(skip).a = here();
        return {headerFailed, intoBody};
    }

    // The body of a For or For Each loop, whose Exit For statements go to its end (forEnd).
    void forBody(const Block& body) {
        forExits_.emplace_back();
        forWiths_.push_back(withDepth_);
        block(body);
        forWiths_.pop_back();
    }
    void forEnd(uint32_t end) {
        patchA(forExits_.back(), end);
        forExits_.pop_back();
    }

    // Select Case: the subject once (a literal stays a constant, for the comparison rule), then
    // each test as a comparison and a jump. An error in a Case value goes on (On Error Resume
    // Next) into that case's body; one in the subject or a comparison after End Select.
    void selectStmt(const SelectStmt* s) {
        uint32_t mark = nextTemp_;
        std::vector<size_t> records{beginStmt(s)}; // resume after End Select
        uint32_t subject;
        if (!(isLiteral(s->subject.get()) && directOperand(s->subject.get(), subject))) {
            subject = slot(temps(1));
            emit(Op::Subject, subject, operand(s->subject.get()), 0, s->subject.get());
        }
        std::vector<size_t> toEnd;
        for (const CaseClause& clause : s->cases) {
            std::vector<size_t> toBody, valueRecords;
            for (const CaseClause::Test& t : clause.tests) {
                uint32_t inner = nextTemp_;
                valueRecords.push_back(beginStmtAt(t.value->line, t.value->column));
                uint32_t low = operand(t.value.get());
                uint32_t high = t.isRange ? operand(t.high.get()) : 0;
                records.push_back(beginStmtAt(t.value->line, t.value->column));
                std::vector<size_t> miss;
                BinaryOp op = t.isRange ? BinaryOp::Ge : t.op;
                miss.push_back(emit(Op::CaseUnless, 0, subject, low, t.value.get(), uint8_t(op)));
                if (t.isRange)
                    miss.push_back(emit(Op::CaseUnless, 0, subject, high, t.high.get(),
                                        uint8_t(BinaryOp::Le)));
                nextTemp_ = inner;
                toBody.push_back(emit(Op::Jump));
                patchA(miss, here());
            }
            size_t nextCase = clause.tests.empty() ? 0 : emit(Op::Jump);
            patchA(toBody, here());
            for (size_t r : valueRecords)
                code_->stmts[r].resume = here();
            block(clause.body);
            toEnd.push_back(emit(Op::Jump));
            if (!clause.tests.empty()) at(nextCase).a = here();
        }
        patchA(toEnd, here());
        for (size_t r : records)
            code_->stmts[r].resume = here();
        nextTemp_ = mark;
    }

    // With: the object is pushed for the body's .member uses and popped after it; an error in
    // the object (On Error Resume Next) goes on into the body with Empty as the object.
    void withStmt(const WithStmt* s) {
        uint32_t mark = nextTemp_;
        size_t begin = beginStmt(s);
        emit(Op::WithBegin, 0, operand(s->object.get()), 0, s);
        nextTemp_ = mark;
        size_t over = emit(Op::Jump);
        code_->stmts[begin].resume = here();
        emit(Op::WithBegin, 0, constant(Value()), 0, s, 1);
        at(over).a = here();
        ++withDepth_;
        block(s->body);
        --withDepth_;
        emit(Op::WithEnd, 0, 0, 0, s, 0, 1);
    }

    // With blocks entered since the innermost loop of a kind began.
    uint32_t withsInside(const std::vector<uint32_t>& loopWiths) const {
        return loopWiths.empty() ? 0 : withDepth_ - loopWiths.back();
    }
    void leaveWiths(uint32_t count) {
        if (count) emit(Op::WithEnd, 0, 0, 0, nullptr, 0, uint16_t(count));
    }

    // For Each: the enumerator in a slot. After an error in the collection (On Error Resume
    // Next) the body runs once, then Next raises "Object not a collection" and goes on after
    // the loop.
    void forEachStmt(const ForEachStmt* s) {
        uint32_t mark = nextTemp_;
        uint32_t state = temps(1);
        auto [headerFailed, intoBody] = headerFailedEntry(state);
        size_t head = beginStmt(s);
        uint32_t inner = nextTemp_;
        size_t init = emit(Op::ForEachInit, state, operand(s->collection.get()), 0, s);
        nextTemp_ = inner;
        uint32_t body = here();
        at(intoBody).a = body;
        forBody(s->body);
        size_t next = beginStmt(s);
        size_t step = emit(Op::ForEachNext, state, body, 0, s);
        uint32_t end = here();
        at(init).c = end;
        at(step).c = end;
        forEnd(end);
        code_->stmts[head].resume = headerFailed;
        code_->stmts[next].resume = end;
        nextTemp_ = mark;
    }

    // Dim of arrays (a plain Dim does nothing when it runs) and ReDim: the bounds into slots,
    // then one instruction a variable. A fixed array refuses a plain ReDim before its bounds.
    void dimStmt(const DimStmt* s) {
        size_t begin = beginStmt(s);
        for (auto& v : s->vars)
            if (v.isArray) declareInstr(Op::DimArray, v, false);
        endStmt(begin);
    }
    void reDimStmt(const ReDimStmt* s) {
        size_t begin = beginStmt(s);
        for (auto& v : s->vars) {
            if (!s->preserve) emit(Op::ReDim, 0, 0, 0, v.name.get(), kFixedCheck);
            declareInstr(Op::ReDim, v, s->preserve);
        }
        endStmt(begin);
    }
    void declareInstr(Op op, const VarDecl& v, bool preserve) {
        uint32_t mark = nextTemp_;
        uint32_t first = valueArgs(v.dims);
        emit(op, 0, 0, first, v.name.get(), preserve, uint16_t(v.dims.size()));
        nextTemp_ = mark;
    }

    void exitStmt(const ExitStmt* s) {
        if (s->what == ExitKind::Do && !doExits_.empty()) {
            leaveWiths(withsInside(doWiths_));
            doExits_.back().push_back(emit(Op::Jump, 0, 0, 0, s));
        } else if (s->what == ExitKind::For && !forExits_.empty()) {
            leaveWiths(withsInside(forWiths_));
            forExits_.back().push_back(emit(Op::Jump, 0, 0, 0, s));
        } else {
            Flow how = s->what == ExitKind::Do    ? Flow::ExitDo
                       : s->what == ExitKind::For ? Flow::ExitFor
                                                  : Flow::ExitProc;
            emit(Op::Return, 0, 0, 0, s, uint8_t(how));
        }
    }

    std::shared_ptr<Code> code_;
    uint32_t nextTemp_;
    uint32_t referenceSlots_;
    uint32_t maxTemp_;
    uint32_t pendingStmt_ = kNoStmt;
    // jumps to patch with the end of the innermost Do / For
    std::vector<std::vector<size_t>> doExits_, forExits_;
    uint32_t withDepth_ = 0;                   // With blocks open
    std::vector<uint32_t> doWiths_, forWiths_; // withDepth_ where each Do / For began
};

} // namespace

std::shared_ptr<Code> compileBody(const Block& body, uint32_t variableSlots,
                                  uint32_t referenceSlots) {
    return CodeGen(variableSlots, referenceSlots).run(body);
}

std::shared_ptr<Code> compileExpressions(std::span<const Expr* const> exprs,
                                         uint32_t variableSlots) {
    return CodeGen(variableSlots, variableSlots).run(exprs);
}

} // namespace vbs
