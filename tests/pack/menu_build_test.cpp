// The menu of a multi-test package: the menu files the tool writes are the ones the client's
// package menu reads, and a menu test's source folder is built into its numbered test folder.
#include "data/menu_files.h"
#include "data/test_definition.h"
#include "pack/menu_files.h"
#include "pack/source_reader.h"
#include "pack_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

// An unopened file gives an empty array, so a missing file reads as a menu with no tests.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Encodes a menu and reads it back both through the client's readers and through decodeMenu. The
// middle title is empty and the last holds é. Both must come back unchanged.
TEST(PackMenu, TheClientReadsWhatTheToolWrites) {
    MenuSource menu;
    menu.title = QStringLiteral("Course");
    menu.copyright = QStringLiteral("(c) Someone");
    // Twenty raw bytes are set under key 120, yet the title is still expected at byte 140 of the
    // config record.
    menu.raw[120] = QByteArray(20, 'r');
    menu.tests = {{QStringLiteral("One"), {}, {}},
                  {QString(), {}, {}},
                  {QStringLiteral("Thr\u00e9e"), {}, {}}};
    Findings errors;
    const auto files = encodeMenu(menu, errors);
    ASSERT_TRUE(files) << errors.size();
    // The config file must be exactly one client record long, or fromBytes would see it otherwise
    // than written.
    ASSERT_EQ(files->config.size(), data::MenuConfigRecordSize);
    const auto config = data::MenuConfigRecord::fromBytes(files->config);
    EXPECT_EQ(config.title(), "Course");
    EXPECT_EQ(config.copyright(), "(c) Someone");
    EXPECT_EQ(files->config.mid(140, 6), "Course");
    EXPECT_EQ(data::menuTestTitles(files->tests),
              (std::vector<QString>{"One", "", QStringLiteral("Thr\u00e9e")}));
    const MenuSource back = decodeMenu(files->config, files->tests);
    EXPECT_TRUE(sameContent(back, menu));
}

TEST(PackMenu, GarbageMenuFilesDecodeWithoutFailing) {
    struct Case {
        QByteArray tests;
        std::size_t count;
    };
    // A partial last record of more than half a record counts; up to half it does not.
    const Case cases[] = {{QByteArray(), 0},
                          {QByteArray(325, 'x'), 0},
                          {QByteArray(326, '\0'), 1},
                          {QByteArray(650 + 400, '\xff'), 2},
                          {QByteArray(1300, '\x01'), 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(data::menuTestTitles(c.tests).size(), c.count) << c.tests.size();
        // decodeMenu is given the same garbage as both config and tests, and must still not fail.
        EXPECT_EQ(decodeMenu(c.tests, c.tests).tests.size(), c.count) << c.tests.size();
    }
    QByteArray title(650, ' ');
    // A byte 0 inside the title bytes ends the title, so "cdefg" after it is dropped.
    title.replace(100, 8, QByteArray("Ab\0cdefg", 8));
    EXPECT_EQ(data::menuTestTitles(title).front(), "Ab") << "a title ends at a byte 0";
}

// namesNonTest takes whole entries only, so prefixes like "Intr" and longer names like
// "Introduction" don't match. Both tag and name compare regardless of case.
TEST(PackMenu, NonTestEntriesAreMatchedWholeInAnyCase) {
    const QString text = QStringLiteral("<nontest>Intro</nontest><NONTEST>read ME</NONTEST>");
    EXPECT_TRUE(data::namesNonTest(text, "intro"));
    EXPECT_TRUE(data::namesNonTest(text, "Read me"));
    EXPECT_FALSE(data::namesNonTest(text, "Introduction"));
    EXPECT_FALSE(data::namesNonTest(text, "Intr"));
}

class PackMenuBuild : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString src() const { return tmp.filePath("src"); }
    QString target() const { return tmp.filePath("out"); }
};

// The menu lists two tests, and only the second has a source. It is built into folder 2 with its
// own dep files and picture, and no folder 1 is made. The root gets the menu files and the nontest
// file.
TEST_F(PackMenuBuild, TestSourcesAreBuiltIntoTheirNumberedFolders) {
    writeFiles(src(), {{"package.yaml", "test: {compile-type: APPLICATION}\n"
                                        "menu:\n"
                                        "  title: Course\n"
                                        "  tests:\n"
                                        "    - title: Intro\n"
                                        "    - {title: Chapter, source: tests/chapter}\n"
                                        "  nontest: <nontest>Intro</nontest>\n"},
                       {"tests/chapter/package.yaml", smallSource()},
                       {"tests/chapter/files/pic.gif", "GIF89a"}});
    const auto run = runTool({"build", src(), target()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList files = filesUnder(target());
    for (const char* expected : {"lpcfg.dat", "xlptest.dat", "dep/nontest.dat", "2/dep/Test.dat",
                                 "2/dep/vmqd.dat", "2/dep/pic.gif"})
        EXPECT_TRUE(files.contains(expected))
            << expected << " in " << files.join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(target() + "/1"));
    const auto chapter = readPackage(target() + "/2");
    const auto own = readSourceFolder(src() + "/tests/chapter");
    ASSERT_TRUE(own.source);
    // The built chapter must hold as many questions as its source folder read directly, and at
    // least one.
    EXPECT_EQ(chapter.questions.size(), own.source->questions.size());
    EXPECT_GT(chapter.questions.size(), 0u);
    EXPECT_EQ(data::menuTestTitles(fileBytes(target() + "/xlptest.dat")),
              (std::vector<QString>{"Intro", "Chapter"}));
}

TEST_F(PackMenuBuild, ABrokenOrNestedTestSourceIsRefusedWithItsPlace) {
    struct Case {
        const char* testYaml;
        const char* message;
    };
    // The cases are a test title of the wrong type, a test source with its own menu, and a test
    // source with no package.yaml at all. Each must name its place and stop the build with exit 2
    // before an output folder exists.
    const Case cases[] = {
        {"test: {title: [1]}\n", "tests/t/package.yaml"},
        {"test: {}\nmenu: {title: x}\n", "has a menu of its own"},
        {nullptr, "tests/t/package.yaml"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        std::map<QString, QByteArray> files = {
            {"package.yaml", "test: {}\nmenu:\n  tests:\n    - {title: T, source: tests/t}\n"}};
        if (c.testYaml) files["tests/t/package.yaml"] = c.testYaml;
        writeFiles(dir.filePath("src"), files);
        const auto run = runTool({"build", dir.filePath("src"), dir.filePath("out")});
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("out")));
    }
}

TEST(PackMenuExample, TheMenuExampleBuildsTwoTests) {
    QTemporaryDir tmp;
    const auto run = runTool({"build", examplesDir() + "/menu", tmp.filePath("menu")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Each built test folder must hold a readable definition with the same custom rules.
    for (const char* folder : {"/menu/1/dep/", "/menu/2/dep/"}) {
        const auto definition =
            data::tryReadTestDefinition(data::testDefinitionPath(tmp.path() + folder));
        ASSERT_TRUE(definition) << folder;
        EXPECT_EQ(definition->customRules(), "Rule\r\nUse All\r\n") << folder;
    }
    // The third menu entry has a title but no numbered folder is checked for it.
    EXPECT_EQ(data::menuTestTitles(fileBytes(tmp.filePath("menu/xlptest.dat"))),
              (std::vector<QString>{"Fractions", "European capitals", "About this course"}));
}

} // namespace
} // namespace velmora::pack::test
