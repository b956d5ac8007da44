#include "scoring/student_log.h"

#include "data/test_data.h"
#include "platform/durable_file.h"
#include "platform/messages.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>

namespace velmora::scoring {

namespace {
constexpr char RetryText[] = "Log Database synchronize failed. Click OK to try again. ";
constexpr char RetryTitle[] = "Database Syncronization Message {ec-6}";
} // namespace

QString studentLogPath(const QString& folder, const QString& studentName) {
    // A name is a file name, never a path: separators in it cannot lead out of the folder.
    QString name = studentName;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return withTrailingSlash(folder) + name + QStringLiteral(".log");
}

// Records past N of an older, longer log stay as they were: the log is written record by record
// over whatever file is there.
static QByteArray withOldTail(const QString& path, QByteArray bytes) {
    QFile old(path);
    if (old.size() > bytes.size() && old.open(QIODevice::ReadOnly)) {
        old.seek(bytes.size());
        bytes += old.readAll();
    }
    return bytes;
}

bool tryWriteStudentLog(const QString& path, const QByteArray& records) {
    return replaceFileDurably(path, withOldTail(path, records),
                              QString::fromLatin1(StudentLogTemporarySuffix));
}

void removeStaleLogTemporaries(const QString& folder) {
    const QDir dir(folder);
    const QString pattern = QStringLiteral("*.log") + QLatin1String(StudentLogTemporarySuffix);
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

void saveStudentLogWithRetry(const QString& path, const QByteArray& records) {
    while (!tryWriteStudentLog(path, records))
        ShowMessage(QString::fromLatin1(RetryText), QString::fromLatin1(RetryTitle));
}

QString studentLogPath(const data::TestData& data) {
    return studentLogPath(data.folder(), data.session().studentName());
}

void doSaveLog(const data::TestData& data) {
    saveStudentLogWithRetry(studentLogPath(data), data.questionStates().toBytes());
}

bool saveStudentLogNow(const data::TestData& data) {
    return tryWriteStudentLog(studentLogPath(data), data.questionStates().toBytes());
}

} // namespace velmora::scoring
