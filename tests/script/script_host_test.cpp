/*
 * Runs the script host over temporary packages and checks what loading and running scripts does:
 * runtime scripts with includes and start handlers, error boxes for bad scripts, question scripts
 * renamed by ID, take-over handlers, registered windows as script objects, legacy section scripts,
 * and the VarDB and SessionVar stores. Each test builds a ScriptPackage, installs a
 * MessageRecorder so error boxes are captured, and wraps the package in a host that is the events
 * object for the test's life. In every test LoadRuntimeScript is called before any handler,
 * question compile or section runs.
 */
#include "script/interface_settings.h"
#include "script/script_host.h"
#include "script/script_values.h"
#include "script/stores/script_stores.h"
#include "script_fixture.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::script;
using script::testing::MessageRecorder;
using script::testing::ScriptPackage;

using Host = velmora::script::testing::ScriptHostOn;

// The include names Helpers.VBS while the file is helpers.vbs, so it is found regardless of case;
// the integrity tag carries the test title, and the precompile block raises no error.
TEST(ScriptHost, RuntimeScriptLoadsWithIncludesAndRunsOnStart) {
    ScriptPackage package("Geo Test");
    package.writeRuntimeScript("<qs_integrity_tag>Geo Test</qs_integrity_tag>"
                               "<qs_precompile>not VBScript</qs_precompile>\r\n"
                               "Dim log\r\n@include \"Helpers.VBS\"\r\n"
                               "Sub OnStart() : log = log & \"start;\" & Twice(2) : End Sub\r\n");
    package.writeFile("helpers.vbs", "Function Twice(x)\r\nTwice = 2 * x\r\nEnd Function");
    MessageRecorder messages;
    Host h(package);
    h.host.LoadRuntimeScript();
    // OnStart calls Twice from the included file, so log becomes start;4.
    h.host.RunStartHandlers();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(h.value("log"), "start;4");
    // The loaded text begins with the integrity line and contains the included file's text.
    EXPECT_TRUE(h.host.RuntimeScriptText().startsWith("'// vms v7 integrity passed\r\n\r\n"));
    EXPECT_TRUE(h.host.RuntimeScriptText().contains("Function Twice(x)\r\n"));
    EXPECT_EQ(h.data.quillScriptText(), h.host.QuillScriptText());
}

// Loading resets Font to Tahoma, TextSize to 8 and confirmExit to true, whatever they were set to
// before.
TEST(ScriptHost, LoadingSetsTheInitialInterfaceValuesAndConfirmExit) {
    ScriptPackage package;
    Host h(package);
    interfaceSettings().Font = "Courier";
    h.data.session().setConfirmExit(false);
    h.host.LoadRuntimeScript();
    EXPECT_EQ(interfaceSettings().Font, "Tahoma");
    EXPECT_EQ(interfaceSettings().TextSize, 8);
    EXPECT_TRUE(h.data.session().confirmExit());
}

// Bad scripts: the box says what is wrong, nothing crashes and no package file changes.
TEST(ScriptHost, BadRuntimeScriptsShowTheScriptErrorBoxAndChangeNothing) {
    // The garbage case gives its length, 13, because its bytes contain a zero that would otherwise
    // end the string; self.vbs includes itself.
    struct Case {
        const char* name;
        QByteArray scr; // raw content of SCR_
        const char* echoed;
    } cases[] = {
        {"syntax error", velmora::data::encodeScriptFile("Sub OnStart()\r\nx = 1 2\r\nEnd Sub"),
         "> x = 1 2"},
        {"self include", velmora::data::encodeScriptFile("@include self.vbs"),
         "> @include self.vbs"},
        {"garbage", QByteArray("\x01\xff\x00zz9x64x#x41x", 13), "> "},
    };
    for (const Case& c : cases) {
        ScriptPackage package;
        package.writeFile("SCR_", c.scr);
        package.writeFile("self.vbs", "@include self.vbs\r\n");
        // A hash of every file before loading; the same list afterwards shows that nothing was
        // written.
        const auto before = package.snapshot();
        MessageRecorder messages;
        Host h(package);
        h.host.LoadRuntimeScript();
        h.host.RunStartHandlers();
        // Exactly one box appears per case, however the load fails, and RunStartHandlers adds
        // none.
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].first, "QuillScript Error") << c.name;
        // The box text splits into lines: a header, the echoed source line at index 2, a marker
        // line ending in ^, and the message in braces.
        const QStringList lines = messages.shown[0].second.split("\r\n");
        EXPECT_EQ(lines[0], "*** Script Error ***");
        EXPECT_TRUE(lines[2].startsWith(c.echoed)) << c.name << lines[2].toStdString();
        EXPECT_TRUE(lines[3].endsWith("^"));
        EXPECT_TRUE(lines[4].startsWith("{ ") && lines[4].endsWith(" }"));
        EXPECT_EQ(package.snapshot(), before) << c.name;
    }
}

// A missing include file is skipped, and the rest of the script still loads and runs.
TEST(ScriptHost, MissingIncludeAndMissingScriptLoadSilently) {
    ScriptPackage package;
    package.writeRuntimeScript(
        "Dim started\r\n@include nowhere.vbs\r\nSub OnStart() : started = 1 : End Sub");
    MessageRecorder messages;
    Host h(package);
    h.host.LoadRuntimeScript();
    h.host.RunStartHandlers();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(h.value("started"), "1");

    ScriptPackage empty;
    Host h2(empty);
    h2.host.LoadRuntimeScript();
    // With no SCR_ at all, an undefined handler returns false and shows nothing.
    EXPECT_FALSE(h2.host.RunHandler("onstart")); // not defined: silent
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ScriptHost, HandlerErrorsAndRunawayLoopsAreReportedAndTheClientGoesOn) {
    ScriptPackage package;
    package.writeRuntimeScript("Dim got\r\nSub Fails() : x = 1 / 0 : End Sub\r\n"
                               "Sub Loops()\r\nDo : Loop\r\nEnd Sub\r\n"
                               "Sub Works(a, b) : got = a & \"+\" & b : End Sub");
    MessageRecorder messages;
    // A 300 ms timeout lets the endless Do loop be stopped and reported instead of hanging the
    // test.
    Host h(package, 300);
    h.host.LoadRuntimeScript();
    // Handler names match regardless of case; the division by zero gives one box and false.
    EXPECT_FALSE(h.host.RunHandler("fails"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains("{ Division by zero }"));
    EXPECT_FALSE(h.host.RunHandler("Loops"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].first, "QuillScript Error");
    // After two failed handlers the host still runs a two-argument handler, which receives 3 and
    // "x".
    EXPECT_TRUE(h.host.RunHandler2("works", 3, "x"));
    EXPECT_EQ(h.value("got"), "3+x");
    EXPECT_EQ(messages.shown.size(), 2u);
}

// Each question's Sub names gain _ and the question's ID, and the scripts follow the runtime
// script after a blank line; C3's empty script shows no box.
TEST(ScriptHost, QuestionScriptsAreRenamedJoinedAndAdded) {
    ScriptPackage package("Sample Test",
                          {{"A7", "Sub OnCorrect() : hits = hits & \"A7\" : End Sub\r\n"},
                           {"B2", "Sub OnView()\r\nhits = hits & \"B2\"\r\nEnd Sub\r\n"},
                           {"C3", ""}});
    package.writeRuntimeScript("Dim hits");
    MessageRecorder messages;
    Host h(package);
    h.host.LoadRuntimeScript();
    h.host.CompileQuestionScripts();
    events().fireQuestionEvent("oncorrect", "A7");
    events().fireQuestionEvent("onview", "B2");
    events().fireQuestionEvent("onview", "A7"); // not defined for A7: silent
    EXPECT_EQ(h.value("hits"), "A7B2");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(h.host.QuillScriptText().startsWith("Dim hits\r\n\r\nSub OnCorrect_A7()"));
}

// A syntax error in a question script gives a box with an empty title whose text quotes the
// renamed line, OnView_1.
TEST(ScriptHost, AQuestionScriptSyntaxErrorShowsTheStartUpBox) {
    ScriptPackage package("Sample Test", {{"1", "Sub OnView(\r\n"}});
    MessageRecorder messages;
    Host h(package);
    h.host.LoadRuntimeScript();
    h.host.CompileQuestionScripts();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "");
    EXPECT_TRUE(messages.shown[0].second.startsWith("Error: "));
    EXPECT_TRUE(messages.shown[0].second.contains("\r\nText: Sub OnView_1("));
}

// An error in bg_load gives the same empty-titled box with the message and the line within the
// script, 2, and the engine's error is cleared afterwards.
TEST(ScriptHost, AnErrorInTheHostWindowsLoadEventShowsTheStartUpBox) {
    ScriptPackage package;
    package.writeRuntimeScript("Sub bg_load()\r\nx = 1 / 0\r\nEnd Sub");
    MessageRecorder messages;
    Host h(package);
    h.host.LoadRuntimeScript();
    h.host.FireBackgroundLoad();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "");
    EXPECT_TRUE(messages.shown[0].second.startsWith("Error: Division by zero\r\nLine: 2\r\n"))
        << messages.shown[0].second.toStdString();
    EXPECT_FALSE(h.host.engine().error().isSet());
}

// Two ways to take over are shown: setting Globals.gHandlerDefault to False, or setting the
// use_default_response global property. A handler that does neither, and a click with no handler
// at all, both return true; the check box handler receives its index 3.
TEST(ScriptHost, TakeOverHandlersClearTheDefaultFlag) {
    ScriptPackage package;
    package.writeRuntimeScript(
        "Dim last\r\nSub main_cmdhelp_click() : Globals.gHandlerDefault = False : End Sub\r\n"
        "Sub main_cmdend_click() : SetGlobalProperty \"use_default_response\", False : End Sub\r\n"
        "Sub main_chkanswer_click(i) : last = i : End Sub");
    Host h(package);
    h.host.LoadRuntimeScript();
    EXPECT_FALSE(events().fireControlEvent("main_cmdhelp_click"));
    EXPECT_FALSE(events().fireControlEvent("main_cmdend_click"));
    EXPECT_TRUE(events().fireControlEvent("main_cmdprint_click"));
    EXPECT_TRUE(events().fireControlEvent("main_chkanswer_click", 3));
    EXPECT_EQ(h.value("last"), "3");
}

// A window registered as Main becomes the script object main, and its controls are reached by
// object name; main_load runs on the Load event.
TEST(ScriptHost, RegisteredWindowsAreNamedObjectsWithTheirControls) {
    ScriptPackage package;
    package.writeRuntimeScript("Sub main_load() : main.cmdNext.Caption = \"Go on\" : End Sub\r\n"
                               "Function Shown() : Shown = reviewq.Caption : End Function");
    MessageRecorder messages;
    Host h(package);
    h.host.LoadRuntimeScript();
    QWidget window;
    window.setWindowTitle("Review");
    auto* next = new QPushButton("Next", &window);
    next->setObjectName("cmdNext");
    events().registerWindow("Main", &window);
    events().fireWindowEvent("main", WindowEventKind::Load);
    EXPECT_EQ(next->text(), "Go on");
    // The same widget can be registered under a second name, and reviewq.Caption reads its window
    // title.
    events().registerWindow("ReviewQ", &window);
    EXPECT_EQ(h.value("Shown()"), "Review");
    events().unregisterWindow("ReviewQ", &window);
    EXPECT_EQ(h.value("Shown()"), "<error>"); // the window is gone
    EXPECT_TRUE(messages.shown.empty());
}

// The question's script is plain section text. Legacy VMScript is off at first, so the oncorrect
// section neither runs lines nor sets suppressFeedback.
TEST(ScriptHost, QuestionSectionsRunOnlyWithLegacyScriptAndApplyTheirSpecialLines) {
    ScriptPackage package(
        "Sample Test",
        {{"Q1", "oncorrect\r\ndefaultresponse off\r\nend oncorrect\r\n"
                "onview\r\nanswerbox off\r\nclick next\r\nnot run\r\nend onview\r\n"}});
    package.writeRuntimeScript("Sub OnStart() : SetGlobalProperty \"allow_legacy_vmscript\", "
                               "allowed : End Sub");
    Host h(package);
    velmora::script::testing::RecordingExecutor executor;
    h.host.LoadRuntimeScript();
    h.data.readCurrentRecord(1);
    events().fireQuestionEvent("oncorrect", "Q1");
    EXPECT_FALSE(scriptState().suppressFeedback); // VMScript is off
    EXPECT_TRUE(executor.lines.isEmpty());

    // OnStart reads allowed, so running the start handlers again turns legacy script on.
    h.host.engine().executeStatement(u"allowed = True");
    h.host.RunStartHandlers();
    ASSERT_TRUE(h.host.LegacyScriptEnabled());
    events().fireQuestionEvent("oncorrect", "Q1");
    EXPECT_TRUE(scriptState().suppressFeedback);
    // In onview, answerbox off sets answerBox to false and click next sets Next; "not run" never
    // reaches the executor. The end line of oncorrect is passed on, while that of onview is never
    // reached.
    events().fireQuestionEvent("onview", "Q1");
    EXPECT_EQ(scriptState().answerBox, std::optional<bool>(false));
    EXPECT_EQ(scriptState().pendingNavigation, Navigation::Next);
    EXPECT_EQ(executor.lines,
              QStringList({"defaultresponse off", "end oncorrect", "answerbox off", "click next"}));
    // The host keeps 100 question script lines, and index 8 reads NA.
    EXPECT_EQ(h.host.QuestionScriptLines().size(), 100);
    EXPECT_EQ(h.host.QuestionScriptLines()[8], "NA");
}

// In oncorrect, click next does not end the section: "after" and the end line still run, and the
// Next that the recording executor sets is not kept, so navigation ends as None.
TEST(ScriptHost, ClickNextOutsideTheNavigatingSectionsHasNoEffect) {
    ScriptPackage package("Sample Test",
                          {{"Q1", "oncorrect\r\nclick next\r\nafter\r\nend oncorrect\r\n"}});
    Host h(package);
    velmora::script::testing::RecordingExecutor executor;
    h.host.LoadRuntimeScript();
    scriptState().legacyScriptEnabled = true;
    h.data.readCurrentRecord(1);
    events().fireQuestionEvent("oncorrect", "Q1");
    EXPECT_EQ(scriptState().pendingNavigation, Navigation::None);
    EXPECT_EQ(executor.lines, QStringList({"click next", "after", "end oncorrect"}));
}

// The test script file supplies package-wide sections: onstart runs from RunStartHandlers, and
// onshowreport runs from fireEventWithSection.
TEST(ScriptHost, PackageSectionsComeFromTheTestScriptFile) {
    ScriptPackage package;
    package.writeFile(velmora::data::kTestScriptFileName,
                      "onstart\r\n\tcorrect.caption Right!\r\n"
                      "interface.background off\r\nend onstart\r\n"
                      "onshowreport\r\nreporttext Bye\r\nend onshowreport\r\n");
    Host h(package);
    velmora::script::testing::RecordingExecutor executor;
    h.host.LoadRuntimeScript();
    h.host.LoadTestScriptLines();
    scriptState().legacyScriptEnabled = true;
    h.host.RunStartHandlers();
    // The recording executor upper-cases expanded text, so Right! reads RIGHT!.
    EXPECT_EQ(scriptState().correctCaption, "RIGHT!");
    EXPECT_TRUE(scriptState().backgroundOff);
    events().fireEventWithSection("onshowreport", true);
    // "reporttext Bye" has 14 characters; after the first 10 comes " Bye", which expansion turns
    // into " BYE".
    EXPECT_EQ(scriptState().customReportText, " BYE"); // the text after the first 10 characters
    // The file has seven \r\n-separated lines, and all are kept.
    EXPECT_EQ(h.host.TestScriptLines().size(), 7);
}

// One initialize block sets appearance for several windows: test.border mergebackground copies the
// registered bg window's background colour to the main window, app.confirmexit off turns
// confirmExit off, and the reviewq caption goes through expansion to MARKED.
TEST(ScriptHost, AppearanceBlocksOfTheTestScriptReachTheWindows) {
    ScriptPackage package;
    package.writeFile(velmora::data::kTestScriptFileName,
                      "initialize\r\ntest.border mergebackground\r\napp.confirmexit off\r\n"
                      "reviewq.titlebar.caption Marked\r\nend initialize\r\n");
    Host h(package);
    velmora::script::testing::RecordingExecutor executor;
    h.host.LoadRuntimeScript();
    h.host.LoadTestScriptLines();
    QWidget background;
    QPalette palette = background.palette();
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    background.setPalette(palette);
    events().registerWindow("bg", &background);
    QWidget main, review;
    events().applyAppearance("reviewq", &review);
    EXPECT_EQ(review.windowTitle(), "") << "legacy VMScript is off";
    scriptState().legacyScriptEnabled = true;
    events().applyAppearance("test", &main);
    events().applyAppearance("reviewq", &review);
    EXPECT_EQ(main.palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_FALSE(h.data.session().confirmExit());
    EXPECT_EQ(review.windowTitle(), "MARKED");
    EXPECT_EQ(executor.lines.size(), 3) << "the main window ran the lines";
}

} // namespace

// Stands outside the anonymous namespace but uses the same fixture. Mark is set to 5 on the record
// matching name = Bob, and the name column counts 2 records, giving 5/2. In SessionVar, colour is
// set and then removed, leaving only size, so Count is 1, IsSet("colour") is False, and Serialize
// gives <size>9</size> and a line break.
TEST(ScriptHost, VarDBAndSessionVarReachTheStores) {
    ScriptPackage package;
    package.writeFile("class.xml", "<s><name>Ann</name><mark>1</mark></s>"
                                   "<s><name>Bob</name><mark>2</mark></s>");
    package.writeRuntimeScript(
        "Dim log\r\n"
        "Sub OnStart()\r\n"
        "  VarDB.DataSource = \"" +
        package.folder() +
        "class.xml\"\r\n"
        "  VarDB.RecordNumber = VarDB.Match(\"name = Bob\")\r\n"
        "  VarDB.SetValue \"mark=5\"\r\n"
        "  log = VarDB.GetValue(\"mark\") & \"/\" & VarDB.GetRecordCount(\"name\")\r\n"
        "  SessionVar.SetValue \"colour=red\" : SessionVar.SetValue \"size=9\"\r\n"
        "  SessionVar.Remove \"colour\"\r\n"
        "  log = log & \";\" & SessionVar.Count & SessionVar.GetVarName(0) & "
        "SessionVar.IsSet(\"colour\") & SessionVar.Serialize\r\n"
        "End Sub\r\n");
    Host h(package);
    // The stores are global, so they are reset before loading and again at the end.
    stores::scriptStores() = stores::ScriptStores();
    h.host.LoadRuntimeScript();
    h.host.RunStartHandlers();
    EXPECT_EQ(h.value("log"), "5/2;1sizeFalse<size>9</size>\r\n");
    // Script sees the two objects under the type names clsVarDB and clsSessionVar.
    EXPECT_EQ(h.value("TypeName(VarDB) & TypeName(SessionVar)"), "clsVarDBclsSessionVar");
    stores::scriptStores() = stores::ScriptStores();
}
