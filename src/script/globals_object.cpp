// Globals (clsGlobals): the public fields that scripts and the client share.

#include "data/test_data.h"
#include "script/host_objects.h"
#include "script/member_table.h"
#include "script/script_state.h"

namespace velmora::script {

namespace {

// Most members read and write fields of the shared ScriptState. Only gParseQuestionsAndAnswers
// uses the TestData held here.
class GlobalsObject final : public TableObject<GlobalsObject> {
public:
    explicit GlobalsObject(data::TestData& data) : data_(data) {}
    std::u16string typeName() const override { return u"clsGlobals"; }
    static std::span<const Member<GlobalsObject>> members();

    // Held by reference, so the TestData must outlive this object.
    data::TestData& data_;
};

using G = GlobalsObject;

// A read returns the field. An assignment converts the last argument (the assigned value) to text
// and stores it, so `gMsgTxt = 5` stores "5".
template <QString ScriptState::*field> vbs::Result<vbs::Value> text(G&, const Call& call) {
    QString& value = scriptState().*field;
    if (!call.assigning()) return textValue(value);
    VELMORA_ARG(assigned, call.text(call.size() - 1));
    value = assigned;
    return vbs::Value();
}

// Shared by the ScriptState flags and the TestData flag. The bool is written through the
// reference, so the change lands in its owner directly.
vbs::Result<vbs::Value> flag(bool& value, const Call& call) {
    if (!call.assigning()) return vbs::Value::boolean(value);
    VELMORA_ARG(assigned, call.flag(call.size() - 1));
    value = assigned;
    return vbs::Value();
}

// Binds one ScriptState bool member so the table can hold a plain function per flag.
template <bool ScriptState::*field> vbs::Result<vbs::Value> stateFlag(G&, const Call& call) {
    return flag(scriptState().*field, call);
}

// The score keeper's score while a test runs; a script's own value otherwise.
vbs::Result<vbs::Value> score(G&, const Call& call) {
    ScriptState& state = scriptState();
    if (!call.assigning())
        return vbs::Value::single(state.currentScore ? float(state.currentScore()) : state.score);
    VELMORA_ARG(value, call.number(call.size() - 1));
    // An assignment always writes state.score, which reads return only while no currentScore
    // callback is set.
    state.score = float(value);
    return vbs::Value();
}

// Names are matched without regard to case. GetMouseX and GetMouseY go through readOnly, so
// assigning them fails.
const Member<G> kGlobals[] = {
    {u"gCompileType", text<&ScriptState::compileType>},
    {u"gHandlerDefault", stateFlag<&ScriptState::handlerDefault>},
    {u"gMsgTxt", text<&ScriptState::messageText>},
    {u"gBrowserSource", text<&ScriptState::browserSource>},
    {u"gCustomReport", text<&ScriptState::customReportText>},
    {u"gMsgBoxDefaultCaption", text<&ScriptState::msgBoxDefaultCaption>},
    {u"gCorrectCaption", text<&ScriptState::correctCaption>},
    {u"gIncorrectCaption", text<&ScriptState::incorrectCaption>},
    {u"gHelpCaption", text<&ScriptState::instructionsCaption>},
    {u"strRSQuery", text<&ScriptState::rsQuery>},
    {u"gScore", score},
    {u"gParseQuestionsAndAnswers",
     [](G& g, const Call& call) { return flag(g.data_.parseQuestionsAndAnswers, call); }},
    {u"gTrackMouseMoveEvents", stateFlag<&ScriptState::trackMouseMoveEvents>},
    {u"GetMouseX", [](G&, const Call& c) { return readOnly(c, vbs::Value::long_(scriptState().mouseX)); }},
    {u"GetMouseY", [](G&, const Call& c) { return readOnly(c, vbs::Value::long_(scriptState().mouseY)); }},
};

std::span<const Member<G>> GlobalsObject::members() {
    return kGlobals;
}

} // namespace

vbs::Ref<vbs::Object> makeGlobalsObject(data::TestData& data) {
    return vbs::makeObject<GlobalsObject>(data);
}

} // namespace velmora::script
