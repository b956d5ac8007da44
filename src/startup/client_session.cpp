#include "client_session.h"

#include "assembly/ui/frm_nquestions.h"
#include "delivery/frm_main.h"
#include "frm_background.h"
#include "host_progress.h"
#include "platform/messages.h"
#include "scoring/main_window_hooks.h"
#include "scoring/report_object.h"
#include "script/script_state.h"
#include "script/statements/email_object.h"
#include "scripted_windows.h"
#include "system_object.h"

namespace velmora {

ClientSession::ClientSession(StartupState& state)
    : mState(state), mData(state.paths.testDataFolder),
      mScripts(std::make_unique<script::ScriptHost>(mData)) {
    data::setCurrentTestData(&mData);
    mPreviousEvents = script::setEvents(mScripts.get());
    mScripts->setWindowListener(&mControlEvents);
    mPreviousExecutor = script::setLineExecutor(&mStatements);
    mPreviousStatementHost = script::statements::setStatementHost(&mStatementHost);
    mScripts->objectFactories().set(QStringLiteral("Report"),
                                    [this] { return scoring::makeReportObject(mData); });
    mScripts->objectFactories().set(QStringLiteral("System"),
                                    [this] { return makeSystemObject(mState.paths); });
    mScripts->objectFactories().set(QStringLiteral("Email"), [] {
        return script::statements::makeEmailObject([](const QString& text) { return text; });
    });
    // A runaway script runs until the engine's time-out (2 hours 46 minutes); an author who tests
    // a package can shorten it.
    bool ok = false;
    const qint64 timeout = qEnvironmentVariable("VELMORA_SCRIPT_TIMEOUT_MS").toLongLong(&ok);
    if (ok && timeout > 0) mScripts->setTimeoutMs(timeout);
}

ClientSession::~ClientSession() {
    script::statements::setStatementHost(mPreviousStatementHost);
    script::setLineExecutor(mPreviousExecutor);
    script::setEvents(mPreviousEvents);
    data::setCurrentTestData(nullptr);
}

void ClientSession::loadScripts(frmBackground& host) {
    mScripts->LoadRuntimeScript();
    mScripts->LoadTestScriptLines();
    script::events().registerWindow(QStringLiteral("bg"), &host);
}

void ClientSession::startEventPump() {
    mControlEvents.install();
}

void ClientSession::runStartHandlers() {
    mScripts->RunStartHandlers();
    const script::ScriptState& state = script::scriptState();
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
    return result == assembly::PreparationResult::Ready ? PreparationOutcome::Continue
                                                        : PreparationOutcome::EndProgram;
}

// This build has no login window: a networked test never runs as an anonymous student on the
// shared question file.
LoginOutcome ClientSession::login() {
    ShowMessage(QStringLiteral("This is a networked test. Networked tests are not available in "
                               "this build of the client, so the test cannot be started."),
                QStringLiteral("Networked Test"));
    return LoginOutcome::Refused;
}

bool ClientSession::showMainWindow() {
    delivery::DeliveryHooks hooks;
    scoring::ScoringHookOptions options;
    options.customReportText = [] { return script::scriptState().customReportText; };
    scoring::installScoringHooks(hooks, mData, mScore, options);
    return delivery::showMainWindow(mData, hooks) != delivery::OpenOutcome::NoQuestions;
}

std::optional<QString>
ClientSession::chooseQuestionCount(const QString& testTitle,
                                   const assembly::QuestionCountChoice& choice) {
    ScriptedQuestionCountWindow windowHooks;
    return assembly::chooseQuestionCount(testTitle, choice, windowHooks);
}

} // namespace velmora
