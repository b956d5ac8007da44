#pragma once
// Members of a window or control class that declares Q_CLASSINFO("ScriptMembers", "meta"):
// its Qt properties and invokable methods, by name without regard to case. The control
// adaptor asks here for names that its member table does not know ("customform.CreateControl",
// "browser(1).Url").

#include "vbscript/object.h"

#include <QObject>
#include <optional>
#include <span>
#include <string_view>

namespace velmora::script {

inline constexpr char kScriptMembersInfo[] = "ScriptMembers";

bool hasMetaMembers(const QObject& object);
// Whether object has a property or invokable method of that name.
bool hasMetaMember(const QObject& object, std::u16string_view name);
// Reads, writes or calls the member; nullopt when object has no member of that name.
std::optional<vbs::Result<vbs::Value>> invokeMetaMember(QObject& object, std::u16string_view name,
                                                        vbs::Invoke kind,
                                                        std::span<vbs::Value> args);

} // namespace velmora::script
