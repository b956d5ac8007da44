// The objects over the test data: Session (clsSession), Question (clsQuestion), testproperty
// (clsTestProperty) and Interface (clsInterface).

#include "data/cls_question.h"
#include "data/cls_session.h"
#include "data/test_property.h"
#include "script/host_objects.h"
#include "script/interface_settings.h"
#include "script/member_table.h"

namespace velmora::script {

namespace {

using R = vbs::Result<vbs::Value>;

// Converts every getter result through toValue, so the templates below can handle whatever type a
// data getter returns; the return type picks the overload.
vbs::Value value(const auto& v) {
    return toValue(v);
}

// ---------------------------------------------------------------- Session

class SessionObject final : public TableObject<SessionObject> {
public:
    // The clsSession is built from the TestData this object is made with, and all members go
    // through it.
    explicit SessionObject(data::TestData& data) : session(data) {}
    std::u16string typeName() const override { return u"clsSession"; }
    static std::span<const Member<SessionObject>> members();
    data::clsSession session;
};

// get is a pointer to a clsSession member function with no parameters. readOnly receives the call
// together with the value, so the assigning case is settled there and not here.
template <auto get> R sessionRead(SessionObject& s, const Call& call) {
    return readOnly(call, value((s.session.*get)()));
}

// A text setting of the session that scripts read and write.
template <auto get, auto set> R sessionText(SessionObject& s, const Call& call) {
    // A read returns the getter's value. On assignment the new value is the call's last argument,
    // so Session.ReviewMode = "x" passes "x" to the setter.
    if (!call.assigning()) return value((s.session.*get)());
    VELMORA_ARG(text, call.text(call.size() - 1));
    (s.session.*set)(text);
    return vbs::Value();
}

// Same read and write shape as sessionText, except that the assigned value is taken as a flag and
// not as text.
R confirmExit(SessionObject& s, const Call& call) {
    if (!call.assigning()) return value(s.session.ConfirmExit());
    VELMORA_ARG(on, call.flag(call.size() - 1));
    s.session.setConfirmExit(on);
    return vbs::Value();
}

using CS = data::clsSession;
// Maps script member names to accessors. Each entry instantiates a template with the clsSession
// getter and setter, so RulesScript reads through CS::RulesScript and writes through
// CS::setRulesScript.
const Member<SessionObject> kSessionMembers[] = {
    {u"GetQuestionCount", sessionRead<&CS::GetQuestionCount>},
    {u"GetElapsedTime", sessionRead<&CS::GetElapsedTime>},
    {u"GetTestName", sessionRead<&CS::GetTestName>},
    {u"GetStudentName", sessionRead<&CS::GetStudentName>},
    {u"GetStudentPassword", sessionRead<&CS::GetStudentPassword>},
    {u"getQuillScriptText", sessionRead<&CS::getQuillScriptText>},
    {u"ConfirmExit", confirmExit},
    {u"RulesScript", sessionText<&CS::RulesScript, &CS::setRulesScript>},
    {u"ReviewMode", sessionText<&CS::ReviewMode, &CS::setReviewMode>},
    {u"QuestionShuffleMode", sessionText<&CS::QuestionShuffleMode, &CS::setQuestionShuffleMode>},
    {u"MultiOptionAnswerShuffleMode",
     sessionText<&CS::MultiOptionAnswerShuffleMode, &CS::setMultiOptionAnswerShuffleMode>},
};

// The static table that the TableObject base, parameterised on this class, works from.
std::span<const Member<SessionObject>> SessionObject::members() {
    return kSessionMembers;
}

// ---------------------------------------------------------------- Question

class QuestionObject final : public TableObject<QuestionObject> {
public:
    explicit QuestionObject(data::TestData& data) : question(data) {}
    std::u16string typeName() const override { return u"clsQuestion"; }
    static std::span<const Member<QuestionObject>> members();
    data::clsQuestion question;
};

using CQ = data::clsQuestion;

// A member without arguments.
template <auto get> R current(QuestionObject& q, const Call& call) {
    // Used for getters that take no question number, such as GetLastID and GetCurrentNumber.
    return readOnly(call, value((q.question.*get)()));
}

// A member of a question number.
template <auto get> R byNumber(QuestionObject& q, const Call& call) {
    // The first argument is taken as an integer question number and passed to the getter as it is,
    // with no range check here: GetQuestionText(3) calls clsQuestion::GetQuestionText(3).
    VELMORA_ARG(number, call.integer(0));
    return value((q.question.*get)(number));
}

// A member of a question number and a text (choice letter, tag name).
template <auto get> R byNumberAndText(QuestionObject& q, const Call& call) {
    // The second argument is taken as text, so GetChoiceText(2, "B") calls
    // clsQuestion::GetChoiceText(2, "B").
    VELMORA_ARG(number, call.integer(0));
    VELMORA_ARG(text, call.text(1));
    return value((q.question.*get)(number, text));
}

// Each member's wrapper follows the getter's parameters: current for none, byNumber for a question
// number, and byNumberAndText for a number and a text.
const Member<QuestionObject> kQuestionMembers[] = {
    {u"GetQuestionText", byNumber<&CQ::GetQuestionText>},
    {u"GetChoiceText", byNumberAndText<&CQ::GetChoiceText>},
    {u"GetCorrectAnswerText", byNumber<&CQ::GetCorrectAnswerText>},
    {u"GetExplanation", byNumber<&CQ::GetExplanation>},
    {u"GetCategory", byNumber<&CQ::GetCategory>},
    {u"GetID", byNumber<&CQ::GetID>},
    {u"GetID_Verbose", byNumber<&CQ::GetID_Verbose>},
    {u"GetLastID", current<&CQ::GetLastID>},
    {u"GetLastNumber", current<&CQ::GetLastNumber>},
    {u"GetCurrentNumber", current<&CQ::GetCurrentNumber>},
    {u"GetScoreWeight", byNumber<&CQ::GetScoreWeight>},
    {u"GetPointValue", byNumber<&CQ::GetPointValue>},
    {u"GetAnswerStatus", byNumber<&CQ::GetAnswerStatus>},
    {u"GetStudentAnswerText", byNumber<&CQ::GetStudentAnswerText>},
    {u"GetTimesViewed", byNumber<&CQ::GetTimesViewed>},
    {u"GetScriptTagValue", byNumberAndText<&CQ::GetScriptTagValue>},
    {u"GetExhibitName", byNumber<&CQ::GetExhibitName>},
    {u"GetInternalStyle", byNumber<&CQ::GetInternalStyle>},
    {u"GetScript", byNumber<&CQ::GetScript>},
};

std::span<const Member<QuestionObject>> QuestionObject::members() {
    return kQuestionMembers;
}

// ---------------------------------------------------------------- testproperty

class TestPropertyObject final : public vbs::Object {
public:
    // Only a reference to the TestData is kept, so the TestData must outlive this object.
    explicit TestPropertyObject(data::TestData& data) : data_(data) {}
    std::u16string typeName() const override { return u"clsTestProperty"; }
    // Membership comes from testPropertyByName and not from a member table, so any name it
    // recognises, after conversion from engine text, is a member.
    bool hasMember(std::u16string_view name) const override {
        return data::testPropertyByName(fromEngineText(name)).has_value();
    }
    R invoke(std::u16string_view name, vbs::Invoke kind, std::span<vbs::Value> args) override {
        // The name is looked up again here, and an unknown one gives a NotSupported error.
        const auto property = data::testPropertyByName(fromEngineText(name));
        if (!property) return vbs::makeError(vbs::ErrorCode::NotSupported);
        // A clsTestProperty is built over the test definition on every call, so this object keeps
        // no property state between calls.
        data::clsTestProperty properties(data_.definition());
        const Call call(kind, args);
        if (!call.assigning()) {
            const data::BooleanRead read = properties.get(*property);
            // A read gives a boolean, or a TypeMismatch error when the stored value does not read
            // as one.
            if (read.typeMismatch) return vbs::makeError(vbs::ErrorCode::TypeMismatch);
            return vbs::Value::boolean(read.value);
        }
        // An assignment takes its last argument as the flag to store.
        VELMORA_ARG(on, call.flag(call.size() - 1));
        properties.set(*property, on);
        return vbs::Value();
    }

private:
    data::TestData& data_;
};

// ---------------------------------------------------------------- Interface

class InterfaceObject final : public TableObject<InterfaceObject> {
public:
    // Holds no state of its own; every accessor goes through interfaceSettings().
    std::u16string typeName() const override { return u"clsInterface"; }
    static std::span<const Member<InterfaceObject>> members();
};

// field is a pointer to a data member of InterfaceSettings, and Type is that member's type with
// reference and cv qualifiers removed.
template <auto field> R setting(InterfaceObject&, const Call& call) {
    auto& target = interfaceSettings().*field;
    using Type = std::decay_t<decltype(target)>;
    if (!call.assigning()) {
        // std::uint32_t fields are read as the engine's signed 32-bit long, so 0xFFFFFFFF reads as
        // -1 and 0x80000000 as -2147483648.
        if constexpr (std::is_same_v<Type, std::uint32_t>) return vbs::Value::long_(std::int32_t(target));
        else return value(target);
    }
    using Parameter = std::conditional_t<std::is_same_v<Type, std::uint32_t>, int, Type>;
    // On assignment a std::uint32_t field takes an int argument and converts it back, so assigning
    // -1 stores 0xFFFFFFFF. Other fields take an argument of their own type.
    VELMORA_ARG(v, call.as<Parameter>(call.size() - 1));
    target = Type(v);
    return vbs::Value();
}

using IS = InterfaceSettings;
// VELMORA_SETTING turns the field name into a UTF-16 literal, so the script name always equals the
// field name: VELMORA_SETTING(TextSize) becomes {u"TextSize", setting<&IS::TextSize>}.
const Member<InterfaceObject> kInterfaceMembers[] = {
#define VELMORA_SETTING(name) {u## #name, setting<&IS::name>},
    VELMORA_SETTING(Font) VELMORA_SETTING(TextSize) VELMORA_SETTING(TextColor)
    VELMORA_SETTING(BackColor) VELMORA_SETTING(Style) VELMORA_SETTING(Titlebar_Font)
    VELMORA_SETTING(Titlebar_TextColor) VELMORA_SETTING(Titlebar_BackColor)
    VELMORA_SETTING(Question_Font) VELMORA_SETTING(Question_PointSize)
    VELMORA_SETTING(Question_Bold) VELMORA_SETTING(Question_Color)
    VELMORA_SETTING(Question_Color_Was_Set) VELMORA_SETTING(Question_LeftMargin)
    VELMORA_SETTING(Question_RightMargin) VELMORA_SETTING(Question_TopMargin)
    VELMORA_SETTING(Question_Prefix) VELMORA_SETTING(Answer_Font)
    VELMORA_SETTING(Answer_PointSize) VELMORA_SETTING(Answer_Bold) VELMORA_SETTING(Answer_Color)
    VELMORA_SETTING(Answer_Color_Was_Set) VELMORA_SETTING(Answer_LeftMargin)
    VELMORA_SETTING(Answer_RightMargin)
#undef VELMORA_SETTING
};

std::span<const Member<InterfaceObject>> InterfaceObject::members() {
    return kInterfaceMembers;
}

} // namespace

// Each factory builds its object through vbs::makeObject; the data objects are given the TestData
// they read from.
vbs::Ref<vbs::Object> makeSessionObject(data::TestData& data) {
    return vbs::makeObject<SessionObject>(data);
}

vbs::Ref<vbs::Object> makeQuestionObject(data::TestData& data) {
    return vbs::makeObject<QuestionObject>(data);
}

vbs::Ref<vbs::Object> makeTestPropertyObject(data::TestData& data) {
    return vbs::makeObject<TestPropertyObject>(data);
}

vbs::Ref<vbs::Object> makeInterfaceObject() {
    return vbs::makeObject<InterfaceObject>();
}

} // namespace velmora::script
