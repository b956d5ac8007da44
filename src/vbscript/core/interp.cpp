// The interpreter's global state: global names, programs, runs, the error record.
#include "vbscript/core/interp.h"

#include "vbscript/core/bytecode.h"
#include "vbscript/core/compiler.h"
#include "vbscript/core/parser.h"

namespace vbs {

namespace {
// The value stack has 65536 slots; a frame that does not fit raises OutOfStackSpace.
constexpr size_t kValueStackSize = 1u << 16;
// This source is stamped on any error raised without its own source.
const char16_t* const kRuntimeSource = u"Microsoft VBScript runtime error";
} // namespace

// alive_ is shared with every ProcRef, so a ProcRef can tell that its interpreter has been
// destroyed. Err is registered as a named object without global members.
Interpreter::Interpreter() : stack_(kValueStackSize), alive_(std::make_shared<bool>(true)) {
    err_ = makeObject<ErrObject>();
    context_.random = &random_;
    context_.interpreter = this;
    registerLanguageFunctions(builtins_);
    addNamedObject(u"Err", err_, false);
}

// Globals are released while the interpreter is still whole, so Class_Terminate can run. Only
// afterwards is alive_ cleared, so later ProcRef calls fail with ObjectRequired.
Interpreter::~Interpreter() {
    releaseGlobals();
    *alive_ = false;
    withStack_.clear();
    globals_.clear();
}

void Interpreter::releaseGlobals() {
    // script variables first, so that Class_Terminate still finds the named objects
    for (size_t i = 0; i < globals_.size(); ++i)
        if (!globals_[i]->namedObject) globals_[i]->value = Value();
    // The second pass releases the named objects themselves.
    for (size_t i = 0; i < globals_.size(); ++i)
        globals_[i]->value = Value();
}

// Parsed programs move to graveyard_ instead of being freed, because ProcRef objects hold raw
// ProcDecl pointers into them. Err is registered again because the globals were cleared.
void Interpreter::reset() {
    releaseGlobals();
    globals_.clear();
    globalIndex_.clear();
    globalMemberObjects_.clear();
    for (auto& p : programs_)
        graveyard_.push_back(std::move(p));
    programs_.clear();
    err_->clear();
    record_.clear();
    addNamedObject(u"Err", err_, false);
}

// ------------------------------------------------------------------ globals

GlobalVar* Interpreter::findGlobal(std::u16string_view name) const {
    // Keys are lower-cased, so names match without regard to case.
    auto it = globalIndex_.find(lowerCase(name));
    return it == globalIndex_.end() ? nullptr : it->second;
}

// Unlike findGlobal, this creates the entry on first use, keeping the spelling given for error
// messages. refreshGlobal then binds it to a builtin constant, function or host member if one
// exists; otherwise it stays Undefined.
GlobalVar* Interpreter::global(std::u16string_view name) {
    std::u16string key = lowerCase(name);
    auto it = globalIndex_.find(key);
    if (it != globalIndex_.end()) return it->second;
    auto g = std::make_unique<GlobalVar>();
    g->name = std::u16string(name);
    GlobalVar* raw = g.get();
    globals_.push_back(std::move(g));
    globalIndex_.emplace(std::move(key), raw);
    refreshGlobal(raw);
    return raw;
}

// Constants are tried before functions, and functions before host objects, which are tried in
// registration order with the first match winning. The result is true only when the kind changed.
bool Interpreter::refreshGlobal(GlobalVar* g) {
    if (g->kind != GlobalVar::Kind::Undefined) return false;
    if (const Value* c = builtins_.findConstant(g->name)) {
        g->kind = GlobalVar::Kind::Const;
        g->value = *c;
        return true;
    }
    if (const BuiltinFunction* f = builtins_.findFunction(g->name)) {
        g->kind = GlobalVar::Kind::Builtin;
        g->builtin = f;
        return true;
    }
    for (auto& o : globalMemberObjects_) {
        if (o->hasMember(g->name)) {
            g->kind = GlobalVar::Kind::HostMember;
            g->hostObject = o.get();
            return true;
        }
    }
    return false;
}

// This checks the same sources as refreshGlobal without creating a global entry.
bool Interpreter::isKnownGlobalName(std::u16string_view name) const {
    if (GlobalVar* g = findGlobal(name); g && g->kind != GlobalVar::Kind::Undefined) return true;
    if (builtins_.findConstant(name) || builtins_.findFunction(name)) return true;
    for (auto& o : globalMemberObjects_)
        if (o->hasMember(name)) return true;
    return false;
}

// Any existing kind for the name is overwritten. With globalMembers, every global is rescanned so
// that names still Undefined can bind to the new object's members; refreshGlobal leaves other
// kinds untouched.
void Interpreter::addNamedObject(std::u16string_view name, Ref<Object> object, bool globalMembers) {
    GlobalVar* g = global(name);
    g->kind = GlobalVar::Kind::Variable;
    g->namedObject = true;
    g->value = Value::object(object.get());
    if (globalMembers && object) {
        globalMemberObjects_.push_back(object);
        for (auto& other : globals_)
            refreshGlobal(other.get());
    }
}

// ------------------------------------------------------------------ errors

bool Interpreter::raise(ErrorCode code) {
    return raise(makeError(code));
}

// fillRecord appends the detail to the description, for example ": 'x'".
bool Interpreter::raiseNamed(ErrorCode code, std::u16string_view name) {
    ScriptError err = makeError(code);
    err.detail = std::u16string(name);
    return raise(std::move(err));
}

// It returns false so callers can write "return raise(...)". The location is taken only at the
// first raise after it was cleared, so later raises passing the same error outward keep the
// innermost position.
bool Interpreter::raise(ScriptError error) {
    if (error.source.empty()) error.source = kRuntimeSource;
    error_ = std::move(error);
    hasError_ = true;
    if (!locationSet_) {
        locationSet_ = true;
        // The current statement's position is preferred, and the loose line and column are the
        // fallback.
        errLine_ = curStmt_ ? curStmt_->line : curLine_;
        errColumn_ = curStmt_ ? curStmt_->column : curColumn_;
        errProgram_ = currentProgram_;
    }
    return false;
}

void Interpreter::syncErrObject() {
    err_->set(error_);
}

static std::u16string sourceLine(const std::u16string& source, uint32_t line) {
    uint32_t current = 1;
    size_t start = 0;
    for (size_t i = 0; i < source.size() && current < line; ++i) {
        if (source[i] == u'\n') {
            ++current;
            start = i + 1;
        }
    }
    if (current != line) return {};
    size_t end = start;
    while (end < source.size() && source[end] != u'\r' && source[end] != u'\n')
        ++end;
    return source.substr(start, end - start);
}

// errProgram_ is preferred because the error may have come from a procedure of an earlier program
// than the one run. An errLine_ of 0 leaves the text empty.
void Interpreter::fillRecord(const Program* program, bool) {
    record_.number = error_.number;
    record_.description = error_.description;
    if (!error_.detail.empty()) record_.description += u": '" + error_.detail + u"'";
    record_.source = error_.source;
    record_.line = int(errLine_);
    record_.column = int(errColumn_);
    const Program* p = errProgram_ ? errProgram_ : program;
    record_.text = p && errLine_ ? sourceLine(p->source, errLine_) : std::u16string();
}

// ------------------------------------------------------------------ runs

struct Interpreter::RunState {
    bool hasError;
    ScriptError error;
    bool locationSet;
    uint32_t errLine, errColumn, curLine, curColumn;
    const StmtInfo* curStmt;
    const Program* errProgram;
    const Program* currentProgram;
};

// Runs nest, for example a host call or Class_Terminate inside a running script, so the whole
// error state is saved and later restored by endRun. Only the outermost run sets the native stack
// limit (zero when the budget exceeds the current address) and arms the watchdog.
void Interpreter::beginRun(RunState& saved) {
    saved = RunState{hasError_, error_,     locationSet_, errLine_,    errColumn_,
                     curLine_,  curColumn_, curStmt_,     errProgram_, currentProgram_};
    hasError_ = false;
    locationSet_ = false;
    errProgram_ = nullptr;
    if (runDepth_++ == 0) {
        curStmt_ = nullptr;
        char probe;
        auto base = reinterpret_cast<uintptr_t>(&probe);
        stackLimit_ = base > stackBudget_ ? base - stackBudget_ : 0;
        timedOut_ = false;
        if (timeoutMs_ > 0) watchdog_.arm(timeoutMs_);
    }
}

// The outcome and record come from this run's error before the outer state is restored. The
// outermost run disarms the watchdog.
bool Interpreter::endRun(RunState& saved, const Program* program) {
    bool ok = !hasError_;
    if (!ok) fillRecord(program, false);
    --runDepth_;
    hasError_ = saved.hasError;
    error_ = std::move(saved.error);
    locationSet_ = saved.locationSet;
    errLine_ = saved.errLine;
    errColumn_ = saved.errColumn;
    curLine_ = saved.curLine;
    curColumn_ = saved.curColumn;
    curStmt_ = saved.curStmt;
    errProgram_ = saved.errProgram;
    currentProgram_ = saved.currentProgram;
    if (runDepth_ == 0) {
        stackLimit_ = 0;
        watchdog_.disarm();
    }
    return ok;
}

bool Interpreter::runProgram(Program* program) {
    // Top-level code is compiled once, on first run.
    if (!program->code) program->code = compileBody(program->statements, 0, 0);
    const Code& code = *program->code;
    if (!stack_.reach(sp_ + code.frameSize)) return raise(ErrorCode::OutOfStackSpace);
    size_t base = sp_;
    sp_ += code.frameSize;
    Frame f;
    f.slots = &stack_[base];
    f.firstTemp = code.firstTemp;
    f.explicitVars = program->optionExplicit;
    Frame* saved = frame_;
    frame_ = &f;
    currentProgram_ = program;
    // With blocks left open when an error stops the code are popped back to their depth on entry.
    size_t withBase = withStack_.size();
    const StmtInfo* savedStmt = curStmt_;
    Flow flow = runCode(code);
    curStmt_ = savedStmt;
    while (withStack_.size() > withBase)
        withStack_.pop_back();
    leaveFrame(base);
    frame_ = saved;
    return flow != Flow::Error;
}

// A syntax error fills the record and runs nothing. A parsed program stays in programs_ even when
// its run fails, so procedures it declared remain defined.
bool Interpreter::addCode(std::u16string_view code, bool) {
    Parser parser(code);
    std::unique_ptr<Program> program = parser.parseProgram();
    if (!program) {
        const SyntaxError& e = parser.error();
        record_.number = e.error.number;
        record_.description = e.error.description;
        record_.source = e.error.source;
        record_.line = int(e.line);
        record_.column = int(e.column);
        record_.text = sourceLine(std::u16string(code), e.line);
        return false;
    }
    program->source = std::u16string(code);
    Program* p = program.get();
    programs_.push_back(std::move(program));
    Compiler(*this).compileProgram(*p);
    RunState saved;
    beginRun(saved);
    runProgram(p);
    return endRun(saved, p);
}

// Only a name bound to a Procedure can be run. The arguments are copied into a mutable vector for
// callProcValues. A failure is already pending and is reported by endRun, so ok is not needed.
RunResult Interpreter::run(std::u16string_view name, std::span<const Value> args, Value* result) {
    GlobalVar* g = findGlobal(name);
    if (!g || g->kind != GlobalVar::Kind::Procedure) {
        record_.clear();
        record_.number = errorNumber(ErrorCode::SubNotDefined);
        record_.description = u"Sub or Function not defined";
        record_.source = kRuntimeSource;
        return RunResult::NotDefined;
    }
    std::vector<Value> argv(args.begin(), args.end());
    RunState saved;
    beginRun(saved);
    Frame f; // a host call runs from global scope
    Frame* savedFrame = frame_;
    frame_ = &f;
    Value out;
    bool ok = callProcValues(g->proc, nullptr, argv, &out);
    frame_ = savedFrame;
    (void)ok;
    if (!endRun(saved, g->proc->program)) return RunResult::Error;
    if (result) *result = std::move(out);
    return RunResult::Ok;
}

// On a syntax error the record's text is the whole expression. On a runtime error with no source
// line, the expression is used as the text.
bool Interpreter::evaluate(std::u16string_view expression, Value& result) {
    Parser parser(expression);
    ExprPtr expr = parser.parseExpressionOnly();
    if (!expr) {
        const SyntaxError& e = parser.error();
        record_.number = e.error.number;
        record_.description = e.error.description;
        record_.source = e.error.source;
        record_.line = int(e.line);
        record_.column = int(e.column);
        record_.text = std::u16string(expression);
        return false;
    }
    RunState saved;
    beginRun(saved);
    Frame f;
    Frame* savedFrame = frame_;
    frame_ = &f;
    Value out;
    evalInFrame(*expr, out);
    frame_ = savedFrame;
    if (!endRun(saved, nullptr)) {
        if (record_.text.empty()) record_.text = std::u16string(expression);
        return false;
    }
    result = std::move(out);
    return true;
}

// This evaluates in the current frame without a run of its own. The parsed tree is kept in
// evalTrees_ after use. A pending error is cleared and returned as the result instead.
Result<Value> Interpreter::evalString(std::u16string_view expression) {
    Parser parser(expression);
    ExprPtr expr = parser.parseExpressionOnly();
    if (!expr) return parser.error().error;
    Value out;
    bool ok = evalInFrame(*expr, out);
    evalTrees_.push_back(std::move(expr));
    if (!ok) {
        ScriptError e = error_;
        hasError_ = false;
        locationSet_ = false;
        return e;
    }
    return out;
}

// Unless global is set, code executed inside a procedure or class method is compiled against that
// scope and run in place over the procedure's slots. Otherwise it runs as a new top-level program.
Status Interpreter::executeString(std::u16string_view code, bool global) {
    Parser parser(code);
    std::unique_ptr<Program> program = parser.parseProgram();
    if (!program) return parser.error().error;
    program->source = std::u16string(code);
    Program* p = program.get();
    programs_.push_back(std::move(program));
    const ProcDecl* proc = !global && frame_ ? frame_->proc : nullptr;
    const ClassDef* cls = !global && frame_ && frame_->me ? frame_->me->classDef() : nullptr;
    Compiler compiler(*this);
    if (proc || cls)
        compiler.compileInFrame(*p, proc, cls);
    else
        compiler.compileProgram(*p);
    bool ok;
    if (proc || cls) {
        uint32_t variables = proc ? proc->slotCount : 0;
        p->code = compileBody(p->statements, variables, variables);
        ok = runNested(*p->code, variables, nullptr, 0) != Flow::Error;
    } else {
        ok = runProgram(p);
    }
    if (!ok) {
        ScriptError e = error_;
        hasError_ = false;
        locationSet_ = false;
        return e;
    }
    return Ok{};
}

// Class_Terminate runs as its own nested run so it cannot disturb the caller's error state, and
// the record is saved around endRun.
void Interpreter::terminateInstance(ClassInstance* inst) {
    const ProcDecl* term = inst->classDef()->terminate;
    if (!term) return;
    RunState saved;
    beginRun(saved);
    Frame f;
    Frame* savedFrame = frame_;
    frame_ = &f;
    callProcValues(term, inst, {}, nullptr);
    frame_ = savedFrame;
    ErrorRecord keep = record_;
    endRun(saved, nullptr);
    record_ = keep; // an error in Class_Terminate is not reported
}

// A procedure as an object (GetRef): calling its default member runs the procedure.
class ProcRef final : public Object {
public:
    ProcRef(Interpreter* in, const ProcDecl* p, std::shared_ptr<bool> alive)
        : in_(in), proc_(p), alive_(std::move(alive)) {}
    std::u16string typeName() const override { return u"Object"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        if (!*alive_) return ErrorCode::ObjectRequired;
        // Only the default member can be read or called; named members and assignment are refused.
        if (!name.empty() || kind == Invoke::Let || kind == Invoke::Set)
            return ErrorCode::NotSupported;
        Value out;
        // The interpreter's pending error is taken out and returned as this call's error.
        if (!in_->callProcValues(proc_, nullptr, args, &out)) return in_->takePendingError();
        return out;
    }

private:
    Interpreter* in_;
    const ProcDecl* proc_;
    std::shared_ptr<bool> alive_;
};

// Clearing the location lets the next raise record its own position.
ScriptError Interpreter::takePendingError() {
    ScriptError e = error_;
    hasError_ = false;
    locationSet_ = false;
    return e;
}

// A name that is not a procedure yields Empty rather than an error.
Value Interpreter::makeProcRef(std::u16string_view name) {
    GlobalVar* g = findGlobal(name);
    if (!g || g->kind != GlobalVar::Kind::Procedure) return Value();
    return Value::object(new ProcRef(this, g->proc, alive_));
}

} // namespace vbs
