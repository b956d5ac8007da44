/*
 * Runs the host window's load sequence and then what the compile type calls for. runHostWindow
 * opens the host window (scripts, event pump, system values, sound, showing, splash), runs the
 * start handlers, finishes the progress box and settles the compile type. Applications skip
 * preparation, network tests go through login and any other type prepares a stand-alone test. Each
 * step is a StartupHooks call, and the shared StartupState carries the paths, the background
 * choice and the compile type between them.
 */
#include "startup_sequence.h"

#include "frm_background.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "render/html_label.h"

#include <QGuiApplication>
#include <QScreen>

namespace velmora {

bool isApplication(const QString& compileType) {
    // Case-insensitive, so "application" also counts.
    return compileType.compare(QLatin1String(kApplicationCompileType), Qt::CaseInsensitive) == 0;
}

bool isNetwork(const QString& compileType) {
    // An exact match: "network" in lower case is not a network test and falls to stand-alone
    // preparation.
    return compileType == QLatin1String(kNetworkCompileType);
}

QString decideCompileType(Configuration configuration, const QString& scriptValue,
                          const QString& definitionValue) {
    // A script's value counts only when it is an application; a script value of "NETWORK" is
    // ignored and the definition's value is used.
    if (configuration == Configuration::ApplicationPlayer || isApplication(scriptValue))
        return QString::fromLatin1(kApplicationCompileType);
    return definitionValue;
}

namespace {

// Steps 1 to 10 of the load handler: scripts, sound, splash and the progress box.
void openHostWindow(StartupState& state, frmBackground& host, StartupHooks& hooks) {
    state.questionIndex = 9999;
    state.threeDStyle = false;
    state.showBackground = true;
    hooks.loadScripts(host);
    hooks.startEventPump();
    // Asked only after the scripts are loaded, as the script decides it.
    if (!hooks.scriptShowsBackground()) state.showBackground = false;
    state.system = computeSystemValues(state.paths);
    render::HTMLLabel::setApplicationResourceFolder(state.system.AppResourceFolder);
    // Moved off screen before show, so a hidden background never appears in place.
    if (!state.showBackground) host.hideOffScreen();
    PlaySoundFile(resolvePackagePath(state.paths.testDataFolder, QStringLiteral("sta.wav")));
    if (state.showBackground) {
        // Full screen behind the test windows, also where no window manager maximises it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            host.setGeometry(screen->availableGeometry());
        host.showMaximized();
    } else
        host.show();
    // The box stays hidden until finishProgressBox shows it.
    host.showProgressBox(false);
    host.loadSplash(state.paths.testDataFolder);
}

} // namespace

RunResult runHostWindow(StartupState& state, frmBackground& host, StartupHooks& hooks) {
    openHostWindow(state, host, hooks);
    hooks.runStartHandlers();
    host.finishProgressBox(state.showBackground);
    state.compileType = decideCompileType(state.configuration, hooks.scriptCompileType(),
                                          state.definitionCompileType);
    if (isApplication(state.compileType)) {
        // no preparation
    } else if (isNetwork(state.compileType)) {
        // The progress box is hidden before the login window appears.
        host.showProgressBox(false);
        switch (hooks.login()) {
        case LoginOutcome::LoggedIn:
            break;
        case LoginOutcome::Cancelled:
            return RunResult::Cancelled;
        case LoginOutcome::Refused:
            return RunResult::Failed;
        }
    } else if (hooks.prepareStandaloneTest(host) == PreparationOutcome::EndProgram) {
        return RunResult::Failed;
    }
    // Set on every path that reaches here: an application, a login that succeeded or a prepared
    // test.
    host.gReadyForTest = true;
    if (!isApplication(state.compileType)) hooks.addQuestionScripts();
    hooks.fireBackgroundLoad();
    // An application ends as Finished right after the background load event; a test waits here
    // until the main window returns.
    if (!isApplication(state.compileType) && !hooks.showMainWindow()) return RunResult::Failed;
    return RunResult::Finished;
}

} // namespace velmora
