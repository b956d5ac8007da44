/*
 * Tests the path helpers. Package paths accept both separators, drive letters and UNC names. A
 * drive letter is dropped unless VELMORA_DRIVE_<letter> maps it to a folder. Names are found
 * without regard to letter case, question file names stay inside the given folder, and the Windows
 * folder values come from windir and OS.
 */
#include "platform/paths.h"
#include "platform/system_folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace velmora {
namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Clears any E mapping first, so an unmapped drive letter is simply dropped.
TEST(PackagePaths, BothSeparatorsAndDriveLetters) {
    ::unsetenv("VELMORA_DRIVE_E");
    EXPECT_TRUE(isAbsolutePackagePath(u"C:\\pack"));
    EXPECT_TRUE(isAbsolutePackagePath(u"e:/pack"));
    EXPECT_TRUE(isAbsolutePackagePath(u"\\\\server\\share"));
    EXPECT_FALSE(isAbsolutePackagePath(u"dep\\a.gif"));
    // A drive letter with no path after it is not an absolute path.
    EXPECT_FALSE(isAbsolutePackagePath(u"C:"));
    EXPECT_EQ(nativePath(QStringLiteral("E:\\pack\\dep\\")), QStringLiteral("/pack/dep/"));
    ::setenv("VELMORA_DRIVE_E", "/media/cdrom", 1);
    // With E mapped, e:\pack becomes /media/cdrom/pack, and driveOfPath returns the mapped root or
    // else /.
    EXPECT_EQ(nativePath(QStringLiteral("e:\\pack")), QStringLiteral("/media/cdrom/pack"));
    EXPECT_EQ(driveOfPath(QStringLiteral("/media/cdrom/pack/dep/")),
              QStringLiteral("/media/cdrom/"));
    EXPECT_EQ(driveOfPath(QStringLiteral("/home/x/")), QStringLiteral("/"));
    ::unsetenv("VELMORA_DRIVE_E");
}

TEST(PackagePaths, FindsNamesWithoutRegardToLetterCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Dep")));
    touch(dir.filePath(QStringLiteral("Dep/Test.dat")));
    // A file whose name only begins with test.DAT must not be taken for Test.dat.
    touch(dir.filePath(QStringLiteral("Dep/test.DAT.bak")));
    const QString folder = dir.path() + QStringLiteral("/");

    EXPECT_EQ(resolvePackagePath(folder, QStringLiteral("dep\\test.dat")),
              folder + QStringLiteral("Dep/Test.dat"));
    // The exact spelling wins; a missing name keeps the parts that matched corrected.
    EXPECT_EQ(resolvePackagePath(folder, QStringLiteral("Dep/Test.dat")),
              folder + QStringLiteral("Dep/Test.dat"));
    // The missing file keeps its spelling, while the folder part is corrected to the existing Dep.
    EXPECT_EQ(resolvePackagePath(folder, QStringLiteral("DEP/missing.gif")),
              folder + QStringLiteral("Dep/missing.gif"));
    // An absolute name is resolved without the base folder.
    EXPECT_EQ(resolvePackagePath(QStringLiteral("/elsewhere"), folder + QStringLiteral("DEP")),
              folder + QStringLiteral("Dep"));
}

// Names from questions stay inside the test data folder unless they carry a drive letter.
TEST(PackagePaths, QuestionFileNamesStayInTheFolderUnlessDriveLettered) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Pics")));
    touch(dir.filePath(QStringLiteral("Pics/Map.gif")));
    const QString folder = dir.path() + QStringLiteral("/");
    // Leading single, double or mixed separators and surrounding blanks are removed, so each name
    // resolves inside the folder.
    for (const char* name :
         {"\\pics\\map.gif", "/Pics/Map.gif", "\\\\pics/map.gif", " pics\\map.gif "})
        EXPECT_EQ(resolveQuestionFilePath(folder, QString::fromLatin1(name)),
                  folder + QStringLiteral("Pics/Map.gif"))
            << name;
    ::setenv("VELMORA_DRIVE_Q", dir.path().toLocal8Bit().constData(), 1);
    // With Q mapped to the temporary folder, the drive-lettered name resolves there, not under
    // /elsewhere/, with case corrected.
    EXPECT_EQ(
        resolveQuestionFilePath(QStringLiteral("/elsewhere/"), QStringLiteral("q:\\PICS\\map.GIF")),
        folder + QStringLiteral("Pics/Map.gif"));
    ::unsetenv("VELMORA_DRIVE_Q");
}

TEST(PackagePaths, TrailingSlash) {
    // Repeated trailing slashes collapse to one.
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/a//")), QStringLiteral("/a/"));
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(SystemFolders, WindowsFolderValues) {
    ::setenv("windir", "C:\\WINDOWS", 1);
    ::unsetenv("OS");
    // The drive letter of windir is dropped. Without OS=Windows_NT the system folder is SYSTEM;
    // with it, SYSTEM32.
    EXPECT_EQ(windowsFolder(), QStringLiteral("/WINDOWS/"));
    EXPECT_EQ(windowsSystemFolder(), QStringLiteral("/WINDOWS/SYSTEM/"));
    ::setenv("OS", "Windows_NT", 1);
    EXPECT_EQ(windowsSystemFolder(), QStringLiteral("/WINDOWS/SYSTEM32/"));
    ::unsetenv("OS");
    ::unsetenv("windir");
    // With no windir, the fixed folder under /usr/share is used.
    EXPECT_EQ(windowsFolder(), QStringLiteral("/usr/share/velmora/"));
    EXPECT_FALSE(networkUserName().isEmpty());
}

} // namespace
} // namespace velmora
