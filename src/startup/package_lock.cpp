#include "package_lock.h"

#include "platform/paths.h"

namespace velmora {

PackageLock::PackageLock(const QString& testDataFolder)
    : folder_(testDataFolder),
      lock_(withTrailingSlash(testDataFolder) + QLatin1String(kPackageLockFileName)) {
    // Only a lock whose process has ended is stale, however long the test has been running.
    lock_.setStaleLockTime(0);
}

bool PackageLock::tryLock() {
    return lock_.tryLock(0);
}

QString PackageLock::inUseText() const {
    if (lock_.error() == QLockFile::LockFailedError)
        return QStringLiteral("This test is already running in another window of the client:"
                              "\r\n\r\n") +
               folder_ +
               QStringLiteral("\r\n\r\nFinish the test there, or close that window, "
                              "before you start it again.");
    return QStringLiteral("The test cannot be started: its folder cannot be written.\r\n\r\n") +
           folder_;
}

} // namespace velmora
