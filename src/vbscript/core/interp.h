// The interpreter: runs compiled programs (bytecode over syntax trees with bound names) on a
// value stack of frames. Errors are return values: every instruction reports failure and leaves
// the error in the interpreter, so On Error Resume Next is a check at each statement boundary.
#pragma once

#include "vbscript/core/ast.h"
#include "vbscript/core/builtins.h"
#include "vbscript/core/engine.h"
#include "vbscript/core/errors.h"
#include "vbscript/core/object.h"
#include "vbscript/core/value.h"
#include "vbscript/core/value_stack.h"
#include "vbscript/core/watchdog.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace vbs {

class ClassInstance;
class ErrObject;
struct Code;
struct Instr;
struct StmtInfo;

// A script class after compilation.
struct ClassMember {
    enum class Kind : uint8_t { Field, Method, Property } kind = Kind::Field;
    bool isPublic = true;
    uint32_t field = 0;
    const ProcDecl* method = nullptr; // Sub or Function
    const ProcDecl* get = nullptr;
    const ProcDecl* let = nullptr;
    const ProcDecl* set = nullptr;
};

struct ClassDef {
    std::u16string name;
    const ClassDecl* decl = nullptr;
    std::vector<ClassMember> members;
    std::unordered_map<std::u16string, uint32_t> lookup; // lower-case name -> member
    int32_t defaultMember = -1;
    const ProcDecl* initialize = nullptr;
    const ProcDecl* terminate = nullptr;
    uint32_t fieldCount = 0;
    std::shared_ptr<Code> fieldBounds; // the bounds of the array fields, compiled at first New

    int32_t find(std::u16string_view name) const;
};

// One global name: variable, constant, procedure, class, named object or library function. The
// value comes first: the bytecode reads it at the global's own address.
struct GlobalVar {
    enum class Kind : uint8_t { Undefined, Variable, Const, Procedure, Class, Builtin, HostMember };
    Value value; // Variable, Const, named object; Empty for every other kind (read unchecked)
    Kind kind = Kind::Undefined;
    bool namedObject = false;
    std::u16string name;
    const ProcDecl* proc = nullptr;           // Procedure
    ClassDef* cls = nullptr;                  // Class
    const BuiltinFunction* builtin = nullptr; // Builtin (or shadowed library function)
    Object* hostObject = nullptr;             // HostMember: the named object that has the member
};

// An implicit local of a procedure is the global of the same name as soon as such a global
// exists (made by global code or ExecuteGlobal); until then it is the procedure's own slot.
inline Binding resolvedBinding(const NameExpr* n) {
    if (n->binding != Binding::Implicit) return n->binding;
    return n->global->kind == GlobalVar::Kind::Undefined ? Binding::Local : Binding::Global;
}

// A few values or subscripts without allocating; more go to the heap.
template <typename T, size_t N> class SmallBuffer {
public:
    explicit SmallBuffer(size_t count) : count_(count) {
        if (count > N) big_.resize(count);
    }
    T* data() { return count_ > N ? big_.data() : small_.data(); }
    std::span<T> span() { return {data(), count_}; }
    T& operator[](size_t i) { return data()[i]; }

private:
    std::array<T, N> small_{};
    std::vector<T> big_;
    size_t count_;
};
using ArgumentBuffer = SmallBuffer<Value, 6>;
using SubscriptBuffer = SmallBuffer<int32_t, 8>;

// One of the six comparisons (= <> < > <= >=) on two numbers of one type.
template <typename T> inline bool compareAs(BinaryOp op, T x, T y) {
    switch (op) {
    case BinaryOp::Eq:
        return x == y;
    case BinaryOp::Ne:
        return x != y;
    case BinaryOp::Lt:
        return x < y;
    case BinaryOp::Gt:
        return x > y;
    case BinaryOp::Le:
        return x <= y;
    default:
        return x >= y;
    }
}
inline bool isIntTag(Tag t) {
    return t == Tag::Integer || t == Tag::Long;
}

// The integer result type of Integer/Long arithmetic, promoted when it does not fit.
[[gnu::always_inline]] inline void setIntResult(Value& out, int64_t r, bool anyLong) {
    if (!anyLong && r >= -32768 && r <= 32767)
        out.setInteger(int16_t(r));
    else if (r >= INT32_MIN && r <= INT32_MAX)
        out.setLong(int32_t(r));
    else
        out.setDouble(double(r));
}

inline bool isComparison(BinaryOp op) {
    return op >= BinaryOp::Eq && op <= BinaryOp::Ge;
}

enum class Flow : uint8_t { Normal, Error, ExitDo, ExitFor, ExitProc };

struct Frame {
    Value* slots = nullptr;
    uint32_t firstTemp = 0;         // slots from here on are the code's temporaries
    const ProcDecl* proc = nullptr; // nullptr for global code
    ClassInstance* me = nullptr;
    bool resumeNext = false;
    bool explicitVars = false;
};

class Interpreter {
public:
    Interpreter();
    ~Interpreter();

    // --- host operations (see Engine)
    void reset();
    void addNamedObject(std::u16string_view name, Ref<Object> object, bool globalMembers);
    bool addCode(std::u16string_view code, bool keepOnError = false);
    RunResult run(std::u16string_view name, std::span<const Value> args, Value* result);
    bool evaluate(std::u16string_view expression, Value& result);
    void setTimeoutMs(int64_t ms) { timeoutMs_ = ms; }
    // A host wait (WScript.Sleep): sleeps, but ends at the run's deadline and then returns
    // false, the run ending with the time-out error.
    bool sleepFor(int64_t ms);
    void setAllowUI(bool allow) { context_.uiAllowed = allow; }
    void setHostUI(HostUI* ui) { context_.ui = ui; }
    const ErrorRecord& errorRecord() const { return record_; }
    void clearErrorRecord() { record_.clear(); }
    BuiltinRegistry& builtins() { return builtins_; }

    // --- used by the compiler
    GlobalVar* global(std::u16string_view name); // finds or creates
    GlobalVar* findGlobal(std::u16string_view name) const;
    bool isKnownGlobalName(std::u16string_view name) const;
    // Gives an undefined global its library or host meaning, if it has one now.
    bool refreshGlobal(GlobalVar* g);

    // --- used by classes, langfuncs and Eval/Execute
    bool callProcValues(const ProcDecl* proc, ClassInstance* me, std::span<Value> args,
                        Value* result);
    Result<Value> invokeClass(ClassInstance* inst, std::u16string_view name, Invoke kind,
                              std::span<Value> args);
    void terminateInstance(ClassInstance* inst);
    Result<Value> evalString(std::u16string_view expression);    // Eval from a script
    Status executeString(std::u16string_view code, bool global); // Execute / ExecuteGlobal
    ErrObject& errObject() { return *err_; }
    RandomState& random() { return random_; }
    bool hasPendingError() const { return hasError_; }
    Value makeProcRef(std::u16string_view name); // GetRef
    ScriptError takePendingError();

private:
    friend class Compiler;

    // errors
    bool raise(ErrorCode code);
    bool raise(ScriptError error);
    bool raiseNamed(ErrorCode code, std::u16string_view name); // the error names `name`
    // Errors raised from here on are at this place (not at the running statement).
    void setLocation(uint32_t line, uint32_t column) {
        curLine_ = line;
        curColumn_ = column;
        curStmt_ = nullptr;
    }
    void noteLocation(uint32_t line, uint32_t column);
    void fillRecord(const Program* program, bool compileError);
    void syncErrObject();

    // declarations and flow (exec.cpp)
    // Declarations over evaluated values.
    bool upperBounds(std::span<Value> values, std::span<int32_t> uppers); // one per value
    bool notFixed(const Expr* name);
    bool declareArray(const Expr* name, std::span<Value> dims, bool redim, bool preserve);
    bool eraseVariable(const Expr* target);
    void setConst(const Expr* name, Value value);
    bool seedRandom(const Value* seed);
    bool checkTimeout();
    // At every loop turn and call: false (the time-out raised) once the deadline has passed.
    bool tick() { return !watchdog_.expired() || checkTimeout(); }
    bool truth(Value& v, bool& out);
    bool resumeAfterError();

    // bytecode (vm.cpp, vm_loops.cpp)
    Flow runCode(const Code& code);
    const Value* readOperand(const Code& code, uint32_t operand, Value& scratch);
    bool fetch(const Code& code, uint32_t operand, Value& out);
    Value* directDest(const Code& code, uint32_t operand);
    bool storeOperand(const Code& code, uint32_t operand, Value&& value);
    bool binaryResult(const Code& code, const Instr& in, Value& r, bool keepLeft = false);
    bool arithmetic(const Code& code, const Instr& in);
    bool jumpUnless(const Code& code, const Instr& in, bool& jump, bool keepLeft = false);
    bool index(const Code& code, const Instr& in);
    bool indexValues(const Code& code, uint32_t target, std::span<Value> args, Value& out);
    bool refElement(const Code& code, const Instr& in);
    void writeBack(const Code& code, const Instr& in);
    bool storeIndex(const Code& code, const Instr& in);
    bool callGlobal(const Code& code, const Instr& in);
    bool memberTarget(const Code& code, const Instr& in, Ref<Object>& obj);
    bool memberResult(Object* o, const MemberExpr* m, Invoke how, Value* args, size_t n,
                      Value& result);
    bool callMemberOn(const Code& code, const Instr& in, Object* o);
    bool callMember(const Code& code, const Instr& in);
    bool callMemberOfMember(const Code& code, const Instr& in);
    bool append(const Code& code, const Instr& in);
    Value* appendTarget(const Expr* target);
    bool appendSlowly(const Expr* target, Value& rhs);
    bool forBegin(const ForStmt* f, Value* state, bool& enter);
    bool forStep(const ForStmt* f, Value* state, bool& again);
    bool forPastEnd(const Value* state, bool& past);
    bool forEachBegin(const ForEachStmt* s, Value collection, Value& state, bool& enter);
    bool forEachStep(const ForEachStmt* s, Value& state, bool& again);

    // names, members, assignments, nested code (vm_names.cpp)
    bool callName(const NameExpr* n, std::span<Value> args, Value& out, Invoke how);
    void passByValue(Value& arg);
    std::span<Value> byValue(std::span<Value> args);
    bool valueOf(const Code& code, const Instr& in);
    bool assign(const Code& code, const Instr& in);
    bool assignable(Value& value, bool isSet);
    bool invokeWith(Object* obj, std::u16string_view name, Invoke kind, std::span<Value> args,
                    Value value, const MemberExpr* site = nullptr);
    bool assignInto(Value& var, std::span<Value> args, Value value, Invoke kind);
    bool assignName(const NameExpr* n, std::span<Value> args, Value value, bool isSet);
    bool assignMember(const Value& object, const MemberExpr* m, std::span<Value> args, Value value,
                      bool isSet);
    bool assignClassMember(ClassInstance* inst, int32_t index, std::span<Value> args, Value value,
                           Invoke kind, bool fromInside);
    bool newObject(const NewExpr* e, Value& out);
    bool sizeArrayFields(ClassInstance* inst);
    Flow runNested(const Code& code, uint32_t variables, Value* results, size_t count);
    bool evalInFrame(Expr& expr, Value& out);

    // values (eval.cpp)
    bool callGlobalValues(const NameExpr* e, std::span<Value> args, Value& out, bool isCall);
    bool fastArithmetic(BinaryOp op, const Value& a, const Value& b, Value& out);
    bool binarySlow(BinaryOp op, Value& a, Value& b, Value& out, bool numericStrings = true);
    bool unaryValue(bool isNot, Value& v, Value& out);
    bool subscriptValues(std::span<Value> args, int32_t* indexes);
    int32_t memberIndex(const MemberExpr* e, const ClassInstance* inst);
    bool applyArgValues(const Value& target, std::span<Value> args, Value& out);
    Value* elementSlot(Value& array, std::span<const int32_t> indexes, bool forWrite);
    bool builtinArgCount(const BuiltinFunction* fn, size_t count);
    bool callBuiltinValues(const BuiltinFunction* fn, std::span<Value> args, Value& out);
    bool resolveDefault(Value& v); // object -> its default value for Let
    Value* variableAddress(const Expr* e, bool create);

    // calls (calls.cpp)
    bool enterFrame(const ProcDecl* proc, size_t& base);
    void leaveFrame(size_t base);
    const Code& codeOf(const ProcDecl* proc);
    bool checkArgumentCount(const ProcDecl* proc, size_t count);
    bool callProcMoved(const ProcDecl* proc, ClassInstance* me, Value* args, size_t count,
                       Value* result);
    bool runProcBody(const ProcDecl* proc, ClassInstance* me, size_t base, Value* result);
    bool callClassMemberMoved(ClassInstance* inst, int32_t index, Value* args, size_t count,
                              Value& out, bool fromInside);
    bool invokeObjectValues(Object* obj, std::u16string_view name, Invoke kind,
                            std::span<Value> args, Value& out, const MemberExpr* site = nullptr);
    bool callHostMember(Object* obj, const MemberExpr* m, Invoke kind, Value* args, size_t count,
                        Value& out);
    bool invokeHost(Object* obj, std::u16string_view name, Invoke kind, std::span<Value> args,
                    Value& out, const MemberExpr* site);
    [[gnu::noinline, gnu::cold]] bool raiseHostError(ScriptError& err, std::u16string_view name);

    void releaseGlobals();

    // programs
    struct RunState;
    bool runProgram(Program* program);
    void beginRun(RunState& saved);
    bool endRun(RunState& saved, const Program* program);

    BuiltinRegistry builtins_;
    BuiltinContext context_;
    RandomState random_;
    std::vector<std::unique_ptr<GlobalVar>> globals_;
    std::unordered_map<std::u16string, GlobalVar*> globalIndex_;
    std::vector<Ref<Object>> globalMemberObjects_;
    std::vector<std::unique_ptr<Program>> programs_;
    std::vector<std::unique_ptr<ClassDef>> classes_;
    std::vector<std::unique_ptr<Program>>
        graveyard_; // programs forgotten by reset(), kept for live objects
    Ref<ErrObject> err_;

    ValueStack stack_;
    size_t sp_ = 0;
    Frame* frame_ = nullptr;
    int depth_ = 0;
    int runDepth_ = 0;
    std::vector<Value> withStack_;

    bool hasError_ = false;
    ScriptError error_;
    bool locationSet_ = false;
    uint32_t errLine_ = 0, errColumn_ = 0;
    uint32_t curLine_ = 0, curColumn_ = 0;
    const StmtInfo* curStmt_ = nullptr; // the running bytecode statement (then curLine_ is stale)
    const Program* currentProgram_ = nullptr;
    const Program* errProgram_ = nullptr;
    ErrorRecord record_;
    std::vector<ExprPtr> evalTrees_; // Eval's expressions (running code may still point in)

    int64_t timeoutMs_ = 0;
    Watchdog watchdog_;
    bool timedOut_ = false;
    std::shared_ptr<bool> alive_;
    uintptr_t stackLimit_ = 0; // the native stack may not go below this address (0: no run)
    size_t stackBudget_ = 3u << 20;

public:
    // Native stack a run may use before "Out of stack space" (hosts on big threads raise it).
    void setStackBudget(size_t bytes) { stackBudget_ = bytes; }
};

// The Err object.
class ErrObject final : public Object {
public:
    std::u16string typeName() const override { return u"Object"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override;
    bool hasMember(std::u16string_view name) const override;
    void set(const ScriptError& e) {
        number = e.number;
        description = e.description;
        source = e.source;
    }
    void clear() {
        number = 0;
        description.clear();
        source.clear();
        helpFile.clear();
        helpContext = 0;
    }
    int32_t number = 0;
    std::u16string description, source, helpFile;
    int32_t helpContext = 0;
};

// An instance of a script class.
class ClassInstance final : public Object {
public:
    ClassInstance(Interpreter* interp, const ClassDef* cls, std::shared_ptr<bool> alive)
        : Object(ClassInstanceKind()), interp_(interp), cls_(cls), alive_(std::move(alive)),
          fields(cls->fieldCount) {}
    std::u16string typeName() const override { return cls_->name; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override;
    bool hasMember(std::u16string_view name) const override;
    const ClassDef* classDef() const { return cls_; }
    bool terminated = false;

protected:
    void destroy() override;

private:
    Interpreter* interp_;
    const ClassDef* cls_;
    std::shared_ptr<bool> alive_;

public:
    std::vector<Value> fields;
};

int32_t findMember(const MemberExpr* e, const ClassInstance* inst); // -1: no such member

// The number of the member a call site keeps for a host object, resolved again when the object is
// another than the one it was resolved on; -1 when the object keeps none.
[[gnu::always_inline]] inline int32_t keptMemberAt(const MemberExpr& site, Object& obj) {
    const uint64_t key = obj.keptKey();
    if (site.keptObject != key) [[unlikely]] {
        site.keptMember = obj.keepMember(site.name);
        site.keptObject = key;
    }
    return site.keptMember;
}

// Binary and unary operators on values (operators.cpp). Fast paths live in the interpreter.
// numericStrings: see compare(); true when an operand was written as a literal.
Result<Value> binaryOperation(BinaryOp op, const Value& a, const Value& b,
                              bool numericStrings = true);

// A literal, with parentheses or minus signs around it or not ((5), -(-5)): comparisons convert
// a string to the other side's number when that side is written so.
inline bool isLiteral(const Expr* e) {
    for (;;) {
        if (e->kind == ExprKind::Paren)
            e = static_cast<const ParenExpr*>(e)->inner.get();
        else if (e->kind == ExprKind::Unary && !static_cast<const UnaryExpr*>(e)->isNot)
            e = static_cast<const UnaryExpr*>(e)->operand.get();
        else
            return e->kind == ExprKind::Literal;
    }
}
// The value of such a literal; false when it is not one or its negation fails (-"a").
bool literalValue(const Expr* e, Value& out);
Result<Value> negate(const Value& a);
Result<Value> logicalNot(const Value& a);

} // namespace vbs
