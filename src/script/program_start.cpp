/*
 * Runs external programs, opens documents, waits and reads or writes whole files for the script
 * objects, turning each path into native form and resolving its letter case before use.
 * startProgram splits a command line and either starts the program detached or hands it to
 * runAndWait, which runs a local event loop so the windows keep working until the process ends.
 * Whole files are converted between bytes and text with fromAnsi and toAnsi.
 */
#include "script/program_start.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace velmora::script {

namespace {

// Converts to native form first, then looks up the real letter case of each part, so a script's
// path matches files whose case differs.
QString localPath(const QString& path) {
    return findCaseInsensitive(nativePath(path));
}

} // namespace

void startProgram(const QString& commandLine, const QString& workingDir, ProgramWait wait) {
    QStringList arguments = QProcess::splitCommand(commandLine);
    // A command line that splits into nothing starts no program; otherwise the first token is the
    // program and the rest are its arguments.
    if (arguments.isEmpty()) return;
    const QString program = arguments.takeFirst();
    const QString folder = workingDir.isEmpty() ? QString() : localPath(workingDir);
    if (wait == ProgramWait::No) {
        QProcess::startDetached(nativePath(program), arguments, folder);
        return;
    }
    // The outcome is dropped: startProgram reports nothing about how a waited-for program ended.
    runAndWait(nativePath(program), arguments, folder);
}

ProgramOutcome runAndWait(const QString& program, const QStringList& arguments,
                          const QString& workingDir) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    // The loop ends on finished, or on an error that leaves the process not running, such as a
    // failed start; errors while it still runs do not end the wait.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process] {
        if (process.state() == QProcess::NotRunning) loop.quit();
    });
    // Lets pending events run before the program starts.
    QCoreApplication::processEvents();
    process.start();
    // A start that fails at once leaves NotRunning, so the loop is skipped; waitForFinished(-1)
    // waits without a limit if the loop returned while the process was still running.
    if (process.state() != QProcess::NotRunning) loop.exec();
    if (process.state() != QProcess::NotRunning) process.waitForFinished(-1);
    ProgramOutcome outcome;
    // A failed start is checked before the exit status; a crash records no exit code, and only a
    // normal finish copies exitCode.
    if (process.error() == QProcess::FailedToStart) {
        outcome.kind = ProgramOutcome::Kind::FailedToStart;
        outcome.errorText = process.errorString();
    } else if (process.exitStatus() == QProcess::CrashExit) {
        outcome.kind = ProgramOutcome::Kind::Crashed;
    } else {
        outcome.exitCode = process.exitCode();
    }
    return outcome;
}

void openDocument(const QString& path, const QString& workingDir) {
    QString native = nativePath(path);
    // Only a relative path is joined to the working folder; an absolute path or an empty
    // workingDir leaves it as given.
    if (!workingDir.isEmpty() && QDir::isRelativePath(native))
        native = QDir(localPath(workingDir)).filePath(native);
    QDesktopServices::openUrl(QUrl::fromLocalFile(findCaseInsensitive(native)));
}

void waitMilliseconds(int milliseconds) {
    if (milliseconds <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QString inlineHtmlUrl(const QString& source, const QString& testFolder) {
    if (source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return source;
    // Drive form is checked on characters 1 and 2: "C:\\page.htm" gives ":\\" and counts as
    // absolute; a UNC path starting with two backslashes or a package-absolute path also does.
    const bool absolute = source.mid(1, 2) == QLatin1String(":\\") ||
                          source.startsWith(QLatin1String("\\\\")) || isAbsolutePackagePath(source);
    const QString path = absolute ? localPath(source) : resolvePackagePath(testFolder, source);
    return QUrl::fromLocalFile(path).toString();
}

std::optional<QString> readWholeFile(const QString& path) {
    QFile file(localPath(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return fromAnsi(file.readAll());
}

bool writeWholeFile(const QString& path, const QString& text) {
    QFile file(localPath(path));
    // Truncate removes the old content so shorter text leaves no old tail; a short write returns
    // false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = toAnsi(text);
    return file.write(bytes) == bytes.size();
}

} // namespace velmora::script
