#pragma once
// The elements of an array argument ("$a[]"): the slots of the declared names of its kind that
// begin with "$a[", in declaration order; none when the argument lacks "[]" or nothing has been
// declared.

#include "script/vmscript/expansion_state.h"

#include <vector>

namespace velmora::script::vms {

struct ArrayElements {
    bool numeric = false;
    std::vector<int> slots;
};

ArrayElements arrayElements(const ExpansionState& state, const QString& name);

} // namespace velmora::script::vms
