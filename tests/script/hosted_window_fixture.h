#pragma once
// The real main question window opened over a script host that owns the package's scripts (the
// window fixture of the delivery tests, with the script side in place).
#include "delivery/frm_main.h"
#include "delivery_fixture.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "script/script_values.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace velmora::testing {

class HostedMainWindow : public ::testing::Test {
protected:
    // Loads the package written into `package`, its runtime script (and, when testScriptLines,
    // the test script's lines) and question scripts into a host that takes the script events.
    void loadHost(bool testScriptLines = false) {
        data = package->load();
        host = std::make_unique<script::ScriptHost>(*data);
        previous = script::setEvents(host.get());
        host->LoadRuntimeScript();
        if (testScriptLines) host->LoadTestScriptLines();
        host->CompileQuestionScripts();
    }
    // Opens the main window over the host and runs the first question's view handlers.
    void openWindow() {
        window = std::make_unique<delivery::frmMain>(*data, delivery::DeliveryHooks{});
        ASSERT_EQ(window->openWindow(), delivery::OpenOutcome::Shown);
        window->setModal(false);
        window->show();
        window->runOnView();
    }
    void TearDown() override {
        window.reset();
        script::setEvents(previous);
        host.reset();
    }
    // The value of a script expression as text; "<error>" when it cannot be evaluated.
    QString value(const QString& expression) {
        vbs::Value result;
        if (!host->engine().evaluate(script::toEngineText(expression), result)) return "<error>";
        return script::fromEngineValue(result).toString();
    }

    RecordingPresenter messages;
    std::unique_ptr<TestPackage> package;
    std::unique_ptr<data::TestData> data;
    std::unique_ptr<script::ScriptHost> host;
    std::unique_ptr<delivery::frmMain> window;
    script::Events* previous = nullptr;
};

} // namespace velmora::testing
