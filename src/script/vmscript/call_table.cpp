// Table E: the store, utility and system calls, family by family, members in trial order.
#include "script/vmscript/builtin_calls.h"
#include "script/vmscript/expansion_tables.h"

namespace velmora::script::vms {

namespace {

using enum CallForm;

// spelling, form, function, argument expanded, result expanded again, student value
constexpr CallEntry kVarMembers[] = {
    {u"$_var(", Call, varValue, true, true, false},
    {u"$_var.getvalue(", Call, varValue, true, true, false},
    {u"$_var.match(", Call, varMatch, false, false, false},
    {u"$_var.getdatasource", Name, varDataSource, false, false, false},
    {u"$_var.getrecordnumber", Name, varRecordNumber, false, false, false},
    {u"$_var.getrecordcount(", Call, varRecordCount, true, false, false},
};

// Every array member is a call that expands its argument and expands its result again, and none is
// marked as a student value.
constexpr CallEntry kArrayMembers[] = {
    {u"$_array(", Call, arrayValue, true, true, false},
    {u"$_array.getvalue(", Call, arrayValue, true, true, false},
    {u"$_array.count(", Call, arrayCount, true, true, false},
    {u"$_array.ubound(", Call, arrayUbound, true, true, false},
    {u"$_array.join(", Call, arrayJoin, true, true, false},
};

// The Name-form members serialize, getcount and getcompiledscript() take no argument and expand
// neither argument nor result. The last keeps its parentheses in its spelling, so the whole text
// "()" is part of the match.
constexpr CallEntry kSessionMembers[] = {
    {u"$_session(", Call, sessionValue, true, true, false},
    {u"$_session.getvalue(", Call, sessionValue, true, true, false},
    {u"$_session.isset(", Call, sessionIsSet, true, true, false},
    {u"$_session.serialize", Name, sessionSerialize, false, false, false},
    {u"$_session.getcount", Name, sessionCount, false, false, false},
    {u"$_session.getvarname(", Call, sessionVarName, true, true, false},
    {u"$_session.getcompiledscript()", Name, compiledScript, false, false, false},
};

// Posted form fields are the student's.
constexpr CallEntry kFormMembers[] = {
    {u"$_form(", Call, formValue, true, false, true},
    {u"$_form.getvalue(", Call, formValue, true, false, true},
    {u"$_form.isset(", Call, formIsSet, true, true, false},
    {u"$_form.serialize", Name, formSerialize, false, false, true},
    {u"$_form.getcount", Name, formCount, false, false, false},
    {u"$_form.getvarname(", Call, formVarName, true, false, true},
};

// The date and time parts all expand their argument and expand their result again.
constexpr CallEntry kUtilMembers[] = {
    {u"$_util.getmonth(", Call, utilMonth, true, true, false},
    {u"$_util.getday(", Call, utilDay, true, true, false},
    {u"$_util.getyear(", Call, utilYear, true, true, false},
    {u"$_util.gethour(", Call, utilHour, true, true, false},
    {u"$_util.getminute(", Call, utilMinute, true, true, false},
    {u"$_util.getsecond(", Call, utilSecond, true, true, false},
};

// All system members are Name form with nothing expanded. Only the clipboard is marked as a
// student value, in the same way as the posted form fields.
constexpr CallEntry kSystemMembers[] = {
    {u"$_system.getwindowsfolder", Name, systemWindowsFolder, false, false, false},
    {u"$_system.getwindowssystemfolder", Name, systemWindowsSystemFolder, false, false, false},
    {u"$_system.gettempfolder", Name, systemTempFolder, false, false, false},
    {u"$_system.getpackagefolder", Name, systemPackageFolder, false, false, false},
    {u"$_system.getpackagedrive", Name, systemPackageDrive, false, false, false},
    {u"$_system.gettestfolder", Name, systemTestFolder, false, false, false},
    {u"$_system.gettestdrive", Name, systemTestDrive, false, false, false},
    {u"$_system.getwindowsusername", Name, systemUserName, false, false, false},
    {u"$_system.getclipboard", Name, systemClipboard, false, false, true},
};

// The "$_system." family keeps its dot while the others do not. The last two families,
// kStringPrefix and kScorePrefix, have no member rows.
constexpr CallFamily kFamilies[] = {
    {u"$_var", kVarMembers},         {u"$_array", kArrayMembers}, {u"$_session", kSessionMembers},
    {u"$_form", kFormMembers},       {u"$_util", kUtilMembers},   {u"$_system.", kSystemMembers},
    {kStringPrefix, {}},             {kScorePrefix, {}},
};

} // namespace

// kFamilies has static storage, so the returned span stays valid for the whole run.
std::span<const CallFamily> callFamilies() {
    return kFamilies;
}

} // namespace velmora::script::vms
