#pragma once
// The QuillScript object Email: the mail settings and the two ways a script mails a file.

#include "vbscript/object.h"

#include <QString>
#include <functional>

namespace velmora::script::statements {

// expandTemplate evaluates the "<% %>" inline expressions of a text.
vbs::Ref<vbs::Object> makeEmailObject(std::function<QString(const QString&)> expandTemplate);

} // namespace velmora::script::statements
