/*
 * Turns an array argument such as "$a[]" into the prefix "$a[" and collects the slots of the
 * declared names of the same kind that begin with it.
 */
#include "script/vmscript/array_elements.h"

#include <QString>

namespace velmora::script::vms {

ArrayElements arrayElements(const ExpansionState& state, const QString& name) {
    ArrayElements elements;
    if (!name.contains(QLatin1String("[]")) || state.declaredCount() == 0) return elements;
    QString prefix = name;
    prefix.replace(QLatin1String("[]"), QLatin1String("["));
    elements.numeric = prefix.startsWith(u'#');
    if (!elements.numeric && !prefix.startsWith(u'$')) return elements;
    const std::vector<QString>& names = elements.numeric ? state.numericVarNames : state.textVarNames;
    // A name's slot is its position in the declaration list plus kFirstNamedSlot, so the name at
    // index 2 gets slot 2 + kFirstNamedSlot.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].startsWith(prefix)) elements.slots.push_back(int(i) + kFirstNamedSlot);
    return elements;
}

} // namespace velmora::script::vms
