/*
 * Splits the client's arguments into its own flags and the package folder text, and builds the
 * help text, whose second line depends on whether this is the application player.
 */
#include "command_line.h"

namespace velmora {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine result;
    QStringList rest;
    // Each argument is looked at on its own, so flags may stand anywhere among the folder words;
    // only "--help" also has the short form "-h".
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            result.help = true;
        else if (argument == QLatin1String("--version"))
            result.version = true;
        else if (argument.startsWith(QLatin1String("--")) && result.unknownOption.isEmpty())
            result.unknownOption = argument;
        else
            rest << argument;
    }
    // Everything not taken as a flag is rejoined with single blanks, e.g. {"My", "Package"} gives
    // "My Package"; no arguments give empty text.
    result.packageText = rest.join(QLatin1Char(' '));
    return result;
}

QString usageText(const QString& programName, bool applicationPlayer) {
    const QString what = applicationPlayer
                             ? QStringLiteral("Runs a package's script as an application.")
                             : QStringLiteral("Runs the test of a Velmora package.");
    // %1 is the program name and %2 the one-line description chosen above.
    return QStringLiteral(
               "Usage: %1 [PACKAGE_FOLDER]\n"
               "%2\n\n"
               "PACKAGE_FOLDER is the package (it holds dep/Test.dat and dep/vmqd.dat);\n"
               "a leading /CDROM= is ignored. Without it the current folder is used.\n"
               "The run writes into the package's dep/ folder: give it a copy.\n\n"
               "  --help       show this text and exit\n"
               "  --version    show the version and exit\n")
        .arg(programName, what);
}

} // namespace velmora
