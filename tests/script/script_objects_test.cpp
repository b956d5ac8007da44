// The named objects of the script layer as a runtime script uses them.
#include "script/command_windows.h"
#include "script/inline_template.h"
#include "script/interface_settings.h"
#include "script/stores/script_stores.h"
#include "script_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using namespace velmora::script;
using velmora::script::testing::MessageRecorder;
using velmora::script::testing::RecordingExecutor;
using velmora::script::testing::ScriptHostOn;
using velmora::script::testing::ScriptPackage;

// Each test gets a fresh package titled "Geo Test" and a host bound to it. Because members are
// built in declaration order, package exists before h takes it by reference. SetUp loads the
// runtime script, so every h.run and h.value acts on a loaded engine.
class ObjectsTest : public ::testing::Test {
protected:
    ScriptPackage package{"Geo Test"};
    ScriptHostOn h{package};
    void SetUp() override { h.host.LoadRuntimeScript(); }
    // Appends the name directly to folder(), with no separator added. The tests rely on this
    // throughout, for example folder() + "sub" as a directory path.
    QString path(const QString& name) const { return package.folder() + name; }
    QByteArray bytes(const QString& name) const {
        // If the file cannot be opened, readAll yields an empty array, so a missing file compares
        // as empty rather than stopping the test.
        QFile file(path(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Runs statements and gives the value of an expression after them.
    QString after(const QString& statements, const QString& expression) {
        // EXPECT_TRUE records a failure but goes on, so the expression is still read. The failing
        // statements are printed with the failure.
        EXPECT_TRUE(h.run(statements)) << statements.toStdString();
        return h.value(expression);
    }
};

// Pairs a script expression with the text its value must show once converted to a string.
struct Expression {
    const char* text;
    QString expected;
};

TEST_F(ObjectsTest, TextAndPathMembersGiveTheirResults) {
    // The cases pin down several rules. ToXML does not escape "<". vbCrLf becomes "<br>". A wrong
    // decrypt key gives a fixed marker text. The extension starts at the last dot, so
    // "report.final.txt" gives ".txt", and a name with no dot gives "". GetFilePath keeps its
    // trailing backslash. Members answer both with and without their object prefix.
    const Expression cases[] = {
        {"Str.ToXML(\"a<b\", \"name\")", "<name>a<b</name>"},
        {"ToHTML(\"one\" & vbCrLf & \"two\")", "one<br>two"},
        {"WildcardCompare(\"Paris\", \"P?r*\") & Str.WildcardCompare(\"Rome\", \"P*\")",
         "TrueFalse"},
        {"Str.Decrypt(Str.Encrypt(\"secret text\", \"k1\"), \"k1\")", "secret text"},
        {"Str.Decrypt(Str.Encrypt(\"secret\", \"k1\"), \"k2\")", "[Invalid decrypt key provided]"},
        {"File.GetFileExtention(\"c:\\data\\report.final.txt\")", ".txt"},
        {"GetFileDrive(\"c:\\data\\report.final.txt\")", "c:\\"},
        {"GetFilePath(\"c:\\data\\report.txt\") & \"|\" & getFileName(\"c:\\data\\report.txt\")",
         "c:\\data\\|report.txt"},
        {"\"[\" & GetFileExtention(\"c:\\data\\report\") & \"]\"", "[]"},
        {"Session.GetTestName & Session.GetQuestionCount", "Geo Test0"},
        {"testproperty.AllowBackButton", "False"},
        {"Interface.Font & Interface.TextSize", "Tahoma8"},
        {"Globals.gCorrectCaption & Globals.gHelpCaption", "CorrectInstructions"},
        {"Screen.TwipsPerPixelX", "15"},
    };
    for (const Expression& c : cases) {
        // All cases share one EXPECT, so the trace names the expression that failed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(h.value(c.text), c.expected);
    }
}

TEST_F(ObjectsTest, GlobalsAndSetGlobalPropertyChangeTheClientsSettings) {
    // Each statement runs before its expression is read. Values are converted on the way in: "yes"
    // for use_default_response reads back as False, compile type and review mode are upper-cased,
    // and allow_task_manager leaves the compile type at the APPLICATION set just before it.
    const Expression cases[] = {
        {"SetGlobalProperty \"use_default_response\", \"yes\"", "Globals.gHandlerDefault"},
        {"SetGlobalProperty \"COMPILETYPE\", \"Application\"", "Globals.gCompileType"},
        {"SetGlobalProperty \"correct_caption\", \"Well done\"", "Globals.gCorrectCaption"},
        {"SetGlobalProperty \"message_caption\", \"Note\"", "Globals.gMsgBoxDefaultCaption"},
        {"SetGlobalProperty \"allow_task_manager\", False", "Globals.gCompileType"},
        {"Globals.gScore = 42.5", "Globals.gScore"},
        {"Globals.gParseQuestionsAndAnswers = True", "Globals.gParseQuestionsAndAnswers"},
        {"testproperty.AllowBackButton = True", "testproperty.AllowBackButton"},
        {"Session.ReviewMode = \"Full\"", "Session.ReviewMode"},
    };
    // Parallel to cases by index, so both arrays must keep the same length and order.
    const char* expected[] = {"False", "APPLICATION", "Well done", "Note", "APPLICATION",
                              "42.5",  "True",        "True",      "FULL"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(after(cases[i].text, cases[i].expected), expected[i]);
    }
    // A caption set from script also lands in the shared scriptState.
    EXPECT_EQ(scriptState().correctCaption, "Well done");
    // Setting gParseQuestionsAndAnswers gives the data a parse function that expands marks: "<% 6
    // * 7 %> km" gives "42 km".
    ASSERT_TRUE(h.data.activeTextParse());
    EXPECT_EQ(h.data.activeTextParse()("<% 6 * 7 %> km"), "42 km");
    EXPECT_TRUE(h.data.session().isFullReview());
}

TEST_F(ObjectsTest, TheTemplateReplacesEachExpressionOnce) {
    // who holds text that looks like a mark. The third case shows that a result is not expanded a
    // second time.
    h.run("Dim who : who = \"<% 1 + 1 %>\"");
    // An unclosed mark is left as it is. After the first expression that fails (1 / 0), that mark
    // and every later one stay unexpanded, so "<% 2 %>" survives.
    const std::pair<const char*, const char*> cases[] = {
        {"Total: <% 2+3 %> points", "Total: 5 points"},
        {"a <% 1 b", "a <% 1 b"},
        {"<%who%> and <% who %>", "<% 1 + 1 %> and <% 1 + 1 %>"},
        {"<% 1 %>, <% 1 / 0 %>, <% 2 %>", "1, <% 1 / 0 %>, <% 2 %>"},
        {"no marks", "no marks"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ExpandTemplate(h.host.engine(), text), expected) << text;
}

TEST_F(ObjectsTest, FilesAreCreatedCopiedAppendedAndUnscrambled) {
    const QString folder = package.folder();
    // f holds the package folder, so scripts build paths as f & "name".
    h.run(QString("Dim f : f = \"%1\"").arg(folder));
    package.writeFile("tpl.txt", "Sum <% 40 + 2 %>");
    package.writeFile("long.txt", QByteArray(100, 'a') + "middle" + QByteArray(100, 'z'));
    // The cases run in order and depend on each other. out.txt exists only after CopyFile;
    // copy.txt is made in the seventh case and deleted in the last. LoadFile expands marks only
    // when its flag is True, and gives "ERROR" for a missing file.
    const Expression cases[] = {
        {"FileTemplate.LoadFile(f & \"tpl.txt\", True)", "Sum 42"},
        {"FileTemplate.LoadFile(f & \"tpl.txt\", False)", "Sum <% 40 + 2 %>"},
        {"FileTemplate.LoadFile(f & \"missing.txt\", True)", "ERROR"},
        {"FileTemplate.CopyFile(f & \"tpl.txt\", f & \"out.txt\", True)", "True"},
        {"FileTemplate.AppendFile(f & \"out.txt\", \"!\")", "True"},
        {"File.FileExists(f & \"out.txt\") & FileExists(f & \"none.txt\")", "TrueFalse"},
        {"CreateFile(f & \"new.txt\") & CopyFile(f & \"new.txt\", f & \"copy.txt\")", "TrueTrue"},
        {"UnScramble(f & \"long.txt\") & UnScramble(f & \"none.txt\")", "TrueFalse"},
        {"File.GetFileDateTime(f & \"none.txt\")", "False"},
        {"DeleteFile(f & \"copy.txt\") & FileExists(f & \"copy.txt\")", "TrueFalse"},
    };
    for (const Expression& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(h.value(c.text), c.expected);
    }
    // CopyFile with True wrote the expanded "Sum 42" with no line end. AppendFile then added "!"
    // followed by CRLF.
    EXPECT_EQ(bytes("out.txt"), "Sum 42!\r\n");
    EXPECT_EQ(bytes("long.txt"), "middle");
    // For an existing file the date-time is something other than the "False" given for a missing
    // one.
    EXPECT_NE(h.value("File.GetFileDateTime(f & \"out.txt\")"), "False");
}

// What the command object hands to the windows.
class RecordingWindows final : public CommandWindows {
public:
    // Installs itself as the current command windows and keeps the one it replaced. The destructor
    // puts that one back, so calls are caught only while this object lives, and instances must end
    // in reverse order of creation.
    RecordingWindows() { previous_ = setCommandWindows(this); }
    ~RecordingWindows() override { setCommandWindows(previous_); }
    // Each button returns the running count, so the script sees ids 1, 2 and so on. The width is
    // recorded in twips.
    int createButtonOn(const QString& word, const NewButton& button) override {
        calls << QString("button %1 %2 %3").arg(word, button.caption).arg(button.twips.width());
        return ++buttons;
    }
    void click(const QString& target) override { calls << "click " + target; }
    void showDocument(const QString& text) override { calls << "document " + text; }
    void trace(const QString& text) override { calls << "trace " + text; }
    // Always reports failure, which is what produces the "Unable to locate the resource" message
    // checked later.
    bool showImage(const QString& path, int width, int height) override {
        calls << QString("image %1 %2 %3").arg(QFileInfo(path).fileName()).arg(width).arg(height);
        return false;
    }
    QStringList calls;
    int buttons = 0;

private:
    CommandWindows* previous_ = nullptr;
};

TEST_F(ObjectsTest, CommandsConvertTheirArgumentsAndReachTheWindows) {
    RecordingWindows windows;
    RecordingExecutor executor;
    MessageRecorder messages;
    package.writeFile("doc.txt", "Name: <% Session.GetTestName %>");
    h.run(QString("Dim f : f = \"%1\"").arg(package.folder()));
    // The word "Main" is recorded as "main", and the call returns the new button's id.
    EXPECT_EQ(h.value("CreateButtonOn(\"Main\", \"Hint\", True, 100, 100, 1200, 400)"), "1");
    // The arguments are converted: the number 5 becomes the caption "5", and the text "800"
    // becomes a width of 800.
    EXPECT_EQ(h.value("QSCommand.CreateButtonOn(\"main\", 5, \"1\", 0, 0, \"800\", 0)"), "2");
    // An unknown word gives -1 and never reaches the windows.
    EXPECT_EQ(h.value("CreateButtonOn(\"nowhere\", \"Hint\", True, 1, 1, 1, 1)"), "-1");
    // A position that is not a number makes the whole run fail.
    EXPECT_FALSE(h.run("x = CreateButtonOn(\"main\", \"Hint\", True, \"left\", 1, 1, 1)"));
    // The click target is trimmed and lower-cased: "  Correct Option " becomes "correct option".
    EXPECT_TRUE(h.run("Click \"  Correct Option \" : Trace \"x = 1\""));
    // With True the file's marks are expanded ("Name: Geo Test"). A missing file makes the run
    // fail.
    EXPECT_TRUE(h.run("ShowTextFromFile f & \"doc.txt\", True"));
    EXPECT_FALSE(h.run("ShowTextFromFile f & \"none.txt\", True"));
    // The line goes to the executor unchanged, and the call returns 0.
    EXPECT_EQ(h.value("VMScript_RunCommand(\"setvar x 1\")"), "0");
    // "50%" reaches the window as -50, while "120" stays 120. The run still succeeds even though
    // showImage reports failure.
    EXPECT_TRUE(h.run("ShowImage \"c:\\pics\\map.png\", \"50%\", \"120\""));
    EXPECT_EQ(windows.calls, QStringList({"button main Hint 1200", "button main 5 800",
                                          "click correct option", "trace x = 1",
                                          "document Name: Geo Test", "image map.png -50 120"}));
    EXPECT_EQ(executor.lines, QStringList{"setvar x 1"});

    // The empty caption argument falls back to the message caption set by SetGlobalProperty.
    h.run("SetGlobalProperty \"message_caption\", \"Note\" : ShowMessage \"Hello\", \"\"");
    // "&#044;" is decoded to a comma inside one option caption, so it does not split the list.
    h.run("ShowOption \"Paris, Rome&#044; Italy\" : ShowButton \"More\"");
    ASSERT_EQ(messages.shown.size(), 2u);
    // The first message comes from the failed ShowImage earlier in this test.
    EXPECT_EQ(messages.shown[0],
              std::make_pair(QString("Error"),
                             QString("Unable to locate the resource: c:\\pics\\map.png")));
    EXPECT_EQ(messages.shown[1], std::make_pair(QString("Note"), QString("Hello")));
    EXPECT_EQ(scriptState().display.optionCaptions, QStringList({"Paris", "Rome, Italy"}));
    EXPECT_EQ(scriptState().display.buttonCaption, "More");
}

TEST_F(ObjectsTest, TheFileBrowserListsFoldersAndFilesAndUserInputAsks) {
    MessageRecorder messages;
    package.writeFile("b.txt", "");
    // The folder holds one subfolder and one file, so the counts below are known.
    QDir(package.folder()).mkdir("sub");
    h.run(QString("Dim f : f = \"%1\"").arg(package.folder()));
    // A failed SetDirectory leaves the previous directory in place: the next case still lists f's
    // single subfolder. Directory gives full paths, File gives bare names, and an index out of
    // range gives "". The drive letter "C" reads back as "c:".
    const Expression cases[] = {
        {"FileBrowser.SetDirectory(f) & FileBrowser.SetDirectory(\"/no/such/folder\")",
         "TrueFalse"},
        {"FileBrowser.DirectoryCount & \"|\" & FileBrowser.Directory(0)",
         "1|" + package.folder() + "sub"},
        {"FileBrowser.File(FileBrowser.FileCount - 1) & \"[\" & FileBrowser.File(99) & \"]\"",
         "b.txt[]"},
        {"FileBrowser.SetDrive(\"C\") & FileBrowser.GetCurrentDrive & FileBrowser.Drive(0)",
         "Truec:c:"},
        {"UserInput.YesOrNo(\"Go on?\", \"Question\")", "YES"},
    };
    for (const Expression& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(h.value(c.text), c.expected);
    }
    // YesOrNo shows the prompt with its caption; the "YES" answer comes from the recorder.
    EXPECT_EQ(messages.shown.back(), std::make_pair(QString("Question"), QString("Go on?")));
}

// Each UserInput method opens the input dialog of its kind; AllowNumericOnly gives the answer as
// a whole number.
TEST_F(ObjectsTest, UserInputOpensTheDialogOfItsKind) {
    MessageRecorder messages;
    const Expression cases[] = {
        {"UserInput.AnyText(\"Name?\", \"Who\")", "String|Who|Name?"},
        {"UserInput.AllowAlphaNumeric(\"Code?\")", "String||Code?"},
        {"UserInput.AllowNumericOnly(\"Age?\", \"Age\")", "Integer|Age|Age?"},
        {"UserInput.Document(\"Essay\", \"E\")", "Doc|E|Essay"},
        {"UserInput.DropDownList(\"Pick,a,b\")", "List||Pick,a,b"},
        {"UserInput.OrderedEntry(\"Sort,x,y\")", "Order||Sort,x,y"},
        {"UserInput.DragAndDrop(\"p\")", "DragAndDrop||p"},
        {"UserInput.HotSpot(\"q\")", "HotSpot||q"},
    };
    for (const Expression& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so exactly one dialog per call is expected. Each entry is
        // kind|caption|prompt, with the caption left empty when it is not given.
        messages.inputs.clear();
        h.value(c.text);
        EXPECT_EQ(messages.inputs, QStringList({c.expected}));
    }
    // The recorder answers "12.6 apples". AnyText returns that text unchanged, while
    // AllowNumericOnly returns it as a Long, here 13.
    EXPECT_EQ(h.value("UserInput.AnyText(\"Name?\")"), "12.6 apples");
    EXPECT_EQ(h.value("TypeName(UserInput.AllowNumericOnly(\"Age?\")) & "
                      "UserInput.AllowNumericOnly(\"Age?\")"),
              "Long13");
}

TEST_F(ObjectsTest, FormReadsTheLastSubmittedFields) {
    // The form store is shared across tests, so it is cleared before use and again at the end.
    stores::NamedValueStore& form = stores::scriptStores().form;
    form.clear();
    form.set("city", "Paris");
    form.set("zip", "75001");
    // GetVarName counts from zero in insertion order, so index 1 is "zip". Serialize writes each
    // field as an element followed by CRLF.
    const Expression cases[] = {
        {"Form.Count & Form.GetVarName(1) & Form.GetValue(\"city\")", "2zipParis"},
        {"Form.IsSet(\"zip\") & Form.IsSet(\"name\")", "TrueFalse"},
        {"Form.Serialize", "<city>Paris</city>\r\n<zip>75001</zip>\r\n"},
    };
    for (const Expression& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(h.value(c.text), c.expected);
    }
    form.clear();
}

TEST_F(ObjectsTest, ProgramsRunAsGivenAndDelayWaits) {
    const QString marker = path("ran.txt");
    // Doubled quotes inside the script string put quotes around the path. The marker must exist as
    // soon as the call returns.
    ASSERT_TRUE(h.run(QString("RunAndWait \"touch \"\"%1\"\"\", \"\"").arg(marker)));
    EXPECT_TRUE(QFile::exists(marker)) << "RunAndWait returned before the program ended";
    // A program that cannot start does not make the script run fail.
    EXPECT_TRUE(h.run("RunAndWait \"/no/such/program\", \"\" : CLICommand \"/no/such\", \"\""));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(h.run("Delay 0.2"));
    // Allows 10 ms of timer granularity below the 200 ms asked for.
    EXPECT_GE(timer.elapsed(), 190);
    // Negative delays and delays as long as 70 seconds are both refused.
    EXPECT_FALSE(h.run("Delay -1"));
    EXPECT_FALSE(h.run("Delay 70"));
}

} // namespace
