// The print, program and pause statements.

#include "data/text_helpers.h"
#include "data/text_reference.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "script/program_start.h"
#include "script/statements/statement_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cmath>

namespace velmora::script::statements {
namespace {

using data::trimBlanks;

// A printer failure is shown but still returns true, so the print statements return false only
// when the file cannot be read.
bool printText(const QString& text) {
    if (statementHost().printText(text)) return true;
    ShowMessage(QStringLiteral("Unable to locate or communicate with printer."),
                QStringLiteral("Printer Error"));
    return true;
}

// The folder part of a path: up to its last backslash (or slash); the test folder without one.
QString folderPart(const QString& path) {
    // Example: C:\tools\run.exe gives C:\tools; a bare run.exe has no separator, so cut is -1 and
    // the test folder is used.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (cut < 0) return testFolder();
    return nativePath(path.left(cut));
}

// Starts the command line in folder. The command line is run as given: running it is the job.
bool startProgram(QProcess& process, const QString& commandLine, const QString& folder) {
    // splitCommand honours quotes, so a quoted program path that contains spaces stays one word.
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty()) return false;
    process.setProgram(nativePath(words.takeFirst()));
    process.setArguments(words);
    // A folder that does not exist is skipped, and the process keeps the caller's current
    // directory.
    if (QDir(folder).exists()) process.setWorkingDirectory(folder);
    process.start();
    return process.waitForStarted();
}

} // namespace

bool printStatement(Invocation& call) {
    // The expanded argument names a file in the test folder, and the file's text is expanded again
    // before printing.
    const std::optional<QString> text = readFileLines(inTestFolder(call.expand(call.argument)));
    return text && printText(call.expand(*text));
}

bool printFileStatement(Invocation& call) {
    call.line = call.expand(call.line);
    QString argument = trimBlanks(call.expand(rowArgumentOf(call.line, "command.printfile ")));
    const bool noParse = takeNoParse(argument);
    const QString path = call.line.contains(QLatin1String(":\\")) ? pathOrInTestFolder(argument)
                                                                  : inTestFolder(argument);
    const std::optional<QString> text = readFileLines(path);
    return text && printText(noParse ? *text : call.expand(*text));
}

bool shellStatement(Invocation& call) {
    statementHost().openDocument(inTestFolder(call.expand(call.argument)));
    return true;
}

bool runFileCommandStatement(Invocation& call) {
    statementHost().openDocument(pathOrInTestFolder(call.expand(call.argument)));
    return true;
}

bool commandStatement(Invocation& call) {
    // The folder comes from the unexpanded argument, while cliCommandStatement takes it from the
    // expanded command line.
    script::startProgram(call.expand(call.argument), folderPart(call.argument),
                         script::ProgramWait::No);
    return true;
}

bool cliCommandStatement(Invocation& call) {
    const QString commandLine = call.expand(call.argument);
    script::startProgram(commandLine, folderPart(commandLine), script::ProgramWait::No);
    return true;
}

bool runWaitStatement(Invocation& call) {
    // firstWord is taken before expansion and split only at a plain space, so the working folder
    // comes from the program path as written.
    const QString firstWord = call.argument.section(u' ', 0, 0);
    const QString commandLine = call.expand(call.argument);
    QProcess process;
    if (!startProgram(process, commandLine, folderPart(firstWord))) {
        ShowMessage(QStringLiteral("Error starting program ") + commandLine +
                        QStringLiteral("\r\n") + process.errorString(),
                    QString());
        return true;
    }
    QCoreApplication::processEvents();
    // The client waits for the program without a time limit; the windows keep painting.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(50))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

bool waitOnPauseTimer(int milliseconds) {
    // Anything below 1 ms or above kPauseTimerLimitMs is refused with false and no wait.
    if (milliseconds < 1 || milliseconds > script::kPauseTimerLimitMs) return false;
    script::waitMilliseconds(milliseconds);
    return true;
}

bool pauseStatement(Invocation& call) {
    // Example: pause 0.25 clamps to 1 second and waits 1000 ms; pause 90 clamps to 60 seconds and
    // waits 60000 ms.
    const double seconds = std::clamp(data::leadingValue(call.argument), 1.0, 60.0);
    return waitOnPauseTimer(int(std::lround(seconds * 1000)));
}

bool delayStatement(Invocation& call) {
    const std::optional<double> seconds = strictNumber(call.expand(call.argument));
    if (!seconds) return false;
    // Example: 0.0004 seconds rounds to 0 ms and returns true at once. 70 seconds is 70000 ms,
    // which is above 65535 and so passed on as -1 and refused; negative values are refused the
    // same way.
    const double milliseconds = std::round(*seconds * 1000);
    // An interval that rounds to 0 would never end the wait: there is nothing to wait for.
    if (milliseconds == 0) return true;
    return waitOnPauseTimer(milliseconds > 65535 || milliseconds < 0 ? -1 : int(milliseconds));
}

} // namespace velmora::script::statements
