#pragma once
// SetGlobalProperty: client settings a script sets by name (the name without regard to case).
//   "compiletype"           "application" (any case) makes gCompileType "APPLICATION"
//   "allow_task_manager"    nothing: the desktop has no task manager a test could lock out,
//                           so the setting is accepted and has no effect
//   "correct_caption", "incorrect_caption", "instructions_caption", "message_caption"
//                           the captions of the feedback, help and message windows
//   "allow_legacy_vmscript" LegacyScriptEnabled as true/false
//   "use_default_response"  gHandlerDefault: true only for a true value
// Other names are ignored.

#include "vbscript/value.h"

#include <QString>

namespace velmora::script {

void SetGlobalProperty(const QString& property, const vbs::Value& value);

} // namespace velmora::script
