// The function library: every built-in function, constant and creatable object that the
// language engine does not define itself.
#include "vbscript/builtins.h"
#include "vbscript/builtins_lib.h"

namespace vbs {

void registerStandardLibrary(BuiltinRegistry& registry) {
    registerStringBuiltins(registry);
    registerMathBuiltins(registry);
    registerDateBuiltins(registry);
    registerFormatBuiltins(registry);
    registerStandardObjects(registry);
}

} // namespace vbs
