// Statement execution. A statement returns how control leaves it; an error is a value that
// the enclosing block hands to On Error Resume Next or passes up.
#include "vbscript/interp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>

namespace vbs {

// Returns true while the watchdog has not expired; once it has, timedOut_ is set, which later
// stops resumeAfterError from swallowing the TimeOut error raised here.
bool Interpreter::checkTimeout() {
    if (!watchdog_.expired()) return true;
    timedOut_ = true;
    return raise(ErrorCode::TimeOut);
}

// A plain sleep is used when no script run is in progress or no timeout is configured. Otherwise
// the watchdog sleeps and returns false if the time limit runs out first; the caller then sees
// false with timedOut_ set.
bool Interpreter::sleepFor(int64_t ms) {
    if (runDepth_ == 0 || timeoutMs_ <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    }
    if (watchdog_.sleepFor(ms)) return true;
    timedOut_ = true;
    return false;
}

// Fast path: when both operands of =, <>, <, <=, > or >= can be peeked as Integer or Long values,
// they are compared as integers without evaluating either side. Any other shape, such as Double,
// String or a Variant needing conversion, falls through to full evaluation followed by truth.
bool Interpreter::condition(const Expr* e, bool& out) {
    if (e->kind == ExprKind::Binary) {
        auto* b = static_cast<const BinaryExpr*>(e);
        if (b->op >= BinaryOp::Eq && b->op <= BinaryOp::Ge) {
            const Value* x = peekOperand(b->left.get());
            // The right operand is peeked only after the left one succeeded. A null from either
            // peek selects the general path.
            const Value* y = x ? peekOperand(b->right.get()) : nullptr;
            if (y && (x->tag() == Tag::Integer || x->tag() == Tag::Long) &&
                (y->tag() == Tag::Integer || y->tag() == Tag::Long)) {
                out = compareAs(b->op, x->asInt(), y->asInt());
                return true;
            }
        }
    }
    Value v;
    if (!eval(e, v)) return false;
    return truth(v, out);
}

// A condition of an If or of a loop's top: with On Error Resume Next an error in it goes on
// into the condition's block, as if it were True.
bool Interpreter::conditionOrResume(const Expr* e, bool& out) {
    if (condition(e, out)) return true;
    out = true;
    return resumeAfterError();
}

// On Error Resume Next: the pending error goes to the Err object and running goes on.
bool Interpreter::resumeAfterError() {
    // A timed-out run is never resumed, even under On Error Resume Next, so a timeout always ends
    // the script.
    if (!frame_->resumeNext || timedOut_) return false;
    // The pending error is copied into Err before the flags are cleared. Once cleared, the error
    // is gone for the rest of the block.
    syncErrObject();
    hasError_ = false;
    locationSet_ = false;
    return true;
}

// Whether a value counts as True in a condition: Null does not, objects by their default value.
bool Interpreter::truth(Value& v, bool& out) {
    if (v.tag() == Tag::Boolean) {
        out = v.asBool();
        return true;
    }
    if (v.isNull()) {
        out = false;
        return true;
    }
    // An object is first replaced by its default property value. If that lookup fails, its error
    // is left pending and false is returned.
    if (v.isObject() && !resolveDefault(v)) return false;
    auto b = toBool(v);
    if (!b.ok()) return raise(b.takeError());
    out = b.value();
    return true;
}

Flow Interpreter::execBlock(const Block& block) {
    // Each Error flow is offered to On Error Resume Next and skipped when it is resumed. Exit
    // flows and unresumed errors end the block and pass up to the caller.
    for (const auto& s : block) {
        Flow f = exec(s.get());
        if (f == Flow::Normal) continue;
        if (f == Flow::Error && resumeAfterError()) continue;
        return f;
    }
    return Flow::Normal;
}

Flow Interpreter::exec(const Stmt* s) {
    // The location is recorded before any work, so an error raised inside the statement reports
    // this statement's line and column.
    setLocation(s->line, s->column);
    switch (s->kind) {
    case StmtKind::Call: {
        auto* c = static_cast<const CallStmt*>(s);
        Value ignored;
        const Expr* e = c->call.get();
        bool ok;
        // Calls, member accesses and global names are evaluated with Invoke::Call, so a bare name
        // or member used as a statement is invoked as a procedure. Any other expression is simply
        // evaluated, and its result is discarded.
        if (e->kind == ExprKind::Call)
            ok = evalCall(static_cast<const CallExpr*>(e), ignored, Invoke::Call);
        else if (e->kind == ExprKind::Member)
            ok = evalMember(static_cast<const MemberExpr*>(e), {}, ignored, Invoke::Call);
        else if (e->kind == ExprKind::Name &&
                 resolvedBinding(static_cast<const NameExpr*>(e)) == Binding::Global) {
            auto* n = static_cast<const NameExpr*>(e);
            ok = evalGlobal(n, n->global, {}, ignored, true);
        } else
            ok = eval(e, ignored);
        return ok ? Flow::Normal : Flow::Error;
    }
    case StmtKind::Assign:
        return execAssign(static_cast<const AssignStmt*>(s));
    case StmtKind::Dim:
        return execDim(static_cast<const DimStmt*>(s));
    case StmtKind::ReDim:
        return execReDim(static_cast<const ReDimStmt*>(s));
    case StmtKind::Erase:
        return execErase(static_cast<const EraseStmt*>(s));
    case StmtKind::Const:
        return execConst(static_cast<const ConstStmt*>(s));
    case StmtKind::If:
        return execIf(static_cast<const IfStmt*>(s));
    case StmtKind::Select:
        return execSelect(static_cast<const SelectStmt*>(s));
    case StmtKind::For:
        return execFor(static_cast<const ForStmt*>(s));
    case StmtKind::ForEach:
        return execForEach(static_cast<const ForEachStmt*>(s));
    case StmtKind::Do:
        return execDo(static_cast<const DoStmt*>(s));
    case StmtKind::While:
        return execWhile(static_cast<const WhileStmt*>(s));
    case StmtKind::Exit:
        switch (static_cast<const ExitStmt*>(s)->what) {
        case ExitKind::Do:
            return Flow::ExitDo;
        case ExitKind::For:
            return Flow::ExitFor;
        default:
            return Flow::ExitProc;
        }
    case StmtKind::OnError:
        // Both On Error forms clear Err and set the frame's flag; only the Resume Next form sets
        // it to true.
        frame_->resumeNext = static_cast<const OnErrorStmt*>(s)->resumeNext;
        err_->clear();
        return Flow::Normal;
    case StmtKind::With:
        return execWith(static_cast<const WithStmt*>(s));
    case StmtKind::Randomize:
        return execRandomize(static_cast<const RandomizeStmt*>(s));
    case StmtKind::Nop:
        return Flow::Normal;
    }
    return Flow::Normal;
}

Flow Interpreter::execAssign(const AssignStmt* s) {
    // Fast path for s = s & x: the target must be a non-member name, and the left operand of the
    // concatenation must name the very same variable, matching binding, index and global.
    const Expr* t = s->target.get();
    // s = s & x on a local string: append in place when the string is not shared
    if (!s->isSet && t->kind == ExprKind::Name &&
        static_cast<const NameExpr*>(t)->binding != Binding::ClassMember &&
        s->value->kind == ExprKind::Binary) {
        auto* b = static_cast<const BinaryExpr*>(s->value.get());
        if (b->op == BinaryOp::Concat && b->left->kind == ExprKind::Name &&
            static_cast<const NameExpr*>(b->left.get())->binding ==
                static_cast<const NameExpr*>(t)->binding &&
            static_cast<const NameExpr*>(b->left.get())->index ==
                static_cast<const NameExpr*>(t)->index &&
            static_cast<const NameExpr*>(b->left.get())->global ==
                static_cast<const NameExpr*>(t)->global) {
            // Only a variable that already holds a string qualifies. If x fails to evaluate, the
            // error is returned here and the general path is not tried.
            Value* var = variableAddress(t, false);
            if (var && var->isString()) {
                Value rhs;
                if (!eval(b->right.get(), rhs)) return Flow::Error;
                // appendInPlace may refuse, for example when the string storage is shared. The
                // concatenation is then computed normally and the result is stored back.
                if (rhs.isString() && var->isString() && var->appendInPlace(rhs.asString()))
                    return Flow::Normal;
                Value joined;
                auto r = binaryOperation(BinaryOp::Concat, *var, rhs);
                if (!r.ok()) return raise(r.takeError()) ? Flow::Normal : Flow::Error;
                *var = r.take();
                return Flow::Normal;
            }
        }
    }
    Value v;
    if (!eval(s->value.get(), v)) return Flow::Error;
    // Second fast path: a value that is not an object, assigned without Set, goes straight into a
    // local slot (through deref) or into a plain global variable. Constants, named objects and
    // object values go through assignTo, which applies the full rules.
    if (!s->isSet && t->kind == ExprKind::Name && !v.isObject()) {
        auto* n = static_cast<const NameExpr*>(t);
        Binding b = resolvedBinding(n);
        if (b == Binding::Local) {
            frame_->slots[n->index].deref() = std::move(v);
            return Flow::Normal;
        }
        if (b == Binding::Global && n->global->kind == GlobalVar::Kind::Variable &&
            !n->global->namedObject) {
            n->global->value = std::move(v);
            return Flow::Normal;
        }
    }
    return assignTo(t, std::move(v), s->isSet) ? Flow::Normal : Flow::Error;
}

// Upper bounds of a Dim or ReDim from their values, checked.
bool Interpreter::upperBounds(std::span<Value> values, std::vector<int32_t>& uppers) {
    // Each bound is converted to Long and appended to uppers. -1 is the smallest accepted upper
    // bound, and anything below it raises SubscriptOutOfRange.
    for (Value& x : values) {
        auto l = toLong(x);
        if (!l.ok()) return raise(l.takeError());
        if (l.value() < -1) return raise(ErrorCode::SubscriptOutOfRange);
        uppers.push_back(l.value());
    }
    // The total element count across all dimensions is capped at kMaxElements. A larger request
    // raises OutOfMemory instead of allocating.
    if (ArrayData::elementCount(uppers) > ArrayData::kMaxElements)
        return raise(ErrorCode::OutOfMemory);
    return true;
}

// ReDim Preserve of a one-dimensional array nothing else shares: the elements stay where they
// are and the storage grows by doubling, so growing by one in a loop is linear overall.
static bool resizeInPlace(Value& var, std::span<const int32_t> uppers) {
    // In-place growth needs a one-dimensional array on both the old and new side. It also needs
    // refs == 1 and locks == 0, so that no other value or running loop sees the storage change.
    if (!var.isArray() || uppers.size() != 1) return false;
    ArrayData* a = var.asArray();
    if (a->refs != 1 || a->locks != 0 || a->bounds.size() != 1) return false;
    size_t count = ArrayData::elementCount(uppers);
    // Example: with capacity 4, a request for 5 elements reserves max(5, 8) = 8. The next three
    // growths by one then reallocate nothing.
    if (count > a->items.capacity()) a->items.reserve(std::max(count, 2 * a->items.capacity()));
    a->items.resize(count);
    a->bounds[0] = {0, int32_t(count)};
    return true;
}

// The elements of `old` whose indexes exist in `fresh` (ReDim Preserve; only the last
// dimension may change).
static bool preserveElements(const ArrayData* old, ArrayData* fresh) {
    // A mismatch in the number of dimensions, or in any dimension but the last, returns false, and
    // the caller raises SubscriptOutOfRange. An old array with no bounds matches anything and
    // contributes no elements.
    if (!old->bounds.empty() && old->bounds.size() != fresh->bounds.size()) return false;
    for (size_t k = 0; k + 1 < old->bounds.size(); ++k)
        if (old->bounds[k].count != fresh->bounds[k].count) return false;
    if (old->bounds.empty()) return true;
    std::vector<int32_t> idx(fresh->bounds.size(), 0);
    for (size_t flat = 0; flat < old->items.size(); ++flat) {
        size_t rem = flat;
        // The flat position is split into indexes with the last dimension varying fastest.
        // Example: with old counts (2, 3), flat 4 gives idx[1] = 4 % 3 = 1, rem = 1, and idx[0] =
        // 1 % 2 = 1, so the index is (1, 1).
        for (size_t k = idx.size(); k-- > 0;) {
            idx[k] = int32_t(rem % size_t(old->bounds[k].count));
            rem /= size_t(old->bounds[k].count);
        }
        int64_t to = fresh->flatIndex(idx);
        // A negative flatIndex means the index lies outside the new bounds, so that element is
        // dropped, as happens when the last dimension shrinks.
        if (to >= 0) fresh->items[size_t(to)] = old->items[flat];
    }
    return true;
}

// A fixed-size array refuses a plain ReDim ("This array is fixed or temporarily locked").
bool Interpreter::notFixed(const Expr* name) {
    Value* var = variableAddress(name, false);
    // Only an existing fixed array refuses. An undeclared name, or a non-array value, passes.
    if (var && var->isArray() && var->asArray()->fixed) return raise(ErrorCode::ArrayFixedOrLocked);
    return true;
}

// Dim name(bounds) and ReDim [Preserve] name(bounds), the bounds evaluated (one rule for the
// bytecode and the tree).
bool Interpreter::declareArray(const Expr* name, std::span<Value> dims, bool redim,
                               bool preserve) {
    if (redim && !preserve && !notFixed(name)) return false;
    std::vector<int32_t> uppers;
    if (!upperBounds(dims, uppers)) return false;
    // The variable is looked up only after the bounds have been converted and checked, so a bad
    // bound leaves the variable untouched.
    Value* var = variableAddress(name, true);
    if (!var) return raise(ErrorCode::IllegalAssignment);
    if (!redim) {
        ArrayData* a = ArrayData::create(uppers);
        // Dim with bounds makes a fixed array. Dim a() with no bounds makes a dynamic one that
        // ReDim may size later.
        a->fixed = !uppers.empty();
        *var = Value::array(a);
        return true;
    }
    // This check also covers ReDim Preserve, which skipped the earlier notFixed test.
    if (var->isArray() && var->asArray()->fixed) return raise(ErrorCode::ArrayFixedOrLocked);
    // When in-place growth does not apply, a fresh array is built, and Preserve copies over the
    // elements whose indexes still exist. Without Preserve, or when the variable held no array,
    // the fresh array simply replaces the old value.
    if (preserve && resizeInPlace(*var, uppers)) return true;
    Value keep = Value::array(ArrayData::create(uppers));
    if (preserve && var->isArray() && !preserveElements(var->asArray(), keep.asArray()))
        return raise(ErrorCode::SubscriptOutOfRange);
    *var = std::move(keep);
    return true;
}

// Evaluates a list of expressions (Dim and ReDim bounds) by the tree.
bool Interpreter::evalAll(const std::vector<ExprPtr>& exprs, std::vector<Value>& out) {
    // out is resized to match the expression count. The same vector is reused for each variable of
    // a Dim or ReDim.
    out.resize(exprs.size());
    for (size_t i = 0; i < exprs.size(); ++i)
        if (!eval(exprs[i].get(), out[i])) return false;
    return true;
}

Flow Interpreter::execDim(const DimStmt* s) {
    std::vector<Value> dims;
    // Only entries declared with parentheses are handled here. Each is evaluated and declared in
    // turn, and the first failure stops the rest of the list.
    for (auto& v : s->vars)
        if (v.isArray && (!evalAll(v.dims, dims) || !declareArray(v.name.get(), dims, false, false)))
            return Flow::Error;
    return Flow::Normal;
}

Flow Interpreter::execReDim(const ReDimStmt* s) {
    std::vector<Value> dims;
    for (auto& v : s->vars) {
        // the fixed check comes before the bounds are evaluated
        if (!s->preserve && !notFixed(v.name.get())) return Flow::Error;
        if (!evalAll(v.dims, dims) || !declareArray(v.name.get(), dims, true, s->preserve))
            return Flow::Error;
    }
    return Flow::Normal;
}

bool Interpreter::eraseVariable(const Expr* target) {
    Value* var = variableAddress(target, false);
    // Erase on anything but an array variable raises TypeMismatch.
    if (!var || !var->isArray()) return raise(ErrorCode::TypeMismatch);
    ArrayData* a = var->asArray();
    // A fixed array keeps its bounds and element count, and its elements are replaced by newly
    // constructed values. A dynamic array becomes an array with no bounds at all.
    if (a->fixed) {
        ArrayData* fresh = ArrayData::create({});
        fresh->bounds = a->bounds;
        fresh->items.resize(a->items.size());
        fresh->fixed = true;
        *var = Value::array(fresh);
    } else {
        *var = Value::array(ArrayData::create({}));
    }
    return true;
}

Flow Interpreter::execErase(const EraseStmt* s) {
    for (auto& t : s->targets)
        if (!eraseVariable(t.get())) return Flow::Error;
    return Flow::Normal;
}

void Interpreter::setConst(const Expr* n, Value v) {
    auto* name = static_cast<const NameExpr*>(n);
    // A global is re-marked as Const. This keeps later plain assignments off the fast path in
    // execAssign, which only writes Kind::Variable globals directly.
    if (name->binding == Binding::Global) {
        name->global->kind = GlobalVar::Kind::Const;
        name->global->value = std::move(v);
    } else if (Value* var = variableAddress(name, true)) {
        *var = std::move(v);
    }
}

Flow Interpreter::execConst(const ConstStmt* s) {
    for (auto& [n, e] : s->items) {
        Value v;
        if (!eval(e.get(), v)) return Flow::Error;
        setConst(n.get(), std::move(v));
    }
    return Flow::Normal;
}

Flow Interpreter::execIf(const IfStmt* s) {
    // Branches are tested in order. The first true condition runs its block and ends the If, and
    // if none is true the Else block runs.
    for (auto& [cond, body] : s->branches) {
        bool c;
        // Under On Error Resume Next, a failing condition counts as true, so that branch's body
        // runs.
        if (!conditionOrResume(cond.get(), c)) return Flow::Error;
        if (c) return execBlock(body);
    }
    return execBlock(s->elseBlock);
}

Flow Interpreter::execSelect(const SelectStmt* s) {
    Value subject;
    // The subject is evaluated once, and an object subject is reduced to its default value before
    // any Case is tested.
    if (!eval(s->subject.get(), subject)) return Flow::Error;
    if (subject.isObject() && !resolveDefault(subject)) return Flow::Error;
    for (auto& clause : s->cases) {
        // A clause with no tests is Case Else, which always matches.
        bool match = clause.tests.empty();
        for (auto& t : clause.tests) {
            Value v;
            if (!eval(t.value.get(), v)) {
                // On Error Resume Next goes on with the next statement: this case's body
                if (!resumeAfterError()) return Flow::Error;
                return execBlock(clause.body);
            }
            if (v.isObject() && !resolveDefault(v)) return Flow::Error;
            if (t.isRange) {
                Value hi;
                if (!eval(t.high.get(), hi)) return Flow::Error;
                // Whether either side is a literal expression is passed on to the comparison,
                // computed separately for the low and the high bound.
                bool subjectLiteral = isLiteral(s->subject.get());
                auto lo = compare(subject, v, false, subjectLiteral || isLiteral(t.value.get()));
                auto up = compare(subject, hi, false, subjectLiteral || isLiteral(t.high.get()));
                if (!lo.ok()) return raise(lo.takeError()) ? Flow::Normal : Flow::Error;
                if (!up.ok()) return raise(up.takeError()) ? Flow::Normal : Flow::Error;
                // A range matches when low <= subject <= high. For example, Case 1 To 5 with
                // subject 3 gives Greater and Less, which is a match.
                match =
                    (lo.value() == CompareResult::Greater || lo.value() == CompareResult::Equal) &&
                    (up.value() == CompareResult::Less || up.value() == CompareResult::Equal);
            } else {
                auto r = binaryOperation(t.op, subject, v,
                                         isLiteral(s->subject.get()) || isLiteral(t.value.get()));
                if (!r.ok()) return raise(r.takeError()) ? Flow::Normal : Flow::Error;
                // Only a Boolean True result matches. A Null result from the comparison does not
                // select the clause.
                match = r.value().tag() == Tag::Boolean && r.value().asBool();
            }
            if (match) break;
        }
        // Only the first matching clause runs, and later clauses are not tested.
        if (match) return execBlock(clause.body);
    }
    return Flow::Normal;
}

// A loop absorbs only its own kind of Exit. Exit Proc, errors and the other loop kind's Exit pass
// up unchanged.
static Flow loopExit(Flow f, Flow mine) {
    if (f == mine) return Flow::Normal;
    return f;
}

Flow Interpreter::execFor(const ForStmt* s) {
    // The three slots hold from, to and step, with the step defaulting to Integer 1 when the
    // statement gives none.
    Value state[3] = {Value(), Value(), Value::integer(1)};
    bool more;
    if (!eval(s->from.get(), state[0]) || !eval(s->to.get(), state[1]) ||
        (s->step && !eval(s->step.get(), state[2])) || !forBegin(s, state, more)) {
        // On Error Resume Next: the body runs once, then Next finds no loop (92)
        if (!resumeAfterError()) return Flow::Error;
        Flow f = execBlock(s->body);
        if (f != Flow::Normal) return loopExit(f, Flow::ExitFor);
        // The error is placed at the For statement itself and raised as ForLoopNotInitialized. It
        // is returned as Error so the enclosing block can resume past it again.
        setLocation(s->line, s->column);
        raise(ErrorCode::ForLoopNotInitialized);
        return Flow::Error;
    }
    while (more) {
        Flow f = execBlock(s->body);
        if (f != Flow::Normal) return loopExit(f, Flow::ExitFor);
        // forStep advances the counter and recomputes more. A failure ends the loop as Error with
        // no resume.
        if (!forStep(s, state, more)) return Flow::Error;
    }
    return Flow::Normal;
}

// For Each whose collection failed, or is none, under On Error Resume Next: running goes on with
// the next statement, the first of the body, and the Next after it fails as "not a collection".
Flow Interpreter::forEachWithoutCollection(const ForEachStmt* s) {
    // The body runs exactly once, as if the loop had been entered. Any Exit For from it is still
    // absorbed by loopExit.
    Flow f = execBlock(s->body);
    if (f != Flow::Normal) return loopExit(f, Flow::ExitFor);
    raise(ErrorCode::NotACollection);
    return Flow::Error;
}

Flow Interpreter::execForEach(const ForEachStmt* s) {
    Value coll;
    if (!eval(s->collection.get(), coll)) {
        if (!resumeAfterError()) return Flow::Error;
        return forEachWithoutCollection(s);
    }
    Value* var = variableAddress(s->var.get(), true);
    // A control variable that cannot be addressed raises InvalidForLoopControl, and the result of
    // raise picks the returned flow.
    if (!var) return raise(ErrorCode::InvalidForLoopControl) ? Flow::Normal : Flow::Error;
    if (coll.isArray()) {
        // hold keeps its own reference to the array for the whole loop, while the body may
        // reassign the variable the array came from.
        Value hold = coll;
        const ArrayData* a = hold.asArray();
        // an array declared as "Dim a()" and never sized has no bounds and no elements
        size_t count = a->bounds.empty() ? 0 : a->items.size();
        for (size_t i = 0; i < count; ++i) {
            // visitIndex maps the visit position to a storage slot. A slot past the end stops the
            // loop instead of reading out of range.
            size_t at = a->visitIndex(i);
            if (at >= a->items.size()) break;
            *var = a->items[at];
            Flow f = execBlock(s->body);
            if (f != Flow::Normal) return loopExit(f, Flow::ExitFor);
            // A false from tick ends the loop as Error after the current iteration.
            if (!tick()) return Flow::Error;
        }
        return Flow::Normal;
    }
    // Neither a non-object nor a Nothing value can be enumerated, so each raises NotACollection.
    if (!coll.isObject() || !coll.asObject()) {
        raise(ErrorCode::NotACollection);
        if (!resumeAfterError()) return Flow::Error;
        return forEachWithoutCollection(s);
    }
    auto en = coll.asObject()->enumerate();
    if (!en.ok()) return raise(en.takeError()) ? Flow::Normal : Flow::Error;
    std::unique_ptr<Enumerator> it = en.take();
    Value item;
    while (it->next(item)) {
        *var = std::move(item);
        // item is reset after it has been moved into the variable, so each next call starts from
        // an empty value.
        item = Value();
        Flow f = execBlock(s->body);
        if (f != Flow::Normal) return loopExit(f, Flow::ExitFor);
        if (!tick()) return Flow::Error;
    }
    // a collection run to its end leaves the loop variable Empty (Exit For keeps the item)
    if (Value* v = variableAddress(s->var.get(), true)) *v = Value();
    return Flow::Normal;
}

Flow Interpreter::execDo(const DoStmt* s) {
    for (;;) {
        // The top test is used for Do While/Until ... Loop. The loop stops when the condition
        // equals until: While stops on False, and Until stops on True.
        if (s->condition && !s->testAtEnd) {
            bool c;
            if (!condition(s->condition.get(), c)) {
                if (!resumeAfterError()) return Flow::Error;
                // An error in the top test, once resumed, enters the body, whichever of While or
                // Until is used.
                c = !s->until; // the body runs
            }
            if (c == s->until) break;
        }
        Flow f = execBlock(s->body);
        if (f != Flow::Normal) return loopExit(f, Flow::ExitDo);
        if (!tick()) return Flow::Error;
        // An error in the bottom test is returned as Error and is not resumed here.
        if (s->condition && s->testAtEnd) {
            bool c;
            if (!condition(s->condition.get(), c)) return Flow::Error;
            if (c == s->until) break;
        }
    }
    return Flow::Normal;
}

Flow Interpreter::execWhile(const WhileStmt* s) {
    for (;;) {
        bool c;
        if (!conditionOrResume(s->condition.get(), c)) return Flow::Error;
        if (!c) break;
        Flow f = execBlock(s->body);
        // Every non-Normal flow is passed up, so an Exit Do inside a While reaches the enclosing
        // Do loop.
        if (f != Flow::Normal) return f;
        if (!tick()) return Flow::Error;
    }
    return Flow::Normal;
}

Flow Interpreter::execWith(const WithStmt* s) {
    Value obj;
    // With needs an object (Nothing will do until a member is used). After an error On Error
    // Resume Next goes on with the next statement, the first of the body.
    if (!eval(s->object.get(), obj)) {
        if (!resumeAfterError()) return Flow::Error;
        // After a resumed evaluation error, Empty is pushed, so member uses in the body fail on
        // their own.
        obj = Value();
    } else if (!obj.isObject()) {
        raise(ErrorCode::ObjectRequired);
        if (!resumeAfterError()) return Flow::Error;
    }
    // The body's member expressions resolve against the top of withStack_. The entry is popped
    // after every way out of the body, errors and Exits included.
    withStack_.push_back(std::move(obj));
    Flow f = execBlock(s->body);
    withStack_.pop_back();
    return f;
}

Flow Interpreter::execRandomize(const RandomizeStmt* s) {
    Value v;
    // The seed expression is evaluated only when one is given. A null pointer then tells
    // seedRandom to use the time of day.
    if (s->seed && !eval(s->seed.get(), v)) return Flow::Error;
    return seedRandom(s->seed ? &v : nullptr) ? Flow::Normal : Flow::Error;
}

// Randomize [seed]: no seed takes the time of day.
bool Interpreter::seedRandom(const Value* given) {
    double seed;
    if (given) {
        auto d = toDouble(*given);
        if (!d.ok()) return raise(d.takeError());
        seed = d.value();
    } else {
        // 86400000000 microseconds make a day, so the seed is the seconds since midnight UTC with
        // a microsecond fraction, from 0 up to just under 86400.
        auto now = std::chrono::system_clock::now().time_since_epoch();
        seed = double(std::chrono::duration_cast<std::chrono::microseconds>(now).count() %
                      86400000000LL) /
               1e6;
    }
    uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    // The double's bits are folded together in two steps. For example, mixed = 0x12345678 becomes
    // (0x5678 ^ 0x1234) << 8 = 0x444C00.
    uint32_t mixed = uint32_t(bits >> 32) ^ uint32_t(bits);
    mixed = ((mixed & 0xFFFF) ^ (mixed >> 16)) << 8;
    // Only bits 8 to 23 of the generator state are replaced, and its low byte is kept from the
    // previous seed.
    random_.seed = (random_.seed & 0xFF) | (mixed & 0xFFFF00);
    return true;
}

} // namespace vbs
