/*
 * Builds the stores on first call; every caller then shares that one instance.
 */
#include "script/stores/script_stores.h"

namespace velmora::script::stores {

ScriptStores& scriptStores() {
    static ScriptStores stores;
    return stores;
}

} // namespace velmora::script::stores
