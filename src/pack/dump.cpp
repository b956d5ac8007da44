/*
 * Turns a package folder back into its readable source. readForDump reads the package and gives
 * its scripts the dump's fixed file names. dumpPackageText then returns only the YAML for
 * printing, while dumpPackage first has verifiedText write the YAML, read it back and compare it
 * with samePackageContent. Only then does it write package.yaml and the script files and copy the
 * media and root files. Nothing is written when the read or the round trip fails, and notes from
 * the read reach the caller on both paths.
 */
#include "pack/dump.h"

#include "pack/package_builder.h"
#include "pack/package_reader.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"

#include <QDir>

namespace velmora::pack {
namespace {

// The four-iterator std::equal returns false when the lengths differ, so lists of different sizes
// never match.
template <typename T, typename Eq>
bool sameList(const std::vector<T>& a, const std::vector<T>& b, Eq eq) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), eq);
}

// The script file's text: LF line ends when the script has only CR LF, else exactly.
QByteArray scriptFileText(const QString& script) {
    const QString lf = toSourceLines(script);
    // The LF form is used only when converting it back gives the original exactly, as "a\r\nb"
    // becomes "a\nb"; a script whose conversion does not give it back is kept unchanged.
    return (toPackageLines(lf) == script ? lf : script).toUtf8();
}

// The package read for dumping, with its runtime script named as the dump names it.
std::optional<PackageSource> readForDump(const QString& packageFolder, Findings& errors,
                                         Findings* notes) {
    auto read = readPackageFolder(packageFolder);
    // Notes are handed over even when the read fails.
    if (notes) *notes = std::move(read.notes);
    if (!read.source) {
        errors = std::move(read.errors);
        return std::nullopt;
    }
    // These fixed names are the files dumpPackage writes beside package.yaml.
    read.source->runtimeScriptFile = QLatin1String(kDumpScriptName);
    read.source->testScriptFile = QLatin1String(kDumpTestScriptName);
    return std::move(read.source);
}

// The YAML text of the source, verified by reading it back (the runtime script, kept in a file
// of its own, is verified apart).
std::optional<QByteArray> verifiedText(const PackageSource& source, Findings& errors) {
    // The scripts are cleared on the copy because their text goes into separate files; they are
    // checked below through the same file text that dumpPackage writes.
    PackageSource bare = source;
    bare.runtimeScript.reset();
    bare.testScript.reset();
    auto back = readSourceText(writeSourceText(bare), QLatin1String(kSourceFileName), QString());
    const auto readsBack = [](const std::optional<QString>& script) {
        return !script || scriptFromFile(QString::fromUtf8(scriptFileText(*script))) == *script;
    };
    const bool scriptOk = readsBack(source.runtimeScript) && readsBack(source.testScript);
    // One summary error plus the read-back's own errors; the caller then writes nothing.
    if (!back.source || !samePackageContent(*back.source, bare) || !scriptOk) {
        errors.push_back({QLatin1String(kSourceFileName),
                          0,
                          0,
                          {},
                          QStringLiteral("the readable form does not read back to the same "
                                         "content; nothing was written")});
        for (auto& e : back.errors)
            errors.push_back(std::move(e));
        return std::nullopt;
    }
    // The text returned is written from the full source, scripts included, not from the verified
    // copy.
    return writeSourceText(source);
}

} // namespace

// Compares part by part with sameContent; an absent roster or menu matches only another absent
// one, and the scripts are compared as whole texts.
bool samePackageContent(const PackageSource& a, const PackageSource& b) {
    auto q = [](const QuestionSource& x, const QuestionSource& y) { return sameContent(x, y); };
    auto s = [](const StudentSource& x, const StudentSource& y) { return sameContent(x, y); };
    if (!sameContent(a.test, b.test) || !sameList(a.questions, b.questions, q)) return false;
    if (a.roster.has_value() != b.roster.has_value()) return false;
    if (a.roster && !sameList(*a.roster, *b.roster, s)) return false;
    if (a.menu.has_value() != b.menu.has_value()) return false;
    if (a.menu && !sameContent(*a.menu, *b.menu)) return false;
    return a.runtimeScript == b.runtimeScript && a.testScript == b.testScript;
}

std::optional<QByteArray> dumpPackageText(const QString& packageFolder, Findings& errors,
                                          Findings* notes) {
    auto source = readForDump(packageFolder, errors, notes);
    if (!source) return std::nullopt;
    // Scripts are dropped because only package.yaml is printed; this path makes no round-trip
    // check.
    source->runtimeScript.reset();
    source->testScript.reset();
    return writeSourceText(*source);
}

Findings dumpPackage(const QString& packageFolder, const QString& outFolder, bool force,
                     Findings* notes) {
    Findings errors;
    auto source = readForDump(packageFolder, errors, notes);
    if (!source) return errors;
    const auto text = verifiedText(*source, errors);
    if (!text) return errors;
    PackageImage image;
    image.files.emplace_back(QLatin1String(kSourceFileName), *text);
    if (source->runtimeScript)
        image.files.emplace_back(QLatin1String(kDumpScriptName),
                                 scriptFileText(*source->runtimeScript));
    if (source->testScript)
        image.files.emplace_back(QLatin1String(kDumpTestScriptName),
                                 scriptFileText(*source->testScript));
    // Media go under kMediaFolderName and root files under kRootFolderName, copied from the paths
    // the package read recorded.
    for (const auto& m : source->media)
        image.copies.emplace_back(
            QLatin1String(kMediaFolderName) + QLatin1Char('/') + m.relativePath, m.sourcePath);
    for (const auto& m : source->rootFiles)
        image.copies.emplace_back(
            QLatin1String(kRootFolderName) + QLatin1Char('/') + m.relativePath, m.sourcePath);
    // The only write: every earlier failure returns before any file is made.
    return writePackageImage(image, outFolder, force, QLatin1String(kSourceFileName));
}

} // namespace velmora::pack
