#pragma once
// Windows and controls by the names the statements use ("test", "correct", "_help" ...), for
// the window statements and the expander's property read.

#include "script/statements/statement_executor.h"
#include "vbscript/object.h"

#include <QString>

namespace velmora::script::statements {

// The script name of the window a statement names ("test" gives "main"); nullptr for a name
// that names no window.
const char* windowScriptName(const QString& statementName);

// The control reference ("" the window itself, "opt[3]" an element of a control array) on
// the named window.
vbs::Result<vbs::Ref<vbs::Object>>
windowControl(StatementExecutor& executor, const QString& windowName, const QString& reference);

// The property read of "GETPROPERTY(window.control.property)": the value as text, or
// "(--Err#:" number ")" when it cannot be read. The reference is already expanded.
QString propertyText(StatementExecutor& executor, const QString& expandedReference);

} // namespace velmora::script::statements
