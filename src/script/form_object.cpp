// Form (clsForm): the fields of the last submitted HTML form, from the form store.

#include "script/host_objects.h"
#include "script/member_table.h"
#include "script/stores/script_stores.h"

namespace velmora::script {

namespace {

using R = vbs::Result<vbs::Value>;

// Holds no state of its own; each member handler goes to the shared form store through form(), so
// two FormObject instances see the same fields.
class FormObject final : public TableObject<FormObject> {
public:
    std::u16string typeName() const override { return u"clsForm"; }
    static std::span<const Member<FormObject>> members();
};

// Looks the store up on every call, so each member reads the form as it is at the moment of the
// call.
const stores::NamedValueStore& form() {
    return stores::scriptStores().form;
}

// A member of a field name.
template <auto get> R byName(FormObject&, const Call& call) {
    // A missing name argument returns the engine's "Argument not optional" error before the store
    // is touched.
    VELMORA_ARG(name, call.text(0));
    // Calls the store method bound as the template argument and converts its result with the
    // toValue overload that matches that method's return type.
    return toValue((form().*get)(name));
}

// Count and Serialize go through readOnly, so assigning to them fails. GetVarName passes the
// script's index to nameAt unchanged.
const Member<FormObject> kFormMembers[] = {
    {u"Count", [](FormObject&, const Call& c) { return readOnly(c, toValue(form().count())); }},
    {u"GetVarName",
     [](FormObject&, const Call& c) -> R {
         VELMORA_ARG(index, c.integer(0));
         return textValue(form().nameAt(index));
     }},
    {u"GetValue", byName<&stores::NamedValueStore::value>},
    {u"IsSet", byName<&stores::NamedValueStore::isSet>},
    {u"Serialize",
     [](FormObject&, const Call& c) { return readOnly(c, textValue(form().serialize())); }},
};

std::span<const Member<FormObject>> FormObject::members() {
    return kFormMembers;
}

} // namespace

vbs::Ref<vbs::Object> makeFormObject() {
    return vbs::makeObject<FormObject>();
}

} // namespace velmora::script
