/*
 * Reads and rewrites the fixed-size student records of the roster file through the data layer's
 * record calls, numbering records from 1. Every lookup compares trimmed name and password exactly
 * and lets the last matching record win. login, setProgress and writeFinalResult hold a RosterLock
 * across their read, their decision and their single-record write; findStudent and state only
 * read, without the lock. A roster that cannot be read, or a write that fails, becomes nothing,
 * false or LoginResult::Failed rather than an exception.
 */
#include "network/roster.h"

#include "data/record_file.h"
#include "data/student_record.h"
#include "data/text_reference.h"
#include "platform/paths.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace velmora::network {
namespace {

using data::StudentRecord;
using data::StudentRecordSize;

// An advisory lock on the whole roster file for one read-change-write, released when it goes
// out of scope (also when the process ends). Programs that do not lock are not held back.
class RosterLock {
public:
    // Opens the file read-write, creating it when absent, and waits for a write lock. The zeroed
    // flock (start 0, length 0) covers the whole file however long it grows, and a wait cut short
    // by a signal is retried. When the file cannot be opened, no lock is held and the caller goes
    // on.
    explicit RosterLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0) return;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        while (::fcntl(fd_, F_SETLKW, &lock) < 0 && errno == EINTR) {
        }
    }
    ~RosterLock() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    RosterLock(const RosterLock&) = delete;
    RosterLock& operator=(const RosterLock&) = delete;

private:
    int fd_;
};

QString decoded(const QString& text) {
    return data::trimBlanks(text);
}

// Every record of the roster in order; nothing when it cannot be read.
std::optional<QList<StudentRecord>> readAll(const QString& path) {
    // One failed record read discards the whole list, so a caller never decides on part of the
    // roster.
    const auto count = data::tryCountRecords(path, StudentRecordSize);
    if (!count) return std::nullopt;
    QList<StudentRecord> records;
    for (qint64 n = 1; n <= *count; ++n) {
        const auto bytes = data::tryReadRecord(path, StudentRecordSize, n);
        if (!bytes) return std::nullopt;
        records << StudentRecord::fromBytes(*bytes);
    }
    return records;
}

// Both fields are compared after data::trimBlanks, and case counts: "Ann" does not match "ann".
bool matches(const StudentRecord& record, const QString& name, const QString& password) {
    return decoded(record.name()) == name && decoded(record.password()) == password;
}

// Reads the student's record, lets change alter it and writes it back alone.
template <class Change>
bool changeRecord(const QString& path, const QString& name, const QString& password,
                  Change change) {
    // The lock spans the read, the change and the write, so another client of this program cannot
    // rewrite the file in between.
    const RosterLock lock(path);
    const auto records = readAll(path);
    if (!records) return false;
    int found = 0;
    for (int i = 0; i < records->size(); ++i)
        if (matches((*records)[i], name, password)) found = i + 1;
    if (found == 0) return false;
    // found is 1-based. Only this record's bytes are written back, so every other record stays as
    // the file holds it.
    StudentRecord record = (*records)[found - 1];
    change(record);
    return data::tryWriteRecord(path, StudentRecordSize, found, record.bytes());
}

} // namespace

// Unrecognized and LoggedIn both reach the closing text; a successful login shows no message.
QString loginMessage(LoginResult result) {
    switch (result) {
    case LoginResult::Denied:
        return QStringLiteral("The test administrator has denied you access to this test.");
    case LoginResult::AlreadyTaken:
        return QStringLiteral("You have already taken this test.");
    case LoginResult::AlreadyOnline:
        return QStringLiteral("Student is already logged on.");
    case LoginResult::Failed:
        return QStringLiteral("The list of students of this test could not be read.");
    case LoginResult::Unrecognized:
    case LoginResult::LoggedIn:
        break;
    }
    return QStringLiteral("Unrecognized User/Password");
}

QString finalProgressText(float score) {
    // Seven significant digits hold a float's value without double-precision noise: 72.5f gives
    // "S- 72.5", 0 gives "S-0", -3 gives "S--3".
    QString number = QString::number(double(score), 'g', 7);
    return QStringLiteral("S-") + (score > 0 ? QStringLiteral(" ") : QString()) + number;
}

Roster::Roster(QString testDataFolder)
    : path_(resolvePackagePath(withTrailingSlash(testDataFolder),
                               QString::fromLatin1(data::RosterFileName))) {}

std::optional<int> Roster::findStudent(const QString& name, const QString& password) const {
    const auto records = readAll(path_);
    if (!records) return std::nullopt;
    std::optional<int> found;
    for (int i = 0; i < records->size(); ++i)
        if (matches((*records)[i], name, password)) found = i + 1;
    return found;
}

LoginAttempt Roster::login(const QString& name, const QString& password) const {
    // Held until return, so the scan and the ONLINE write form one step: two clients with the same
    // name cannot both find PERMIT.
    const RosterLock lock(path_);
    const auto records = readAll(path_);
    if (!records) return {LoginResult::Failed, 0};
    // The state of each matching record decides in turn; the last one counts.
    struct StateResult {
        const char* state;
        LoginResult result;
    };
    static constexpr StateResult kStates[] = {{"PERMIT", LoginResult::LoggedIn},
                                              {"DENY", LoginResult::Denied},
                                              {"DONE", LoginResult::AlreadyTaken},
                                              {"ONLINE", LoginResult::AlreadyOnline}};
    LoginAttempt attempt;
    // Example: the same name and password on record 2 as "PERMIT" and on record 5 as "DONE" give
    // AlreadyTaken. A state outside the table leaves the earlier result as it was.
    for (int i = 0; i < records->size(); ++i) {
        if (!matches((*records)[i], name, password)) continue;
        const QString state = decoded((*records)[i].state());
        for (const StateResult& known : kStates)
            if (state == QLatin1String(known.state))
                attempt = {known.result, known.result == LoginResult::LoggedIn ? i + 1 : 0};
    }
    if (attempt.result != LoginResult::LoggedIn) return attempt;
    // The record number is set only for PERMIT. The record is read again by that number, and only
    // it is rewritten.
    const auto bytes = data::tryReadRecord(path_, StudentRecordSize, attempt.record);
    if (!bytes) return {LoginResult::Failed, 0};
    StudentRecord record = StudentRecord::fromBytes(*bytes);
    record.setState(QStringLiteral("ONLINE"));
    record.setProgress(QStringLiteral("q-1"));
    if (!data::tryWriteRecord(path_, StudentRecordSize, attempt.record, record.bytes()))
        return {LoginResult::Failed, 0};
    return attempt;
}

bool Roster::setProgress(const QString& name, const QString& password, int question) const {
    return changeRecord(path_, name, password, [question](StudentRecord& record) {
        record.setProgress(QStringLiteral("q-") + QString::number(question));
    });
}

std::optional<QString> Roster::state(const QString& name, const QString& password) const {
    const auto records = readAll(path_);
    if (!records) return std::nullopt;
    std::optional<QString> state;
    for (const StudentRecord& record : *records)
        if (matches(record, name, password)) state = decoded(record.state());
    return state;
}

bool Roster::writeFinalResult(const QString& name, const QString& password, float score) const {
    return changeRecord(path_, name, password, [score](StudentRecord& record) {
        record.setProgress(finalProgressText(score));
        record.setState(QStringLiteral("DONE"));
    });
}

} // namespace velmora::network
