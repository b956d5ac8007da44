#pragma once
// The client's own options (--help, --version); everything else is the package folder.

#include <QString>
#include <QStringList>

namespace velmora {

struct CommandLine {
    bool help = false;
    bool version = false;
    QString unknownOption; // the first option the client does not know
    QString packageText;   // the remaining arguments joined by blanks
};

CommandLine parseCommandLine(const QStringList& arguments); // without the program name

QString usageText(const QString& programName, bool applicationPlayer);

} // namespace velmora
