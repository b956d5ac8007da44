// The scripted example's start and end: the test script's "onstart" section keeps a session
// value and writes a log line; OnEnd writes the result page through the Report, System and
// SessionVar objects the client gives the runtime script, and a run log through FileTemplate,
// Str, Score and Globals; the list choice OnStart opens is answered with the keyboard; the test
// script's appearance block reaches the windows.
#include "delivery_fixture.h"
#include "dialogs/frm_explanation.h"
#include "dialogs/frm_input_list.h"
#include "dialogs/input_dialog_driver.h"
#include "script/events.h"
#include "startup/client_session.h"
#include "startup/frm_background.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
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

// The example copied into dir, its scripts loaded and its start handlers run (OnStart switches
// VMScript on; its "onstart" section runs).
struct ScriptedRun {
    explicit ScriptedRun(const QTemporaryDir& dir)
        : package(dir.filePath(QStringLiteral("scripted"))) {
        testing::testApplication();
        copyFolder(QStringLiteral(VELMORA_SCRIPTED_PACKAGE), package);
        state.paths = resolveStartupPaths(package, QString());
        session = std::make_unique<ClientSession>(state);
        if (!session->readTestDefinition()) return;
        session->testData().questionStates().reset(session->testData().questionCount());
        host = std::make_unique<frmBackground>();
        session->loadScripts(*host);
        session->runStartHandlers();
    }

    // Runs the end handlers and gives the result page they wrote.
    QString end() const {
        script::events().fireEvent(QStringLiteral("onend"));
        QFile page(package + QStringLiteral("/dep/result.html"));
        return page.open(QIODevice::ReadOnly) ? QString::fromLatin1(page.readAll()) : QString();
    }

    const QString package;
    StartupState state;
    std::unique_ptr<ClientSession> session;
    std::unique_ptr<frmBackground> host; // goes before the session, as in the client
};

QString runStartAndEnd(const QTemporaryDir& dir) {
    return ScriptedRun(dir).end();
}

TEST(ScriptedExample, OnEndWritesTheResultPage) {
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("scripted"));
    const QString html = runStartAndEnd(dir);
    ASSERT_FALSE(html.isEmpty()) << "OnEnd wrote no result page";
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

TEST(ScriptedExample, TheAppearanceBlockRenamesTheExplanationWindow) {
    QTemporaryDir dir;
    ScriptedRun run(dir);
    dialogs::frmExplanation window(QStringLiteral("The Seine crosses Paris."),
                                   QStringLiteral("Velmora scripted demo"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Why is that?"));
}

TEST(ScriptedExample, TheListAnswerReachesTheResultPage) {
    testing::testApplication(); // before the driver and the answerer
    dialogs::InputDialogDriver driver(QString(), true);
    MessagePresenter* previous = setMessagePresenter(&driver);
    testing::ModalAnswerer answerer;
    answerer.then(
        [](QWidget* greeting) { QTest::keyClick(greeting->focusWidget(), Qt::Key_Return); });
    answerer.then([](QWidget* window) {
        auto* list = window->findChild<QComboBox*>(QStringLiteral("Combo1"));
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTemporaryDir dir;
    const QString html = runStartAndEnd(dir);
    setMessagePresenter(previous);
    EXPECT_EQ(answerer.titles, QStringList({"Velmora scripted demo", ""}));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Confidence: Fairly sure</p>")));
}

} // namespace
} // namespace velmora
