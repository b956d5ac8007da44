/*
 * Reads a package folder back into a PackageSource. PackageReader resolves the root and its "dep"
 * folder and requires a non-empty test definition. It then reads the questions, roster, runtime
 * script, test script and menu in that order, and each reader adds the canonical paths it consumed
 * to a shared set. Every remaining file under "dep", and under the root outside "dep", becomes
 * media. Failures gather in errors_ and notes in notes_; any error yields no source, and notes
 * travel only with a successful read.
 */
#include "pack/package_reader.h"

#include "data/question_file.h"
#include "data/record_file.h"
#include "data/runtime_script_file.h"
#include "data/student_record.h"
#include "data/test_definition.h"
#include "pack/menu_files.h"
#include "pack/package_builder.h"
#include "pack/package_files.h"
#include "pack/record_mapping.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>

namespace velmora::pack {

using data::decodeScriptFile;
using data::encodeScriptFile;
using data::scriptFileProblem;
using data::kRuntimeScriptFileName;
namespace {

// The entry of that name in folder (letter case ignored), whatever it is (a folder, a pipe, a
// link that leads nowhere), or nothing when there is none.
std::optional<QString> existing(const QString& folder, const char* name) {
    // A dangling link has exists() false but is still returned as an entry, so the read reports it
    // instead of treating it as absent.
    const QFileInfo info(findCaseInsensitive(QDir(folder).filePath(QLatin1String(name))));
    if (info.isSymLink() && !info.exists()) return info.absoluteFilePath();
    if (!info.exists()) return std::nullopt;
    // The canonical path goes into the used set, so filesExcept can compare it with each walked
    // file's canonicalFilePath; the absolute path is the fallback when canonicalization fails.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The records of a file, each completed to its size.
std::vector<QByteArray> records(const QByteArray& bytes, int size) {
    std::vector<QByteArray> out;
    // recordCountForLength decides whether a partial tail counts; when it does, mid returns fewer
    // bytes and the gap is padded with zeros. Example: 250 bytes at size 100 gives a third record
    // of 50 bytes plus 50 zero bytes.
    const qint64 count = data::recordCountForLength(bytes.size(), size);
    for (qint64 i = 0; i < count; ++i) {
        QByteArray r = bytes.mid(i * size, size);
        r.append(QByteArray(size - r.size(), '\0'));
        out.push_back(r);
    }
    return out;
}

// Every file under folder, recursively and hidden ones included, except those whose canonical path
// is in skip and those under skipFolder. Sorting by relative path makes the order independent of
// directory listing order.
std::vector<MediaFile> filesExcept(const QString& folder, const std::set<QString>& skip,
                                   const QString& skipFolder) {
    std::vector<MediaFile> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(folder).relativeFilePath(path);
        if (skip.contains(QFileInfo(path).canonicalFilePath())) continue;
        // The added slash keeps a sibling such as "depot" from matching the skipped folder "dep".
        if (!skipFolder.isEmpty() && path.startsWith(skipFolder + QLatin1Char('/'))) continue;
        out.push_back({rel, path});
    }
    std::sort(out.begin(), out.end(), [](const MediaFile& a, const MediaFile& b) {
        return a.relativePath < b.relativePath;
    });
    return out;
}

class PackageReader {
public:
    // A canonical root lets shown() and the used set agree with the canonical paths from
    // existing(); a folder that cannot be canonicalized keeps its absolute path so read() can
    // report it.
    explicit PackageReader(const QString& folder) : root_(QFileInfo(folder).canonicalFilePath()) {
        if (root_.isEmpty()) root_ = QFileInfo(folder).absoluteFilePath();
    }
    PackageReadResult read();

private:
    // Findings here carry only the file and the message; the line and column are 0.
    void fail(const QString& file, const QString& message) {
        errors_.push_back({file, 0, 0, {}, message});
    }
    void note(const QString& file, const QString& message) {
        if (!message.isEmpty()) notes_.push_back({file, 0, 0, {}, message});
    }
    // The bytes of the file, or nothing with the reason as an error.
    std::optional<QByteArray> readAll(const QString& path) {
        FileRead read = readPackageFile(path);
        if (!read.bytes) fail(shown(path), read.reason);
        return std::move(read.bytes);
    }
    // Paths in messages start at the package folder's own name, e.g. "pkg/dep/Test.dat".
    QString shown(const QString& path) const {
        return QFileInfo(root_).fileName() + QLatin1Char('/') + QDir(root_).relativeFilePath(path);
    }
    void readQuestions(PackageSource& s, std::set<QString>& used);
    void readRoster(PackageSource& s, std::set<QString>& used);
    void readScript(PackageSource& s, std::set<QString>& used);
    void readTestScript(PackageSource& s, std::set<QString>& used);
    void readMenu(PackageSource& s, std::set<QString>& used);

    QString root_;
    QString dep_;
    Findings errors_;
    Findings notes_;
};

void PackageReader::readQuestions(PackageSource& s, std::set<QString>& used) {
    const auto path = existing(dep_, data::QuestionDataFileName);
    if (!path) return; // a package without questions: the checks report it
    used.insert(*path);
    const auto bytes = readAll(*path);
    if (!bytes) return;
    // The note is empty unless the size leaves a partial record; records() below pads or drops
    // that tail in the way the note describes.
    note(shown(*path), partialRecordNote(bytes->size(), questionRecordSize()));
    int n = 0;
    for (const auto& r : records(*bytes, questionRecordSize())) {
        QuestionSource q = decodeQuestion(r);
        // Records are numbered from 1 in file order.
        q.origin = Origin{shown(*path), 0, ++n, {}};
        s.questions.push_back(std::move(q));
    }
}

void PackageReader::readRoster(PackageSource& s, std::set<QString>& used) {
    const auto path = existing(dep_, data::RosterFileName);
    if (!path) return;
    used.insert(*path);
    const auto bytes = readAll(*path);
    if (!bytes) return;
    note(shown(*path), partialRecordNote(bytes->size(), studentRecordSize()));
    // emplace marks that a roster exists even when the file holds no records.
    auto& roster = s.roster.emplace();
    int n = 0;
    for (const auto& r : records(*bytes, studentRecordSize())) {
        StudentSource st = decodeStudent(r);
        st.origin = Origin{shown(*path), 0, ++n, {}};
        roster.push_back(std::move(st));
    }
}

void PackageReader::readScript(PackageSource& s, std::set<QString>& used) {
    const auto path = existing(dep_, kRuntimeScriptFileName);
    if (!path) return;
    used.insert(*path);
    const auto bytes = readAll(*path);
    if (!bytes) return;
    // A script that is not a valid encoding is only noted; it is still decoded and kept.
    note(shown(*path), scriptFileProblem(*bytes));
    s.runtimeScript = fromAnsi(decodeScriptFile(*bytes));
    s.runtimeScriptFile = shown(*path);
}

void PackageReader::readTestScript(PackageSource& s, std::set<QString>& used) {
    const auto path = existing(dep_, data::kTestScriptFileName);
    if (!path) return;
    used.insert(*path);
    const auto bytes = readAll(*path);
    if (!bytes) return fail(shown(*path), QStringLiteral("cannot be read"));
    s.testScript = fromAnsi(*bytes);
    s.testScriptFile = shown(*path);
}

void PackageReader::readMenu(PackageSource& s, std::set<QString>& used) {
    const auto config = existing(root_, kMenuConfigFileName);
    const auto tests = existing(root_, kMenuTestsFileName);
    const auto nontest = existing(dep_, kMenuNonTestFileName);
    // A menu exists only when at least one of the two root menu files is present; the non-test
    // file in "dep" alone does not make one.
    if (!config && !tests) return;
    QByteArray c, t;
    // A file that fails to read contributes empty bytes here; the error check just after stops the
    // decode.
    if (config) c = readAll(*config).value_or(QByteArray()), used.insert(*config);
    if (tests) t = readAll(*tests).value_or(QByteArray()), used.insert(*tests);
    // Any error so far, from this reader or an earlier one, stops the menu decode.
    if (!errors_.empty()) return;
    s.menu = decodeMenu(c, t);
    // The origin names the config file when there is one, else the tests file.
    s.menu->origin = Origin{shown(config ? *config : *tests), 0, 0, {}};
    if (nontest) {
        used.insert(*nontest);
        // An unreadable non-test file leaves an error and a menu without nontest text; read() then
        // returns no source.
        if (const auto bytes = readAll(*nontest)) s.menu->nontest = fromAnsi(*bytes);
    }
}

PackageReadResult PackageReader::read() {
    if (!QFileInfo(root_).isDir())
        return {std::nullopt, {{root_, 0, 0, {}, QStringLiteral("is not a folder")}}, {}};
    // canonicalFilePath is empty when there is no "dep", so the isDir test below fails.
    dep_ = QFileInfo(findCaseInsensitive(QDir(root_).filePath(QLatin1String(kTestDataFolderName))))
               .canonicalFilePath();
    if (!QFileInfo(dep_).isDir())
        return {std::nullopt,
                {{root_, 0, 0, {}, QStringLiteral("has no test data folder \"dep\"")}},
                {}};
    PackageSource s;
    std::set<QString> used;
    // The definition is the one required file: when it is missing, unreadable or empty, reading
    // stops before any other file.
    const auto testPath = existing(dep_, data::TestDefinitionFileName);
    if (!testPath) {
        fail(shown(QDir(dep_).filePath(QLatin1String(data::TestDefinitionFileName))),
             QStringLiteral("is missing"));
        return {std::nullopt, errors_, {}};
    }
    const auto testBytes = readAll(*testPath);
    if (!testBytes) return {std::nullopt, errors_, {}};
    if (testBytes->isEmpty()) {
        fail(shown(*testPath), QStringLiteral("is empty"));
        return {std::nullopt, errors_, {}};
    }
    note(shown(*testPath), definitionSizeNote(testBytes->size(), testRecordSize()));
    used.insert(*testPath);
    s.test = decodeTest(*testBytes);
    s.test.origin = Origin{shown(*testPath), 0, 0, {}};
    s.sourceFile = shown(*testPath);
    readQuestions(s, used);
    readRoster(s, used);
    readScript(s, used);
    readTestScript(s, used);
    readMenu(s, used);
    // Errors from any reader above discard the whole source, and the notes with it.
    if (!errors_.empty()) return {std::nullopt, errors_, {}};
    s.mediaFolder = dep_;
    s.rootFolder = root_;
    // Root files skip everything under dep_, which is listed as media, so no file appears in both
    // lists; the menu files in the root are left out through used.
    s.media = filesExcept(dep_, used, {});
    s.rootFiles = filesExcept(root_, used, dep_);
    return {std::move(s), {}, std::move(notes_)};
}

} // namespace

PackageReadResult readPackageFolder(const QString& packageFolder) {
    return PackageReader(packageFolder).read();
}

} // namespace velmora::pack
