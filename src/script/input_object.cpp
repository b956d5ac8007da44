// UserInput (clsInput): each method opens the client's input dialog of its kind and returns the
// answer; YesOrNo asks the yes/no prompt and returns "YES" or "NO".

#include "data/text_helpers.h"
#include "platform/messages.h"
#include "script/host_objects.h"
#include "script/member_table.h"

#include <cmath>
#include <limits>

namespace velmora::script {

namespace {

class InputObject final : public TableObject<InputObject> {
public:
    std::u16string typeName() const override { return u"clsInput"; }
    static std::span<const Member<InputObject>> members();
};

using R = vbs::Result<vbs::Value>;

// A numeric answer read as the leading number of its text ("12 apples" is 12), rounded to a
// whole number; one too large for a 32-bit integer stays a double.
vbs::Value wholeNumber(const QString& answer) {
    const double value = std::nearbyint(data::leadingValue(answer));
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return vbs::Value::double_(value);
    return vbs::Value::long_(std::int32_t(value));
}

// Methods with a message and a title (strMessage, strTitlebarText).
template <const char* Kind> R titled(InputObject&, const Call& call) {
    VELMORA_ARG(message, call.text(0));
    return toValue(ShowInputDialog(message, call.textOr(1, QString()), QLatin1String(Kind)));
}

// Methods with one parameter text (strParams).
template <const char* Kind> R withParameters(InputObject&, const Call& call) {
    VELMORA_ARG(parameters, call.text(0));
    return toValue(ShowInputDialog(parameters, QString(), QLatin1String(Kind)));
}

R numericOnly(InputObject&, const Call& call) {
    VELMORA_ARG(message, call.text(0));
    return wholeNumber(
        ShowInputDialog(message, call.textOr(1, QString()), QStringLiteral("Integer")));
}

R yesOrNo(InputObject&, const Call& call) {
    VELMORA_ARG(message, call.text(0));
    const bool yes = AskYesNo(message, call.textOr(1, QString()));
    return toValue(yes ? QStringLiteral("YES") : QStringLiteral("NO"));
}

constexpr char kString[] = "String";
constexpr char kDocument[] = "Doc";
constexpr char kList[] = "List";
constexpr char kOrder[] = "Order";
constexpr char kDragAndDrop[] = "DragAndDrop";
constexpr char kHotSpot[] = "HotSpot";

const Member<InputObject> kInputMembers[] = {
    {u"AnyText", titled<kString>},
    {u"AllowAlphaNumeric", titled<kString>},
    {u"AllowNumericOnly", numericOnly},
    {u"Document", titled<kDocument>},
    {u"DropDownList", withParameters<kList>},
    {u"OrderedEntry", withParameters<kOrder>},
    {u"DragAndDrop", withParameters<kDragAndDrop>},
    {u"hotSpot", withParameters<kHotSpot>},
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
