/*
 * Hosts the VBScript engine for one test: it sets up message and input boxes, builds named objects
 * from factories and window adaptors, loads the runtime script with its includes and the compiled
 * question handlers, and runs handlers and legacy script sections. LoadRuntimeScript adds the
 * named objects before it adds the runtime script's code, and CompileQuestionScripts adds a second
 * block afterwards. Windows are kept as QtObjectAdaptor objects keyed by lower-case named-object
 * name; registering a window only retargets its adaptor. Failures go either to a start-up error
 * box or to the script error box.
 */
#include "script/script_host.h"

#include "data/question_file.h"
#include "data/runtime_script_file.h"
#include "data/test_data.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "script/appearance.h"
#include "script/inline_template.h"
#include "script/interface_settings.h"
#include "script/line_executor.h"
#include "script/script_state.h"
#include "script/script_values.h"
#include "script/section_lines.h"
#include "script/section_runner.h"
#include "script/store_objects.h"

#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace velmora::script {

namespace {

// An unopenable file gives nullopt; an empty file gives an empty array, which callers treat as
// readable.
std::optional<QByteArray> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// MsgBox buttons (the low three bits): the answers of the first and the second button.
struct MsgBoxButtons {
    bool question;
    int yes, no;
};

// The answers are VBScript's MsgBox return codes, for example vbYesNo answers 6 or 7. Indexes 6
// and 7 have no standard button set and are shown as a plain message answering 1. Example: buttons
// 36 (vbYesNo plus the question icon 32) & 7 gives 4, the vbYesNo row.
constexpr MsgBoxButtons kMsgBoxButtons[] = {
    {false, 1, 1}, // vbOKOnly
    {true, 1, 2},  // vbOKCancel
    {true, 4, 5},  // vbAbortRetryIgnore: Retry or Ignore
    {true, 6, 7},  // vbYesNoCancel
    {true, 6, 7},  // vbYesNo
    {true, 4, 2},  // vbRetryCancel
    {false, 1, 1}, {false, 1, 1},
};

} // namespace

// MsgBox and InputBox of scripts: the client's message box and yes/no prompt.
class ScriptHost::MessageUI final : public vbs::HostUI {
public:
    // Answer source for InputBox, installed by setInputBox; empty until then.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputBox_;

    // Only the low three bits pick a row, so icon and default-button bits are ignored. The client
    // prompt has two answers, so vbYesNoCancel never returns Cancel and vbAbortRetryIgnore answers
    // only Retry (4) or Ignore (5).
    int msgBox(const std::u16string& prompt, int buttons, const std::u16string& title) override {
        const MsgBoxButtons& kind = kMsgBoxButtons[buttons & 7];
        const QString text = fromEngineText(prompt);
        const QString caption = fromEngineText(title);
        if (!kind.question) {
            ShowMessage(text, caption);
            return kind.yes;
        }
        return AskYesNo(text, caption) ? kind.yes : kind.no;
    }
    std::optional<std::u16string> inputBox(const std::u16string& prompt,
                                           const std::u16string& title,
                                           const std::u16string& defaultText) override {
        // Without a callback InputBox answers nullopt, the same as a cancelled prompt.
        if (!inputBox_) return std::nullopt;
        const auto answer =
            inputBox_(fromEngineText(prompt), fromEngineText(title), fromEngineText(defaultText));
        if (!answer) return std::nullopt;
        return toEngineText(*answer);
    }
};

// Resets the engine and allows it to show UI through ui_, then registers this layer's factories
// plus SessionVar and VarDB. It fills every question script line with kNoLine so that sections run
// before FillQuestionScriptLines see empty lines.
ScriptHost::ScriptHost(data::TestData& data) : data_(data), ui_(std::make_unique<MessageUI>()) {
    engine_.setLanguage(u"VBScript");
    engine_.reset();
    engine_.setAllowUI(true);
    engine_.setHostUI(ui_.get());
    addOwnFactories();
    factories_.set(QStringLiteral("SessionVar"), makeSessionVarObject);
    factories_.set(QStringLiteral("VarDB"), makeVarDBObject);
    // Question and choice texts through the template while gParseQuestionsAndAnswers is true.
    data_.textParse = [this](const QString& text) { return ExpandTemplate(engine_, text); };
    questionLines_ = QStringList(kQuestionScriptLineCount, QString::fromLatin1(kNoLine));
}

ScriptHost::~ScriptHost() {
    data_.textParse = nullptr;
    // quillScriptText also captures this, so it is cleared as well when it was set.
    if (data_.quillScriptText) data_.quillScriptText = nullptr;
}

void ScriptHost::setInputBox(
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)>
        inputBox) {
    // msgBox and inputBox read the callback at call time, so it can be set before or after scripts
    // load.
    ui_->inputBox_ = std::move(inputBox);
}

// ---------------------------------------------------------------- loading

// The objects of this layer; Report, System, Score and the stores come from their layers.
void ScriptHost::addOwnFactories() {
    // The lambdas capture the data and engine by reference, so the objects they build depend on
    // this host's TestData and engine.
    data::TestData& data = data_;
    vbs::Engine& engine = engine_;
    const std::pair<const char*, ObjectFactory> own[] = {
        {"Screen", makeScreenObject},
        {"Clipboard", makeClipboardObject},
        {"App", makeAppObject},
        {"Interface", makeInterfaceObject},
        {"QSCommand", [&data, &engine] { return makeCommandObject(data, engine); }},
        {"Session", [&data] { return makeSessionObject(data); }},
        {"Globals", [&data] { return makeGlobalsObject(data); }},
        {"Question", [&data] { return makeQuestionObject(data); }},
        {"FileTemplate", [&engine] { return makeFileTemplateObject(engine); }},
        {"UserInput", makeInputObject},
        {"Form", makeFormObject},
        {"File", makeFileObject},
        {"FileBrowser", makeFileBrowserObject},
        {"Str", makeStringObject},
        {"testproperty", [&data] { return makeTestPropertyObject(data); }},
    };
    // set stores under the lower-case name, so a later set of the same name replaces the factory.
    for (const auto& [name, factory] : own)
        factories_.set(QString::fromLatin1(name), factory);
}

void ScriptHost::addNamedObjects() {
    // Walks kNamedObjects in its listed order. Window entries get an adaptor now, even without a
    // window, so the script can name them at load; the other kinds come from factories, and an
    // empty Ref skips the name.
    for (const NamedObject& entry : kNamedObjects) {
        const QString name = QString::fromLatin1(entry.name);
        vbs::Ref<vbs::Object> object;
        if (entry.kind == NamedObjectKind::Window) {
            auto it = windows_.find(name.toLower());
            if (it == windows_.end())
                it = windows_.insert(name.toLower(), vbs::makeObject<QtObjectAdaptor>());
            object = it.value();
        } else
            object = factories_.make(name);
        // globalMembers makes the object's members reachable without its name; in the list that
        // applies to QSCommand, File, Str and Menudeck.
        if (object) engine_.addNamedObject(toEngineText(name), object, entry.globalMembers);
    }
}

QString ScriptHost::readRuntimeScript() const {
    const QString path =
        resolvePackagePath(data_.folder(), QString::fromLatin1(data::kRuntimeScriptFileName));
    const auto bytes = readBytes(path);
    return bytes ? fromAnsi(data::decodeScriptFile(*bytes)) : QString();
}

QString ScriptHost::readInclude(const QString& fileName) const {
    const auto bytes = readBytes(resolvePackagePath(data_.folder(), fileName));
    // An unreadable include expands to empty text, and loading continues.
    if (!bytes) {
        // Nothing is shown; an author running from a terminal still learns of it.
        std::fprintf(stderr, "velmora: include file \"%s\" cannot be read\n",
                     fileName.toLocal8Bit().constData());
        return {};
    }
    return fromAnsi(*bytes);
}

void ScriptHost::LoadRuntimeScript() {
    // Interface settings and confirm-exit go back to their defaults on each load, so a reload does
    // not keep settings left by the previous script.
    interfaceSettings() = InterfaceSettings();
    data_.session().setConfirmExit(true);
    addNamedObjects();
    // The engine timeout is set before the code is added.
    engine_.setTimeoutMs(timeoutMs_);
    // The precompile block is removed before includes are expanded, so a precompile block inside
    // an include file is kept.
    QString text = replaceIntegrityElement(readRuntimeScript(), data_.definition().title());
    text = removePrecompileBlock(text);
    runtimeScriptText_ =
        expandIncludes(text, [this](const QString& name) { return readInclude(name); });
    // quillScriptText_ holds only the runtime script until CompileQuestionScripts appends the
    // question block.
    quillScriptText_ = runtimeScriptText_;
    data_.quillScriptText = [this] { return quillScriptText_; };
    // A compile failure shows the script error box and clears the engine error so that later runs
    // start clean.
    if (!engine_.addCode(toEngineText(runtimeScriptText_))) {
        ReportScriptError();
        engine_.clearError();
    }
}

void ScriptHost::LoadTestScriptLines() {
    const auto bytes = readBytes(
        resolvePackagePath(data_.folder(), QString::fromLatin1(data::kTestScriptFileName)));
    // A missing test script leaves testLines_ empty, and RunPackageSection then does nothing.
    testLines_ = bytes ? testScriptLines(fromAnsi(*bytes)) : QStringList();
    // Nothing is shown; an author running from a terminal still learns of it.
    if (findAppearanceSettings(testLines_).unterminated)
        std::fprintf(stderr, "velmora: an \"initialize\" block of the test script has no "
                             "\"end initialize\" line; its settings run to the end of the "
                             "script\n");
}

void ScriptHost::CompileQuestionScripts() {
    QString block;
    const int count = data_.questionCount();
    // Questions are numbered from 1 to count; each record's script is wrapped as a handler with
    // its id, and all of them are added in one addCode call.
    for (int number = 1; number <= count; ++number) {
        const data::QuestionRecord record = data::readQuestionRecord(data_.folder(), number);
        block += questionHandlerScript(record.script(), record.id());
    }
    // Questions are joined to the runtime script with CRLF, so quillScriptText_ holds both blocks.
    quillScriptText_ = runtimeScriptText_ + QStringLiteral("\r\n") + block;
    if (!engine_.addCode(toEngineText(block))) {
        ShowMessage(startupErrorBoxText(errorInfo()), QString());
        engine_.clearError();
    }
}

// ---------------------------------------------------------------- windows

// Windows whose script name differs from their named object.
static QString namedObjectOf(const QString& scriptName) {
    // "Exhibit" maps to "fullexhibit"; any other name is only lower-cased, so "Browser" gives
    // "browser".
    const QString lower = scriptName.toLower();
    return lower == QLatin1String("exhibit") ? QStringLiteral("fullexhibit") : lower;
}

void ScriptHost::RegisterWindow(const QString& name, QObject* window) {
    // A new key adds a named object under the name as given; an existing key only retargets its
    // adaptor. Because addNamedObjects already created "fullexhibit", registering "exhibit" after
    // a load adds no "exhibit" name.
    const QString key = namedObjectOf(name);
    auto it = windows_.find(key);
    if (it == windows_.end()) {
        it = windows_.insert(key, vbs::makeObject<QtObjectAdaptor>());
        engine_.addNamedObject(toEngineText(name), it.value(), false);
    }
    it.value()->setTarget(window);
}

vbs::Ref<vbs::Object> ScriptHost::windowObject(const QString& scriptName) const {
    const auto it = windows_.find(namedObjectOf(scriptName));
    // Gives an empty Ref once the window is unregistered, so callers cannot reach an adaptor
    // without a target.
    if (it == windows_.end() || !it.value()->target()) return {};
    return it.value();
}

QObject* ScriptHost::registeredWindow(const QString& scriptName) const {
    const auto it = windows_.find(namedObjectOf(scriptName));
    return it == windows_.end() ? nullptr : it.value()->target();
}

// The window's event timer: off until a script gives it an interval and enables it; every tick
// raises the window's "_eventtimer" event.
static void addEventTimer(const QString& scriptName, QObject* window) {
    // A null window, or one that already has the timer child from an earlier registration, gets no
    // new timer, so each window has at most one. The timer is owned by the window and is neither
    // given an interval nor started here.
    if (!window || window->findChild<QTimer*>(QLatin1String(kEventTimerName))) return;
    auto* timer = new QTimer(window);
    timer->setObjectName(QLatin1String(kEventTimerName));
    const QString word = scriptName.toLower();
    QObject::connect(timer, &QTimer::timeout, window,
                     [word] { events().fireWindowEvent(word, WindowEventKind::EventTimer); });
}

void ScriptHost::registerWindow(const QString& scriptName, QObject* window) {
    RegisterWindow(scriptName, window);
    addEventTimer(scriptName, window);
    // The listener is told only after the adaptor and the timer are in place.
    if (listener_) listener_->windowRegistered(scriptName, window);
}

void ScriptHost::unregisterWindow(const QString& scriptName, QObject* window) {
    const auto it = windows_.find(namedObjectOf(scriptName));
    // The target is cleared only while it is still this window, so a newer window registered under
    // the same name keeps its adaptor.
    if (it != windows_.end() && it.value()->target() == window) it.value()->setTarget(nullptr);
    if (listener_) listener_->windowUnregistered(scriptName, window);
}

void ScriptHost::applyAppearance(const QString& windowWord, QObject* window) {
    // The context is built on every call from the current test lines and legacy flag.
    AppearanceContext context(testLines_, LegacyScriptEnabled(), lineExecutor());
    context.confirmExitOff = [this] { data_.session().setConfirmExit(false); };
    // The host color is the background of the window registered as "bg", or nullopt when that
    // window is missing or is not a QWidget.
    context.hostBackColor = [this]() -> std::optional<QColor> {
        const auto* host = qobject_cast<const QWidget*>(registeredWindow(QStringLiteral("bg")));
        if (!host) return std::nullopt;
        return host->palette().color(host->backgroundRole());
    };
    ApplyAppearance(windowWord, window, context);
}

// ---------------------------------------------------------------- handlers

bool ScriptHost::run(const QString& name, std::span<const vbs::Value> args, ErrorBox box) {
    // A StartUp run that ends in Error shows the start-up box and clears the error. Any other
    // failure shows the script error box only when the engine has error text, and a failure
    // without text returns false with no box.
    const vbs::RunResult result = engine_.run(toEngineText(name), args);
    if (result == vbs::RunResult::Ok) return true;
    if (box == ErrorBox::StartUp && result == vbs::RunResult::Error) {
        ShowMessage(startupErrorBoxText(errorInfo()), QString());
        engine_.clearError();
    } else if (!engine_.error().text.empty())
        ReportScriptError();
    return false;
}

bool ScriptHost::RunHandler(const QString& name) {
    return run(name, {});
}

bool ScriptHost::RunHandler1(const QString& name, const QVariant& argument) {
    // Each QVariant is converted with toEngineValue before the call.
    const vbs::Value args[] = {toEngineValue(argument)};
    return run(name, args);
}

bool ScriptHost::RunHandler2(const QString& name, const QVariant& first, const QVariant& second) {
    const vbs::Value args[] = {toEngineValue(first), toEngineValue(second)};
    return run(name, args);
}

void ScriptHost::runHandler(const QString& name, const QVariantList& arguments) {
    std::vector<vbs::Value> args;
    for (const QVariant& argument : arguments)
        args.push_back(toEngineValue(argument));
    // The result is dropped; any error box has already been shown by run.
    run(name, args);
}

ScriptErrorInfo ScriptHost::errorInfo() const {
    const vbs::ErrorRecord& record = engine_.error();
    // Copies the engine's last error and converts its texts to QString.
    return {record.number,
            fromEngineText(record.source),
            fromEngineText(record.description),
            fromEngineText(record.text),
            record.line,
            record.column};
}

void ScriptHost::runStatement(const QString& statement) {
    // A failure shows the script error box only when there is error text, but the error is cleared
    // in every failing case.
    if (engine_.executeStatement(toEngineText(statement))) return;
    if (!engine_.error().text.empty()) ReportScriptError();
    engine_.clearError();
}

void ScriptHost::ReportScriptError() {
    ShowMessage(scriptErrorBoxText(errorInfo()), QString::fromLatin1(kScriptErrorTitle));
}

// ---------------------------------------------------------------- VMScript sections

bool ScriptHost::LegacyScriptEnabled() const {
    return scriptState().legacyScriptEnabled;
}

void ScriptHost::FillQuestionScriptLines() {
    // Every line is reset to kNoLine first, so lines of the previous question do not remain when
    // the current script is shorter.
    questionLines_.fill(QString::fromLatin1(kNoLine), kQuestionScriptLineCount);
    const QStringList lines =
        scriptFieldLines(data_.currentRecord().script(), kQuestionScriptLineCount);
    for (qsizetype i = 0; i < lines.size(); ++i)
        questionLines_[i] = lines[i];
}

void ScriptHost::RunSection(const QString& sectionName) {
    // specialLine clears the pending navigation before each special line. In a navigating event,
    // the first line that leaves a navigation pending stops the run and that navigation is kept.
    // In any other event the run never stops, and the value from before the run is restored, so
    // navigation set during the run is dropped.
    const QString name = sectionName.toLower();
    ScriptState& state = scriptState();
    LineExecutor& executor = lineExecutor();
    const bool navigating = isNavigatingEvent(name);
    const Navigation before = state.pendingNavigation;
    Navigation lastStop = Navigation::None;
    SectionRun run;
    run.lines = &questionLines_;
    run.limit = kQuestionScriptLineCount;
    run.specialLine = [&](const QString& line) {
        state.pendingNavigation = Navigation::None;
        applyQuestionSpecialLine(name, line, executor);
    };
    run.stopAfterLine = [&] {
        if (state.pendingNavigation == Navigation::None || !navigating) return false;
        lastStop = state.pendingNavigation;
        return true;
    };
    runSections(name, run, executor);
    state.pendingNavigation = lastStop != Navigation::None ? lastStop : before;
}

void ScriptHost::RunPackageSection(const QString& header) {
    // Does nothing when legacy scripting is off or the test script is empty; the number of lines
    // it may run comes from packageSectionLimit.
    if (!LegacyScriptEnabled() || testLines_.isEmpty()) return;
    const QString name = header.toLower();
    LineExecutor& executor = lineExecutor();
    SectionRun run;
    run.lines = &testLines_;
    run.limit = packageSectionLimit(name, int(testLines_.size()));
    run.specialLine = [&](const QString& line) { applyPackageSpecialLine(name, line, executor); };
    run.opened = [&] { packageSectionOpened(name); };
    runSections(name, run, executor);
}

void ScriptHost::RunStartHandlers() {
    // The VBScript onstart handler runs first, then the legacy "onstart" section.
    RunHandler(QStringLiteral("onstart"));
    RunPackageSection(QStringLiteral("onstart"));
}

void ScriptHost::FireBackgroundLoad() {
    const QString name = QStringLiteral("bg_load");
    // bg_load reports failures through the start-up box, then its legacy section runs.
    run(name, {}, ErrorBox::StartUp);
    RunPackageSection(name);
}

void ScriptHost::runSection(const QString& header) {
    RunPackageSection(header);
}

void ScriptHost::runQuestionSection(const QString& event) {
    // The question lines are filled again from the current record before each run, so each event
    // sees the current question.
    if (!LegacyScriptEnabled()) return;
    FillQuestionScriptLines();
    RunSection(event);
}

} // namespace velmora::script
