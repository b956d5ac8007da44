#pragma once
// The roster of a networked test, "student.dat" in the test data folder: who may log in, who is
// online, the question each student is on and, at the end, the score. Several clients and the
// administrator's program share the file; a client only ever rewrites the one record it
// changes, and the clients of this program take a lock on the file around each
// read-change-write so two of them never decide on the same stale state.

#include <QString>
#include <optional>

namespace velmora::network {

enum class LoginResult { LoggedIn, Denied, AlreadyTaken, AlreadyOnline, Unrecognized, Failed };

struct LoginAttempt {
    LoginResult result = LoginResult::Unrecognized;
    int record = 0; // the student's record when logged in
};

// The message window's text for a refused login ("Access Denied").
QString loginMessage(LoginResult result);

class Roster {
public:
    explicit Roster(QString testDataFolder);
    QString path() const { return path_; }

    // The last record whose name and password are exactly these (case counts); nothing when none
    // is or the roster cannot be read.
    std::optional<int> findStudent(const QString& name, const QString& password) const;

    // Scans every matching record (the last decides), and on "PERMIT" marks the record "ONLINE"
    // with progress "q-1".
    LoginAttempt login(const QString& name, const QString& password) const;

    // Synchronise: progress "q-" + question; false when no record matches or the roster cannot
    // be written (the caller retries).
    bool setProgress(const QString& name, const QString& password, int question) const;
    // The student's state ("DONE" when the administrator ended the test); nothing when unreadable.
    std::optional<QString> state(const QString& name, const QString& password) const;
    // The final result: progress "S-" + score (a leading blank for a positive score), "DONE".
    bool writeFinalResult(const QString& name, const QString& password, float score) const;

private:
    QString path_;
};

// "S-" followed by the score as a single-precision number with a leading blank when positive
// ("S- 80", "S- 72.5", "S-0").
QString finalProgressText(float score);

} // namespace velmora::network
