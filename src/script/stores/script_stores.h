#pragma once
// The script data stores of the run: the record store, the session store and the form store.
// They start empty when the client starts and live until it ends.

#include "script/stores/named_value_store.h"
#include "script/stores/record_store.h"

namespace velmora::script::stores {

struct ScriptStores {
    RecordStore record;
    NamedValueStore session;
    NamedValueStore form; // refilled from the first form of the page on each navigation
};

ScriptStores& scriptStores();

} // namespace velmora::script::stores
