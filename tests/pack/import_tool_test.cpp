// "velmora-pack import" on the command line: the example banks import and build, a bank with
// errors writes nothing, --format and --force work as for the other commands.
#include "pack_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

// Each test gets its own temporary folder. bank() writes one file there and returns its path.
class ImportTool : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const char* name) const { return tmp.filePath(name); }
    QString bank(const char* name, const QByteArray& content) const {
        writeFiles(tmp.path(), {{name, content}});
        return path(name);
    }
};

// imported is how many questions come out, and bankQuestions how many the bank holds. files is the
// sorted list of relative paths expected in the source folder.
struct ExampleBank {
    const char* file;
    int imported;
    int bankQuestions;
    QStringList files;
};

// Both banks reuse the same source and package folders. --force on import and build lets the
// second bank's run replace what the first wrote. Import refuses a non-empty folder without it, as
// ForceReplacesOnlyASource shows.
TEST_F(ImportTool, ExampleBanksImportBuildAndPassTheChecks) {
    const ExampleBank banks[] = {
        {"science.gift", 9, 11, {"package.yaml"}},
        {"history.xml", 7, 9, {"files/1-pyramid.gif", "package.yaml"}},
    };
    for (const auto& b : banks) {
        const QString source = path("source"), package = path("package");
        const auto imported = runTool({"import", "--force", examplesDir() + "/banks/" + b.file, source});
        ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
        // For history.xml the first line must begin "imported 7 of 9 questions".
        EXPECT_TRUE(imported.out.startsWith(QStringLiteral("imported %1 of %2 questions")
                                                .arg(b.imported)
                                                .arg(b.bankQuestions)))
            << imported.out.toStdString();
        EXPECT_EQ(filesUnder(source), b.files);
        const auto built = runTool({"build", "--force", source, package});
        ASSERT_EQ(built.status, 0) << built.err.toStdString();
        // The built package must hold exactly the imported questions, and check must pass on it
        // with exit 0.
        EXPECT_EQ(int(readPackage(package).questions.size()), b.imported);
        const auto checked = runTool({"check", package});
        EXPECT_EQ(checked.status, 0) << checked.out.toStdString();
    }
}

TEST_F(ImportTool, ABankWithErrorsWritesNothing) {
    // The second question's { is never closed, and that is reported at bad.gift:3. Because one
    // question fails, the valid first one is not written either: exit 2 and no output folder.
    const QString file = bank("bad.gift", "Good {T}\n\n::Broken::Q {=a\n");
    const auto run = runTool({"import", file, path("out")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("bad.gift:3: question 2: \"Broken\": the { of the answers has no }"))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("nothing was written"));
    EXPECT_FALSE(QFileInfo::exists(path("out")));
}

TEST_F(ImportTool, FormatIsFoundOrGiven) {
    // The .txt name gives no hint, so the format must be found from the XML content.
    const QString xml = bank("bank.txt", "<?xml version=\"1.0\"?><quiz><question type=\"truefalse\">"
                                         "<questiontext><text>Q</text></questiontext>"
                                         "<answer fraction=\"100\"><text>true</text></answer>"
                                         "</question></quiz>");
    auto run = runTool({"import", xml, path("a")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("(moodlexml, 0 warnings)")) << run.out.toStdString();
    // Both spellings of the option are exercised, "--format=gift" and "--format qti".
    run = runTool({"import", "--format=gift", xml, path("b")});
    // Read as GIFT, the whole XML is one description, so the bank has nothing to import and fails
    // with exit 2.
    EXPECT_EQ(run.status, 2) << "read as GIFT the XML is one description";
    EXPECT_TRUE(run.err.contains("a description has no answer"));
    EXPECT_TRUE(run.err.contains("holds no question the client can take"));
    EXPECT_FALSE(QFileInfo::exists(path("b")));
    run = runTool({"import", "--format", "qti", xml, path("c")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("unknown format qti"));
}

TEST_F(ImportTool, ForceReplacesOnlyASource) {
    const QString file = bank("b.gift", "Q {T}\n\nR {F}");
    writeFiles(path("src"), {{"package.yaml", "old"}});
    writeFiles(path("other"), {{"notes.txt", "keep"}});
    // A folder holding a package.yaml is refused without --force. A folder holding anything else
    // is refused even with --force, and its files are left in place.
    EXPECT_EQ(runTool({"import", file, path("src")}).status, 2) << "not empty, no --force";
    EXPECT_EQ(runTool({"import", "--force", file, path("other")}).status, 2);
    EXPECT_TRUE(QFileInfo::exists(path("other/notes.txt")));
    const auto run = runTool({"import", "--force", file, path("src")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(runTool({"build", path("src"), path("pkg")}).status, 0);
    // After the forced import the source builds into a package with both questions of the bank.
    EXPECT_EQ(readPackage(path("pkg")).questions.size(), 2u);
}

TEST_F(ImportTool, ReplaceListsWhatItReplaced) {
    // Without --replace the arrow is refused (exit 2). With it the import succeeds and stdout
    // lists the substitution and its count.
    const QString file = bank("r.gift", "A \xe2\x86\x92 B {T}");
    auto run = runTool({"import", file, path("x")});
    EXPECT_EQ(run.status, 2);
    run = runTool({"import", "--replace", file, path("x")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("replaced \"\xe2\x86\x92\" (U+2192) by \"->\", 1 time\n"))
        << run.out.toStdString();
}

} // namespace
} // namespace velmora::pack::test
