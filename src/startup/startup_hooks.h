#pragma once
// What the start-up sequence asks of the rest of the client. Each subsystem fills its part;
// the defaults do nothing, so a package runs as far as the client is built.

#include <QString>

namespace velmora {

class frmBackground;

enum class PreparationOutcome { Continue, EndProgram };

class StartupHooks {
public:
    virtual ~StartupHooks() = default;

    // Script objects created and the test script loaded; the host window registered as "bg".
    virtual void loadScripts(frmBackground&) {}
    // The message hook and 15 ms timer that feed script-built controls' events.
    virtual void startEventPump() {}
    // The interface object's ShowBackground, after the script was loaded.
    virtual bool scriptShowsBackground() { return true; }
    // "onstart" of QuillScript, then the VMScript "onstart" section.
    virtual void runStartHandlers() {}
    // The compile type a script set (only "APPLICATION" can be set), or empty.
    virtual QString scriptCompileType() { return {}; }
    // Networked test: the login window; false when the student cancelled.
    virtual bool login() { return true; }
    // Stand-alone test: selection, generation, shuffling and finalising.
    virtual PreparationOutcome prepareStandaloneTest(frmBackground&) {
        return PreparationOutcome::Continue;
    }
    // The per-question scripts added to the script host.
    virtual void addQuestionScripts() {}
    // The load event of window "bg".
    virtual void fireBackgroundLoad() {}
    // The main question window, modally; returns when the test has ended.
    virtual void showMainWindow() {}
    // The canvas window of a script-driven application.
    virtual void showCanvas() {}
};

} // namespace velmora
