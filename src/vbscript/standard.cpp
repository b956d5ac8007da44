// The standard library of the engine (target vbscript): the function library and the standard
// objects, which Engine registers unless its host gives a registration of its own.
#include "vbscript/core/builtins.h"
#include "vbscript/library/library.h"
#include "vbscript/objects/objects.h"

namespace vbs {

void registerStandardLibrary(BuiltinRegistry& registry) {
    registerFunctionLibrary(registry);
    registerStandardObjects(registry);
}

} // namespace vbs
