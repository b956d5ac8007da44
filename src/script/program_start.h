#pragma once
// Programs, documents, waits and whole files for the script objects. A command line is run as
// given: its program and arguments are split as a command line is, and started without a shell.

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::script {

// The pause timer takes intervals of 1 to 65535 milliseconds.
inline constexpr double kPauseTimerLimitMs = 65535;

enum class ProgramWait { No, UntilItEnds };

// Starts the command line in workingDir (the client's current folder when empty). With
// UntilItEnds the windows keep being painted and answering until the program ends. A program
// that cannot start is ignored.
void startProgram(const QString& commandLine, const QString& workingDir, ProgramWait wait);

// How a program that was waited for ended.
struct ProgramOutcome {
    enum class Kind { Finished, FailedToStart, Crashed };
    Kind kind = Kind::Finished;
    int exitCode = 0;  // of a program that finished
    QString errorText; // why it did not start
};

// Starts the program with its arguments (no shell, no splitting) in workingDir (the client's
// current folder when empty), lets pending window events run, and waits without a time limit
// until it has ended; the windows keep being painted and answering meanwhile.
ProgramOutcome runAndWait(const QString& program, const QStringList& arguments,
                          const QString& workingDir);
// Opens the document with the desktop's program for its type (xdg-open); a relative path is
// taken in workingDir when one is given. Failures are ignored.
void openDocument(const QString& path, const QString& workingDir);
// Waits, processing window events; 0 returns at once.
void waitMilliseconds(int milliseconds);

// The page a ShowInlineHtml source names: "http://" sources as they are; a source that is not
// absolute (no drive form, no leading "\\") is taken in the test folder; file sources as
// "file://" URLs.
QString inlineHtmlUrl(const QString& source, const QString& testFolder);

// The whole file as text (Windows-1252), the path as given (letter case resolved); nullopt when
// it cannot be read.
std::optional<QString> readWholeFile(const QString& path);
// Writes text over the file (created when missing); false on failure.
bool writeWholeFile(const QString& path, const QString& text);

} // namespace velmora::script
