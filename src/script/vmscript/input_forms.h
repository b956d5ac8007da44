#pragma once
// The whole-text input forms (Table G): the dialog a form opens for the text it begins, and the
// answer that replaces the whole text.

#include "script/vmscript/expansion_tables.h"

#include <QString>

namespace velmora::script::vms {

class TextExpander;

// Runs the form on wholeText (the working text, which begins with the form's spelling) and
// gives the answer.
QString runInputForm(TextExpander& expander, const InputFormEntry& form, const QString& wholeText);

// The Table G row of a spelling (exact text of the table), or nullptr.
const InputFormEntry* inputForm(QStringView spelling);

} // namespace velmora::script::vms
