/*
 * Ties one run of the client together. The session owns the test data, the score keeper and the
 * script host. Its constructor installs these, its own statement executor and its statement host
 * as the process-wide current ones, and keeps the previous ones so the destructor can put them
 * back in reverse order. Script objects such as Report, Score and Menudeck are made through
 * factories registered by name. The start-up sequence drives the session through its StartupHooks
 * overrides, which load the scripts, fire events, prepare the test or log in, and open the main
 * and canvas windows.
 */
#include "client_session.h"

#include "assembly/ui/frm_nquestions.h"
#include "data/retry.h"
#include "delivery/frm_main.h"
#include "frm_background.h"
#include "host_progress.h"
#include "network/roster.h"
#include "network/ui/frm_login.h"
#include "network/ui/menudeck_object.h"
#include "platform/messages.h"
#include "scoring/main_window_hooks.h"
#include "scoring/printer_object.h"
#include "scoring/report_object.h"
#include "scoring/score_object.h"
#include "scoring/script_printer.h"
#include "script/inline_template.h"
#include "script/script_state.h"
#include "script/statements/email_object.h"
#include "script/statements/window_access.h"
#include "script/vmscript/client_values.h"
#include "scripted_windows.h"
#include "system_object.h"
#include "system_values.h"
#include "vmscript_values.h"

#include <QEventLoop>
#include <QTimer>

namespace velmora {

namespace {
// VELMORA_UNATTENDED=1: nobody sits at the client (a check on a build machine).
bool unattended() {
    return qEnvironmentVariable("VELMORA_UNATTENDED") == QLatin1String("1");
}
} // namespace

// Members are built in declaration order, so mScripts exists before mStatements and
// mStatementHost, which receive it in their initialisers.
ClientSession::ClientSession(StartupState& state)
    : mState(state), mData(state.paths.testDataFolder),
      mScripts(std::make_unique<script::ScriptHost>(mData)) {
    data::setCurrentTestData(&mData);
    // Each set call returns the hook it replaces; the destructor restores these three in the
    // opposite order.
    mPreviousEvents = script::setEvents(mScripts.get());
    mScripts->setWindowListener(&mControlEvents);
    mPreviousExecutor = script::setLineExecutor(&mStatements);
    mPreviousStatementHost = script::statements::setStatementHost(&mStatementHost);
    // Each factory builds a new object on every call and captures this. They live in the script
    // host that the session owns, so they cannot outlive it.
    mScripts->objectFactories().set(QStringLiteral("Report"),
                                    [this] { return scoring::makeReportObject(mData); });
    mScripts->objectFactories().set(QStringLiteral("System"),
                                    [this] { return makeSystemObject(mState.paths); });
    mScripts->objectFactories().set(QStringLiteral("Email"), [this] {
        return script::statements::makeEmailObject([this](const QString& text) {
            return script::ExpandTemplate(mScripts->engine(), text);
        });
    });
    mScripts->objectFactories().set(QStringLiteral("Score"),
                                    [this] { return scoring::makeScoreObject(mScore); });
    mScripts->objectFactories().set(QStringLiteral("Printer"), scoring::makePrinterObject);
    mScripts->objectFactories().set(QStringLiteral("Menudeck"), [this] {
        // The folders are computed anew for each Menudeck, and any window it creates goes through
        // newScriptWindow.
        const SystemValues folders = computeSystemValues(mState.paths);
        return network::makeMenudeckObject(
            std::make_shared<network::clsPackdeck>(folders.AppRootFolder,
                                                   folders.AppResourceFolder),
            [this](const QString& name, int type) { return newScriptWindow(name, type); });
    });
    mCommandWindows = std::make_unique<ClientCommandWindows>(*mScripts, mData, mStatementHost);
    // A runaway script runs until the engine's time-out (2 hours 46 minutes); an author who tests
    // a package can shorten it.
    bool ok = false;
    // For example, "60000" gives a one-minute time-out. Text that is not a number, 0, or a
    // negative value keeps the engine's own time-out.
    const qint64 timeout = qEnvironmentVariable("VELMORA_SCRIPT_TIMEOUT_MS").toLongLong(&ok);
    if (ok && timeout > 0) mScripts->setTimeoutMs(timeout);
    installVMScript(mData, *mScripts, mState.paths);
    // "GETPROPERTY(window.control.property)": the reference expanded, the property read by name.
    script::vms::setClientValueReader(
        script::vms::ClientValue::PropertyRead, [this](const QString& token, int) {
            // For "GETPROPERTY(w.c.p)", the "(" is at 11 and the ")" at 17, so the reference is
            // mid(12, 5), which is "w.c.p". Without a ")" the rest of the token is taken. The
            // executor then expands the reference before the property is read.
            const qsizetype open = token.indexOf(u'(');
            const qsizetype close = token.indexOf(u')', open + 1);
            const QString reference = token.mid(open + 1, close < 0 ? -1 : close - open - 1);
            return script::statements::propertyText(mStatements, mStatements.expand(reference));
        });
}

ClientSession::~ClientSession() {
    // Script-built windows are destroyed first, while the script host and the installed hooks
    // still exist.
    mMenuWindows.clear();
    mCanvas.reset();
    mCustomForm.reset();
    // What scripts printed without ending the job goes to the printer now.
    scoring::scriptPrinter().endDoc();
    script::vms::setClientValueReader(script::vms::ClientValue::PropertyRead, {});
    removeVMScript();
    // The score callback captures this, so it is cleared before the session goes.
    script::scriptState().currentScore = nullptr;
    mCommandWindows.reset();
    script::statements::setStatementHost(mPreviousStatementHost);
    script::setLineExecutor(mPreviousExecutor);
    script::setEvents(mPreviousEvents);
    // The current test data is cleared last, after every other hook has been restored.
    data::setCurrentTestData(nullptr);
}

void ClientSession::loadScripts(frmBackground& host) {
    mScripts->LoadRuntimeScript();
    mCustomForm = std::make_unique<forms::frmCustomForm>(mState.paths.testDataFolder);
    mCanvas = std::make_unique<forms::frmCanvas>(mState.paths.testDataFolder);
    // The score callback is in place before the test script lines are loaded.
    script::scriptState().currentScore = [this] { return double(mScore.score()); };
    mScripts->LoadTestScriptLines();
    script::events().registerWindow(QStringLiteral("bg"), &host);
}

QString ClientSession::scriptCompileType() {
    return script::scriptState().compileType;
}

void ClientSession::startEventPump() {
    mControlEvents.install();
}

void ClientSession::runStartHandlers() {
    mScripts->RunStartHandlers();
    const script::ScriptState& state = script::scriptState();
    // Start handlers can only switch 3D style on and the background off; neither flag is switched
    // back here.
    if (state.threeDStyle) mState.threeDStyle = true;
    if (state.backgroundOff) mState.showBackground = false;
}

void ClientSession::addQuestionScripts() {
    mScripts->CompileQuestionScripts();
}

void ClientSession::fireBackgroundLoad() {
    mScripts->FireBackgroundLoad();
}

void ClientSession::onQuestionQueryStart() {
    script::events().fireEvent(QStringLiteral("onquestionquerystart"));
}

void ClientSession::onQuestionQueryEnd() {
    script::events().fireEvent(QStringLiteral("onquestionqueryend"));
}

bool ClientSession::readTestDefinition() {
    if (const auto failure = mData.readDefinition()) {
        ShowMessage(failure->text, failure->title);
        return false;
    }
    mState.definitionCompileType = mData.definition().compileType();
    return true;
}

PreparationOutcome ClientSession::prepareStandaloneTest(frmBackground& host) {
    HostProgress progress(host, mState.showBackground);
    const auto result = assembly::prepareStandaloneTest(mData, progress, *this);
    // Any result other than Ready ends the program.
    return result == assembly::PreparationResult::Ready ? PreparationOutcome::Continue
                                                        : PreparationOutcome::EndProgram;
}

LoginOutcome ClientSession::login() {
    // Nobody is there to type a name when the client runs unattended.
    if (unattended()) {
        ShowMessage(QStringLiteral("This networked test needs a student to log in, and the client "
                                   "runs unattended, so the test cannot be started."),
                    QStringLiteral("Network Test Login"));
        return LoginOutcome::Refused;
    }
    network::frmLogin window(mData.folder(), mData.definition().title());
    const bool loggedIn = window.exec() == QDialog::Accepted;
    // The name and password are stored even when the window is cancelled.
    mData.session().setStudent(window.name(), window.password());
    return loggedIn ? LoginOutcome::LoggedIn : LoginOutcome::Cancelled;
}

// Networked tests: the roster learns the question the student is on at every Next and Back; an
// administrator's "DONE" ends the test.
void ClientSession::synchronize(int question) {
    const network::Roster roster(mData.folder());
    const QString name = mData.session().studentName();
    const QString password = mData.session().studentPassword();
    auto* main =
        qobject_cast<delivery::frmMain*>(mScripts->registeredWindow(QStringLiteral("main")));
    // The step yields nothing when the progress cannot be written, and retryUntilSuccess is given
    // the notice for that case. The roster state is read only after a write succeeds.
    const QString state = data::retryUntilSuccess(
        [&]() -> std::optional<QString> {
            if (!roster.setProgress(name, password, question)) return std::nullopt;
            return roster.state(name, password);
        },
        data::RetryNotice{"Client was unable to synchronize with the Server. Click OK to try "
                          "again. If this problem persists, contact your test administrator.",
                          "Database Syncronization Message {ec-5}"});
    // Only the exact state "DONE" ends the test, and only while a main window is registered.
    if (state != QLatin1String("DONE") || !main) return;
    ShowMessage(QStringLiteral("Your test administrator has ended this test.\r\n\r\nYour score "
                               "will now be calculated and submitted."),
                QStringLiteral("Test Ended"));
    main->doEndRoutine();
}

bool ClientSession::showMainWindow() {
    delivery::DeliveryHooks hooks;
    scoring::ScoringHookOptions options;
    options.customReportText = [] { return script::scriptState().customReportText; };
    // Only networked tests synchronize and write the final score to the roster; other compile
    // types keep the default hooks.
    if (isNetwork(mState.compileType)) {
        hooks.networked = true;
        hooks.synchronize = [this](int question) { synchronize(question); };
        options.writeFinalResult = [this] {
            network::Roster(mData.folder())
                .writeFinalResult(mData.session().studentName(), mData.session().studentPassword(),
                                  mScore.score());
        };
    }
    scoring::installScoringHooks(hooks, mData, mScore, options);
    // Returns false only when the main window reports no questions.
    return delivery::showMainWindow(mData, hooks) != delivery::OpenOutcome::NoQuestions;
}

// A name a window already has is refused: the scripts would lose the first window.
bool ClientSession::newScriptWindow(const QString& name, int type) {
    if (mScripts->registeredWindow(name)) return false;
    const QString folder = mState.paths.testDataFolder;
    // Type 1 makes a custom form and any other type makes a canvas. The session owns each one
    // until it ends.
    if (type == 1)
        mMenuWindows.push_back(std::make_unique<forms::frmCustomForm>(folder, name));
    else
        mMenuWindows.push_back(std::make_unique<forms::frmCanvas>(folder, name));
    return true;
}

void ClientSession::showCanvas() {
    // Nothing is shown before loadScripts has built the canvas.
    if (!mCanvas) return;
    // The flag covers a canvas that closes while it is being shown. Without it, exec would wait
    // for a closed signal that has already come.
    bool closed = false;
    QEventLoop loop;
    QObject::connect(mCanvas.get(), &forms::frmCanvas::closed, &loop, [&] {
        closed = true;
        loop.quit();
    });
    // Unattended, the application starts (its pictures and its load event) and ends.
    if (unattended())
        QObject::connect(mCanvas.get(), &forms::frmCanvas::loaded, mCanvas.get(),
                         [canvas = mCanvas.get()] {
                             // The zero-delay timer closes the canvas only after the loaded
                             // handlers have returned.
                             QTimer::singleShot(0, canvas, [canvas] { canvas->close(); });
                         });
    mCanvas->show();
    mCanvas->activateWindow();
    // The local loop blocks here until the canvas emits closed.
    if (!closed) loop.exec();
}

std::optional<QString>
ClientSession::chooseQuestionCount(const QString& testTitle,
                                   const assembly::QuestionCountChoice& choice) {
    ScriptedQuestionCountWindow windowHooks;
    return assembly::chooseQuestionCount(testTitle, choice, windowHooks);
}

} // namespace velmora
