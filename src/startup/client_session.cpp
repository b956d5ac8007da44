#include "client_session.h"

#include "assembly/ui/frm_nquestions.h"
#include "delivery/frm_main.h"
#include "host_progress.h"
#include "platform/messages.h"
#include "scoring/main_window_hooks.h"

namespace velmora {

ClientSession::ClientSession(StartupState& state)
    : mState(state), mData(state.paths.testDataFolder) {
    data::setCurrentTestData(&mData);
}

ClientSession::~ClientSession() {
    data::setCurrentTestData(nullptr);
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
    scoring::installScoringHooks(hooks, mData, mScore);
    return delivery::showMainWindow(mData, hooks) != delivery::OpenOutcome::NoQuestions;
}

std::optional<QString>
ClientSession::chooseQuestionCount(const QString& testTitle,
                                   const assembly::QuestionCountChoice& choice) {
    assembly::QuestionCountWindowHooks windowHooks;
    return assembly::chooseQuestionCount(testTitle, choice, windowHooks);
}

} // namespace velmora
