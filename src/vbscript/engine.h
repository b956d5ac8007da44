// The header keeps its place for the code outside the engine: it is in core/.
#pragma once
#include "vbscript/core/engine.h"
