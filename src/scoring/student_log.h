#pragma once
// The student log: the question states of the test, one 146-byte record per position in
// position order, in the file named after the logged-in student followed by ".log" (just ".log"
// without a login) in the test data folder.
//
// The log is always replaced as a whole: the records go to a temporary file beside it, which is
// then renamed over the log. A crash or power cut in the middle of a write therefore leaves the
// previous complete log, never a torn one. The main window saves the log after every answer it
// stores, so a client that dies in the middle of a test leaves every answer saved before.

#include <QByteArray>
#include <QString>
#include <span>

namespace velmora::scoring {

inline constexpr int StudentLogRecordSize = 146;

// folder + studentName + ".log".
QString studentLogPath(const QString& folder, const QString& studentName);

// The file bytes: record i of records at offset (i - 1) x 146; every record cut or completed
// with bytes 0 to 146 bytes.
QByteArray studentLogBytes(std::span<const QByteArray> records);

// One attempt to replace the log atomically; false when it failed (the old log is untouched).
bool tryWriteStudentLog(const QString& path, std::span<const QByteArray> records);

// doSaveLog: writes the log, and after every failure tells "Log Database synchronize failed.
// Click OK to try again. " titled "Database Syncronization Message {ec-6}" and tries again
// until it succeeds.
void saveStudentLogWithRetry(const QString& path, std::span<const QByteArray> records);

} // namespace velmora::scoring
