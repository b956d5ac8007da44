/*
 * Keeps object factories keyed by lower-case name, so set and make match names without regard to
 * case and a later set replaces an earlier one.
 */
#include "script/named_objects.h"

namespace velmora::script {

void ObjectFactories::set(const QString& name, ObjectFactory factory) {
    factories_[name.toLower()] = std::move(factory);
}

vbs::Ref<vbs::Object> ObjectFactories::make(const QString& name) const {
    const auto it = factories_.find(name.toLower());
    if (it == factories_.end() || !it->second) return {};
    return it->second();
}

} // namespace velmora::script
