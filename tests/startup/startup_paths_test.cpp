/*
 * Checks how resolveStartupPaths turns a command line and a current folder into the package
 * folder, its dep/ data folder and the two data files in it, and how computeSystemValues derives
 * folder values from those paths. A path given by /CDROM= or as a bare path wins, and an empty one
 * falls back to the current folder. Backslashes become forward slashes, and the package folder
 * always ends in a separator. The drive mapping is read from an environment variable, so each test
 * sets or clears it first.
 */
#include "startup/startup_paths.h"
#include "startup/system_values.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace velmora {
namespace {

struct PathCase {
    const char* commandLine;
    const char* currentFolder;
    const char* packageFolder;
    const char* definition;
    const char* questionFile;
};

TEST(StartupPaths, PackageFolderFromCommandLineOrCurrentFolder) {
    ::unsetenv("VELMORA_DRIVE_E");
    const PathCase cases[] = {
        {"/CDROM=E:\\pack", "/cwd", "/pack/", "/pack/dep/test.dat", "/pack/dep/vmqd.dat"},
        {"/CDROM=E:\\pack\\", "/cwd", "/pack/", "/pack/dep/test.dat", "/pack/dep/vmqd.dat"},
        {"", "/", "/", "/dep/test.dat", "/dep/vmqd.dat"},
        {"", "/home/ann/tests", "/home/ann/tests/", "/home/ann/tests/dep/test.dat",
         "/home/ann/tests/dep/vmqd.dat"},
        {"/srv/a b/pack", "/cwd", "/srv/a b/pack/", "/srv/a b/pack/dep/test.dat",
         "/srv/a b/pack/dep/vmqd.dat"},
        {"/CDROM=", "/cwd", "/cwd/", "/cwd/dep/test.dat", "/cwd/dep/vmqd.dat"},
        // A bare path with doubled separators inside: collapsed in the definition path.
        {"/srv//pack//", "/cwd", "/srv//pack/", "/srv/pack/dep/test.dat", "/srv/pack/dep/vmqd.dat"},
        // A network share keeps its leading double separator.
        {"\\\\server\\share\\pack", "/cwd", "//server/share/pack/",
         "//server/share/pack/dep/test.dat", "//server/share/pack/dep/vmqd.dat"},
    };
    for (const PathCase& c : cases) {
        const StartupPaths p = resolveStartupPaths(QString::fromUtf8(c.commandLine),
                                                   QString::fromUtf8(c.currentFolder));
        EXPECT_EQ(p.packageFolder.toStdString(), c.packageFolder) << c.commandLine;
        EXPECT_EQ(p.testDefinitionPath.toStdString(), c.definition) << c.commandLine;
        EXPECT_EQ(p.questionDataFile.toStdString(), c.questionFile) << c.commandLine;
        // Every case keeps the data folder as the package folder plus dep/, even at the root,
        // where it is /dep/.
        EXPECT_EQ(p.testDataFolder, p.packageFolder + QStringLiteral("dep/"));
    }
}

TEST(SystemValues, FoldersFollowTheTestDataFolderAndCommandLine) {
    ::setenv("VELMORA_DRIVE_E", "/media/cd", 1);
    StartupPaths p = resolveStartupPaths(QStringLiteral("/CDROM=E:\\pack"), QStringLiteral("/cwd"));
    SystemValues v = computeSystemValues(p);
    EXPECT_EQ(v.TestRootFolder, QStringLiteral("/media/cd/pack/dep/"));
    EXPECT_EQ(v.PackageRootFolder, QStringLiteral("/media/cd/pack/"));
    EXPECT_EQ(v.PackageRootDrive, QStringLiteral("/media/cd/"));
    EXPECT_EQ(v.AppRootFolder, QStringLiteral("/media/cd/pack/"));
    EXPECT_EQ(v.AppResourceFolder, QStringLiteral("/media/cd/pack/dep/"));

    // With no command line, the current folder becomes the package folder and its drive is the
    // root /.
    p = resolveStartupPaths(QString(), QStringLiteral("/home/ann/t"));
    v = computeSystemValues(p);
    EXPECT_EQ(v.AppResourceFolder, QStringLiteral("/home/ann/t/dep/"));
    EXPECT_EQ(v.AppRootFolder, QStringLiteral("/home/ann/t/"));
    EXPECT_EQ(v.PackageRootDrive, QStringLiteral("/"));
    // The temp folder depends on the machine, so only its trailing separator is checked.
    EXPECT_TRUE(v.SystemTempFolder.endsWith(QLatin1Char('/')));
    ::unsetenv("VELMORA_DRIVE_E");
}

} // namespace
} // namespace velmora
