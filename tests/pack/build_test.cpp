// Building refuses what it cannot write faithfully and never leaves a half-written package.
#include "pack_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

// Fixture that gives each test a fresh temporary folder, with the source under "src" and the build
// target "out" beside it, so anything the tool leaves next to the target shows up as an extra
// entry in that folder.
class PackBuild : public ::testing::Test {
protected:
    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed, so no
    // test sees another test's source, target or scratch files.
    QTemporaryDir tmp;
    QString src() const { return tmp.filePath("src"); }
    QString target() const { return tmp.filePath("out"); }
    // Writes only package.yaml under src, so any file the YAML names is absent unless a test
    // writes it itself.
    void source(const QByteArray& yaml) { writeFiles(src(), {{"package.yaml", yaml}}); }
    // Names in the parent of the target other than the source.
    QStringList leftovers() const {
        // Hidden is included so that dot-named scratch entries count as leftovers too, and
        // NoDotAndDotDot keeps "." and ".." out of the list.
        QStringList names =
            QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll("src");
        return names;
    }
};

// The replacement turns question 2's one-line text into a block scalar whose second line is "A →
// B". Windows-1252 has no U+2192, so the build must stop. The error must name the YAML line, the
// question, the character and its code point, the field, and the position inside the text: "A" is
// column 1, the space is column 2 and the arrow is column 3.
TEST_F(PackBuild, RefusesACharacterOutsideWindows1252AndNamesItsPlace) {
    QByteArray yaml = smallSource();
    yaml.replace("    text: Two?\n", "    text: |\n      first line\n      A \xe2\x86\x92 B\n");
    source(yaml);
    const auto run = runTool({"build", src(), target()});
    // Status 2 is what every refused build and every usage error returns in these tests. Check
    // findings use status 1 instead.
    EXPECT_EQ(run.status, 2);
    const std::string err = run.err.toStdString();
    EXPECT_NE(err.find("package.yaml:12: question 2 (ID 2)"), std::string::npos) << err;
    EXPECT_NE(err.find("\"\xe2\x86\x92\" (U+2192)"), std::string::npos) << err;
    EXPECT_NE(err.find("\"text\""), std::string::npos) << err;
    EXPECT_NE(err.find("line 2, column 3"), std::string::npos) << err;
    // A refused build must create neither the target nor any sibling scratch folder. leftovers()
    // then has to be empty, because "out" was never made.
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_EQ(leftovers(), QStringList());
}

// One way to spoil a valid source. `from` is replaced by `to` in the smallSource text, and
// `message` is a substring the tool must print on stderr. `name` is used as the suffix of the test
// instance name.
struct InvalidSource {
    const char* name;
    const char* from;
    const char* to;
    const char* message;
};

class PackBuildInvalid : public PackBuild, public ::testing::WithParamInterface<InvalidSource> {};

TEST_P(PackBuildInvalid, WritesNothingAndSaysWhy) {
    const auto& c = GetParam();
    QByteArray yaml = smallSource();
    // Requiring `from` to be present stops a case from quietly testing the unchanged, valid source
    // if smallSource changes.
    ASSERT_TRUE(yaml.contains(c.from));
    yaml.replace(c.from, c.to);
    source(yaml);
    // An existing package stays as it was, even with --force.
    writeFiles(target(), {{"dep/keep.txt", "old"}});
    const auto run = runTool({"build", "--force", src(), target()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.toStdString().find(c.message), std::string::npos) << run.err.toStdString();
    // The old file must be the only file in the target. This shows that --force does not clear the
    // target before the source has passed validation.
    EXPECT_EQ(filesUnder(target()), QStringList{"dep/keep.txt"});
    QStringList rest = leftovers();
    // "out" is the target itself and is expected to stay. Any other name is scratch left behind by
    // the failed build.
    rest.removeAll("out");
    EXPECT_EQ(rest, QStringList());
}

// The cases cover YAML syntax, schema errors (unknown key, unknown kind, missing "test"), value
// limits (the correct letter, the title length), raw field overrides and a runtime script that
// cannot be read. "QUJD" is four base64 characters, so it decodes to three bytes. That is the
// wrong width for the 45-byte field at offset 80, and offset 30 starts no unread field at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackBuildInvalid,
    ::testing::Values(
        InvalidSource{"YamlSyntax", "    choices: [a, b]\n    correct: A", "    choices: [a, b\n",
                      "package.yaml:"},
        InvalidSource{"UnknownKey", "  title: Small", "  titel: Small", "unknown key \"titel\""},
        InvalidSource{"BadLetter", "correct: B", "correct: K",
                      "question 2 (ID 2): \"correct\" takes"},
        InvalidSource{"BadKind", "    kind: multiple-choice\n    text: Two?",
                      "    kind: essay\n    text: Two?", "unknown kind \"essay\""},
        InvalidSource{"TooLong", "  title: Small",
                      "  title: Small title that is far too long for its fifty-byte field",
                      "\"title\" is 57 characters long; the field holds at most 47"},
        InvalidSource{"BadRaw", "    correct: B", "    correct: B\n    raw: {80: \"!!\"}",
                      "not valid base64"},
        InvalidSource{"RawWrongWidth", "    correct: B", "    correct: B\n    raw: {80: \"QUJD\"}",
                      "the field at offset 80 is 45 bytes, not 3"},
        InvalidSource{"RawNotUnread", "    correct: B", "    correct: B\n    raw: {30: \"QUJD\"}",
                      "no unread field starts at offset 30"},
        InvalidSource{"MissingScript", "test:\n", "runtime-script: nowhere.vbs\ntest:\n",
                      "runtime script file \"nowhere.vbs\" cannot be read"},
        InvalidSource{"NoTest", "test:\n  title: Small\n", "", "the key \"test\" is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each text is YAML of a shape the schema does not expect: an empty document, a top-level list,
// scalars or lists where mappings are wanted, a complex mapping key, an alias that points back at
// its own mapping, escaped characters in a title, and a NUL in a text. Every one must end with
// status 2 and a message, and must never crash the tool.
TEST_F(PackBuild, SourcesOfTheWrongShapeAreRefusedWithoutACrash) {
    const char* const sources[] = {
        "",
        "[1, 2]",
        "test: [1]\n",
        "test: {}\nquestions: 5\n",
        "test: {}\nquestions: [7]\n",
        "test: {}\nquestions:\n  - choices: {a: b}\n",
        "test: {}\nquestions:\n  - correct: {x: y}\n    raw: [1]\n",
        "test: {}\nquestions:\n  - choices: [[a], b, c, d, e, f, g, h, i]\n",
        "test: {background-colour: [1, 2]}\n",
        "test: {title: {a: 1}}\n",
        "test: {}\nroster: {a: 1}\nmenu: [1]\n",
        "test: {}\nmenu: {tests: [[1]]}\n",
        "? [a, b]\n: c\ntest: {}\n",
        "test: {title: \"\\xff\\u2192\"}\n",
        "test: &a {title: *a}\n",
        "test: {}\nquestions:\n  - text: \"\\0\"\n"};
    // No run creates the target, so the same target path can be reused for every text. Each text
    // is written to the same src folder before its run.
    for (const char* yaml : sources) {
        source(yaml);
        const auto run = runTool({"build", src(), target()});
        EXPECT_EQ(run.status, 2) << yaml;
        EXPECT_FALSE(run.err.isEmpty()) << yaml;
        EXPECT_FALSE(QFileInfo::exists(target())) << yaml;
    }
}

// A target that holds files is refused without --force, and the message points at the flag. With
// --force, the old contents are replaced and not merged.
TEST_F(PackBuild, NonEmptyTargetNeedsForce) {
    source(smallSource());
    writeFiles(target(), {{"dep/old.txt", "old"}});
    const auto refused = runTool({"build", src(), target()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.toStdString().find("--force"), std::string::npos);
    EXPECT_EQ(filesUnder(target()), QStringList{"dep/old.txt"});

    const auto forced = runTool({"build", "--force", src(), target()});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    // The old dep/old.txt is gone, and only the two built files remain.
    EXPECT_EQ(filesUnder(target()), (QStringList{"dep/Test.dat", "dep/vmqd.dat"}));
    QStringList rest = leftovers();
    // "out" must be the only entry beside src, so replacing the package left no backup or scratch
    // folder behind.
    EXPECT_EQ(rest, QStringList{"out"});
}

// A target equal to the source, or a parent of it, is refused even with --force, because replacing
// it would delete the input. The same applies to dump onto the package it reads.
TEST_F(PackBuild, NeverReplacesItsOwnInput) {
    source(smallSource());
    EXPECT_EQ(runTool({"build", "--force", src(), src()}).status, 2);
    EXPECT_EQ(runTool({"build", "--force", src(), tmp.path()}).status, 2);
    EXPECT_EQ(filesUnder(src()), QStringList{"package.yaml"});
    ASSERT_EQ(runTool({"build", src(), target()}).status, 0);
    EXPECT_EQ(runTool({"dump", "--force", target(), target()}).status, 2);
    // The refused dump must have left the built package in place.
    EXPECT_TRUE(QFileInfo::exists(target() + "/dep/Test.dat"));
}

// --force replaces only a folder that already has a "dep" folder. Any other non-empty folder is
// refused and its files are kept.
TEST_F(PackBuild, ForceReplacesOnlyAPackage) {
    source(smallSource());
    writeFiles(target(), {{"notes.txt", "mine"}});
    const auto run = runTool({"build", "--force", src(), target()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.toStdString().find("has no \"dep\""), std::string::npos);
    EXPECT_EQ(filesUnder(target()), QStringList{"notes.txt"});
}

// An existing but empty folder counts as free, so no --force is needed.
TEST_F(PackBuild, EmptyTargetFolderIsFilledWithoutForce) {
    source(smallSource());
    QDir().mkpath(target());
    EXPECT_EQ(runTool({"build", src(), target()}).status, 0);
    EXPECT_EQ(QFileInfo(target() + "/dep/vmqd.dat").size(), 2 * 9188);
}

// The question records go through a spool file in the temporary folder, which is gone
// afterwards; the package's files are made alike.
TEST_F(PackBuild, QuestionRecordsAreSpooledAndTheSpoolIsRemoved) {
    source(smallSource());
    // TMPDIR is saved before the run and put back after it, so only this run sees the spool folder
    // as its temporary folder.
    const QByteArray savedTemp = qgetenv("TMPDIR");
    const QString spool = tmp.filePath("spool");
    ASSERT_TRUE(QDir().mkpath(spool));
    qputenv("TMPDIR", spool.toLocal8Bit());
    const auto built = runTool({"build", src(), target()});
    qputenv("TMPDIR", savedTemp);

    EXPECT_EQ(built.status, 0) << built.err.toStdString();
    EXPECT_EQ(QFileInfo(target() + "/dep/vmqd.dat").size(), 2 * 9188);
    // vmqd.dat is written through the spool file, while Test.dat is not. Equal permissions show
    // the spooled file ends up with the same mode as the others.
    EXPECT_EQ(QFileInfo(target() + "/dep/vmqd.dat").permissions(),
              QFileInfo(target() + "/dep/Test.dat").permissions());
    // Hidden entries are counted as well, so even a dot-named spool file left behind would fail
    // the test.
    EXPECT_TRUE(QDir(spool).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Each subcommand's --help must print its own usage line on stdout and return 0. A missing
// command, an unknown command, too few arguments, an unknown option or a path that does not exist
// must each return 2.
TEST_F(PackBuild, HelpAndUsage) {
    for (const char* command : {"build", "dump", "check"}) {
        const auto help = runTool({command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: velmora-pack ") + command));
    }
    EXPECT_EQ(runTool({"--help"}).status, 0);
    EXPECT_EQ(runTool({}).status, 2);
    EXPECT_EQ(runTool({"bake"}).status, 2);
    EXPECT_EQ(runTool({"build", "only-one"}).status, 2);
    EXPECT_EQ(runTool({"check", "--frobnicate", "x"}).status, 2);
    EXPECT_EQ(runTool({"check", tmp.filePath("missing")}).status, 2);
}

} // namespace
} // namespace velmora::pack::test
