#pragma once
// The functions behind the members of the call families (Table E in expansion_tables.cpp).
// Each takes the member's argument (already expanded where its row says so) and gives its
// result.

#include <QString>

namespace velmora::script::vms {

class TextExpander;

#define VELMORA_CALL_FUNCTIONS(X)                                                                  \
    X(varValue) X(varMatch) X(varDataSource) X(varRecordNumber) X(varRecordCount)                  \
    X(arrayValue) X(arrayCount) X(arrayUbound) X(arrayJoin)                                        \
    X(sessionValue) X(sessionIsSet) X(sessionSerialize) X(sessionCount) X(sessionVarName)          \
    X(compiledScript)                                                                              \
    X(formValue) X(formIsSet) X(formSerialize) X(formCount) X(formVarName)                         \
    X(utilMonth) X(utilDay) X(utilYear) X(utilHour) X(utilMinute) X(utilSecond)                    \
    X(systemWindowsFolder) X(systemWindowsSystemFolder) X(systemTempFolder)                        \
    X(systemPackageFolder) X(systemPackageDrive) X(systemTestFolder) X(systemTestDrive)            \
    X(systemUserName) X(systemClipboard)

#define VELMORA_X(name) QString name(TextExpander& expander, const QString& argument);
VELMORA_CALL_FUNCTIONS(VELMORA_X)
#undef VELMORA_X

} // namespace velmora::script::vms
