// The scripted example's start and end: the test script's "onstart" section keeps a session
// value and writes a log line; OnEnd writes the result page through the Report, System and
// SessionVar objects the client gives the runtime script, and a run log through FileTemplate,
// Str, Score and Globals; the test script's appearance block reaches the windows.
#include "dialogs/frm_explanation.h"
#include "script/events.h"
#include "startup/client_session.h"
#include "startup/frm_background.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), to + QLatin1Char('/') + name);
    for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copyFolder(source.filePath(name), to + QLatin1Char('/') + name);
}

// The example copied to a temporary folder, its scripts loaded and its start handlers run
// (OnStart switches VMScript on; the "onstart" section runs).
class ScriptedExample : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "startup_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        copyFolder(QStringLiteral(VELMORA_SCRIPTED_PACKAGE), package);
        state.paths = resolveStartupPaths(package, QString());
        session = std::make_unique<ClientSession>(state);
        ASSERT_TRUE(session->readTestDefinition());
        session->testData().questionStates().reset(session->testData().questionCount());
        host = std::make_unique<frmBackground>();
        session->loadScripts(*host);
        session->runStartHandlers();
    }

    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("scripted"));
    StartupState state;
    std::unique_ptr<ClientSession> session;
    std::unique_ptr<frmBackground> host; // goes before the session, as in the client
};

TEST_F(ScriptedExample, OnEndWritesTheResultPage) {
    script::events().fireEvent(QStringLiteral("onend"));
    QFile page(package + QStringLiteral("/dep/result.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "OnEnd wrote no result page";
    const QString html = QString::fromLatin1(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Velmora scripted demo</h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Attempt: practice run</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<table border='0' cellpadding='6'")))
        << "category table";
    EXPECT_TRUE(html.contains(QStringLiteral("You answered the following question Incorrectly")));
    EXPECT_TRUE(html.trimmed().endsWith(QStringLiteral("</body></html>")));
    QFile log(package + QStringLiteral("/dep/attempts.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the onstart section wrote no log";
    EXPECT_EQ(log.readAll(), "A student started the test.\r\n");
    QFile runs(package + QStringLiteral("/dep/runs.log"));
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly)) << "OnEnd wrote no run log";
    EXPECT_EQ(QString::fromLatin1(runs.readAll()),
              QStringLiteral("<test>Velmora scripted demo</test><score>0/100</score>"
                             "<caption>Well done</caption>\r\n"));
}

TEST_F(ScriptedExample, TheAppearanceBlockRenamesTheExplanationWindow) {
    dialogs::frmExplanation window(QStringLiteral("The Seine crosses Paris."),
                                   QStringLiteral("Velmora scripted demo"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Why is that?"));
}

} // namespace
} // namespace velmora
