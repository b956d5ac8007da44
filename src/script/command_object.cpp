// The command object QSCommand (clsQuillScriptCommands). Its members are reachable without the
// object name. Windows are reached through CommandWindows; programs start through the platform's
// process and document services; running a command line as given is the member's job.

#include "data/question_file.h"
#include "data/test_data.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "script/command_windows.h"
#include "script/global_properties.h"
#include "script/host_objects.h"
#include "script/inline_template.h"
#include "script/line_executor.h"
#include "script/member_table.h"
#include "script/program_start.h"
#include "script/script_state.h"
#include "script/section_lines.h"

#include <QUrl>

namespace velmora::script {

namespace {

// Script object whose members come from kCommands through TableObject. It holds references, so the
// test data and the engine must outlive it. typeName reports the class name
// clsQuillScriptCommands.
class CommandObject final : public TableObject<CommandObject> {
public:
    CommandObject(data::TestData& data, vbs::Engine& engine) : data_(data), engine_(engine) {}
    std::u16string typeName() const override { return u"clsQuillScriptCommands"; }
    static std::span<const Member<CommandObject>> members();

    // The file's whole text, through the template when parse is true.
    vbs::Result<QString> fileText(const QString& path, bool parse) {
        // A file that cannot be read becomes a FileNotFound script error. When parse is true, the
        // text goes through ExpandTemplate with this object's engine.
        const std::optional<QString> text = readWholeFile(path);
        if (!text) return vbs::makeError(vbs::ErrorCode::FileNotFound);
        return parse ? ExpandTemplate(engine_, *text) : *text;
    }

    data::TestData& data_;
    vbs::Engine& engine_;
};

using C = CommandObject;
using R = vbs::Result<vbs::Value>;
// Fetched on every call, so each command reaches whichever implementation is installed at that
// moment, or the default when none is.
CommandWindows& windows() {
    return commandWindows();
}
// Most commands return this empty value; the ones that return zero give the script a Long 0
// instead.
R none() {
    return vbs::Value();
}
R zero() {
    return vbs::Value::long_(0);
}

// A missing or empty second argument falls back to msgBoxDefaultCaption, the caption that
// "msgbox.titlebar.caption" sets.
R showMessage(C&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    QString title = call.textOr(1, QString());
    if (title.isEmpty()) title = scriptState().msgBoxDefaultCaption;
    ShowMessage(text, title);
    return none();
}

// The optional second argument, default false, chooses whether the file text is expanded as a
// template before the document window shows it.
R showTextFromFile(C& self, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    VELMORA_ARG(text, self.fileText(path, call.flagOr(1, false)));
    windows().showDocument(text);
    return none();
}

// The caption defaults to empty and the Print button to off. This command returns Long 0, not the
// empty value.
R showHtml(C&, const Call& call) {
    VELMORA_ARG(source, call.text(0));
    windows().showHtml(source, call.textOr(1, QString()), call.flagOr(2, false));
    return zero();
}

// The source is turned into a URL relative to the test data folder before the embedded browser
// navigates.
R showInlineHtml(C& self, const Call& call) {
    VELMORA_ARG(source, call.text(0));
    windows().showInlineHtml(inlineHtmlUrl(source, self.data_.folder()));
    return none();
}

// A size of ShowImage: "50%" is a percentage of the natural size (given as -50), other texts
// pixels.
int imageSize(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1Char('%'))) return -qMax(0, trimmed.chopped(1).toInt());
    return qMax(0, trimmed.toInt());
}

// Missing size arguments read as empty text and become 0. When the window cannot load the picture,
// the message names the path as the script gave it, not the native form.
R showImage(C&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    const QString native = nativePath(path);
    if (!windows().showImage(native, imageSize(call.textOr(1, {})), imageSize(call.textOr(2, {}))))
        ShowMessage(QStringLiteral("Unable to locate the resource: ") + path,
                    QStringLiteral("Error"));
    return none();
}

// Only queued in the display state; nothing is drawn by this call.
R inlineImage(C&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    scriptState().display.inlineImages << path;
    return none();
}

// Records the caption and the flag in the display state for the window to pick up; nothing is
// shown here.
R showButton(C&, const Call& call) {
    VELMORA_ARG(caption, call.text(0));
    scriptState().display.buttonCaption = caption;
    scriptState().display.showButton = true;
    return none();
}

R showList(C&, const Call& call) {
    VELMORA_ARG(expression, call.text(0));
    setDisplayList(expression);
    return none();
}

R showOption(C&, const Call& call) {
    VELMORA_ARG(expression, call.text(0));
    setDisplayOptions(expression);
    return none();
}

// Heights above 32700 are capped: 40000 becomes 32700. Smaller values, negatives included, pass
// unchanged.
R showScrollBar(C&, const Call& call) {
    VELMORA_ARG(height, call.integer(0));
    windows().showScrollBar(qMin(height, 32700));
    return none();
}

R choose(C&, const Call& call) {
    VELMORA_ARG(answer, call.text(0));
    windows().choose(answer);
    return none();
}

// The target is normalised before dispatch: " OK " arrives as "ok".
R click(C&, const Call& call) {
    VELMORA_ARG(target, call.text(0));
    windows().click(target.trimmed().toLower());
    return none();
}

// The window words CreateButtonOn accepts, compared with the lowercased first argument.
constexpr const char* kButtonWindows[] = {
    "message", "main",      "browser",   "draganddrop", "explanation", "fullexhibit",
    "help",    "hotspot",   "input",     "inputdoc",    "inputlist",   "inputorder",
    "login",   "reviewq",   "selectq",   "prompt",      "scorereport", "feedback"};

// Arguments 3 to 6 are left, top, width and height in twips. A word not in kButtonWindows returns
// -1 without reaching the windows; a known word is passed on lowercased.
R createButtonOn(C&, const Call& call) {
    VELMORA_ARG(word, call.text(0));
    NewButton button;
    VELMORA_ARG(caption, call.text(1));
    VELMORA_ARG(visible, call.flag(2));
    int geometry[4];
    for (std::size_t i = 0; i < 4; ++i) {
        VELMORA_ARG(value, call.integer(3 + i));
        geometry[i] = value;
    }
    button.caption = caption;
    button.visible = visible;
    button.twips = QRect(geometry[0], geometry[1], geometry[2], geometry[3]);
    const QString lower = word.toLower();
    for (const char* known : kButtonWindows)
        if (lower == QLatin1String(known))
            return vbs::Value::long_(windows().createButtonOn(lower, button));
    return vbs::Value::long_(-1);
}

// Splits at the first "=" only: "name = a=b" sets name to "a=b". Text without "=" does nothing.
R setFormElement(C&, const Call& call) {
    VELMORA_ARG(expression, call.text(0));
    const qsizetype equals = expression.indexOf(QLatin1Char('='));
    if (equals < 0) return none();
    windows().setFormElement(expression.left(equals).trimmed(),
                             expression.mid(equals + 1).trimmed());
    return none();
}

R jumpToQuestionNumber(C&, const Call& call) {
    VELMORA_ARG(number, call.integer(0));
    windows().jumpToQuestion(number);
    return none();
}

// Reads question records from the folder one by one, from 1 to the count, until a record's id
// equals the trimmed argument. The first match jumps; no match leaves the position unchanged.
R jumpToQuestionId(C& self, const Call& call) {
    VELMORA_ARG(id, call.text(0));
    const int count = self.data_.questionCount();
    for (int number = 1; number <= count; ++number)
        if (data::readQuestionRecord(self.data_.folder(), number).id() == id.trimmed()) {
            windows().jumpToQuestion(number);
            break;
        }
    return none();
}

// The flags of the platform's sound function have no meaning here: every sound plays
// asynchronously.
R playSound(C&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    PlaySoundFile(nativePath(path));
    return zero();
}

// Returns False, raising no error, when the file cannot be read or the document is not printed.
R printFile(C& self, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    const auto text = self.fileText(path, call.flagOr(1, false));
    return vbs::Value::boolean(text && windows().printDocument(text.value()));
}

// The second argument, default false, suppresses the line break: omitted, the text ends with a
// line break. Always returns an empty string.
R sendToPrinter(C&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    windows().printText(text, !call.flagOr(1, false));
    return textValue(QString());
}

R printStringAndStop(C&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    windows().printText(text, true);
    return textValue(QString());
}

R openFile(C&, const Call& call) {
    VELMORA_ARG(path, call.text(0));
    openDocument(path, call.textOr(1, QString()));
    return none();
}

// Starts the program without waiting and returns 0 at once; RunAndWait below blocks until the
// program ends.
R cliCommand(C&, const Call& call) {
    VELMORA_ARG(command, call.text(0));
    startProgram(command, call.textOr(1, QString()), ProgramWait::No);
    return zero();
}

R runAndWait(C&, const Call& call) {
    VELMORA_ARG(command, call.text(0));
    startProgram(command, call.textOr(1, QString()), ProgramWait::UntilItEnds);
    return none();
}

// Seconds are rounded to whole milliseconds, so 0.25 waits 250 ms. A negative result, or one above
// kPauseTimerLimitMs, is an InvalidProcedureCall error and no wait happens.
R delay(C&, const Call& call) {
    VELMORA_ARG(seconds, call.number(0));
    const double milliseconds = std::round(seconds * 1000.0);
    if (milliseconds < 0 || milliseconds > kPauseTimerLimitMs)
        return vbs::makeError(vbs::ErrorCode::InvalidProcedureCall);
    waitMilliseconds(int(milliseconds));
    return none();
}

R trace(C&, const Call& call) {
    windows().trace(call.textOr(0, QString()));
    return none();
}

R watch(C&, const Call& call) {
    windows().watch(call.textOr(0, QString()).trimmed());
    return none();
}

// FadeIn and FadeOut share this body; the template argument only chooses the direction passed to
// the window.
template <bool in> R fade(C&, const Call& call) {
    VELMORA_ARG(control, call.text(0));
    VELMORA_ARG(speed, call.integer(1));
    windows().fade(control, speed, in);
    return none();
}

// Exactly two arguments are required; the second is passed on as the script value, without
// conversion to text.
R setGlobalProperty(C&, const Call& call) {
    if (call.size() != 2) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
    VELMORA_ARG(property, call.text(0));
    SetGlobalProperty(property, call[1]);
    return none();
}

// Runs the text as one VMScript line through the shared line executor and returns 0.
R vmscriptRunCommand(C&, const Call& call) {
    VELMORA_ARG(line, call.text(0));
    lineExecutor().executeLine(line);
    return zero();
}

// VMScript_Parse: the text expanded as every VMScript text is.
R vmscriptParse(C&, const Call& call) {
    VELMORA_ARG(text, call.text(0));
    // The expanded text is converted to the engine's string form before it is returned.
    return vbs::Value::string(toEngineText(lineExecutor().expandText(text)));
}

// Maps each name the script calls to its handler. EndSoft and EndHard forward straight to the
// installed windows.
const Member<C> kCommands[] = {
    {u"ShowMessage", showMessage},
    {u"ShowTextFromFile", showTextFromFile},
    {u"ShowHtml", showHtml},
    {u"ShowInlineHtml", showInlineHtml},
    {u"ShowImage", showImage},
    {u"InlineImage", inlineImage},
    {u"ShowButton", showButton},
    {u"ShowList", showList},
    {u"ShowOption", showOption},
    {u"ShowScrollBar", showScrollBar},
    {u"Choose", choose},
    {u"Click", click},
    {u"CreateButtonOn", createButtonOn},
    {u"SetFormElement", setFormElement},
    {u"JumpToQuestionNumber", jumpToQuestionNumber},
    {u"JumpToQuestionID", jumpToQuestionId},
    {u"PlaySound", playSound},
    {u"PrintFile", printFile},
    {u"SendToPrinter", sendToPrinter},
    {u"PrintStringAndStop", printStringAndStop},
    {u"OpenFile", openFile},
    {u"CLICommand", cliCommand},
    {u"RunAndWait", runAndWait},
    {u"Delay", delay},
    {u"Trace", trace},
    {u"Watch", watch},
    {u"FadeIn", fade<true>},
    {u"FadeOut", fade<false>},
    {u"SetGlobalProperty", setGlobalProperty},
    {u"EndSoft", [](C&, const Call&) { windows().endSoft(); return none(); }},
    {u"EndHard", [](C&, const Call&) { windows().endHard(); return none(); }},
    {u"VMScript_RunCommand", vmscriptRunCommand},
    {u"VMScript_Parse", vmscriptParse},
};

std::span<const Member<C>> CommandObject::members() {
    return kCommands;
}

} // namespace

vbs::Ref<vbs::Object> makeCommandObject(data::TestData& data, vbs::Engine& engine) {
    return vbs::makeObject<CommandObject>(data, engine);
}

} // namespace velmora::script
