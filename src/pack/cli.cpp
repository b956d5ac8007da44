#include "pack/cli.h"

#include "pack/check.h"
#include "pack/dump.h"
#include "pack/package_builder.h"
#include "pack/package_reader.h"
#include "pack/source_reader.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <functional>

namespace velmora::pack {
namespace {

constexpr const char* kUsage =
    "usage: velmora-pack COMMAND [options] ...\n"
    "\n"
    "Authoring tool for Velmora packages.\n"
    "\n"
    "commands:\n"
    "  build [--force] SOURCE_DIR PACKAGE_DIR   make a package from a readable source\n"
    "  dump [--force] PACKAGE_DIR [OUT_DIR]     turn a package back into a readable source\n"
    "  check PACKAGE_DIR_OR_SOURCE              list problems an author should fix\n"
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
    "\n"
    "exit status: 0 dumped, 2 the package is unreadable.\n";

constexpr const char* kCheckHelp =
    "usage: velmora-pack check PACKAGE_DIR_OR_SOURCE\n"
    "\n"
    "Checks a package folder (one with dep/) or a source folder (one with package.yaml) and\n"
    "prints one line per finding, with its file and question: missing referenced files\n"
    "(exhibits, inline images, \\\\file: texts, sounds, includes), texts longer than their field,\n"
    "characters Windows-1252 cannot hold, choice questions without a correct choice, weights\n"
    "outside 0 to 9, selection rules or presets that select fewer than 2 questions, duplicate\n"
    "question IDs.\n"
    "\n"
    "exit status: 0 no finding, 1 findings, 2 unusable input.\n";

struct Parsed {
    bool help = false;
    bool force = false;
    QStringList positional;
    QString unknown;
};

Parsed parse(const QStringList& args, bool allowForce) {
    Parsed p;
    for (const QString& a : args) {
        if (a == u"--help" || a == u"-h")
            p.help = true;
        else if (allowForce && a == u"--force")
            p.force = true;
        else if (a.startsWith(QLatin1Char('-')) && a != u"-")
            p.unknown = a;
        else
            p.positional << a;
    }
    return p;
}

void printFindings(const Findings& findings, QTextStream& stream) {
    for (const auto& f : findings)
        stream << f.format() << '\n';
}

// True when the folder target is folder input or holds it: replacing target would delete input.
bool replacesInput(const QString& target, const QString& input) {
    const QString t = QFileInfo(target).canonicalFilePath();
    const QString i = QFileInfo(input).canonicalFilePath();
    return !t.isEmpty() && !i.isEmpty() && (i == t || i.startsWith(t + QLatin1Char('/')));
}

int refuseOverInput(QTextStream& err, const QString& target, const QString& input) {
    err << "velmora-pack: " << target << " holds " << input
        << "; write the result somewhere else\n";
    return ExitUnusable;
}

int usageError(QTextStream& err, const QString& message, const char* help) {
    err << "velmora-pack: " << message << "\n\n" << help;
    return ExitUnusable;
}

int build(const Parsed& p, QTextStream& out, QTextStream& err) {
    if (p.positional.size() != 2)
        return usageError(err, QStringLiteral("build needs SOURCE_DIR and PACKAGE_DIR"),
                          kBuildHelp);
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

int dump(const Parsed& p, QTextStream& out, QTextStream& err) {
    if (p.positional.isEmpty() || p.positional.size() > 2)
        return usageError(err, QStringLiteral("dump needs PACKAGE_DIR and optionally OUT_DIR"),
                          kDumpHelp);
    Findings errors;
    if (p.positional.size() == 1) {
        if (auto text = dumpPackageText(p.positional[0], errors)) {
            out << QString::fromUtf8(*text);
            return ExitOk;
        }
    } else if (replacesInput(p.positional[1], p.positional[0])) {
        return refuseOverInput(err, p.positional[1], p.positional[0]);
    } else {
        errors = dumpPackage(p.positional[0], p.positional[1], p.force);
        if (errors.empty()) {
            out << "dumped " << p.positional[0] << " to " << p.positional[1] << '\n';
            return ExitOk;
        }
    }
    printFindings(errors, err);
    return ExitUnusable;
}

int check(const Parsed& p, QTextStream& out, QTextStream& err) {
    if (p.positional.size() != 1)
        return usageError(err, QStringLiteral("check needs one PACKAGE_DIR_OR_SOURCE"), kCheckHelp);
    QString path = p.positional[0];
    if (QFileInfo(path).isFile() && QFileInfo(path).fileName() == QLatin1String(kSourceFileName))
        path = QFileInfo(path).absolutePath(); // the source's package.yaml itself
    const QFileInfo info(path);
    std::optional<PackageSource> source;
    Findings errors;
    if (info.isDir() && QFileInfo(QDir(path).filePath(QLatin1String(kSourceFileName))).isFile()) {
        auto read = readSourceFolder(path);
        source = std::move(read.source);
        errors = std::move(read.errors);
    } else if (info.isDir()) {
        auto read = readPackageFolder(path);
        source = std::move(read.source);
        errors = std::move(read.errors);
    } else {
        errors.push_back(
            {path, 0, 0, {}, QStringLiteral("is neither a package folder nor a source folder")});
    }
    if (!source) {
        printFindings(errors, err);
        return ExitUnusable;
    }
    const Findings findings = checkPackageSource(*source);
    printFindings(findings, out);
    return findings.empty() ? ExitOk : ExitFindings;
}

struct Command {
    const char* name;
    bool force;
    const char* help;
    int (*run)(const Parsed&, QTextStream&, QTextStream&);
};

const Command kCommands[] = {
    {"build", true, kBuildHelp, build},
    {"dump", true, kDumpHelp, dump},
    {"check", false, kCheckHelp, check},
};

} // namespace

int runPackTool(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty()) return usageError(err, QStringLiteral("no command given"), kUsage);
    if (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help") {
        out << kUsage;
        return ExitOk;
    }
    for (const auto& c : kCommands) {
        if (args[0] != QLatin1String(c.name)) continue;
        const Parsed p = parse(args.mid(1), c.force);
        if (p.help) {
            out << c.help;
            return ExitOk;
        }
        if (!p.unknown.isEmpty())
            return usageError(err, QStringLiteral("unknown option ") + p.unknown, c.help);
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
