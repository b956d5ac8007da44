#pragma once
// One run of the client: the test data of the package and the connections between start-up and
// the subsystems that the start-up sequence drives.

#include "assembly/preparation.h"
#include "client_command_windows.h"
#include "client_statements.h"
#include "data/test_data.h"
#include "forms/frm_canvas.h"
#include "forms/frm_custom_form.h"
#include "scoring/score_keeper.h"
#include "script/script_host.h"
#include "script/ui/control_events.h"
#include "script/vmscript/vmscript_executor.h"
#include "startup_hooks.h"
#include "startup_sequence.h"

#include <memory>

namespace velmora {

class ClientSession final : public StartupHooks, private assembly::PreparationHooks {
public:
    explicit ClientSession(StartupState& state);
    ~ClientSession() override;

    // Test client: reads the test definition; on failure shows "Test Not Found" and returns
    // false (the program ends).
    bool readTestDefinition();

    data::TestData& testData() { return mData; }
    script::ScriptHost& scripts() { return *mScripts; }

    void loadScripts(frmBackground& host) override;
    void startEventPump() override;
    QString scriptCompileType() override;
    void runStartHandlers() override;
    PreparationOutcome prepareStandaloneTest(frmBackground& host) override;
    LoginOutcome login() override;
    void addQuestionScripts() override;
    void fireBackgroundLoad() override;
    bool showMainWindow() override;
    // The canvas until it closes (unattended: closed again once it has loaded).
    void showCanvas() override;

    // The package menu's CreateWindow.
    bool newScriptWindow(const QString& name, int type) override;

    forms::frmCanvas* canvas() const { return mCanvas.get(); }
    forms::frmCustomForm* customForm() const { return mCustomForm.get(); }

private:
    void synchronize(int question);
    void onQuestionQueryStart() override;
    void onQuestionQueryEnd() override;
    std::optional<QString> chooseQuestionCount(const QString& testTitle,
                                               const assembly::QuestionCountChoice&) override;

    StartupState& mState;
    data::TestData mData;
    scoring::ScoreKeeper mScore{mData};
    std::unique_ptr<script::ScriptHost> mScripts;
    script::ControlEventPump mControlEvents;
    std::unique_ptr<ClientCommandWindows> mCommandWindows;
    script::Events* mPreviousEvents = nullptr;
    script::vms::VMScriptExecutor mStatements{mScripts.get()};
    ClientStatements mStatementHost{*mScripts};
    script::LineExecutor* mPreviousExecutor = nullptr;
    script::statements::StatementHost* mPreviousStatementHost = nullptr;
    // The script-built windows, there for the scripts from the time the runtime script loads.
    std::unique_ptr<forms::frmCustomForm> mCustomForm;
    std::unique_ptr<forms::frmCanvas> mCanvas;
    std::vector<std::unique_ptr<QWidget>> mMenuWindows; // made by the package menu
};

} // namespace velmora
