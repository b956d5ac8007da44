// The statements that reach windows and controls by name: "setproperty", "domethod", the
// property read of "GETPROPERTY" and the window placement lines.

#include "data/text_reference.h"
#include "platform/messages.h"
#include "script/script_host.h"
#include "script/script_values.h"
#include "script/statements/statement_rows.h"
#include "script/statements/window_access.h"

#include <cmath>

namespace velmora::script::statements {
namespace {

using data::trimBlanks;

// Statement window names and the script names the windows register under.
struct WindowName {
    // Unused name slots stay null through aggregate initialisation, which is why the lookup skips
    // null names.
    const char* names[3];
    const char* scriptName;
};

// Several statement names can share one script name; "correct" and "incorrect" both give
// "feedback".
const WindowName kWindowNames[] = {
    {{"test", "_test"}, "main"},
    {{"explanation", "_explanation"}, "explanation"},
    {{"correct", "_correct", "incorrect"}, "feedback"},
    {{"reviewq", "_reviewq"}, "reviewq"},
    {{"msgbox", "_msgbox"}, "message"},
    {{"selectq", "_selectq"}, "selectq"},
    {{"instructions", "_help"}, "help"},
    {{"scorereport", "_scorereport"}, "scorereport"},
    {{"draganddrop", "_draganddrop"}, "draganddrop"},
    {{"browser", "_browser"}, "browser"},
    {{"bg", "_bg"}, "bg"},
    {{"exhibit", "_exhibit"}, "fullexhibit"},
    {{"hotspot", "_hotspot"}, "hotspot"},
    {{"input", "_input"}, "input"},
    {{"inputdoc", "_inputdoc"}, "inputdoc"},
    {{"inputlist", "_inputlist"}, "inputlist"},
    {{"inputorder", "_inputorder"}, "inputorder"},
    {{"prompt", "_prompt"}, "prompt"},
    {{"splash", "_splash"}, "splash"},
    {{"email", "_email"}, "email"},
};

// The window placement lines: only the main window moves.
const char* const kMoveSpellings[] = {
    "test.move",   "explanation.move", "correct.move",      "incorrect.move", "reviewq.move",
    "msgbox.move", "selectq.move",     "instructions.move", "browser.move",   "scorereport.move",
};

vbs::Result<vbs::Value> getMember(vbs::Object& object, const QString& name,
                                  std::span<vbs::Value> args = {}) {
    // A Get of the named member, with args used as indices for a control array.
    return vbs::guardedCall(
        [&] { return object.invoke(toEngineText(name), vbs::Invoke::Get, args); });
}

// The control a reference names on window: "" is the window itself, "opt[3]" element 3 of
// the control array opt (the one character before "]" is the index).
vbs::Result<vbs::Ref<vbs::Object>> control(vbs::Object& window, const QString& reference) {
    // A reference like "lst[0]" gives the name "lst" and a Long index of 0. A reference without a
    // bracket pair reads the member with no index.
    if (reference.isEmpty()) return vbs::Ref<vbs::Object>(&window);
    QString name = reference;
    std::vector<vbs::Value> index;
    if (reference.endsWith(u']') && reference.contains(u'[')) {
        name = reference.left(reference.indexOf(u'['));
        const QChar digit = reference.size() >= 2 ? reference[reference.size() - 2] : QChar();
        index.push_back(vbs::Value::long_(digit.isDigit() ? digit.digitValue() : 0));
    }
    auto member = getMember(window, name, index);
    if (!member) return member.takeError();
    // The member must dereference to a non-null object, otherwise the result is ObjectRequired.
    const vbs::Value& value = member.value().deref();
    if (!value.isObject() || !value.asObject())
        return vbs::makeError(vbs::ErrorCode::ObjectRequired);
    return vbs::Ref<vbs::Object>(value.asObject());
}

QString errorText(const vbs::ScriptError& error) {
    // Gives, for example, "(Err#: 5) " followed by the engine's description.
    return QStringLiteral("(Err#: ") + QString::number(error.number) + QStringLiteral(") ") +
           fromEngineText(error.description);
}

void reportError(const vbs::ScriptError& error, const QString& text) {
    ShowMessage(QStringLiteral("VMScript Error\r\n\r\n") + text,
                QStringLiteral("VMScript Error ") + QString::number(error.number));
}

// The window and control pieces of a target ("window.control.rest"); nothing with fewer than
// two ".".
struct Target {
    QString window, control;
    QStringList rest;
};
std::optional<Target> splitTarget(const QString& text) {
    QStringList pieces = text.split(u'.');
    // "test.lbl" gives nothing. In "test.lbl.Font.Size" the rest is ["Font", "Size"], later joined
    // back with ".".
    if (pieces.size() < 3) return std::nullopt;
    Target target{trimBlanks(pieces[0]), trimBlanks(pieces[1]), {}};
    for (qsizetype i = 2; i < pieces.size(); ++i)
        target.rest << trimBlanks(pieces[i]);
    return target;
}

QString controlNameOf(const QString& reference) {
    // Drops the index so error messages show "opt" for "opt[3]".
    const qsizetype bracket = reference.indexOf(u'[');
    return bracket < 0 ? reference : reference.left(bracket);
}

} // namespace

const char* windowScriptName(const QString& statementName) {
    // The match ignores case because only the statement name is lowered and the table is lower
    // case.
    const QString lower = statementName.toLower();
    for (const WindowName& window : kWindowNames)
        for (const char* name : window.names)
            if (name && lower == QLatin1String(name)) return window.scriptName;
    return nullptr;
}

vbs::Result<vbs::Ref<vbs::Object>>
windowControl(StatementExecutor& executor, const QString& windowName, const QString& reference) {
    const char* scriptName = windowScriptName(windowName);
    ScriptHost* scripts = executor.scripts();
    vbs::Ref<vbs::Object> window =
        scripts && scriptName ? scripts->windowObject(QLatin1String(scriptName)) : nullptr;
    if (!window) return vbs::makeError(vbs::ErrorCode::ObjectRequired);
    return control(*window, reference);
}

bool setPropertyStatement(Invocation& call) {
    // Skips "setproperty" and its separator and expands the rest once. For example, "setproperty
    // test.lbl.Caption Hello" gives window "test", control "lbl", property "Caption" and value
    // "Hello".
    const QString argument = call.expand(call.line.mid(12));
    const qsizetype space = argument.indexOf(u' ');
    // left with a negative count returns the whole text, so a line with no space has the whole
    // argument as its target and an empty value.
    const std::optional<Target> target = splitTarget(argument.left(space));
    // An unknown window or a short target has no effect and still succeeds.
    if (!target || !windowScriptName(target->window)) return true;
    const QString property = target->rest.join(u'.').section(u' ', 0, 0);
    // The value is expanded a second time, on top of the whole-argument expansion above.
    const QString value = call.expand(space < 0 ? QString() : argument.mid(space + 1));
    auto object = windowControl(call.executor, target->window, target->control);
    vbs::Status status = vbs::Ok{};
    if (object) {
        std::vector<vbs::Value> args{vbs::Value::string(toEngineText(value))};
        auto set = vbs::guardedCall(
            [&] { return object.value()->invoke(toEngineText(property), vbs::Invoke::Let, args); });
        if (!set) status = set.takeError();
    } else {
        status = object.takeError();
    }
    // Errors are shown as a message, but the statement still returns true, so a conditional block
    // is not left.
    if (status) return true;
    reportError(status.error(), QStringLiteral("Line> SetProperty ") + target->window + u'.' +
                                    controlNameOf(target->control) + u'.' + property + u' ' +
                                    value + QStringLiteral("\r\n\r\n") + errorText(status.error()));
    return true;
}

bool doMethodStatement(Invocation& call) {
    // Skips "domethod" and its separator. For "domethod test.lst.AddItem a,b" the method is
    // "AddItem" and the arguments are "a" and "b".
    const std::optional<Target> target = splitTarget(call.expand(call.line.mid(9)));
    if (!target || !windowScriptName(target->window)) return true;
    QStringList words = target->rest.join(u'.').split(u' ', Qt::SkipEmptyParts);
    const QString method = words.isEmpty() ? QString() : words.takeFirst();
    const QString argumentText = trimBlanks(words.join(u' '));
    std::vector<vbs::Value> args;
    if (!argumentText.isEmpty())
        for (const QString& piece : argumentText.split(u',').mid(0, 6))
            args.push_back(vbs::Value::string(toEngineText(call.expand(piece))));
    auto object = windowControl(call.executor, target->window, target->control);
    vbs::Status status = vbs::Ok{};
    if (object) {
        auto result = vbs::guardedCall(
            [&] { return object.value()->invoke(toEngineText(method), vbs::Invoke::Call, args); });
        if (!result) status = result.takeError();
    } else {
        status = object.takeError();
    }
    // As with setproperty, a failure is reported but does not fail the statement.
    if (status) return true;
    reportError(status.error(), QStringLiteral("DoMethod Command Failed\r\n\r\n") +
                                    errorText(status.error()) + QStringLiteral("\r\n\r\n") +
                                    controlNameOf(target->control) + u'.' + method);
    return true;
}

QString propertyText(StatementExecutor& executor, const QString& expandedReference) {
    // Only the first three pieces are used. A missing piece reads as an empty string, so
    // "test.lbl" asks for an empty property name.
    const QStringList pieces = expandedReference.split(u'.');
    const QString property = pieces.value(2);
    auto object = windowControl(executor, trimBlanks(pieces.value(0)), trimBlanks(pieces.value(1)));
    vbs::ScriptError error;
    if (object) {
        auto value = getMember(*object.value(), trimBlanks(property));
        if (value) {
            auto text = vbs::toString(value.value().deref());
            if (text) return fromEngineText(text.value());
            error = text.takeError();
        } else {
            error = value.takeError();
        }
    } else {
        error = object.takeError();
    }
    // Every failing branch sets error, so the number comes from the step that failed.
    return QStringLiteral("(--Err#:") + QString::number(error.number) + u')';
}

bool moveStatement(Invocation& call) {
    const QString lower = call.line.toLower();
    // The row is a Contains match, so any line holding ".move" arrives here. A line that starts
    // with none of these spellings has no effect.
    for (const char* spelling : kMoveSpellings) {
        if (!lower.startsWith(QLatin1String(spelling))) continue;
        const QStringList pieces =
            call.expand(call.line.mid(qsizetype(qstrlen(spelling)))).split(u',');
        int twips[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            // A missing or non-numeric piece fails the statement before anything moves.
            const std::optional<double> pixels = strictNumber(trimBlanks(pieces.value(i)));
            if (!pixels) return false;
            // Pixels become twips at 15 per pixel: 10, 20, 300 and 200 give 150, 300, 4500 and
            // 3000. 2185 pixels gives 32775, which is out of range and fails.
            const double value = std::round(*pixels * 15);
            if (value < -32768 || value > 32767) return false;
            twips[i] = int(value);
        }
        // Pointer comparison works because spelling comes from this array, so only "test.move"
        // reaches the host. The other spellings are validated and then ignored.
        if (spelling == kMoveSpellings[0])
            statementHost().moveMainWindow(twips[0], twips[1], twips[2], twips[3]);
        return true;
    }
    return true;
}

} // namespace velmora::script::statements
