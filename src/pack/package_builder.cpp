/*
 * Builds a package in two steps. encodePackage turns a source into a PackageImage of generated
 * files, spooled question records and media copies. writePackageImage writes that image into a
 * fresh sibling folder, which then takes the target's place. Menu tests are built from their own
 * source folders by the same encodePackage and placed under numbered folders. Every encoding step
 * adds its findings to one list, and no image is returned once that list has grown.
 */
#include "pack/package_builder.h"

#include "data/question_file.h"
#include "data/runtime_script_file.h"
#include "data/student_record.h"
#include "data/test_definition.h"
#include "pack/menu_files.h"
#include "pack/record_mapping.h"
#include "pack/source_reader.h"
#include "pack/text_rules.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <set>

namespace velmora::pack {

using data::decodeScriptFile;
using data::encodeScriptFile;
using data::kRuntimeScriptFileName;
namespace {

// Joins the names with "/" on every platform.
QString depPath(const char* name) {
    return QLatin1String(kTestDataFolderName) + QLatin1Char('/') + QLatin1String(name);
}

Finding targetError(const QString& folder, const QString& message) {
    return {folder, 0, 0, {}, message};
}

// Creates any missing parent folders; a short write or a failed flush counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Hidden and system entries count, so a folder holding only dotfiles is not empty.
bool isEmptyFolder(const QString& folder) {
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// Writes the content of a spool file as a new file (with the permissions of a new file).
bool writeSpooled(const QString& path, QTemporaryFile& spool) {
    // Writing left the spool at its end, so it is rewound before copying.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !spool.seek(0)) return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray block;
    // Copies in blocks of 1 MiB so the question records are never held in memory whole. An empty
    // read ends the loop, and the error check tells a true end from a failed read.
    while (!(block = spool.read(1 << 20)).isEmpty())
        if (f.write(block) != block.size()) return false;
    return spool.error() == QFileDevice::NoError && f.flush();
}

// The question records, encoded one by one into a spool file; nullptr when it fails (the
// reason in errors unless a question was refused).
std::shared_ptr<QTemporaryFile> spoolQuestions(const PackageSource& source, Findings& errors) {
    // QTemporaryFile replaces XXXXXX with a unique part and deletes the file when the object is
    // destroyed. Sharing the object keeps the file alive for as long as any image holds it.
    auto spool = std::make_shared<QTemporaryFile>(
        QDir::temp().filePath(QStringLiteral("velmora-pack-XXXXXX.dat")));
    const auto failed = [&] {
        errors.push_back(targetError(
            QDir::tempPath(),
            QStringLiteral("cannot hold the question records (%1)").arg(spool->errorString())));
        return nullptr;
    };
    if (!spool->open()) return failed();
    int n = 0;
    for (const auto& q : source.questions) {
        // Records are numbered from 1 in source order. A question that cannot be encoded is left
        // out and the spool is still returned; the finding it left in errors makes encodePackage
        // fail.
        const auto bytes = encodeQuestion(q, ++n, errors);
        if (bytes && spool->write(*bytes) != bytes->size()) return failed();
    }
    if (!spool->flush()) return failed();
    return spool;
}

// Fills the folder with the image; a message on failure.
QString fill(const PackageImage& image, const QString& folder) {
    // Stops at the first failure. Files written before it stay in the folder, which
    // writePackageImage's temporary directory then removes.
    for (const auto& [rel, bytes] : image.files)
        if (!writeFile(QDir(folder).filePath(rel), bytes))
            return QStringLiteral("cannot write ") + rel;
    for (const auto& [rel, spool] : image.spooled)
        if (!writeSpooled(QDir(folder).filePath(rel), *spool))
            return QStringLiteral("cannot write ") + rel;
    for (const auto& [rel, from] : image.copies) {
        const QString to = QDir(folder).filePath(rel);
        // QFile::copy does not overwrite an existing file, so a copy onto a path already written
        // here fails.
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to))
            return QStringLiteral("cannot copy %1 to %2").arg(from, rel);
    }
    return {};
}

} // namespace

// A menu test built from its own source folder into test folder number ("1/dep/Test.dat" ...).
static void addTestFolder(PackageImage& image, int number, const QString& folder,
                          Findings& errors) {
    // Source errors are passed on even when part of the source was read.
    SourceReadResult read = readSourceFolder(folder);
    for (auto& e : read.errors)
        errors.push_back(std::move(e));
    if (!read.source) return;
    // Menus do not nest, so a menu test that has its own menu is refused.
    if (read.source->menu) {
        errors.push_back(targetError(folder, QStringLiteral("is a test of a menu and has a menu "
                                                            "of its own; a test has no menu")));
        return;
    }
    // The sub-package's findings go into the same errors, so the outer encodePackage fails on them
    // at its last check.
    auto test = encodePackage(*read.source, errors);
    if (!test) return;
    // Test number 2's files go under "2/".
    const QString prefix = QString::number(number) + QLatin1Char('/');
    for (auto& [rel, bytes] : test->files)
        image.files.emplace_back(prefix + rel, std::move(bytes));
    for (auto& [rel, from] : test->copies)
        image.copies.emplace_back(prefix + rel, std::move(from));
    for (auto& [rel, spool] : test->spooled)
        image.spooled.emplace_back(prefix + rel, std::move(spool));
}

std::optional<PackageImage> encodePackage(const PackageSource& source, Findings& errors) {
    const std::size_t before = errors.size();
    for (auto& f : checkTexts(source))
        errors.push_back(std::move(f));
    if (errors.size() != before) return std::nullopt; // nothing is encoded from a bad text
    PackageImage image;
    // A test definition that fails is left out, and its finding makes the final check fail.
    if (auto test = encodeTest(source.test, errors))
        image.files.emplace_back(depPath(data::TestDefinitionFileName), *test);
    // A failing spool stops encoding at once.
    if (auto spool = spoolQuestions(source, errors))
        image.spooled.emplace_back(depPath(data::QuestionDataFileName), std::move(spool));
    else
        return std::nullopt;
    // Students are joined in order; one that cannot be encoded is left out, and its finding
    // remains in errors.
    if (source.roster) {
        QByteArray roster;
        for (const auto& s : *source.roster)
            if (auto bytes = encodeStudent(s, errors)) roster += *bytes;
        image.files.emplace_back(depPath(data::RosterFileName), roster);
    }
    // Scripts are stored in the ANSI code page, and the runtime script is also wrapped by
    // encodeScriptFile.
    if (source.runtimeScript)
        image.files.emplace_back(depPath(kRuntimeScriptFileName),
                                 encodeScriptFile(toAnsi(*source.runtimeScript)));
    if (source.testScript)
        image.files.emplace_back(depPath(data::kTestScriptFileName), toAnsi(*source.testScript));
    // Menu files sit at the package root and the non-test file in the test data folder. Each menu
    // test with a source folder goes into a numbered folder, numbered from 1 by its position.
    if (source.menu) {
        if (auto menu = encodeMenu(*source.menu, errors)) {
            image.files.emplace_back(QLatin1String(kMenuConfigFileName), menu->config);
            image.files.emplace_back(QLatin1String(kMenuTestsFileName), menu->tests);
        }
        if (source.menu->nontest)
            image.files.emplace_back(depPath(kMenuNonTestFileName), toAnsi(*source.menu->nontest));
        for (std::size_t i = 0; i < source.menu->tests.size(); ++i)
            if (const QString& folder = source.menu->tests[i].source; !folder.isEmpty())
                addTestFolder(image, int(i + 1), folder, errors);
    }
    // Media files never replace a file the tool writes.
    std::set<QString> written;
    // Paths are compared in lower case, so a media file "Dep/test.dat" would collide with a
    // generated "dep/Test.dat".
    for (const auto& [rel, bytes] : image.files)
        written.insert(rel.toLower());
    for (const auto& [rel, spool] : image.spooled)
        written.insert(rel.toLower());
    // Each colliding media file is reported under its source path, and the other media files
    // become copies.
    auto addCopies = [&](const std::vector<MediaFile>& files, const QString& prefix) {
        for (const auto& m : files) {
            const QString rel = prefix + m.relativePath;
            if (written.contains(rel.toLower()))
                errors.push_back({m.sourcePath,
                                  0,
                                  0,
                                  {},
                                  QStringLiteral("would replace the generated file %1").arg(rel)});
            else
                image.copies.emplace_back(rel, m.sourcePath);
        }
    };
    // Media go into the test data folder, and root files go to the package root.
    addCopies(source.media, QLatin1String(kTestDataFolderName) + QLatin1Char('/'));
    addCopies(source.rootFiles, QString());
    // Any finding added since the start, from any step, drops the image.
    if (errors.size() != before) return std::nullopt;
    return image;
}

// The target is replaced only after the new content is fully written beside it, so a failure
// before the final renames leaves the old folder as it was.
Findings writePackageImage(const PackageImage& image, const QString& targetFolder, bool force,
                           const QString& marker) {
    const QFileInfo target(targetFolder);
    const QString path = target.absoluteFilePath();
    if (target.exists() && !target.isDir())
        return {targetError(path, QStringLiteral("exists and is not a folder"))};
    // A missing target counts as empty.
    const bool empty = !target.isDir() || isEmptyFolder(path);
    if (!empty && !force)
        return {targetError(path, QStringLiteral("is not empty; use --force to replace it"))};
    // A non-empty folder is replaced only when it holds the marker file, which is found regardless
    // of case.
    if (!empty && !QFileInfo::exists(findCaseInsensitive(QDir(path).filePath(marker))))
        return {targetError(path, QStringLiteral("is not empty and has no \"%1\": it is not "
                                                 "replaced, even with --force")
                                      .arg(marker))};
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent)) return {targetError(parent, QStringLiteral("cannot be created"))};
    // The new folder is made next to the target, named after it with a leading "." and ".new-"
    // plus a unique part, so the final step is a rename within one parent.
    QTemporaryDir temp(QDir(parent).filePath(QStringLiteral(".") + target.fileName() +
                                             QStringLiteral(".new-XXXXXX")));
    if (!temp.isValid())
        return {targetError(parent, QStringLiteral("cannot hold a temporary folder"))};
    // This temporary folder becomes the package folder, so it is given rwxr-xr-x here.
    QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
    if (const QString failure = fill(image, temp.path()); !failure.isEmpty())
        return {targetError(path, failure)};
    QString old;
    if (target.isDir()) {
        // The QTemporaryDir only supplies a unique unused name. It is removed at once so that the
        // old target can be renamed to that name.
        QTemporaryDir oldName(QDir(parent).filePath(QStringLiteral(".") + target.fileName() +
                                                    QStringLiteral(".old-XXXXXX")));
        old = oldName.path();
        oldName.remove();
        if (!QDir().rename(path, old))
            return {targetError(path, QStringLiteral("cannot be replaced"))};
    }
    // If the new folder cannot take the target's name, the old folder is moved back.
    if (!QDir().rename(temp.path(), path)) {
        if (!old.isEmpty()) QDir().rename(old, path);
        return {targetError(path, QStringLiteral("cannot be written"))};
    }
    // The folder is now the target, so temp must not delete it when it goes out of scope.
    temp.setAutoRemove(false);
    // The old content is removed only after the new content is in place.
    if (!old.isEmpty()) QDir(old).removeRecursively();
    return {};
}

Findings buildPackage(const PackageSource& source, const QString& packageFolder,
                      const BuildOptions& options) {
    Findings errors;
    // The target is touched only when encoding produced an image, so encoding findings and write
    // findings are never returned together.
    const auto image = encodePackage(source, errors);
    if (!image) return errors;
    return writePackageImage(*image, packageFolder, options.force);
}

} // namespace velmora::pack
