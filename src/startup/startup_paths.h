#pragma once
// The working paths of a run, all derived from the package folder given on the command line.
//
// Linux form of the rules: separators are "/", the package folder ends in exactly one "/",
// doubled separators in the test definition path are collapsed except a leading "//" (the
// network-share form), and a drive-letter path is mapped by the platform's drive rule.

#include <QString>

namespace velmora {

struct StartupPaths {
    QString commandLine;        // the command line with every "/CDROM=" removed
    QString packageFolder;      // ends in "/"
    QString testDataFolder;     // packageFolder + "dep/"
    QString testDefinitionPath; // packageFolder + "dep/test.dat", separators repaired
    QString questionDataFolder; // folder of the test definition, ends in "/"
    QString questionDataFile;   // questionDataFolder + "vmqd.dat"
};

// commandLine: the arguments joined by blanks; currentFolder: the working directory.
StartupPaths resolveStartupPaths(const QString& commandLine, const QString& currentFolder);

// Every run of separators collapsed to one, except that a path that starts with a separator
// starts with exactly two of them afterwards when it started with two or more.
QString collapseSeparators(const QString& path);

} // namespace velmora
