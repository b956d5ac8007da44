#pragma once

#include "startup_sequence.h"

namespace velmora {

// The whole program: options, paths, the test definition, the host window. Returns the exit
// status.
int clientMain(int argc, char** argv, Configuration configuration);

} // namespace velmora
