#include "startup_paths.h"

#include "platform/paths.h"

namespace velmora {
namespace {

const QString kCdromPrefix = QStringLiteral("/CDROM=");

// The package folder: the command line when anything is left of it, else the current folder;
// exactly one trailing separator either way.
QString packageFolderFrom(const QString& commandLine, const QString& currentFolder) {
    QString folder = commandLine.isEmpty() ? currentFolder : nativePath(commandLine);
    if (folder.endsWith(QLatin1String("//"))) folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString collapseSeparators(const QString& path) {
    QString out;
    out.reserve(path.size());
    for (QChar ch : path) {
        if (ch == QLatin1Char('/') && out.endsWith(QLatin1Char('/'))) continue;
        out += ch;
    }
    // A single leading separator after collapsing gets its partner back when the path was
    // written as a network share ("//server/share").
    if (path.startsWith(QLatin1String("//"))) out.prepend(QLatin1Char('/'));
    return out;
}

StartupPaths resolveStartupPaths(const QString& commandLine, const QString& currentFolder) {
    StartupPaths paths;
    paths.commandLine = QString(commandLine).remove(kCdromPrefix).trimmed();
    paths.packageFolder = packageFolderFrom(paths.commandLine, currentFolder);
    paths.testDataFolder = paths.packageFolder + QStringLiteral("dep/");
    paths.testDefinitionPath =
        collapseSeparators(paths.packageFolder + QStringLiteral("dep/test.dat"));
    QString folder = collapseSeparators(paths.testDefinitionPath.chopped(8));
    paths.questionDataFolder = withTrailingSlash(folder);
    paths.questionDataFile = paths.questionDataFolder + QStringLiteral("vmqd.dat");
    return paths;
}

} // namespace velmora
