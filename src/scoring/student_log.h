#pragma once
// The student log: the question states of the test, one 146-byte record per position in
// position order, in the file named after the logged-in student followed by ".log" (just ".log"
// without a login) in the test data folder.
//
// The log is always replaced as a whole: the records go to a temporary file beside it, which is
// flushed to the disk and renamed over the log, and the folder is flushed after the rename. A
// crash or power cut in the middle of a write therefore leaves the previous complete log, never
// a torn one. The main window saves the log after every answer it stores or judges (Next, Back,
// a jump from the review list), so a client that dies in the middle of a test leaves every
// answer saved before.

#include <QByteArray>
#include <QString>

namespace velmora::data {
class TestData;
}

namespace velmora::scoring {

inline constexpr int StudentLogRecordSize = 146;

// folder + studentName + ".log".
QString studentLogPath(const QString& folder, const QString& studentName);

// The temporary file a log is written to before it is renamed over the log.
inline constexpr char StudentLogTemporarySuffix[] = ".tmp";

// Removes what a client killed between writing a log's temporary file and its rename left in
// the folder (every "*.log.tmp"). Run at start-up, while this client holds the package.
void removeStaleLogTemporaries(const QString& folder);

// One attempt to replace the log atomically with the records (N x 146 bytes); records past N
// of an older, longer log stay as they were. False when it failed (the old log is untouched).
bool tryWriteStudentLog(const QString& path, const QByteArray& records);

// Writes the log, and after every failure tells "Log Database synchronize failed. Click OK to
// try again. " titled "Database Syncronization Message {ec-6}" and tries again until it
// succeeds.
void saveStudentLogWithRetry(const QString& path, const QByteArray& records);

// The log of the running test: the test data folder, the logged-in student's name.
QString studentLogPath(const data::TestData& data);
// doSaveLog: the whole question state table, retried until it is written.
void doSaveLog(const data::TestData& data);
// The log saved after every stored answer: one attempt, no message (the next answer or the
// end of the test writes it again). False when it failed.
bool saveStudentLogNow(const data::TestData& data);

} // namespace velmora::scoring
