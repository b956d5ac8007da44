#include "client_main.h"

#include "client_session.h"
#include "command_line.h"
#include "dialogs/input_dialog_driver.h"
#include "frm_background.h"
#include "package_lock.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "scoring/student_log.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <cstdio>
#include <optional>

namespace velmora {
namespace {

constexpr const char* kVersion = VELMORA_VERSION;

void printOut(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

double randomUnit() {
    return QRandomGenerator::global()->generateDouble();
}

// VELMORA_UNATTENDED=1: the input dialogs show no window, so messages go to standard error only,
// every yes/no prompt is answered "No" and every input dialog answers empty; a run from a script
// or a check on a build machine never waits for a person.
bool unattended() {
    return qEnvironmentVariable("VELMORA_UNATTENDED") == QLatin1String("1");
}

// A stand-alone test is prepared from its package and writes into it; a networked test shares
// its folder with the other students, and an application leaves its files to its script.
bool consumesItsPackage(const QString& compileType) {
    return !isNetwork(compileType) && !isApplication(compileType);
}

// Qt ends the process when it finds no window system; say so plainly instead.
bool haveWindowSystem() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int clientMain(int argc, char** argv, Configuration configuration) {
    const bool player = configuration == Configuration::ApplicationPlayer;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine options = parseCommandLine(arguments);
    const QString program = QString::fromLocal8Bit(argc > 0 ? argv[0] : "velmora");
    if (options.help) {
        printOut(usageText(program, player));
        return 0;
    }
    if (options.version) {
        printOut(QStringLiteral("%1 %2\n").arg(player ? QStringLiteral("velmora-player")
                                                      : QStringLiteral("velmora"),
                                               QLatin1String(kVersion)));
        return 0;
    }
    if (!options.unknownOption.isEmpty()) {
        std::fprintf(stderr, "%s: unknown option %s (see --help)\n", argv[0],
                     options.unknownOption.toLocal8Bit().constData());
        return 2;
    }

    if (!haveWindowSystem()) {
        // The definition is still checked, so a wrong package folder is named first.
        StartupState probe;
        probe.paths = resolveStartupPaths(options.packageText, QDir::currentPath());
        ClientSession session(probe);
        if (!player && !session.readTestDefinition()) return 1;
        std::fprintf(stderr,
                     "%s: no display to show the test on (set DISPLAY, or "
                     "QT_QPA_PLATFORM=offscreen for a run without windows)\n",
                     argv[0]);
        return 2;
    }

    // The browser plugin, loaded later, shares the application's OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(player ? QStringLiteral("velmora-player")
                                            : QStringLiteral("velmora"));
    registerWindowsFonts();

    StartupState state;
    state.configuration = configuration;
    state.paths = resolveStartupPaths(options.packageText, QDir::currentPath());
    dialogs::installInputDialogs(state.paths.testDataFolder, !unattended());
    state.optionOrder = drawOptionOrder(randomUnit);

    ClientSession session(state);
    session.testData().session().setOptionOrder(state.optionOrder);
    if (!player && !session.readTestDefinition()) return 1;
    std::optional<PackageLock> lock;
    if (!player && consumesItsPackage(state.definitionCompileType)) {
        lock.emplace(state.paths.testDataFolder);
        if (!lock->tryLock()) {
            ShowMessage(lock->inUseText(), QStringLiteral("Test In Use"));
            return 1;
        }
        scoring::removeStaleLogTemporaries(state.paths.testDataFolder);
    }

    frmBackground host;
    switch (runHostWindow(state, host, session)) {
    case RunResult::Failed:
        return 1;
    case RunResult::Cancelled:
        return 0;
    case RunResult::Finished:
        break;
    }
    if (isApplication(state.compileType)) {
        host.showProgressBox(false);
        session.showCanvas();
    }
    return 0;
}

} // namespace velmora
