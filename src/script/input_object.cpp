// UserInput (clsInput): the input dialogs of scripts. YesOrNo is the client's yes/no prompt;
// hotSpot and DragAndDrop the picture answer windows; the other dialog kinds join the table as
// their windows are built.

#include "platform/messages.h"
#include "script/host_objects.h"
#include "script/member_table.h"
#include "script/picture_input.h"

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

template <const char* Kind> vbs::Result<vbs::Value> pictureInput(InputObject&, const Call& call) {
    VELMORA_ARG(request, call.text(0));
    return textValue(askPictureInput(QLatin1String(Kind), request));
}

const Member<InputObject> kInputMembers[] = {
    {u"YesOrNo", yesOrNo},
    {u"hotSpot", pictureInput<kHotSpotKind>},
    {u"DragAndDrop", pictureInput<kDragAndDropKind>},
};

std::span<const Member<InputObject>> InputObject::members() {
    return kInputMembers;
}

} // namespace

vbs::Ref<vbs::Object> makeInputObject() {
    return vbs::makeObject<InputObject>();
}

} // namespace velmora::script
