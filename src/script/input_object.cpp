// UserInput (clsInput): the input dialogs of scripts. YesOrNo is the client's yes/no prompt;
// the other dialog kinds join the table as their windows are built.

#include "platform/messages.h"
#include "script/host_objects.h"
#include "script/member_table.h"

namespace velmora::script {

namespace {

class InputObject final : public TableObject<InputObject> {
public:
    std::u16string typeName() const override { return u"clsInput"; }
    static std::span<const Member<InputObject>> members();
};

vbs::Result<vbs::Value> yesOrNo(InputObject&, const Call& call) {
    VELMORA_ARG(message, call.text(0));
    return vbs::Value::boolean(AskYesNo(message, call.textOr(1, QString())));
}

const Member<InputObject> kInputMembers[] = {
    {u"YesOrNo", yesOrNo},
};

std::span<const Member<InputObject>> InputObject::members() {
    return kInputMembers;
}

} // namespace

vbs::Ref<vbs::Object> makeInputObject() {
    return vbs::makeObject<InputObject>();
}

} // namespace velmora::script
