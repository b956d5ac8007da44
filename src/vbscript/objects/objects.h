// The standard objects (target vbscript_objects): Scripting.Dictionary,
// Scripting.FileSystemObject and WScript.Shell.
#pragma once

#include "vbscript/core/builtins.h"

namespace vbs {

// Makes the objects creatable (CreateObject) under their ProgIDs.
void registerStandardObjects(BuiltinRegistry& registry);

} // namespace vbs
