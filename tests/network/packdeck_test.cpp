// The package menu on a small fixture package: the listing, the counts, and the runs against a
// fake test client (a shell script that writes a student log and exits 0, exits 1 or crashes).

#include "data/menu_files.h"
#include "data/question_record.h"
#include "data/question_state.h"
#include "data/test_definition.h"
#include "network/packdeck.h"
#include "network/ui/menudeck_object.h"
#include "platform/messages.h"
#include "script/member_table.h"
#include "script/script_values.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmora::network {
namespace {

class Messages : public MessagePresenter {
public:
    Messages() { previous_ = setMessagePresenter(this); }
    ~Messages() override { setMessagePresenter(previous_); }
    // Records only the text; titles are dropped.
    void showMessage(const QString& text, const QString&) override { shown << text; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    QStringList shown;

private:
    MessagePresenter* previous_ = nullptr;
};

// Creates missing parent folders first. ASSERT_TRUE in a void helper only returns from the helper,
// so the caller goes on after a failed open.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes one menu record per title, concatenated in order, so record n holds the nth title.
QByteArray testRecords(std::initializer_list<const char*> titles) {
    QByteArray bytes;
    for (const char* title : titles) {
        data::MenuTestRecord record;
        record.setText(data::MenuTestField::Title, QString::fromLatin1(title));
        bytes += record.bytes();
    }
    return bytes;
}

QByteArray questions(std::initializer_list<const char*> categories) {
    QByteArray bytes;
    for (const char* category : categories) {
        data::QuestionRecord record;
        record.setCategory(QString::fromLatin1(category));
        bytes += record.bytes();
    }
    return bytes;
}

// One state record per question: status, points, partial-credit mode.
QByteArray logOf(std::initializer_list<std::tuple<int, float, const char*>> states) {
    QByteArray bytes;
    for (const auto& [status, points, mode] : states) {
        data::QuestionStateRecord record;
        record.setAnswerStatus(status);
        record.setPoints(points);
        record.setPartialCreditMode(QString::fromLatin1(mode));
        bytes += record.bytes();
    }
    return bytes;
}

// Digest of every file under folder, by relative path.
QByteArray folderDigest(const QString& folder) {
    QStringList lines;
    // Hidden files are included so the ".log" file counts toward the digest.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        lines
            << QDir(folder).relativeFilePath(path) + u' ' +
                   QString::fromLatin1(
                       QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha1).toHex());
    }
    // Sorting makes the digest independent of the order the iterator visits files, so two scans of
    // an unchanged folder compare equal.
    lines.sort();
    return lines.join(u'\n').toUtf8();
}

class PackdeckTest : public testing::Test {
protected:
    // Runs once per suite; the menu and message widgets need a QApplication, which is never
    // deleted.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "packdeck_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    // Each test gets a fresh package: a config, four test titles, test folder 1 with five
    // questions and a stale log, and folder 3 with an empty question file. Folder 2 is not
    // created.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + QStringLiteral("/package/");
        data::MenuConfigRecord config;
        config.setText(data::MenuConfigField::Copyright, QStringLiteral("  (c) 2026 Velmora  "));
        config.setText(data::MenuConfigField::Title, QStringLiteral("Maths course"));
        writeFile(root + "lpcfg.dat", config.bytes());
        // Titles sit at record numbers 1 to 4. The listing test expects only 1 and 3 to appear,
        // dropping the empty title and "Read me".
        writeFile(root + "xlptest.dat", testRecords({"Algebra", "", "Geometry", "Read me"}));
        writeFile(root + "dep/nontest.dat", "<nontest>READ ME</nontest>");
        // One question has an empty category, so the counts are A 2, B 1, C 1, and the empty one
        // is not listed.
        writeFile(root + "1/dep/vmqd.dat", questions({"A", "B", "A", "", "C"}));
        data::TestDefinitionRecord definition;
        definition.setText(data::DefinitionField::Title, QStringLiteral("Algebra test"));
        writeFile(root + "1/dep/Test.dat", definition.bytes());
        writeFile(root + "1/dep/picture.gif", "GIF89a");
        // A log left over from an earlier run must never be read as this run's result.
        writeFile(root + "1/dep/.log", logOf({{1, 99.0f, "1"}}));
        writeFile(root + "3/dep/vmqd.dat", QByteArray());
    }

    // The fake test client: copies $FAKE_LOG into the play copy's test data folder, notes its
    // argument and folder, empties the question file as a real run consumes it, and ends as
    // $FAKE_END says (an exit status or "crash"); with $FAKE_WAIT it first waits until that file
    // exists.
    QString fakeClient() {
        const QString path = dir.path() + QStringLiteral("/fake-client");
        writeFile(path,
                  "#!/bin/sh\n"
                  "[ -n \"$FAKE_LOG\" ] && cp \"$FAKE_LOG\" \"${1}dep/.log\"\n"
                  "printf '%s\\n%s\\n' \"$1\" \"$PWD\" > \"$FAKE_SEEN\"\n"
                  ": > \"${1}dep/vmqd.dat\"\n"
                  "while [ -n \"$FAKE_WAIT\" ] && [ ! -f \"$FAKE_WAIT\" ]; do sleep 0.05; done\n"
                  "case \"$FAKE_END\" in crash) kill -SEGV $$ ;; *) exit \"$FAKE_END\" ;; esac\n");
        // A newly written file lacks the owner-execute bit, and the script must have it to be
        // started directly.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    // qputenv is process-wide and the client inherits it. FAKE_WAIT is cleared so a wait set by
    // one test does not carry into the next.
    void fakeRun(const QByteArray& log, const char* end) {
        writeFile(dir.path() + "/run.log", log);
        qputenv("FAKE_LOG", (dir.path() + "/run.log").toLocal8Bit());
        qputenv("FAKE_SEEN", (dir.path() + "/seen.txt").toLocal8Bit());
        qputenv("FAKE_END", end);
        qunsetenv("FAKE_WAIT");
    }

    // Package root, its shared dep folder, and the fake client used for every run.
    clsPackdeck deck() { return clsPackdeck(root, root + "dep/", fakeClient()); }

    QTemporaryDir dir;
    QString root;
    // As a member, it captures messages for exactly one test's lifetime.
    Messages messages;
};

TEST_F(PackdeckTest, PackageTitleAndCopyrightAreTrimmedAndMissingFilesGiveDashes) {
    clsPackdeck menu = deck();
    EXPECT_EQ(menu.GetPackageTitle(), "Maths course");
    EXPECT_EQ(menu.GetPackageCopyright(), "(c) 2026 Velmora");
    clsPackdeck empty(dir.path() + "/nowhere", dir.path() + "/nowhere/dep", fakeClient());
    EXPECT_EQ(empty.GetPackageTitle(), "-");
    EXPECT_EQ(empty.GetPackageCopyright(), "-");
}

TEST_F(PackdeckTest, ListingLeavesOutEmptyTitlesAndNonTests) {
    clsPackdeck menu = deck();
    EXPECT_EQ(menu.GetTestCount(), 4);
    EXPECT_EQ(menu.GetTestTitle(3), "Geometry");
    // Titles are numbered from 1. Numbers above the count, and zero, give "-1".
    EXPECT_EQ(menu.GetTestTitle(5), "-1");
    EXPECT_EQ(menu.GetTestTitle(0), "-1");
    // Each listed test appears as its title and record number, all separated by tabs.
    EXPECT_EQ(menu.GetTestListing(), "Algebra\t1\tGeometry\t3");
}

TEST_F(PackdeckTest, QuestionAndCategoryCountsOfATestFolder) {
    clsPackdeck menu = deck();
    EXPECT_EQ(menu.GetQuestionCount(1), "5");
    EXPECT_EQ(menu.GetCategoryListing(1), "A\t2\tB\t1\tC\t1");
    struct Case {
        int folder;
        const char* questions;
        const char* categories;
    };
    // 3 holds an empty question file, 2 no folder, 0 and -1 are no folder numbers.
    for (const Case& c :
         {Case{3, "0", "-1"}, Case{2, "-1", "-1"}, Case{0, "-1", "-1"}, Case{-1, "-1", "-1"}}) {
        EXPECT_EQ(menu.GetQuestionCount(c.folder), c.questions) << c.folder;
        EXPECT_EQ(menu.GetCategoryListing(c.folder), c.categories) << c.folder;
    }
    // Counting in a missing folder only reads; it does not create the folder.
    EXPECT_FALSE(QFileInfo::exists(root + "2")) << "reading a missing folder creates nothing";
}

TEST_F(PackdeckTest, GarbageMenuFilesGiveTheirFailureValues) {
    // With bytes that cannot be read as records: no tests are counted, the config title is empty
    // rather than "-", and no questions are counted.
    writeFile(root + "xlptest.dat", QByteArray(100, '\xff'));
    writeFile(root + "lpcfg.dat", QByteArray("\0\x01\x02garbage", 10));
    writeFile(root + "1/dep/vmqd.dat", QByteArray(200, '\x07'));
    clsPackdeck menu = deck();
    EXPECT_EQ(menu.GetTestCount(), 0);
    EXPECT_EQ(menu.GetTestTitle(1), "-1");
    EXPECT_EQ(menu.GetTestListing(), "");
    EXPECT_EQ(menu.GetPackageTitle(), "");
    EXPECT_EQ(menu.GetQuestionCount(1), "0");
    EXPECT_EQ(menu.GetCategoryListing(1), "-1");
}

TEST_F(PackdeckTest, LearningRunScoresThePlayCopyAndLeavesTheTestFolderUntouched) {
    // Digest taken before the run, to prove afterwards that only the play copy changed.
    const QByteArray before = folderDigest(root + "1");
    // The client copies this log over the stale one, so the stale 99 points never reach the score
    // of 35.
    fakeRun(
        logOf(
            {{1, 10.0f, "1"}, {1, 10.0f, "1"}, {1, 10.0f, "1"}, {2, 10.0f, "3"}, {0, 10.0f, "1"}}),
        "0");
    LearningOptions options;
    options.rules = QStringLiteral("Rule\r\nUse All\r\n");
    options.showBackButton = true;
    options.showFeedbackWhenWrong = true;
    clsPackdeck menu = deck();
    EXPECT_EQ(menu.RunLearningMode(1, options),
              "<record><score>35</score><test>Algebra</test><desc>Learning/Practice "
              "Mode</desc></record>\r\n");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'\n').toStdString();
    // The test folder is byte-for-byte unchanged even though the client emptied a question file,
    // so the client worked only on the play copy.
    EXPECT_EQ(folderDigest(root + "1"), before);
    const QStringList seen =
        QString::fromLocal8Bit(readFile(dir.path() + "/seen.txt")).split(u'\n');
    EXPECT_EQ(seen.value(0), menu.playFolder());
    // Compared as QDir so a trailing slash in one path does not matter.
    EXPECT_EQ(QDir(seen.value(1)), QDir(menu.playFolder()));
    EXPECT_TRUE(QFileInfo::exists(menu.playFolder() + "dep/picture.gif"));

    const auto definition = data::tryReadTestDefinition(menu.playFolder() + "dep/Test.dat");
    ASSERT_TRUE(definition);
    using F = data::DefinitionField;
    // The options turn on custom rules, the back button and both feedback-when-wrong switches.
    // Every other switch is off, and the title is kept from the source definition.
    const std::pair<F, const char*> expected[] = {
        {F::CustomRulesSwitch, "1"},      {F::CustomRules, "Rule\r\nUse All\r\n"},
        {F::SecondsPerQuestion, "0"},     {F::AllowShowAnswersButton, "0"},
        {F::AllowBackButton, "1"},        {F::AllowMarkQuestion, "0"},
        {F::AllowRealTimeScoreBar, "0"},  {F::ShuffleQuestions, "0"},
        {F::ShowGradeWhenCorrect, "0"},   {F::ShowAnswerAndExplanationWhenCorrect, "0"},
        {F::ShowGradeWhenInCorrect, "1"}, {F::ShowAnswerAndExplanationWhenInCorrect, "1"},
        {F::Title, "Algebra test"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(definition->text(field), text) << data::DefinitionLayout[std::size_t(field)].name;
}

TEST_F(PackdeckTest, AClientThatFailsGivesTheFailureValueAndAMessage) {
    struct Case {
        const char* end;
        const char* learning;
        bool simulationRan;
        const char* message;
    };
    // Exit 1 and a crash must both give "False" from learning mode, a result without the
    // Simulation desc, false from presentation, and one message per run.
    const Case cases[] = {
        {"0", "<record><score>10</score>", true, nullptr},
        {"1", "False", false, "ended with an error (exit status 1)"},
        {"crash", "False", false, "stopped unexpectedly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        messages.shown.clear();
        fakeRun(logOf({{1, 10.0f, "1"}}), c.end);
        clsPackdeck menu = deck();
        EXPECT_TRUE(menu.RunLearningMode(1, {}).startsWith(QLatin1String(c.learning)));
        const auto simulation = menu.RunSimulationMode(1);
        // A simulation run returns a value even when the client fails; only a completed run
        // carries the Simulation desc.
        ASSERT_TRUE(simulation);
        EXPECT_EQ(simulation->contains(QLatin1String("<desc>Simulation</desc>")), c.simulationRan);
        EXPECT_EQ(menu.RunPresentation(1), c.message == nullptr);
        // Three runs per case, each failed one adding a single message.
        EXPECT_EQ(messages.shown.size(), c.message ? 3 : 0);
        for (const QString& shown : messages.shown)
            EXPECT_TRUE(shown.contains(QLatin1String(c.message))) << shown.toStdString();
        // The menu keeps working after the failed run.
        EXPECT_EQ(menu.GetTestListing(), "Algebra\t1\tGeometry\t3");
    }
}

// The test client waits for a file that only the menu's own event loop creates: the run returns
// only because the menu kept answering while it waited. A second run asked for meanwhile is
// refused and leaves the first one's play copy alone.
TEST_F(PackdeckTest, TheMenuKeepsAnsweringWhileTheTestRuns) {
    fakeRun(logOf({{1, 10.0f, "1"}}), "0");
    const QString go = dir.path() + "/go";
    qputenv("FAKE_WAIT", go.toLocal8Bit());
    clsPackdeck menu = deck();
    bool second = true;
    // Once the client has started (it has noted its folder), ask for a second run, then let the
    // client go on.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!QFileInfo::exists(dir.path() + "/seen.txt")) return;
        poll.stop();
        // This is asked while the first run is still inside RunSimulationMode. It must return
        // false with one "already running" message and not disturb the first run.
        second = menu.RunPresentation(1);
        writeFile(go, "go");
    });
    poll.start(10);
    EXPECT_TRUE(menu.RunSimulationMode(1).value_or(QString()).startsWith(
        QLatin1String("<record><score>10</score>")));
    EXPECT_FALSE(second);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QLatin1String("already running")));
}

TEST_F(PackdeckTest, AMissingClientOrTestFolderIsToldAndNothingRuns) {
    fakeRun(logOf({{1, 10.0f, "1"}}), "0");
    // With no client at that path, learning gives "False" and simulation no value. Each shows a
    // message naming the path.
    clsPackdeck noClient(root, root + "dep/", dir.path() + "/no-such-client");
    EXPECT_EQ(noClient.RunLearningMode(1, {}), "False");
    EXPECT_FALSE(noClient.RunSimulationMode(1));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[0].contains(QLatin1String("no-such-client")));

    messages.shown.clear();
    clsPackdeck menu = deck();
    // Folder 2 is missing, and 0 and -1 are not folder numbers. These three calls together show
    // just one message.
    EXPECT_FALSE(menu.RunPresentation(2));
    EXPECT_EQ(menu.RunLearningMode(0, {}), "False");
    EXPECT_FALSE(menu.RunFlashcardMode(-1, {}));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QLatin1String("folder is missing")));
    // The client was never started, so it never wrote seen.txt.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/seen.txt"));
}

// A test folder that holds its test files itself is counted there and run as a package whose
// "dep" holds them.
TEST_F(PackdeckTest, ATestFolderWithoutDepHoldsItsFilesItself) {
    // Folder 4 holds vmqd.dat and Test.dat directly, with no dep subfolder.
    writeFile(root + "4/vmqd.dat", questions({"X", "X"}));
    writeFile(root + "4/Test.dat", data::TestDefinitionRecord().bytes());
    fakeRun(logOf({{1, 10.0f, "1"}, {1, 10.0f, "1"}}), "0");
    clsPackdeck menu = deck();
    EXPECT_EQ(menu.GetQuestionCount(4), "2");
    EXPECT_EQ(menu.GetCategoryListing(4), "X\t2");
    // The title comes from record 4 of the test list, even though the listing leaves "Read me"
    // out.
    EXPECT_EQ(menu.RunLearningMode(4, {}),
              "<record><score>20</score><test>Read me</test><desc>Learning/Practice "
              "Mode</desc></record>\r\n");
    EXPECT_TRUE(QFileInfo::exists(menu.playFolder() + "dep/Test.dat"));
    EXPECT_FALSE(QFileInfo::exists(menu.playFolder() + "Test.dat"));
}

TEST_F(PackdeckTest, FlashcardRunGivesDefaultRulesToThePlayCopy) {
    fakeRun({}, "0");
    const QString flash = root + "dep/flash.exe";
    // The flashcard run is given a copy of the fake client at dep/flash.exe.
    QFile::copy(fakeClient(), flash);
    clsPackdeck menu = deck();
    // Rules that are only spaces count as blank. They are replaced by the default rules, with the
    // switch on and choose count 0.
    EXPECT_TRUE(menu.RunFlashcardMode(1, QStringLiteral("   ")));
    const auto definition = data::tryReadTestDefinition(menu.playFolder() + "dep/Test.dat");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->text(data::DefinitionField::CustomRules), "Rule\r\nUse All\r\n");
    EXPECT_EQ(definition->text(data::DefinitionField::CustomRulesSwitch), "1");
    EXPECT_EQ(definition->text(data::DefinitionField::ChooseCount), "0");
}

TEST_F(PackdeckTest, ThePlayFolderIsMadeAfreshAndALinkInItsPlaceIsNotFollowed) {
    const QString outside = dir.path() + "/outside/";
    writeFile(outside + "keep.txt", "keep");
    // The play location starts as a link to an outside folder holding keep.txt.
    ASSERT_TRUE(QFile::link(dir.path() + "/outside", root + "play"));
    fakeRun({}, "0");
    clsPackdeck menu = deck();
    EXPECT_TRUE(menu.RunPresentation(1));
    // The run replaced the link with a real folder and left the file behind the link untouched.
    EXPECT_EQ(readFile(outside + "keep.txt"), "keep");
    EXPECT_FALSE(QFileInfo(root + "play").isSymLink());
    writeFile(root + "play/dep/stale.txt", "old");
    // Even a read-only leftover file is removed on the next run, so the play copy starts fresh.
    QFile::setPermissions(root + "play/dep/stale.txt", QFileDevice::ReadOwner);
    EXPECT_TRUE(menu.RunPresentation(1));
    EXPECT_FALSE(QFileInfo::exists(root + "play/dep/stale.txt"));
}

TEST(PackdeckRecord, ScoreRoundsHalvesToEven) {
    QTemporaryDir dir;
    struct Case {
        float points;
        int score;
    };
    // Ties go to the even number: 2.5 gives 2 and 3.5 gives 4. Otherwise the nearest number wins,
    // so 4.4 gives 4.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{4.4f, 4}}) {
        QFile file(dir.path() + "/student.log");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(logOf({{1, c.points, "1"}}));
        file.close();
        EXPECT_EQ(logScore(dir.path()), c.score) << c.points;
    }
    EXPECT_EQ(resultRecord(7, "T", "Simulation"),
              "<record><score>7</score><test>T</test><desc>Simulation</desc></record>\r\n");
}

TEST(PackdeckPopup, EmptyItemsAreLeftOutButKeepTheirNumber) {
    // Items are numbered by position from 1 and trimmed. Empty items are dropped, but later items
    // keep their position, so "b" is 3.
    const auto entries = popupEntries(QStringLiteral(" a , ,b"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], std::make_pair(1, QStringLiteral("a")));
    EXPECT_EQ(entries[1], std::make_pair(3, QStringLiteral("b")));
}

// The script object: the popup menu chosen by the student, a simulation that cannot run.
class MenudeckObjectTest : public PackdeckTest {
protected:
    vbs::Result<vbs::Value> call(std::u16string_view name, std::vector<vbs::Value> args) {
        // No test client: a run cannot start. The window maker notes what it was asked for and
        // refuses the name "taken".
        auto object =
            makeMenudeckObject(std::make_shared<clsPackdeck>(root, root + "dep/", QString()),
                               [this](const QString& window, int type) {
                                   made << QStringLiteral("%1 %2").arg(window).arg(type);
                                   return window != QLatin1String("taken");
                               });
        return object->invoke(name, vbs::Invoke::Call, args);
    }
    QStringList made;
};

TEST_F(MenudeckObjectTest, PopupMenuReturnsTheChosenItemsText) {
    // The popup runs its own event loop, so this timer fires inside it. It picks the second of two
    // actions ("b") and presses Return.
    QTimer::singleShot(50, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 2);
        menu->setActiveAction(menu->actions().at(1));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
    });
    const auto chosen = call(u"ShowPopupMenu", {script::textValue("a,,b"), vbs::Value::long_(150),
                                                vbs::Value::long_(300)});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(script::fromEngineText(chosen.value().asString()), "b");
}

TEST_F(MenudeckObjectTest, SimulationThatCannotRunRaisesTheScriptError) {
    auto result = call(u"RunSimulationMode", {vbs::Value::long_(1)});
    ASSERT_FALSE(result);
    // A failed simulation raises a script error carrying SimulationErrorNumber rather than
    // returning a value.
    EXPECT_EQ(result.error().number, SimulationErrorNumber);
}

TEST_F(MenudeckObjectTest, CreateWindowGivesTheTrimmedNameAndTypeToTheMaker) {
    struct Case {
        const char* name;
        int type;
        bool created;
    };
    for (const Case& c :
         {Case{" extra ", 1, true}, Case{"taken", 2, false}, Case{"  ", 1, false}}) {
        const auto created =
            call(u"CreateWindow", {script::textValue(c.name), vbs::Value::long_(c.type)});
        ASSERT_TRUE(created);
        EXPECT_EQ(vbs::toBool(created.value()).value(), c.created) << c.name;
    }
    EXPECT_EQ(made, (QStringList{"extra 1", "taken 2"}));
}

} // namespace
} // namespace velmora::network
