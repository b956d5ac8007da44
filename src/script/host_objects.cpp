/*
 * Bridges script calls to Qt objects and to two host objects. QtObjectAdaptor maps a member name
 * to a Qt property through an alias table, or to a named descendant wrapped in a new adaptor.
 * Visible and Enabled are forced to bool on write. GlobalsObject here serves two ScriptState flags
 * and the mouse position. CommandObject serves SetGlobalProperty for two flag settings and
 * VMScript_Parse, which runs text through the current line executor's expansion.
 */
#include "script/host_objects.h"

#include "script/line_executor.h"
#include "script/script_state.h"
#include "script/script_values.h"

#include <array>

namespace velmora::script {

namespace {

// Unused property slots hold nullptr and are skipped.
struct PropertyAlias {
    const char* member;
    std::array<const char*, 3> properties; // the first the object has is used
};

// Caption on an object with a "text" property maps to that property. On an object without one it
// falls to "windowTitle", then to "title".
constexpr PropertyAlias kPropertyAliases[] = {
    {"Caption", {"text", "windowTitle", "title"}},
    {"Text", {"text", "plainText", "currentText"}},
    {"Visible", {"visible", nullptr, nullptr}},
    {"Enabled", {"enabled", nullptr, nullptr}},
};

// The member is matched without regard to case. The result is the first alias property the
// object's meta-object declares, or nullptr when the member is not aliased or none of its
// properties exist.
const char* qtProperty(const QObject& object, const QString& member) {
    for (const PropertyAlias& alias : kPropertyAliases) {
        if (member.compare(QLatin1String(alias.member), Qt::CaseInsensitive) != 0) continue;
        for (const char* property : alias.properties)
            if (property && object.metaObject()->indexOfProperty(property) >= 0) return property;
    }
    return nullptr;
}

// findChildren searches all descendants, not only direct children. The first case-insensitive name
// match in that order wins.
QObject* namedChild(const QObject& object, const QString& name) {
    for (QObject* child : object.findChildren<QObject*>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
    return nullptr;
}

// Both Let and Set count as writes, so `obj.X = v` and `Set obj.X = v` take the same path.
bool isAssignment(vbs::Invoke kind) {
    return kind == vbs::Invoke::Let || kind == vbs::Invoke::Set;
}

vbs::Result<bool> boolArgument(std::span<vbs::Value> args) {
    // The assigned value is the last argument, so an assignment with no arguments is rejected.
    if (args.empty()) return vbs::makeError(vbs::ErrorCode::ArgumentNotOptional);
    return vbs::toBool(args.back().deref());
}

// A true/false member of the script state.
vbs::Result<vbs::Value> flagMember(bool& flag, vbs::Invoke kind, std::span<vbs::Value> args) {
    // Every kind that is not an assignment reads the flag. A conversion error from the assigned
    // value is returned unchanged and leaves the flag as it was.
    if (!isAssignment(kind)) return vbs::Value::boolean(flag);
    auto value = boolArgument(args);
    if (!value) return value.takeError();
    flag = value.value();
    return vbs::Value();
}

// Members are matched by lowercasing the name. The mouse readers do not check the call kind or the
// arguments. Any other name gives NotSupported.
class GlobalsObject final : public vbs::Object {
public:
    std::u16string typeName() const override { return u"clsGlobals"; }
    vbs::Result<vbs::Value> invoke(std::u16string_view name, vbs::Invoke kind,
                                   std::span<vbs::Value> args) override {
        ScriptState& state = scriptState();
        const QString member = fromEngineText(name).toLower();
        if (member == QLatin1String("ghandlerdefault"))
            return flagMember(state.handlerDefault, kind, args);
        if (member == QLatin1String("gtrackmousemoveevents"))
            return flagMember(state.trackMouseMoveEvents, kind, args);
        if (member == QLatin1String("getmousex")) return vbs::Value::long_(state.mouseX);
        if (member == QLatin1String("getmousey")) return vbs::Value::long_(state.mouseY);
        return vbs::makeError(vbs::ErrorCode::NotSupported);
    }
};

struct GlobalProperty {
    const char* name;
    bool ScriptState::*flag;
};

// Only these two settings are handled here. Other names are accepted and ignored.
constexpr GlobalProperty kGlobalProperties[] = {
    {"allow_legacy_vmscript", &ScriptState::legacyScriptEnabled},
    {"use_default_response", &ScriptState::handlerDefault},
};

// VMScript_Parse: the text expanded as every VMScript text is.
vbs::Result<vbs::Value> parseVMScript(std::span<vbs::Value> args) {
    // Exactly one argument is required. Zero or two give WrongNumberOfArguments.
    if (args.size() != 1) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
    auto text = vbs::toString(args[0].deref());
    if (!text) return text.takeError();
    // The text is expanded by the installed line executor. With the default executor it comes back
    // unchanged.
    return vbs::Value::string(toEngineText(lineExecutor().expandText(fromEngineText(text.value()))));
}

class CommandObject final : public vbs::Object {
public:
    std::u16string typeName() const override { return u"clsQuillScriptCommands"; }
    bool hasMember(std::u16string_view name) const override {
        return vbs::equalsNoCase(name, u"SetGlobalProperty") ||
               vbs::equalsNoCase(name, u"VMScript_Parse");
    }
    // The call kind is ignored. Any name other than VMScript_Parse that hasMember accepts is
    // SetGlobalProperty, which needs exactly a name and a value.
    vbs::Result<vbs::Value> invoke(std::u16string_view name, vbs::Invoke,
                                   std::span<vbs::Value> args) override {
        if (!hasMember(name)) return vbs::makeError(vbs::ErrorCode::NotSupported);
        if (vbs::equalsNoCase(name, u"VMScript_Parse")) return parseVMScript(args);
        if (args.size() != 2) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
        auto property = vbs::toString(args[0].deref());
        if (!property) return property.takeError();
        // The name is trimmed and lowercased, so " Allow_Legacy_VMScript" matches.
        const QString key = fromEngineText(property.value()).trimmed().toLower();
        for (const GlobalProperty& global : kGlobalProperties) {
            if (key != QLatin1String(global.name)) continue;
            auto on = vbs::toBool(args[1].deref());
            // A value that cannot be converted sets the flag to false rather than returning an
            // error.
            scriptState().*global.flag = on.ok() && on.value();
        }
        // Unknown property names also return Empty with no error.
        return vbs::Value();
    }
};

} // namespace

std::u16string QtObjectAdaptor::typeName() const {
    // Uses the Qt class name of the target, or "Object" when there is no target.
    return target_ ? toEngineText(QString::fromLatin1(target_->metaObject()->className()))
                   : std::u16string(u"Object");
}

vbs::Result<vbs::Value> QtObjectAdaptor::invoke(std::u16string_view name, vbs::Invoke kind,
                                                std::span<vbs::Value> args) {
    if (!target_) return vbs::makeError(vbs::ErrorCode::ObjectRequired);
    const QString member = fromEngineText(name);
    // Property aliases take precedence over child names, so a child named "Caption" cannot be
    // reached on an object that has a text property.
    if (const char* property = qtProperty(*target_, member)) {
        if (!isAssignment(kind)) return toEngineValue(target_->property(property));
        if (args.empty()) return vbs::makeError(vbs::ErrorCode::ArgumentNotOptional);
        const QVariant value = fromEngineValue(args.back());
        // visible and enabled are coerced to bool, so a script value of -1 or 1 becomes true.
        // Other properties receive the converted variant as it is.
        const bool flag = QByteArray(property) == "visible" || QByteArray(property) == "enabled";
        target_->setProperty(property, flag ? QVariant(value.toBool()) : value);
        return vbs::Value();
    }
    if (QObject* child = namedChild(*target_, member))
        return vbs::Value::object(new QtObjectAdaptor(child));
    // A name that is neither an aliased property nor a descendant gives NotSupported.
    return vbs::makeError(vbs::ErrorCode::NotSupported);
}

vbs::Ref<vbs::Object> makeGlobalsObject() {
    return vbs::makeObject<GlobalsObject>();
}

vbs::Ref<vbs::Object> makeCommandObject() {
    return vbs::makeObject<CommandObject>();
}

} // namespace velmora::script
