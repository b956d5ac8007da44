// The real client executable on real packages.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kClient = QStringLiteral(VELMORA_CLIENT_PATH);
const QString kDemo = QStringLiteral(VELMORA_DEMO_PACKAGE);

struct ClientRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ClientRun runClient(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(kClient, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << "the client did not end";
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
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

TEST(ClientProcess, HelpAndVersion) {
    const ClientRun help = runClient({QStringLiteral("--help")}, withoutDisplay());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("PACKAGE_FOLDER")));
    const ClientRun version = runClient({QStringLiteral("--version")}, withoutDisplay());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("velmora ")));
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
    QDeadlineTimer deadline(20000);
    while (!(QFile::exists(origQ) && !QFile::exists(package + QStringLiteral("/dep/ToUse.dat"))) &&
           !deadline.hasExpired())
        client.waitForFinished(100);
    EXPECT_EQ(client.state(), QProcess::Running) << "the main window should wait for the student";
    client.kill();
    client.waitForFinished(5000);

    EXPECT_EQ(contents(origQ), pool);
    const QByteArray test = contents(package + QStringLiteral("/dep/vmqd.dat"));
    EXPECT_FALSE(test.isEmpty());
    EXPECT_EQ(test.size() % 9188, 0);
    EXPECT_FALSE(QFile::exists(package + QStringLiteral("/dep/ToUse.dat")));
    EXPECT_FALSE(QFile::exists(package + QStringLiteral("/dep/RS.tmp")));
}

} // namespace
