/*
 * Gives the pack tests their fixtures: writeFiles lays out a source folder from a map of relative
 * paths to bytes, and runTool calls runPackTool in process with its two streams captured in
 * strings. readPackage and filesUnder read results back for comparison, and smallSource is a
 * two-question source to build from.
 */
#include "pack_test_support.h"

#include "pack/cli.h"
#include "pack/package_reader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>

namespace velmora::pack::test {

void writeFiles(const QString& folder, const std::map<QString, QByteArray>& files) {
    for (const auto& [rel, content] : files) {
        const QString path = QDir(folder).filePath(rel);
        // Parent folders are made first, so nested paths such as tests/chapter/files/pic.gif can
        // be written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // ASSERT inside a void helper returns from the helper only; the calling test goes on and
        // is marked failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(content);
    }
}

ToolRun runTool(const QStringList& args) {
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = runPackTool(args, out, err);
    // Flushing before returning makes sure text still buffered in the streams reaches out and err.
    out.flush();
    err.flush();
    return run;
}

PackageSource readPackage(const QString& folder) {
    auto read = readPackageFolder(folder);
    EXPECT_TRUE(read.source.has_value()) << folder.toStdString();
    // On failure an empty PackageSource is returned, so callers see zero questions instead of
    // crashing.
    return read.source.value_or(PackageSource{});
}

QStringList filesUnder(const QString& folder) {
    QStringList out;
    // Hidden files are included. The paths are made relative and sorted, so they compare with
    // literal lists.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

QString examplesDir() {
    return QStringLiteral(VELMORA_EXAMPLES_DIR);
}

QByteArray smallSource() {
    return "format: 1\n"
           "test:\n"
           "  title: Small\n"
           "questions:\n"
           "  - id: 1\n"
           "    kind: multiple-choice\n"
           "    text: One?\n"
           "    choices: [a, b]\n"
           "    correct: A\n"
           "  - id: 2\n"
           "    kind: multiple-choice\n"
           "    text: Two?\n"
           "    choices: [a, b]\n"
           "    correct: B\n";
}

} // namespace velmora::pack::test
