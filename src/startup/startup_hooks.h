#pragma once
// What the start-up sequence asks of the rest of the client. Each subsystem fills its part;
// the defaults do nothing, so a package runs as far as the client is built.

#include <QString>

namespace velmora {

class frmBackground;

enum class PreparationOutcome { Continue, EndProgram };
// Refused: the student may not take the test (or this build has no login): the program ends as
// a failure. Cancelled: the student chose to leave.
enum class LoginOutcome { LoggedIn, Cancelled, Refused };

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
    // Networked test: the login window. Without one nobody is let in.
    virtual LoginOutcome login() { return LoginOutcome::Refused; }
    // Stand-alone test: selection, generation, shuffling and finalising.
    virtual PreparationOutcome prepareStandaloneTest(frmBackground&) {
        return PreparationOutcome::Continue;
    }
    // The per-question scripts added to the script host.
    virtual void addQuestionScripts() {}
    // The load event of window "bg".
    virtual void fireBackgroundLoad() {}
    // The main question window, modally; returns when the test has ended. False when the test
    // could not run (too few questions).
    virtual bool showMainWindow() { return true; }
    // The canvas window of a script-driven application.
    virtual void showCanvas() {}
    // A new window for the package menu's CreateWindow, loaded hidden and known to the scripts
    // by name: type 1 a script-built form, any other type a canvas window. False when it
    // cannot be made.
    virtual bool newScriptWindow(const QString& /*name*/, int /*type*/) { return false; }
};

} // namespace velmora
