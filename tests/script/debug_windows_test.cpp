// The trace window runs typed statements with echo, error blocks and a command history; the
// watch window shows an expression's value and reports a bad expression once.
#include "script/stores/script_stores.h"
#include "script/ui/control_fade.h"
#include "script/ui/script_command_windows.h"
#include "script/vmscript/expansion_state.h"
#include "script_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace velmora::script;
using velmora::script::testing::MessageRecorder;
using velmora::script::testing::ScriptHostOn;
using velmora::script::testing::ScriptPackage;

// Members build in declaration order: the package, then a host on it, then the command windows on
// that host; SetUp loads the runtime script before each test.
class DebugWindowsTest : public ::testing::Test {
protected:
    ScriptPackage package{"Geo Test"};
    ScriptHostOn h{package};
    ScriptCommandWindows windows{h.host};
    void SetUp() override { h.host.LoadRuntimeScript(); }
};

TEST_F(DebugWindowsTest, TraceEchoesRunsAndReportsErrorsInTheOutput) {
    // Running Trace opens the trace window, and the traced text starts its output.
    ASSERT_TRUE(h.run("Trace \"started\""));
    frmTrace* trace = windows.traceWindow();
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->windowTitle(), "QuillScript Debug Window");
    // The first command is typed and sent with Return, the second is set directly and run with
    // execute(); both are echoed after "> ", and the second, which does not parse, adds an error
    // block after its echo.
    QTest::keyClicks(trace->commandBox(), "total = 2 + 3");
    QTest::keyClick(trace->commandBox(), Qt::Key_Return);
    trace->commandBox()->setText("total = 1 2");
    trace->execute();
    // The failing second command leaves total at the 5 set by the first.
    EXPECT_EQ(h.value("total"), "5");
    const QString output = trace->output();
    EXPECT_TRUE(output.startsWith("started\n> total = 2 + 3\n> total = 1 2\n*** Script Error ***"))
        << output.toStdString();
    EXPECT_TRUE(output.contains("{ Expected end of statement }")) << output.toStdString();
    // The command box is emptied after each command runs.
    EXPECT_TRUE(trace->commandBox()->text().isEmpty());
    // Turning echo off stops the "> " line for later commands.
    trace->echoAction()->trigger();
    trace->commandBox()->setText("total = 7");
    trace->execute();
    EXPECT_FALSE(trace->output().contains("> total = 7"));
}

TEST_F(DebugWindowsTest, UpAndDownWalkTheHistory) {
    ASSERT_TRUE(h.run("Trace \"\""));
    frmTrace* trace = windows.traceWindow();
    // Three commands fill the history, oldest first.
    for (const char* command : {"a = 1", "b = 2", "c = 3"}) {
        trace->commandBox()->setText(command);
        trace->execute();
    }
    QLineEdit* box = trace->commandBox();
    // Up from the empty box gives the newest entry and then older ones; Down moves back toward the
    // newest and stays on it rather than returning to an empty box.
    const std::pair<Qt::Key, const char*> steps[] = {{Qt::Key_Up, "c = 3"},
                                                     {Qt::Key_Up, "b = 2"},
                                                     {Qt::Key_Down, "c = 3"},
                                                     {Qt::Key_Down, "c = 3"}};
    for (const auto& [key, expected] : steps) {
        QTest::keyClick(box, key);
        EXPECT_EQ(box->text(), expected);
    }
}

TEST_F(DebugWindowsTest, WatchShowsTheValueUntilStoppedAndABadExpressionOnce) {
    MessageRecorder messages;
    // The watch shows the package title from Session.GetTestName only after refresh() while
    // watching; a second toggle turns watching off.
    frmWatch good(h.host);
    good.setExpression("Session.GetTestName");
    good.toggleWatch();
    EXPECT_TRUE(good.watching());
    good.refresh();
    EXPECT_EQ(good.value(), "Geo Test");
    good.toggleWatch();
    EXPECT_FALSE(good.watching());

    frmWatch bad(h.host);
    bad.setExpression("1 +* 2");
    bad.toggleWatch();
    // Two refreshes of the bad expression are expected to give one error box and an emptied
    // expression.
    bad.refresh();
    bad.refresh();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "QuillScript Error");
    EXPECT_TRUE(bad.expression().isEmpty());
}

TEST_F(DebugWindowsTest, ListingsShowDeclaredNamesAndTheSessionStore) {
    // The expansion state and the session store are global, so the state is saved and the store
    // cleared here, and both are put back at the end.
    vms::ExpansionState& state = vms::expansionState();
    const vms::ExpansionState saved = state;
    state = vms::ExpansionState();
    state.setTextSlot(state.declareTextName("$city"), "Paris");
    // Declared without a value, $empty lists as "$empty : ".
    state.declareTextName("$empty");
    state.setNumericSlot(state.declareNumericName("#score"), 2.5);
    stores::NamedValueStore& session = stores::scriptStores().session;
    session.clear();
    session.set("attempt", "2");
    session.set("mode", "practice");

    ASSERT_TRUE(h.run("Trace \"\""));
    frmTrace* trace = windows.traceWindow();
    const QList<QAction*> listings = trace->listingActions();
    // Three listing actions exist, hidden until a script makes one visible through its menu name
    // on frmTrace.
    ASSERT_EQ(listings.size(), 3);
    for (QAction* listing : listings)
        EXPECT_FALSE(listing->isVisible());
    ASSERT_TRUE(h.run("frmTrace.mnuListSession.Visible = True"));
    EXPECT_TRUE(listings[2]->isVisible());
    EXPECT_EQ(h.value("frmTrace.mnuListSession.Caption"), "List $_Session &Variables");
    // Triggering all three appends text names, numeric names and then session entries, in that
    // order, each as "name : value".
    for (QAction* listing : listings)
        listing->trigger();
    EXPECT_EQ(trace->output(), "$city : Paris\n$empty : \n#score : 2.5\n"
                               "$_Session(attempt) : 2\n$_Session(mode) : practice\n");
    session.clear();
    state = saved;
}

TEST_F(DebugWindowsTest, FadeOutHidesAndFadeInShowsACanvasControl) {
    QWidget canvas;
    auto* logo = new QLabel("logo", &canvas);
    logo->setObjectName("imgLogo");
    auto* second = new QLabel("second", &canvas);
    second->setObjectName("imgPart");
    second->setProperty("index", 2);
    canvas.show();
    h.host.registerWindow("frmcanvas", &canvas);
    // Control names match regardless of case; after FadeOut the control is hidden and its graphics
    // effect removed.
    ASSERT_TRUE(h.run("FadeOut \"IMGLOGO\", 51")); // five steps of 10 ms
    EXPECT_TRUE(logo->isHidden());
    EXPECT_EQ(logo->graphicsEffect(), nullptr);
    // "imgPart(2)" addresses the control whose index property is 2.
    ASSERT_TRUE(h.run("FadeOut \"imgPart(2)\", 255")); // at once
    EXPECT_TRUE(second->isHidden());
    ASSERT_TRUE(h.run("FadeIn \"imgLogo\", 100"));
    EXPECT_TRUE(logo->isVisible());
    // An unknown control name still runs without a script error.
    ASSERT_TRUE(h.run("FadeIn \"noSuchControl\", 10")); // nothing to fade
    // Unregistered while canvas still exists.
    h.host.unregisterWindow("frmcanvas", &canvas);
    // Speed 0 gives the same 2550 ms as speed 1, and 255 gives 0, the "at once" case above.
    const std::pair<int, int> durations[] = {{1, 2550}, {51, 50}, {100, 30}, {255, 0}, {0, 2550}};
    for (const auto& [speed, ms] : durations)
        EXPECT_EQ(fadeDurationMs(speed), ms) << speed;
}

} // namespace
