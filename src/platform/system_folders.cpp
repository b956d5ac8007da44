/*
 * Gives the Linux values for Windows system folders and the user name, each read from environment
 * variables when they are set. Folder results pass through withTrailingSlash so they can be joined
 * directly.
 */
#include "system_folders.h"

#include "paths.h"

#include <QDir>
#include <QProcessEnvironment>
#include <pwd.h>
#include <unistd.h>

namespace velmora {

QString windowsFolder() {
    const QString windir = qEnvironmentVariable("windir");
    // windir goes through nativePath, so a drive-letter value maps to its configured root.
    return withTrailingSlash(windir.isEmpty() ? QStringLiteral("/usr/share/velmora")
                                              : nativePath(windir));
}

QString windowsSystemFolder() {
    const bool nt = !qEnvironmentVariable("OS").isEmpty();
    // windowsFolder already ends in "/", so the subfolder is appended directly.
    return windowsFolder() + (nt ? QStringLiteral("SYSTEM32/") : QStringLiteral("SYSTEM/"));
}

QString driveOfPath(const QString& path) {
    QString best = QStringLiteral("/");
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QByteArray name = QByteArrayLiteral("VELMORA_DRIVE_") + letter;
        // Only drive letters whose variable is set and non-empty are considered.
        if (qEnvironmentVariableIsEmpty(name.constData())) continue;
        const QString root = driveRoot(QLatin1Char(letter));
        // The longest matching root wins: with C at /srv and D at /srv/data, "/srv/data/x" gives
        // "/srv/data/"; the trailing slash keeps "/srvx" from matching "/srv/".
        if (path.startsWith(root) && root.size() > best.size()) best = root;
    }
    return best;
}

QString systemTempFolder() {
    return withTrailingSlash(QDir::tempPath());
}

QString networkUserName() {
    // The login name of the effective user comes from the passwd database, and USER is used only
    // when no entry is found.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace velmora
