// The script engine a host embeds: add named objects and code, run procedures, execute
// statements, evaluate expressions, and read the error record of the last failure.
#pragma once

#include "vbscript/core/builtins.h"
#include "vbscript/core/errors.h"
#include "vbscript/core/host.h"
#include "vbscript/core/object.h"
#include "vbscript/core/value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vbs {

class Interpreter;

// The engine's description of its last error.
struct ErrorRecord {
    int32_t number = 0;
    std::u16string
        source; // "Microsoft VBScript runtime error", "... compilation error", Err.Source
    std::u16string description;
    std::u16string text; // the source line where the error happened (empty if unknown)
    int line = 0;        // 1-based line in the code text that was added
    int column = 0;      // 0-based column

    bool isSet() const { return number != 0; }
    void clear() { *this = ErrorRecord(); }
};

enum class RunResult {
    Ok,
    Error,      // the procedure raised an error; see error()
    NotDefined, // no procedure of that name exists (error() holds number 35)
};

class Engine {
public:
    // `library` registers the functions, constants and objects the host offers beyond the
    // language itself; by default the standard library (link the target vbscript).
    explicit Engine(LibraryRegistration library = registerStandardLibrary);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Only "VBScript" is known; returns false for any other language.
    bool setLanguage(std::u16string_view language);
    // Forgets all code, variables and named objects; keeps the host, UI setting and time-out.
    void reset();
    void setAllowUI(bool allow);
    void setHostUI(HostUI* ui);
    // Bounds a single run (addCode, run, executeStatement, evaluate). 0 = no limit.
    void setTimeoutMs(int64_t milliseconds);
    // A wait of the host during a run (a Sleep method): ends early at the run's time-out and
    // then returns false; the host's method then fails and the run ends with the time-out.
    bool sleep(int64_t milliseconds);

    // Adds an object under a global name. With globalMembers the object's members are also
    // reachable without the object name (hasMember() decides).
    void addNamedObject(std::u16string_view name, Ref<Object> object, bool globalMembers);

    // Compiles the code and runs its global statements. False on a syntax or runtime error;
    // the error record says which (a syntax error leaves nothing of the code behind).
    bool addCode(std::u16string_view code);
    // Runs the Sub or Function `name` (any case) with the arguments (passed by value).
    RunResult run(std::u16string_view name, std::span<const Value> args, Value* result = nullptr);
    // Executes statements at global scope (ExecuteGlobal).
    bool executeStatement(std::u16string_view code);
    // Evaluates an expression at global scope.
    bool evaluate(std::u16string_view expression, Value& result);

    const ErrorRecord& error() const;
    void clearError();

    // The built-in functions, constants and creatable objects of this engine.
    BuiltinRegistry& builtins();
    Interpreter& interpreter() { return *interp_; }

private:
    std::unique_ptr<Interpreter> interp_;
};

} // namespace vbs
