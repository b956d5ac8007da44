#pragma once
// The statements that change the expansion's state: declarations ("dim"), slot assignments
// ("%V" n "% =" and "%S" n "% ="), the settings ("%qindex% = ", "$q.setindex ", "defvar",
// "parsevar") and the array setters ("$_array.setvalue(", "$_array.sort("). The statement
// executor recognises the lines and hands them here.

#include "script/vmscript/expansion_state.h"

#include <QString>
#include <functional>

namespace velmora::script::vms {

using Expand = std::function<QString(const QString&)>;

// "dim" and its comma-separated names ("$name", "#count", "$list[2]").
bool declareNames(ExpansionState& state, const QString& line, const Expand& expand);

// A slot assignment for every slot number up to SlotCount, then the markers of every text slot
// ("file.loadfile ", "\\file:", "\\rawfile:", "[empty]", two double quotes) resolved. *ok
// becomes false when a numeric expression holds a token that is not a number or divides by
// zero. Returns whether a slot was assigned.
bool assignSlot(ExpansionState& state, const QString& line, bool* ok, const Expand& expand);

// The settings, from the statement's argument; false when it does not convert.
bool setQuestionIndex(ExpansionState& state, const QString& argument, const Expand& expand);
bool setSlotCount(ExpansionState& state, const QString& argument, const Expand& expand);
bool setExpansionMode(ExpansionState& state, const QString& argument, const Expand& expand);

// "$_array.setvalue(": the element name rewritten to its slot and assigned the value.
bool setArrayValue(ExpansionState& state, const QString& name, const QString& value,
                   const Expand& expand);
// "$_array.sort(": the values of a "$" array sorted without regard to case.
void sortArray(ExpansionState& state, const QString& argument);

} // namespace velmora::script::vms
