// The function library (target vbscript_library): the string, math, date and format
// functions with their constants, and the RegExp class.
#pragma once

#include "vbscript/core/builtins.h"

namespace vbs {

// Registers every function family below.
void registerFunctionLibrary(BuiltinRegistry& registry);

void registerStringBuiltins(BuiltinRegistry& registry);
void registerMathBuiltins(BuiltinRegistry& registry);
void registerDateBuiltins(BuiltinRegistry& registry);
void registerFormatBuiltins(BuiltinRegistry& registry);
void registerRegExpClass(BuiltinRegistry& registry); // New RegExp, CreateObject("VBScript.RegExp")

} // namespace vbs
