// Registration of built-in functions, constants and creatable objects. An engine registers the
// language's own functions, then what its host offers (registerStandardLibrary by default).
#pragma once

#include "vbscript/core/errors.h"
#include "vbscript/core/object.h"
#include "vbscript/core/value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vbs {

class HostUI;

// State of Rnd/Randomize (the language's 24-bit generator).
struct RandomState {
    uint32_t seed = 0x50000;
};

// What a built-in function sees of the running engine.
struct BuiltinContext {
    HostUI* ui = nullptr;  // MsgBox / InputBox target; nullptr when none is set
    bool uiAllowed = true; // the host may deny user interface
    RandomState* random = nullptr;
    // Late-bound calls back into the engine (Eval, GetRef-style helpers); set by the engine.
    class Interpreter* interpreter = nullptr;
};

// args are the evaluated arguments (never Ref values); a missing optional argument is absent
// from the span (args.size() tells how many were given).
using BuiltinFn = Result<Value> (*)(BuiltinContext& ctx, std::span<Value> args);
// Creates a new object for CreateObject("ProgId").
using ObjectFactory = Result<Value> (*)(BuiltinContext& ctx);

struct BuiltinFunction {
    std::u16string name;
    BuiltinFn fn = nullptr;
    uint8_t minArgs = 0;
    uint8_t maxArgs = 0;
};

class BuiltinRegistry {
public:
    // Adds or replaces a function. Calls with fewer than minArgs or more than maxArgs
    // arguments raise "Wrong number of arguments" (450) before fn runs.
    void addFunction(std::string_view name, BuiltinFn fn, int minArgs, int maxArgs);
    // Adds or replaces a named constant (vbCrLf, vbTextCompare, ...).
    void addConstant(std::string_view name, Value value);
    // Adds or replaces a class CreateObject knows ("Scripting.Dictionary"), any case.
    void addCreatable(std::string_view progId, ObjectFactory factory);

    const BuiltinFunction* findFunction(std::u16string_view name) const;
    const Value* findConstant(std::u16string_view name) const;
    ObjectFactory findCreatable(std::u16string_view progId) const;

private:
    std::unordered_map<std::u16string, BuiltinFunction> functions_; // key: lower case
    std::unordered_map<std::u16string, Value> constants_;
    std::unordered_map<std::u16string, ObjectFactory> creatables_;
};

// Registers every library function, constant and creatable object: the function library and the
// standard objects (defined by the target vbscript, standard.cpp). A host that offers less links
// the parts it wants and gives Engine its own registration.
void registerStandardLibrary(BuiltinRegistry& registry);
using LibraryRegistration = void (*)(BuiltinRegistry& registry);

// Registered by the engine itself (langfuncs.cpp): functions that need the engine's inside
// (Array, UBound, LBound, IsArray, IsObject, IsEmpty, IsNull, VarType, TypeName, the C*
// conversions, MsgBox, InputBox, CreateObject, GetObject, Eval, GetRef, ScriptEngine...) and
// the language constants.
void registerLanguageFunctions(BuiltinRegistry& registry);

} // namespace vbs
