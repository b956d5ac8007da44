#include "scoring/student_log.h"

#include "platform/messages.h"
#include "platform/paths.h"

#include <QFile>
#include <QSaveFile>

namespace velmora::scoring {

namespace {
constexpr char RetryText[] = "Log Database synchronize failed. Click OK to try again. ";
constexpr char RetryTitle[] = "Database Syncronization Message {ec-6}";
} // namespace

QString studentLogPath(const QString& folder, const QString& studentName) {
    return withTrailingSlash(folder) + studentName + QStringLiteral(".log");
}

QByteArray studentLogBytes(std::span<const QByteArray> records) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(records.size()) * StudentLogRecordSize);
    for (const QByteArray& record : records) {
        QByteArray fixed = record.left(StudentLogRecordSize);
        fixed.append(StudentLogRecordSize - fixed.size(), '\0');
        bytes += fixed;
    }
    return bytes;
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

bool tryWriteStudentLog(const QString& path, std::span<const QByteArray> records) {
    const QByteArray bytes = withOldTail(path, studentLogBytes(records));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void saveStudentLogWithRetry(const QString& path, std::span<const QByteArray> records) {
    while (!tryWriteStudentLog(path, records))
        ShowMessage(QString::fromLatin1(RetryText), QString::fromLatin1(RetryTitle));
}

} // namespace velmora::scoring
