#pragma once
// The script object "System" (clsSystem): the folder and user facts of the run, read-only.

#include "startup_paths.h"
#include "vbscript/object.h"

namespace velmora {

// The values are computed from the run's paths when a script reads them.
vbs::Ref<vbs::Object> makeSystemObject(const StartupPaths& paths);

} // namespace velmora
