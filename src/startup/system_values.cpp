#include "system_values.h"

#include "platform/paths.h"
#include "platform/system_folders.h"

#include <QDir>

namespace velmora {
namespace {

QString parentFolder(const QString& folder) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return withTrailingSlash(cut <= 0 ? QStringLiteral("/") : path.left(cut));
}

} // namespace

SystemValues computeSystemValues(const StartupPaths& paths) {
    SystemValues v;
    v.TestRootFolder = withTrailingSlash(paths.testDataFolder);
    v.PackageRootDrive = driveOfPath(v.TestRootFolder);
    v.TestRootDrive = v.PackageRootDrive;
    v.PackageRootFolder = parentFolder(v.TestRootFolder);
    v.SystemTempFolder = systemTempFolder();
    v.WindowsFolder = windowsFolder();
    v.WindowsSystemFolder = windowsSystemFolder();
    v.WindowsUserName = networkUserName();
    v.AppResourceFolder = v.TestRootFolder;
    v.AppRootFolder = v.PackageRootFolder;
    if (!paths.commandLine.isEmpty()) {
        const QString root = withTrailingSlash(nativePath(paths.commandLine));
        v.AppRootFolder = root;
        v.AppResourceFolder = root + QStringLiteral("dep/");
    }
    return v;
}

} // namespace velmora
