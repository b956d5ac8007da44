/*
 * Applies a client setting named by a script to the shared ScriptState. The name is trimmed and
 * lowercased, then matched against a table of name/handler pairs. The matching handler converts
 * the value and writes one field. A value that fails conversion is written as empty text or false,
 * not reported as an error.
 */
#include "script/global_properties.h"

#include "script/script_state.h"
#include "script/script_values.h"

namespace velmora::script {

namespace {

// A failed conversion gives an empty QString, so a caption set from such a value is cleared.
QString text(const vbs::Value& value) {
    const auto converted = vbs::toString(value.deref());
    return converted ? fromEngineText(converted.value()) : QString();
}

// Gives false both for a false value and for a value that cannot be converted.
bool isTrue(const vbs::Value& value) {
    const auto converted = vbs::toBool(value.deref());
    return converted && converted.value();
}

struct GlobalProperty {
    const char* name;
    void (*apply)(ScriptState& state, const vbs::Value& value);
};

constexpr GlobalProperty kGlobalProperties[] = {
    {"compiletype",
     [](ScriptState& s, const vbs::Value& v) {
         // The value is compared after lowercasing. Any other value leaves compileType as it was
         // rather than resetting it.
         if (text(v).toLower() == QLatin1String("application"))
             s.compileType = QStringLiteral("APPLICATION");
     }},
    {"allow_task_manager", [](ScriptState&, const vbs::Value&) {}},
    {"correct_caption", [](ScriptState& s, const vbs::Value& v) { s.correctCaption = text(v); }},
    {"incorrect_caption",
     [](ScriptState& s, const vbs::Value& v) { s.incorrectCaption = text(v); }},
    {"instructions_caption",
     [](ScriptState& s, const vbs::Value& v) { s.instructionsCaption = text(v); }},
    {"message_caption",
     [](ScriptState& s, const vbs::Value& v) { s.msgBoxDefaultCaption = text(v); }},
    {"allow_legacy_vmscript",
     [](ScriptState& s, const vbs::Value& v) { s.legacyScriptEnabled = isTrue(v); }},
    {"use_default_response",
     [](ScriptState& s, const vbs::Value& v) { s.handlerDefault = isTrue(v); }},
};

} // namespace

void SetGlobalProperty(const QString& property, const vbs::Value& value) {
    const QString key = property.trimmed().toLower();
    // The table names are distinct, so at most one handler runs. An unknown name runs none and
    // raises no error.
    for (const GlobalProperty& global : kGlobalProperties)
        if (key == QLatin1String(global.name)) global.apply(scriptState(), value);
}

} // namespace velmora::script
