/*
 * Exercises the startup sequence of the host window: the random order of the nine options, the
 * choice of compile type, and runHostWindow with a Recorder in place of every hook. Recorder logs
 * each hook it receives, so a run is judged by its exact order of calls, its RunResult, and
 * whether the host became ready for the test. The HostWindow fixture keeps one QApplication for
 * the widgets. It gives each test a fresh temporary folder as the package folder, so a test can
 * drop a splash picture or an image into its dep/ folder.
 */
#include "startup/frm_background.h"
#include "startup/option_order.h"
#include "render/html_label.h"
#include "startup/startup_sequence.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string_view>

namespace velmora {
namespace {

TEST(OptionOrder, IsAPermutationEvenWhenDrawsRepeat) {
    // A source that keeps drawing the same slot before moving on.
    double draws[] = {0.0, 0.0, 0.0, 0.15, 0.0, 0.99, 0.99, 0.5, 0.3, 0.7, 0.4, 0.6, 0.2, 0.85};
    std::size_t next = 0;
    std::mt19937 fallback(7);
    // Serves the fixed draws first, then a generator seeded with 7, so the run repeats exactly
    // however many draws the order needs.
    auto random = [&] {
        if (next < std::size(draws)) return draws[next++];
        return std::uniform_real_distribution<double>(0, 1)(fallback);
    };
    OptionOrder order = drawOptionOrder(random);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[8], 3);
    // Whatever the repeated draws did, sorting must give each of 1 to 9 exactly once.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (OptionOrder{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The script's type is matched without regard to case and overrides the definition's NETWORK,
// while an empty one leaves it; the application player gives APPLICATION whatever it is handed.
TEST(CompileType, ScriptApplicationWinsAndThePlayerAlwaysRunsApplications) {
    const QString app = QStringLiteral("APPLICATION");
    EXPECT_EQ(decideCompileType(Configuration::TestClient, QString(), QStringLiteral("NETWORK")),
              QStringLiteral("NETWORK"));
    EXPECT_EQ(decideCompileType(Configuration::TestClient, QStringLiteral("application"),
                                QStringLiteral("NETWORK")),
              app);
    EXPECT_EQ(
        decideCompileType(Configuration::ApplicationPlayer, QString(), QStringLiteral("NETWORK")),
        app);
    EXPECT_TRUE(isApplication(QStringLiteral("Application")));
    EXPECT_FALSE(isNetwork(QStringLiteral("network")));
}

// Each hook appends its name to calls; the other fields set what the hooks answer.
struct Recorder final : StartupHooks {
    QStringList calls;
    LoginOutcome loginResult = LoginOutcome::LoggedIn;
    bool mainWindowRuns = true;
    bool background = true;
    QString scriptType;
    void loadScripts(frmBackground&) override { calls << QStringLiteral("scripts"); }
    bool scriptShowsBackground() override { return background; }
    void runStartHandlers() override { calls << QStringLiteral("onstart"); }
    QString scriptCompileType() override { return scriptType; }
    LoginOutcome login() override {
        calls << QStringLiteral("login");
        return loginResult;
    }
    PreparationOutcome prepareStandaloneTest(frmBackground& host) override {
        calls << QStringLiteral("prepare");
        // Preparation must happen before the host is marked ready for the test.
        EXPECT_FALSE(host.gReadyForTest);
        return PreparationOutcome::Continue;
    }
    void addQuestionScripts() override { calls << QStringLiteral("questionscripts"); }
    void fireBackgroundLoad() override { calls << QStringLiteral("bgload"); }
    bool showMainWindow() override {
        calls << QStringLiteral("main");
        return mainWindowRuns;
    }
};

class HostWindow : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // argc and argv are static because QApplication keeps references to them; the instance is
        // made once and outlives all tests.
        static int argc = 1;
        static char name[] = "startup_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    StartupState stateFor(const QString& compileType) {
        StartupState state;
        // The temporary folder is passed as the command line with no current folder, so it becomes
        // the package folder.
        state.paths = resolveStartupPaths(dir.path(), QString());
        state.definitionCompileType = compileType;
        return state;
    }
    QTemporaryDir dir;
};

TEST_F(HostWindow, BranchesOnTheCompileType) {
    struct Case {
        const char* definition;
        const char* scriptType;
        LoginOutcome loginResult;
        bool mainWindowRuns;
        RunResult result;
        const char* calls;
    };
    using L = LoginOutcome;
    // An empty definition takes the preparation path and NETWORK the login path. A cancelled or
    // refused login stops before the question scripts, and a script type of APPLICATION skips both
    // steps and the main window.
    const Case cases[] = {
        {"", "", L::LoggedIn, true, RunResult::Finished,
         "scripts onstart prepare questionscripts bgload main"},
        {"", "", L::LoggedIn, false, RunResult::Failed,
         "scripts onstart prepare questionscripts bgload main"},
        {"NETWORK", "", L::LoggedIn, true, RunResult::Finished,
         "scripts onstart login questionscripts bgload main"},
        {"NETWORK", "", L::Cancelled, true, RunResult::Cancelled, "scripts onstart login"},
        {"NETWORK", "", L::Refused, true, RunResult::Failed, "scripts onstart login"},
        {"NETWORK", "APPLICATION", L::LoggedIn, true, RunResult::Finished,
         "scripts onstart bgload"},
    };
    for (const Case& c : cases) {
        frmBackground host;
        Recorder hooks;
        hooks.loginResult = c.loginResult;
        hooks.mainWindowRuns = c.mainWindowRuns;
        hooks.scriptType = QString::fromLatin1(c.scriptType);
        StartupState state = stateFor(QString::fromLatin1(c.definition));
        EXPECT_EQ(runHostWindow(state, host, hooks), c.result) << c.definition;
        // Joining the call names compares the whole order as one string.
        EXPECT_EQ(hooks.calls.join(u' ').toStdString(), c.calls) << c.definition;
        // Ready once preparation or the login let the test through.
        EXPECT_EQ(host.gReadyForTest,
                  std::string_view(c.calls).find("bgload") != std::string_view::npos);
    }
}

TEST_F(HostWindow, HtmlLabelsFindPicturesInTheApplicationResourceFolder) {
    frmBackground host;
    Recorder hooks;
    StartupState state = stateFor(QString());
    runHostWindow(state, host, hooks);
    const QString folder = state.system.AppResourceFolder;
    ASSERT_TRUE(folder.startsWith(dir.path())) << folder.toStdString();
    // The dep/ folder does not exist yet in the fresh temporary folder.
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/logo.png")));
    render::HTMLLabel label;
    label.resize(200, 100);
    label.setHTMLText(QStringLiteral("<img src=\"logo.png\">"));
    label.show();
    // Clears the shared folder for later tests; the image count is read after this, so the picture
    // must already be loaded by then.
    render::HTMLLabel::setApplicationResourceFolder(QString());
    ASSERT_EQ(label.layout().images.size(), 1);
    EXPECT_EQ(label.layout().images[0].size(), QSize(30, 20));
}

TEST_F(HostWindow, ProgressBoxWithoutAndWithASplashPicture) {
    frmBackground host;
    Recorder hooks;
    StartupState state = stateFor(QStringLiteral("APPLICATION"));
    runHostWindow(state, host, hooks);
    // Without a splash picture the box keeps a fixed size and the panel sits at the origin.
    EXPECT_EQ(host.progressLayout().box, QSize(2745, 720));
    EXPECT_EQ(host.progressLayout().panel, QPoint(0, 0));
    EXPECT_EQ(host.findChild<QLabel*>(QStringLiteral("lblMessage"))->text(),
              QStringLiteral("Status"));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dep")));
    // Integer division gives 266 by 200 pixels; times 15 that is the expected box of 3990 by 3000,
    // with the panel set in from its right and bottom.
    QImage picture(4000 / 15, 3000 / 15, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("dep/Splash.JPG")), "JPG"));
    frmBackground withSplash;
    runHostWindow(state, withSplash, hooks);
    EXPECT_EQ(withSplash.progressLayout().box, QSize(3990, 3000));
    EXPECT_EQ(withSplash.progressLayout().panel, QPoint(3990 - 2580 - 165, 3000 - 555 - 165));
}

TEST_F(HostWindow, HiddenBackgroundShrinksTheHostToThePanel) {
    frmBackground host;
    Recorder hooks;
    hooks.background = false;
    StartupState state = stateFor(QStringLiteral("APPLICATION"));
    runHostWindow(state, host, hooks);
    EXPECT_FALSE(state.showBackground);
    EXPECT_EQ(host.progressLayout().panel, QPoint(15, 15));
    EXPECT_EQ(host.progressLayout().box, QSize(2580 + 90, 555 + 90));
    // With the background hidden, the panel sits at 15,15 in a box 90 larger each way, and the
    // host shrinks to 2580 / 15 by 555 / 15, which is 172 by 37.
    EXPECT_EQ(host.size(), QSize(172, 37));
}

} // namespace
} // namespace velmora
