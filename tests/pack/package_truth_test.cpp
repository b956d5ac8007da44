// The tool tells the truth about a package: files it cannot read stop dump and check with the
// file and the reason (exit 2), and files the client reads other than they look are reported
// by both (exit 1).
#include "pack_test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::pack::test {
namespace {

// Each kind changes one built file in a different way, from replacing it with something that is
// not a file to altering its bytes.
enum class Damage { Folder, Pipe, LinkLoop, Truncate, Append, Replace };

struct DamagedFile {
    const char* name;
    const char* file; // in dep/
    Damage damage;
    // For Truncate the text is parsed as a number, so "15000" keeps 15000 bytes.
    QByteArray bytes; // Append / Replace: the bytes; Truncate: the size left, as text
    int status;       // of dump and check
    const char* report;
};

// Returns true only when the damage was done, so the test stops with ASSERT rather than checking
// an intact package. Folder, Pipe and LinkLoop first remove the file. A link pointing at its own
// path makes the loop, and mkfifo is the POSIX call for a named pipe.
bool damage(const QString& path, const DamagedFile& d) {
    QFile file(path);
    switch (d.damage) {
    case Damage::Folder:
        return file.remove() && QDir().mkdir(path);
    case Damage::Pipe:
        return file.remove() && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Damage::LinkLoop:
        return file.remove() && QFile::link(path, path);
    case Damage::Truncate:
        return file.resize(d.bytes.toLongLong());
    case Damage::Append:
        return file.open(QIODevice::Append) && file.write(d.bytes) == d.bytes.size();
    case Damage::Replace:
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(d.bytes) == d.bytes.size();
    }
    return false;
}

class PackTruth : public ::testing::TestWithParam<DamagedFile> {
protected:
    QTemporaryDir tmp;
};

TEST_P(PackTruth, DumpAndCheckSayWhatIsWrong) {
    const DamagedFile& d = GetParam();
    QByteArray yaml = smallSource();
    // A runtime script is added to the source before building.
    yaml.replace("format: 1\n", "format: 1\nruntime-script: main.vbs\n");
    writeFiles(tmp.filePath("src"), {{"package.yaml", yaml}, {"main.vbs", "Sub onstart()\n"}});
    const QString pkg = tmp.filePath("pkg");
    ASSERT_EQ(runTool({"build", tmp.filePath("src"), pkg}).status, 0);
    ASSERT_TRUE(damage(pkg + "/dep/" + d.file, d));

    // Reports name the file by its path from the temporary folder, then ": " and the reason.
    const QString where = QStringLiteral("pkg/dep/") + QLatin1String(d.file) + ": ";
    const QString expected = where + QLatin1String(d.report);
    // Dump is run twice: into a folder and printed to stdout. The printed text has "questions:"
    // only when the package could be read, that is, when the status is not 2.
    const auto dumped = runTool({"dump", pkg, tmp.filePath("out")});
    EXPECT_EQ(dumped.status, d.status) << dumped.err.toStdString();
    EXPECT_TRUE(dumped.err.contains(expected)) << dumped.err.toStdString();
    const auto printed = runTool({"dump", pkg});
    EXPECT_EQ(printed.status, d.status);
    EXPECT_EQ(printed.out.contains("questions:"), d.status != 2) << printed.out.toStdString();

    const auto checked = runTool({"check", pkg});
    EXPECT_EQ(checked.status, d.status);
    // An unreadable file makes check fail with the report on stderr (exit 2). A misread file is a
    // finding on stdout (exit 1).
    EXPECT_TRUE((d.status == 2 ? checked.err : checked.out).contains(expected))
        << checked.out.toStdString() << checked.err.toStdString();
}

// Status 2 cases are files that can't be read at all; status 1 cases are contents the client reads
// otherwise than they look. Script byte positions count from 1: in "83x999x" the piece 999 starts
// at byte 4. The oversized definition is 15925 + 3 = 15928 bytes. The last question record is 9188
// bytes: a 100-byte tail is dropped by the client, and a 5000-byte tail is read padded with zeros.
INSTANTIATE_TEST_SUITE_P(
    Files, PackTruth,
    ::testing::Values(
        DamagedFile{
            "QuestionsAreAFolder", "vmqd.dat", Damage::Folder, {}, 2, "is a folder, not a file"},
        DamagedFile{"QuestionsAreAPipe",
                    "vmqd.dat",
                    Damage::Pipe,
                    {},
                    2,
                    "is not a regular file (a pipe, socket or device)"},
        DamagedFile{"QuestionsAreALinkLoop", "vmqd.dat", Damage::LinkLoop, {}, 2, "is a link loop"},
        DamagedFile{
            "DefinitionIsAFolder", "Test.dat", Damage::Folder, {}, 2, "is a folder, not a file"},
        DamagedFile{"ScriptIsALinkLoop", "SCR_", Damage::LinkLoop, {}, 2, "is a link loop"},
        DamagedFile{"ScriptNotAnEncoding", "SCR_", Damage::Replace, "83x117x98x 1o5x", 1,
                    "is not a valid script encoding: piece 4 (\" 1o5\", at byte 11) is not a "
                    "character code from 1 to 255"},
        DamagedFile{"ScriptCodeTooLarge", "SCR_", Damage::Replace, "83x999x", 1,
                    "is not a valid script encoding: piece 2 (\"999\", at byte 4)"},
        DamagedFile{"ScriptWithoutFinalX", "SCR_", Damage::Replace, "83x117", 1,
                    "is not a valid script encoding: it ends in \"117\" (at byte 4) without the "
                    "closing \"x\""},
        DamagedFile{"DefinitionTruncated", "Test.dat", Damage::Truncate, "15000", 1,
                    "the test definition is truncated: 15000 of 15925 bytes"},
        DamagedFile{"DefinitionOversized", "Test.dat", Damage::Append, "abc", 1,
                    "the test definition is oversized: 15928 bytes where it has 15925"},
        DamagedFile{"PartialLastQuestionLeftOut", "vmqd.dat", Damage::Append, QByteArray(100, ' '),
                    1, "the last record is partial (100 of 9188 bytes); the client leaves it out"},
        DamagedFile{"PartialLastQuestionRead", "vmqd.dat", Damage::Append, QByteArray(5000, ' '), 1,
                    "the last record is partial (5000 of 9188 bytes); the client reads it "
                    "completed with zero bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::pack::test
