#pragma once
// The folder values scripts read from the "System" object, computed once at start-up.

#include "startup_paths.h"

#include <QString>

namespace velmora {

struct SystemValues {
    QString PackageRootDrive;
    QString PackageRootFolder;
    QString SystemTempFolder;
    QString TestRootFolder;
    QString WindowsFolder;
    QString WindowsSystemFolder;
    QString TestRootDrive;
    QString WindowsUserName;
    QString AppResourceFolder;
    QString AppRootFolder;
};

SystemValues computeSystemValues(const StartupPaths& paths);

} // namespace velmora
