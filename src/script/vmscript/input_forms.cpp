/*
 * Finds the Table G form for a spelling and runs it on the working text. The text after the form's
 * prompt offset becomes the prompt, without the final "\r\n" the scan appended, and goes through
 * the expander's dialogs. An input form returns the dialog's answer, and a yes/no form returns
 * "YES" or "NO". A system popup returns the message-box result as a named constant, or as a plain
 * number when the code has no name.
 */
#include "script/vmscript/input_forms.h"
#include "data/text_helpers.h"

#include "script/vmscript/text_encoders.h"
#include "script/vmscript/text_expander.h"

#include <QStringList>

namespace velmora::script::vms {

namespace {

struct ResultName {
    int code;
    const char* name;
};

// The standard message box's results as the system popup form gives them.
constexpr ResultName kResultNames[] = {
    {1, "_vms.MsgRetVal.Ok"}, {2, "_vms.MsgRetVal.Cancel"}, {4, "_vms.MsgRetVal.Retry"},
    {6, "_vms.MsgRetVal.Yes"}, {7, "_vms.MsgRetVal.No"},
};

// Codes 3 and 5 have no entry, so they come back as "3" and "5"; 6 gives "_vms.MsgRetVal.Yes".
QString resultText(int code) {
    for (const ResultName& result : kResultNames)
        if (result.code == code) return QLatin1String(result.name);
    return QString::number(code);
}

// The text after the first count characters, without the line end the scan appended.
QString restAfter(const QString& wholeText, int count) {
    QString rest = wholeText.mid(count);
    // Only a closing CR LF pair is dropped; a lone "\n" stays in the prompt.
    if (rest.endsWith(QLatin1String("\r\n"))) rest.chop(2);
    return rest;
}

QString systemPopup(TextExpander& expander, const QString& rest) {
    // The parts are split at every comma: 0 is the title, 1 the prompt, 2 the style and 3 the
    // buttons; a missing part reads as empty text.
    const QStringList parts = rest.split(u',');
    const auto part = [&](int i) { return expander.expand(parts.value(i)); };
    // Each code part is expanded and its named constants become numbers before the leading value
    // is read; "_vms.MsgStyle.Question" and "_vms.MsgButtons.YesNo" give 32 + 4 = 36.
    const auto code = [&](int i) { return data::leadingValue(TranslateMessageConstants(part(i))); };
    const int flags = int(code(2) + code(3));
    return resultText(expander.dialogs().messageBox(part(1), part(0), flags));
}

} // namespace

QString runInputForm(TextExpander& expander, const InputFormEntry& form, const QString& wholeText) {
    const QString rest = restAfter(wholeText, form.promptOffset);
    switch (form.dialog) {
    case DialogKind::Input: {
        // With emptyDefault the dialog gets an empty default; otherwise it gets no default at all,
        // which it can tell apart.
        const std::optional<QString> defaultValue =
            form.emptyDefault ? std::optional<QString>(QString()) : std::nullopt;
        return expander.dialogs().input(form.kind.toString(), expander.expand(rest),
                                        defaultValue);
    }
    case DialogKind::YesNo:
        return expander.dialogs().askYesNo(expander.expand(rest), QString())
                   ? QStringLiteral("YES")
                   : QStringLiteral("NO");
    case DialogKind::SystemPopup:
        return systemPopup(expander, rest);
    }
    // Reached only for a dialog value outside the three cases.
    return {};
}

// Exact comparison, first row that matches wins.
const InputFormEntry* inputForm(QStringView spelling) {
    for (const InputFormEntry& form : inputForms())
        if (spelling == form.spelling) return &form;
    return nullptr;
}

} // namespace velmora::script::vms
