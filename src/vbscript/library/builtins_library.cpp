// The function library: every built-in function, constant and class that the language engine
// does not define itself.
#include "vbscript/library/library.h"

namespace vbs {

void registerFunctionLibrary(BuiltinRegistry& registry) {
    registerStringBuiltins(registry);
    registerMathBuiltins(registry);
    registerDateBuiltins(registry);
    registerFormatBuiltins(registry);
    registerRegExpClass(registry);
}

} // namespace vbs
