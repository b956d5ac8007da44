// The real client executable on real packages.

#include "data/question_record.h"
#include "data/record_file.h"
#include "data/runtime_script_file.h"
#include "data/test_definition.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace data = velmora::data;

const QString kClient = QStringLiteral(VELMORA_CLIENT_PATH);
const QString kPlayer = QStringLiteral(VELMORA_PLAYER_PATH);
const QString kDemo = QStringLiteral(VELMORA_DEMO_PACKAGE);
const QString kCanvasDemo = QStringLiteral(VELMORA_CANVAS_PACKAGE);
const QString kMenuDemo = QStringLiteral(VELMORA_MENU_PACKAGE);

struct ClientRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ClientRun runProgram(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << "the client did not end";
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

ClientRun runClient(const QStringList& arguments, const QProcessEnvironment& environment) {
    return runProgram(kClient, arguments, environment);
}

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), to + QLatin1Char('/') + name)) return false;
    for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!copyFolder(source.filePath(name), to + QLatin1Char('/') + name)) return false;
    return true;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits (at most 20 s) until the client has prepared the test: the pool kept, the generated test
// in place.
void waitUntilPrepared(QProcess& client, const QString& package) {
    const QString origQ = package + QStringLiteral("/dep/OrigQ.dat");
    QDeadlineTimer deadline(20000);
    while (!(QFile::exists(origQ) && !QFile::exists(package + QStringLiteral("/dep/ToUse.dat"))) &&
           !deadline.hasExpired())
        client.waitForFinished(100);
}

TEST(ClientProcess, HelpAndVersion) {
    const ClientRun help = runClient({QStringLiteral("--help")}, withoutDisplay());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("PACKAGE_FOLDER")));
    const ClientRun version = runClient({QStringLiteral("--version")}, withoutDisplay());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("velmora " VELMORA_VERSION "\n")); // the project's
    EXPECT_EQ(runClient({QStringLiteral("--bogus")}, withoutDisplay()).exitCode, 2);
}

TEST(ClientProcess, AMissingPackageIsNamedAndEndsTheProgram) {
    QTemporaryDir empty;
    const ClientRun run = runClient({QStringLiteral("/CDROM=") + empty.path()}, withoutDisplay());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("Test Not Found: Unable to find the following test: ")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(empty.path() + QStringLiteral("/dep/"))) << run.err.toStdString();
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "nothing may be created in a folder without a package";
}

TEST(ClientProcess, AStandAloneRunPreparesTheTestAndKeepsThePool) {
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("demo"));
    ASSERT_TRUE(copyFolder(kDemo, package));
    const QByteArray pool = contents(package + QStringLiteral("/dep/vmqd.dat"));
    ASSERT_FALSE(pool.isEmpty());

    // The client prepares the test, then waits in the main question window for the student.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess client;
    client.setProcessEnvironment(env);
    client.start(kClient, {package});
    const QString origQ = package + QStringLiteral("/dep/OrigQ.dat");
    waitUntilPrepared(client, package);
    EXPECT_EQ(client.state(), QProcess::Running) << "the main window should wait for the student";
    // Nothing was printed, no cue played, no document shown and no mail sent: the print, audio,
    // browser and network stacks are not loaded.
    const QByteArray maps = contents(QStringLiteral("/proc/%1/maps").arg(client.processId()));
    EXPECT_FALSE(maps.isEmpty());
    for (const char* library : {"libQt6PrintSupport", "libQt6Multimedia", "libQt6WebEngine",
                                "libQt6Network", "libvelmora-browser", "libvelmora-mail"})
        EXPECT_FALSE(maps.contains(library)) << library;
    client.kill();
    client.waitForFinished(5000);

    EXPECT_EQ(contents(origQ), pool);
    const QByteArray test = contents(package + QStringLiteral("/dep/vmqd.dat"));
    EXPECT_FALSE(test.isEmpty());
    EXPECT_EQ(test.size() % 9188, 0);
    EXPECT_FALSE(QFile::exists(package + QStringLiteral("/dep/ToUse.dat")));
    EXPECT_FALSE(QFile::exists(package + QStringLiteral("/dep/RS.tmp")));
}

// Every file of a folder (names relative to it) with its content.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = contents(path);
    }
    return files;
}

QProcessEnvironment unattended() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_UNATTENDED"), QStringLiteral("1"));
    return env;
}

// Unattended, with Qt's own warnings off: what is left on standard error are the client's
// messages.
QProcessEnvironment unattendedQuiet() {
    QProcessEnvironment env = unattended();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    return env;
}

void editDefinition(const QString& package,
                    const std::function<void(data::TestDefinitionRecord&)>& edit) {
    const QString path = package + QStringLiteral("/dep/Test.dat");
    auto definition = data::tryReadTestDefinition(path);
    ASSERT_TRUE(definition);
    edit(*definition);
    ASSERT_TRUE(data::writeTestDefinition(path, *definition));
}

void truncateFile(const QString& path, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(size));
}

// Packages that cannot run: the client says why, exits with 1, and changes no file of the
// package, however often it is started.
TEST(ClientProcess, PackagesThatCannotRunExitWithOneAndTouchNothing) {
    using F = data::DefinitionField;
    const struct {
        const char* name;
        std::function<void(const QString& package)> damage;
        const char* title;
    } cases[] = {
        {"truncated definition", [](const QString& p) { truncateFile(p + "/dep/Test.dat", 12000); },
         "Invalid Test Definition: "},
        {"empty definition", [](const QString& p) { truncateFile(p + "/dep/Test.dat", 0); },
         "Invalid Test Definition: "},
        {"rules that select nothing",
         [](const QString& p) {
             editDefinition(p, [](data::TestDefinitionRecord& d) {
                 d.setText(F::CustomRulesSwitch, "1");
                 d.setText(F::CustomRules, "RULE 10\r\nmatch category >Nothing<\r\nuse all");
             });
         },
         "Invalid Test: "},
        {"networked test",
         [](const QString& p) {
             editDefinition(
                 p, [](data::TestDefinitionRecord& d) { d.setText(F::CompileType, "NETWORK"); });
         },
         "Network Test Login: "},
        {"question file that is a folder",
         [](const QString& p) {
             QFile::remove(p + "/dep/vmqd.dat");
             QDir().mkpath(p + "/dep/vmqd.dat");
         },
         "Test Generation Failed: "},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("pkg"));
        ASSERT_TRUE(copyFolder(kDemo, package));
        c.damage(package);
        const auto before = snapshot(package);
        for (int run = 1; run <= 2; ++run) {
            const ClientRun result = runClient({package}, unattended());
            EXPECT_EQ(result.exitCode, 1)
                << c.name << " run " << run << ": " << result.err.toStdString();
            EXPECT_TRUE(result.err.contains(QLatin1String(c.title)))
                << c.name << ": " << result.err.toStdString();
            const auto after = snapshot(package);
            EXPECT_TRUE(after == before) << c.name << " run " << run << ": the package changed";
            for (const auto& [name, bytes] : after)
                if (!before.count(name)) ADD_FAILURE() << c.name << " left " << name.toStdString();
        }
    }
}

// A second client started on a folder in use stops at once and changes nothing; once the first
// client is gone (even killed), the folder can be used again.
TEST(ClientProcess, ASecondClientOnTheSameFolderTouchesNothing) {
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("demo"));
    ASSERT_TRUE(copyFolder(kDemo, package));
    QProcess first;
    first.setProcessEnvironment(unattended());
    first.start(kClient, {package});
    waitUntilPrepared(first, package);
    ASSERT_EQ(first.state(), QProcess::Running);
    const auto before = snapshot(package);
    const ClientRun second = runClient({package}, unattended());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains(QStringLiteral("Test In Use: "))) << second.err.toStdString();
    EXPECT_TRUE(snapshot(package) == before) << "the second client changed the package";
    first.kill();
    first.waitForFinished(5000);

    QProcess third;
    third.setProcessEnvironment(unattended());
    third.start(kClient, {package});
    third.waitForFinished(3000);
    EXPECT_EQ(third.state(), QProcess::Running) << third.readAllStandardError().toStdString();
    third.kill();
    third.waitForFinished(5000);
}

TEST(PlayerProcess, HelpAndVersionNameThePlayer) {
    const ClientRun help = runProgram(kPlayer, {QStringLiteral("--help")}, withoutDisplay());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("as an application"))) << help.out.toStdString();
    const ClientRun version = runProgram(kPlayer, {QStringLiteral("--version")}, withoutDisplay());
    EXPECT_EQ(version.out, QStringLiteral("velmora-player " VELMORA_VERSION "\n"));
}

// Application packages run without the test files: the player never reads the test definition,
// and neither client reads the question file of an application (here a folder, which a test
// client fails on). Both end with 0 and leave the package as it was.
TEST(PlayerProcess, ApplicationsNeverReadTheTestFiles) {
    QTemporaryDir dir;
    const QString noDefinition = dir.filePath(QStringLiteral("nodef"));
    ASSERT_TRUE(QDir().mkpath(noDefinition + QStringLiteral("/dep/vmqd.dat")));
    const QString networked = dir.filePath(QStringLiteral("networked"));
    ASSERT_TRUE(copyFolder(kDemo, networked));
    editDefinition(networked, [](data::TestDefinitionRecord& d) {
        d.setText(data::DefinitionField::CompileType, "NETWORK");
    });
    const QString application = dir.filePath(QStringLiteral("application"));
    ASSERT_TRUE(copyFolder(kDemo, application));
    editDefinition(application, [](data::TestDefinitionRecord& d) {
        d.setText(data::DefinitionField::CompileType, "application");
    });
    for (const QString& package : {networked, application}) {
        QFile::remove(package + QStringLiteral("/dep/vmqd.dat"));
        ASSERT_TRUE(QDir().mkpath(package + QStringLiteral("/dep/vmqd.dat")));
    }
    const struct {
        const QString& program;
        const QString& package;
    } runs[] = {{kPlayer, noDefinition}, {kPlayer, networked}, {kClient, application}};
    for (const auto& run : runs) {
        const auto before = snapshot(run.package);
        const ClientRun result = runProgram(run.program, {run.package}, unattendedQuiet());
        EXPECT_EQ(result.exitCode, 0)
            << run.package.toStdString() << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString(); // no login, no message
        EXPECT_TRUE(snapshot(run.package) == before) << run.package.toStdString();
    }
}

// The canvas demo in the player: the script fills the canvas, the pictures load, and (nobody
// being there) the canvas closes once loaded, which ends the program with 0. A picture that
// does not load is named; the package keeps every file.
TEST(PlayerProcess, TheCanvasDemoRunsAndItsCloseEndsTheProgram) {
    for (const bool brokenPicture : {false, true}) {
        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("canvas"));
        ASSERT_TRUE(copyFolder(kCanvasDemo, package));
        if (brokenPicture) {
            QFile logo(package + QStringLiteral("/dep/logo.gif"));
            ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
            logo.write("GIF89a, cut short");
        }
        const auto before = snapshot(package);
        const ClientRun result = runProgram(kPlayer, {package}, unattendedQuiet());
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        if (brokenPicture) {
            EXPECT_TRUE(result.err.contains(QStringLiteral("Picture Not Loaded: ")));
            EXPECT_TRUE(result.err.contains(QStringLiteral("logo.gif")))
                << result.err.toStdString();
        } else {
            EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        }
        EXPECT_TRUE(snapshot(package) == before) << "the run changed the package";
    }
}

// The menu demo's first test run from a menu script in the player: the player starts the test
// client on the play copy and waits, the client's student log comes back as the result record,
// and the test folders stay as they were. Nobody is there: question 1 answers itself correctly
// (10 of the test's 40 points) and goes on, question 2 ends the test, and the test has no score
// report to close (and the learning run shows no feedback window).
TEST(PlayerProcess, AMenuRunsATestInTheClientOnAPlayCopy) {
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("menu"));
    ASSERT_TRUE(copyFolder(kMenuDemo, package));
    const QString questions = package + QStringLiteral("/1/dep/vmqd.dat");
    const QString scripts[] = {
        QStringLiteral("Sub OnView()\r\n    Choose \"A\"\r\n    Click \"next\"\r\nEnd Sub\r\n"),
        QStringLiteral("Sub OnView()\r\n    EndSoft\r\nEnd Sub\r\n")};
    for (int n = 1; n <= 2; ++n) {
        auto record = data::QuestionRecord::fromBytes(
            data::tryReadRecord(questions, data::QuestionRecordSize, n).value_or(QByteArray()));
        ASSERT_TRUE(record.setScript(scripts[n - 1]));
        ASSERT_TRUE(data::tryWriteRecord(questions, data::QuestionRecordSize, n, record.bytes()));
    }
    editDefinition(package + QStringLiteral("/1"), [](data::TestDefinitionRecord& d) {
        d.setText(data::DefinitionField::ShowScoreReport, "0");
    });
    QFile script(package + QStringLiteral("/dep/SCR_"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(data::encodeScriptFile(
        "Sub OnStart()\r\n"
        "    rules = \"Rule\" & vbCrLf & \"Use All\" & vbCrLf\r\n"
        "    MsgBox GetTestListing() & \"|\" & RunLearningMode(1, rules, True, True, True, True, "
        "False, False, False), vbInformation, \"Menu\"\r\n"
        "End Sub\r\n"));
    script.close();
    const auto tests = snapshot(package + QStringLiteral("/1"));

    const ClientRun result = runProgram(kPlayer, {package}, unattendedQuiet());
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(
        QStringLiteral("Menu: Fractions\t1\tEuropean capitals\t2|<record><score>10</score><test>"
                       "Fractions</test><desc>Learning/Practice Mode</desc></record>")))
        << result.err.toStdString();
    EXPECT_TRUE(snapshot(package + QStringLiteral("/1")) == tests) << "the test folder changed";
    EXPECT_TRUE(QFile::exists(package + QStringLiteral("/play/dep/.log")));
    EXPECT_TRUE(QFile::exists(package + QStringLiteral("/play/dep/OrigQ.dat")));
}

} // namespace
