// Placeholder for the function library: the library files replace this file with the
// registration of all string, math, date and format functions and the standard objects.
#include "vbscript/builtins.h"

namespace vbs {

void registerStandardLibrary(BuiltinRegistry&) {}

} // namespace vbs
