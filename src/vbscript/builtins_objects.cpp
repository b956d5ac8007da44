// The creatable standard objects.
#include "vbscript/builtins_lib.h"

namespace vbs {

void registerStandardObjects(BuiltinRegistry&) {}

} // namespace vbs
