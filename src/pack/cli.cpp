/*
 * Runs the velmora-pack command line: the first argument picks a row of kCommands, parse splits
 * the remaining arguments into flags and positional arguments, and the row's function reads,
 * writes or checks through the pack library. Results and summaries go to out; usage errors and
 * findings that stop a command go to err. Each command returns an ExitStatus value. A command's
 * --help wins over every other argument, and an unrecognized option stops the command before it
 * runs. Any std::exception thrown by a command becomes exit status 2.
 */
#include "pack/cli.h"

#include "pack/check.h"
#include "pack/dump.h"
#include "pack/import/bank_import.h"
#include "pack/package_builder.h"
#include "pack/package_reader.h"
#include "pack/source_reader.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <functional>

namespace velmora::pack {
namespace {

// Printed after a missing or unknown command, and to out when the first argument is --help, -h or
// help.
constexpr const char* kUsage =
    "usage: velmora-pack COMMAND [options] ...\n"
    "\n"
    "Authoring tool for Velmora packages.\n"
    "\n"
    "commands:\n"
    "  build [--force] SOURCE_DIR PACKAGE_DIR   make a package from a readable source\n"
    "  dump [--force] PACKAGE_DIR [OUT_DIR]     turn a package back into a readable source\n"
    "  check PACKAGE_DIR_OR_SOURCE              list problems an author should fix\n"
    "  import [--format F] [--replace] [--force] BANK_FILE SOURCE_DIR\n"
    "                                           turn a GIFT or Moodle XML question bank into a\n"
    "                                           source\n"
    "\n"
    "'velmora-pack COMMAND --help' explains a command. The source format is described in\n"
    "docs/package-format.md.\n";

constexpr const char* kBuildHelp =
    "usage: velmora-pack build [--force] SOURCE_DIR PACKAGE_DIR\n"
    "\n"
    "Reads SOURCE_DIR/package.yaml (with the runtime script file it names, the files/ folder\n"
    "copied into the test data folder and the root/ folder copied into the package folder) and\n"
    "writes PACKAGE_DIR with its dep/ folder: Test.dat, vmqd.dat, SCR_ when there is a runtime\n"
    "script, student.dat when there is a roster, the menu files when there is a menu.\n"
    "\n"
    "A non-empty PACKAGE_DIR is replaced only with --force, and only when it is a package (it\n"
    "has dep/). The package is written into a temporary folder beside PACKAGE_DIR and then\n"
    "renamed: a failure leaves PACKAGE_DIR as it was.\n"
    "\n"
    "exit status: 0 built, 2 the source is unreadable or invalid (nothing written).\n";

constexpr const char* kDumpHelp =
    "usage: velmora-pack dump [--force] PACKAGE_DIR [OUT_DIR]\n"
    "\n"
    "Decodes the package into the readable source form: OUT_DIR/package.yaml, script.vbs for\n"
    "the runtime script, files/ for the other files of the test data folder and root/ for the\n"
    "other files of the package folder. 'velmora-pack build OUT_DIR X' gives a package with the\n"
    "same content. Without OUT_DIR, package.yaml is printed.\n"
    "A non-empty OUT_DIR is replaced only with --force, and only when it holds package.yaml.\n"
    "Files the client reads other than they look (a partial last record, a test definition of\n"
    "the wrong size, a runtime script that is not a valid encoding) are reported on standard\n"
    "error; the dump holds what the client reads.\n"
    "\n"
    "exit status: 0 dumped, 1 dumped with such reports, 2 the package is unreadable (a file\n"
    "that is missing, a folder, a pipe, a link loop or cannot be read: named with the reason).\n";

constexpr const char* kCheckHelp =
    "usage: velmora-pack check PACKAGE_DIR_OR_SOURCE\n"
    "\n"
    "Checks a package folder (one with dep/) or a source folder (one with package.yaml) and\n"
    "prints one line per finding, with its file and question: missing referenced files\n"
    "(exhibits, inline images, \\\\file: texts, sounds, includes), texts longer than their field,\n"
    "characters Windows-1252 cannot hold, choice questions without a correct choice, weights\n"
    "outside 0 to 9, selection rules or presets that select fewer than 2 questions (counted as\n"
    "the client draws them), duplicate question IDs, file names that point outside the package,\n"
    "a networked test without a roster, a partial last record, a test definition of the wrong\n"
    "size, a runtime script that is not a valid encoding.\n"
    "\n"
    "exit status: 0 no finding, 1 findings, 2 unusable input (a file that cannot be read, named\n"
    "with the reason).\n";

constexpr const char* kImportHelp =
    "usage: velmora-pack import [--format gift|moodlexml] [--replace] [--force] BANK_FILE "
    "SOURCE_DIR\n"
    "\n"
    "Turns a question bank in GIFT or Moodle XML into a package source: SOURCE_DIR/package.yaml\n"
    "and the bank's pictures under SOURCE_DIR/files/. 'velmora-pack build SOURCE_DIR X' makes\n"
    "the package. Without --format the format is found from the content.\n"
    "\n"
    "Each question becomes the nearest kind the client has (multiple choice, true/false, typed\n"
    "answer with key rules, matching with drop-down lists); docs/package-format.md has the\n"
    "table. Whatever changes on the way, and every question left out (essays, descriptions,\n"
    "kinds the client has no counterpart for), is named in a warning.\n"
    "\n"
    "A character Windows-1252 cannot hold is refused as build refuses it; --replace puts a\n"
    "close character in its place (\"->\" for an arrow, \"<=\" for a less-or-equal sign, a\n"
    "letter without the mark Windows-1252 lacks) and lists what it replaced.\n"
    "A non-empty SOURCE_DIR is replaced only with --force, and only when it holds package.yaml.\n"
    "\n"
    "exit status: 0 imported, 2 the bank is unreadable or has errors (nothing written).\n";

// Arguments after parse: flags seen anywhere in the list and positional arguments in their order.
// unknown holds the last unrecognized option, or a --format without a value, and runPackTool turns
// it into a usage error.
struct Parsed {
    bool help = false;
    bool force = false;
    bool replace = false;
    // Empty when --format was not given; importCommand checks a non-empty value against
    // bankFormatNames.
    QString format;
    QStringList positional;
    QString unknown;
};

// Options a command takes besides --help.
enum OptionSet { NoOptions = 0, ForceOption = 1, ImportOptionsSet = 3 };

// "--format F" or "--format=F" at args[i]; true when it was one (i then at its value).
bool takeFormat(const QStringList& args, qsizetype& i, Parsed& p) {
    const QString& a = args[i];
    if (a.startsWith(QLatin1String("--format="))) {
        // "--format=" is 9 characters, so "--format=gift" gives "gift", and a bare "--format="
        // leaves format empty, which behaves as if no format was given.
        p.format = a.mid(9);
        return true;
    }
    if (a != u"--format") return false;
    // The value is the next argument whatever it looks like, so "--format --force" takes "--force"
    // as the format; i moves onto it so the parse loop skips it.
    if (i + 1 < args.size())
        p.format = args[++i];
    else
        p.unknown = a + QStringLiteral(" without a value");
    // True also when the value is missing, so the caller does not take "--format" as a positional
    // argument.
    return true;
}

// options is a bit set: --force is accepted when bit 1 is set, which holds for ImportOptionsSet
// too (3 & 1), while --replace and --format need options to equal ImportOptionsSet exactly. A lone
// "-" stays positional; any other unmatched argument starting with '-' is recorded in unknown, a
// later one replacing an earlier one.
Parsed parse(const QStringList& args, int options) {
    Parsed p;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--help" || a == u"-h")
            p.help = true;
        else if ((options & ForceOption) && a == u"--force")
            p.force = true;
        else if (options == ImportOptionsSet && a == u"--replace")
            p.replace = true;
        else if (options == ImportOptionsSet && takeFormat(args, i, p))
            continue;
        else if (a.startsWith(QLatin1Char('-')) && a != u"-")
            p.unknown = a;
        else
            p.positional << a;
    }
    return p;
}

// One formatted line per finding; the caller picks the stream: err for findings that stop a
// command, out for check's results.
void printFindings(const Findings& findings, QTextStream& stream) {
    for (const auto& f : findings)
        stream << f.format() << '\n';
}

// True when the folder target is folder input or holds it: replacing target would delete input.
bool replacesInput(const QString& target, const QString& input) {
    // canonicalFilePath is empty for a path that does not exist, so a target not yet created never
    // counts as holding the input.
    const QString t = QFileInfo(target).canonicalFilePath();
    const QString i = QFileInfo(input).canonicalFilePath();
    // The appended '/' keeps sibling names apart: target /data/pk holds /data/pk/src but not
    // /data/pkg.
    return !t.isEmpty() && !i.isEmpty() && (i == t || i.startsWith(t + QLatin1Char('/')));
}

int refuseOverInput(QTextStream& err, const QString& target, const QString& input) {
    err << "velmora-pack: " << target << " holds " << input
        << "; write the result somewhere else\n";
    return ExitUnusable;
}

// Every usage error exits with 2 and repeats the relevant help text after the message.
int usageError(QTextStream& err, const QString& message, const char* help) {
    err << "velmora-pack: " << message << "\n\n" << help;
    return ExitUnusable;
}

// Once a source is read, buildPackage's findings replace those of the read; any findings are
// printed to err and the command exits 2.
int build(const Parsed& p, QTextStream& out, QTextStream& err) {
    if (p.positional.size() != 2)
        return usageError(err, QStringLiteral("build needs SOURCE_DIR and PACKAGE_DIR"),
                          kBuildHelp);
    // Checked before anything is read, so not even --force lets the build replace the folder it
    // reads from.
    if (replacesInput(p.positional[1], p.positional[0]))
        return refuseOverInput(err, p.positional[1], p.positional[0]);
    const auto read = readSourceFolder(p.positional[0]);
    Findings errors = read.errors;
    if (read.source) errors = buildPackage(*read.source, p.positional[1], {p.force});
    if (!errors.empty()) {
        printFindings(errors, err);
        err << "velmora-pack: nothing was written to " << p.positional[1] << '\n';
        return ExitUnusable;
    }
    out << "built " << QDir::cleanPath(QFileInfo(p.positional[1]).absoluteFilePath()) << " ("
        << read.source->questions.size() << " questions)\n";
    return ExitOk;
}

// With one positional argument, package.yaml text is printed to out and no folder is written; with
// two, OUT_DIR is written.
int dump(const Parsed& p, QTextStream& out, QTextStream& err) {
    if (p.positional.isEmpty() || p.positional.size() > 2)
        return usageError(err, QStringLiteral("dump needs PACKAGE_DIR and optionally OUT_DIR"),
                          kDumpHelp);
    Findings errors, notes;
    // Notes on how the client reads the package go to err and turn success into exit 1 rather than
    // 0.
    const auto dumped = [&] {
        printFindings(notes, err);
        return notes.empty() ? ExitOk : ExitFindings;
    };
    if (p.positional.size() == 1) {
        if (auto text = dumpPackageText(p.positional[0], errors, &notes)) {
            out << QString::fromUtf8(*text);
            return dumped();
        }
    } else if (replacesInput(p.positional[1], p.positional[0])) {
        return refuseOverInput(err, p.positional[1], p.positional[0]);
    } else {
        errors = dumpPackage(p.positional[0], p.positional[1], p.force, &notes);
        if (errors.empty()) {
            out << "dumped " << p.positional[0] << " to " << p.positional[1] << '\n';
            return dumped();
        }
    }
    // Reached when either form fails: the read's or the write's errors go to err and the exit
    // status is 2.
    printFindings(errors, err);
    return ExitUnusable;
}

// Findings are the result here and go to out; only an unusable input is reported on err.
int check(const Parsed& p, QTextStream& out, QTextStream& err) {
    if (p.positional.size() != 1)
        return usageError(err, QStringLiteral("check needs one PACKAGE_DIR_OR_SOURCE"), kCheckHelp);
    QString path = p.positional[0];
    // Given SOURCE/package.yaml itself, check its folder instead.
    if (QFileInfo(path).isFile() && QFileInfo(path).fileName() == QLatin1String(kSourceFileName))
        path = QFileInfo(path).absolutePath(); // the source's package.yaml itself
    const QFileInfo info(path);
    std::optional<PackageSource> source;
    Findings errors, notes;
    // A folder with package.yaml is read as a source even if it also has dep/; any other folder is
    // read as a package, and only that read gives notes.
    if (info.isDir() && QFileInfo(QDir(path).filePath(QLatin1String(kSourceFileName))).isFile()) {
        auto read = readSourceFolder(path);
        source = std::move(read.source);
        errors = std::move(read.errors);
    } else if (info.isDir()) {
        auto read = readPackageFolder(path);
        source = std::move(read.source);
        errors = std::move(read.errors);
        notes = std::move(read.notes);
    } else {
        errors.push_back(
            {path, 0, 0, {}, QStringLiteral("is neither a package folder nor a source folder")});
    }
    if (!source) {
        printFindings(errors, err);
        return ExitUnusable;
    }
    Findings findings = checkPackageSource(*source);
    // Notes from a package read come first and count as findings, so a package with only such
    // notes exits 1.
    findings.insert(findings.begin(), notes.begin(), notes.end());
    printFindings(findings, out);
    return findings.empty() ? ExitOk : ExitFindings;
}

// Warnings go to err and replaced-character lines go to out even when the import then fails with
// errors.
int importCommand(const Parsed& p, QTextStream& out, QTextStream& err) {
    if (p.positional.size() != 2)
        return usageError(err, QStringLiteral("import needs BANK_FILE and SOURCE_DIR"),
                          kImportHelp);
    // An unknown format is rejected before the bank is touched; an empty one is left for
    // importBank to decide from the content.
    if (!p.format.isEmpty() && !bankFormatNames().contains(p.format))
        return usageError(err, QStringLiteral("unknown format ") + p.format, kImportHelp);
    if (replacesInput(p.positional[1], p.positional[0]))
        return refuseOverInput(err, p.positional[1], p.positional[0]);
    // p.force reaches importBank because ImportOptionsSet includes the ForceOption bit.
    const ImportResult result =
        importBank(p.positional[0], p.positional[1], {p.format, p.force, p.replace});
    printFindings(result.warnings, err);
    for (const QString& line : result.replaced)
        out << line << '\n';
    if (!result.errors.empty()) {
        printFindings(result.errors, err);
        err << "velmora-pack: nothing was written to " << p.positional[1] << '\n';
        return ExitUnusable;
    }
    out << "imported " << result.imported << " of " << result.bankQuestions << " questions ("
        << result.format << ", " << result.warnings.size() << " warnings) into "
        << QDir::cleanPath(QFileInfo(p.positional[1]).absoluteFilePath()) << '\n';
    return ExitOk;
}

// One dispatch row: the option bits passed to parse, the help printed for --help or after a usage
// error, and the function that runs the command.
struct Command {
    const char* name;
    int options;
    const char* help;
    int (*run)(const Parsed&, QTextStream&, QTextStream&);
};

// Matched by exact name in runPackTool; a new command needs its row and help text here.
const Command kCommands[] = {
    {"build", ForceOption, kBuildHelp, build},
    {"dump", ForceOption, kDumpHelp, dump},
    {"check", NoOptions, kCheckHelp, check},
    {"import", ImportOptionsSet, kImportHelp, importCommand},
};

} // namespace

// The help forms are recognized only as the first argument. After a command name, --help or -h
// anywhere sets help, which is honoured before unknown options or a wrong argument count.
int runPackTool(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty()) return usageError(err, QStringLiteral("no command given"), kUsage);
    if (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help") {
        out << kUsage;
        return ExitOk;
    }
    for (const auto& c : kCommands) {
        if (args[0] != QLatin1String(c.name)) continue;
        const Parsed p = parse(args.mid(1), c.options);
        if (p.help) {
            out << c.help;
            return ExitOk;
        }
        if (!p.unknown.isEmpty())
            return usageError(err, QStringLiteral("unknown option ") + p.unknown, c.help);
        // An exception escaping a command is reported as an internal error with exit 2 instead of
        // ending the program.
        try {
            return c.run(p, out, err);
        } catch (const std::exception& e) {
            err << "velmora-pack: internal error: " << e.what() << '\n';
            return ExitUnusable;
        }
    }
    return usageError(err, QStringLiteral("unknown command ") + args[0], kUsage);
}

} // namespace velmora::pack
