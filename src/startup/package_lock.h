#pragma once
// A stand-alone test consumes its package (the pool is kept aside and the generated test takes
// its place), so one client at a time may run it. The lock is a file in the test data folder
// that names the running client's process; a lock whose process has gone (a crash, a kill) is
// taken over, so it never goes stale.

#include <QLockFile>
#include <QString>

namespace velmora {

inline constexpr char kPackageLockFileName[] = ".velmora.lock";

class PackageLock {
public:
    explicit PackageLock(const QString& testDataFolder);
    // True when this client now holds the folder; false when another running client does (or
    // the lock cannot be written: an unwritable folder cannot run a stand-alone test either).
    bool tryLock();
    // The message for a folder in use (title "Test In Use").
    QString inUseText() const;

private:
    QString folder_;
    QLockFile lock_;
};

} // namespace velmora
