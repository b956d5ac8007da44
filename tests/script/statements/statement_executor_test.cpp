/*
 * These tests drive the statement executor through the Statements fixture, one line at a time. The
 * fixture records shown messages and window calls, and expands "$X" to "EXPANDED". Lines are
 * dispatched to rows by name, and rows for stores, files, programs, windows, interface, session,
 * questions and mail either change shared state or reach the recorded windows. The last test loads
 * a runtime script that uses the Email object made by a registered factory.
 */
#include "script/interface_settings.h"
#include "script/script_values.h"
#include "script/statements/email_object.h"
#include "script/statements/window_access.h"
#include "statement_fixture.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

namespace velmora::script::statements {
namespace {

using testing::Statements;

TEST(StatementDispatch, RowsTakeTheirArgumentsByTheConvention) {
    Statements s;
    // "message" also takes "messages": the spelling and one separator are dropped.
    s.run("messages");
    // "$X" in the argument is expanded.
    s.run("MESSAGE Hello $X");
    s.run("command.showmessage Hi");
    // An unknown statement shows nothing.
    s.run("no such statement");
    ASSERT_EQ(s.messages.shown.size(), 3u);
    EXPECT_EQ(s.messages.shown[0].second, "");
    EXPECT_EQ(s.messages.shown[1].second, "Hello EXPANDED");
    EXPECT_EQ(s.messages.shown[2].second, "Hi");

    // "end" matches after trimming and in any case. "endapp" and "command.endhard" both end the
    // application rather than the test.
    for (const char* line : {"end", "  End ", "command.end", "endapp", "command.endhard"})
        s.run(line);
    EXPECT_EQ(s.windows.calls,
              (QStringList{"endTest", "endTest", "endTest", "endApplication", "endApplication"}));
}

TEST(StatementDispatch, CommandLinesOnlyMatchCommandRows) {
    Statements s;
    // "command.message x" begins with "command." so the "message" row is never tried.
    s.run("command.message x");
    s.run("command.click print");
    s.run("click hint");
    // "click next" does not reach the windows; it only sets the pending navigation.
    s.run("click next");
    EXPECT_TRUE(s.messages.shown.empty());
    EXPECT_EQ(s.windows.calls, (QStringList{"click:print", "click:hint"}));
    EXPECT_EQ(scriptState().pendingNavigation, Navigation::Next);
    s.run("click back");
    EXPECT_EQ(scriptState().pendingNavigation, Navigation::Back);
}

TEST(StoreStatements, SetTheStoresThroughLines) {
    Statements s;
    s.package.writeFile("marks.xml", "<r><n>Ann</n><s>1</s></r><r><n>Bob</n><s>2</s></r>");
    s.package.writeFile("values.xml", "<colour>red</colour><size>9</size>");
    // The name resolves against the package folder.
    EXPECT_TRUE(s.run("$_var.setdatasource(marks.xml)"));
    EXPECT_EQ(stores::scriptStores().record.dataSource(), s.folder() + "marks.xml");
    // Record numbers start at 1, so 2 selects Bob's record.
    EXPECT_TRUE(s.run("$_var.setrecordnumber(2)"));
    // The value is expanded and written into the selected record's <s> element. The file is saved
    // with a trailing CRLF.
    EXPECT_TRUE(s.run("$_var.setvalue( s = $X )"));
    EXPECT_EQ(s.file("marks.xml"), "<r><n>Ann</n><s>1</s></r><r><n>Bob</n><s>EXPANDED</s></r>\r\n");
    // A record number that is not a number fails and leaves the current record at 2.
    EXPECT_FALSE(s.run("$_var.setrecordnumber(two)"));
    EXPECT_EQ(stores::scriptStores().record.recordNumber(), 2);

    s.run("$_session.setvalue( name = $X )");
    // Reading the file adds colour and size. remove takes a comma list, so only size is left
    // afterwards.
    s.run("$_session.populate(values.xml)");
    s.run("$_session.remove(colour, name)");
    EXPECT_EQ(stores::scriptStores().session.serialize(), "<size>9</size>\r\n");
    s.run("$_session.clear");
    EXPECT_EQ(stores::scriptStores().session.count(), 0);
    // A family whose members do not match ends the line without effect.
    EXPECT_TRUE(s.run("$_session.unknown(x)"));
}

TEST(StoreStatements, PopulateFromAWebAddressReadsThePageBody) {
    Statements s;
    // The body tag is stripped and entities are decoded once: "&amp;amp;" becomes "&amp;", and the
    // escaped "&lt;size&gt;" tags are read as an element.
    s.windows.pageBody = "<body><colour>red &amp;amp; blue</colour>&lt;size&gt;9&lt;/size&gt;</body>";
    EXPECT_TRUE(s.run("$_session.populate(http://example.org/$X)"));
    EXPECT_EQ(s.windows.calls, QStringList({"page:http://example.org/EXPANDED"}));
    EXPECT_EQ(stores::scriptStores().session.value("colour"), "red &amp; blue");
    EXPECT_EQ(stores::scriptStores().session.value("size"), "9");
    // No temporary file is left in the folder after reading the page.
    EXPECT_FALSE(QFile::exists(s.folder() + "vms_tmp_fromurl_"));
    // A page that does not load: a message that names the address and the reason.
    s.windows.pageLoads = false;
    s.windows.pageBody = "The page could not be loaded.";
    EXPECT_FALSE(s.run("$_session.populate(http://nowhere.invalid/)"));
    ASSERT_EQ(s.messages.shown.size(), 1u);
    EXPECT_EQ(s.messages.shown[0].first, "VMScript Error");
    EXPECT_EQ(s.messages.shown[0].second,
              "Unable to load session values from a web address:\r\n\r\n"
              "http://nowhere.invalid/\r\n\r\nThe page could not be loaded.");
    // A drive path holding "http://" is a file.
    EXPECT_TRUE(s.run("$_session.populate(C:\\http://x)"));
    // The drive path made no page request, so the count stays at the two requests above.
    EXPECT_EQ(s.windows.calls.size(), 2);
}

TEST(FileStatements, CreateAppendCopyAndDelete) {
    Statements s;
    EXPECT_TRUE(s.run("file.deletefile old.txt")); // a missing file is deleted silently
    // "noparse" keeps "$X" as written. Each append adds CRLF.
    s.run("file.appendfile log.txt, Score: $X, noparse");
    s.run("file.appendfile log.txt, a $X, b");
    EXPECT_EQ(s.file("log.txt"), "Score: $X\r\na EXPANDED\r\n");
    s.run("file.copyfile log.txt, copy.txt");
    // A copy is expanded by default and gains one more CRLF at the end.
    EXPECT_EQ(s.file("copy.txt"), "Score: EXPANDED\r\na EXPANDED\r\n\r\n");
    s.run("file.copyfile log.txt, raw.txt, NoParse");
    EXPECT_EQ(s.file("raw.txt"), "Score: $X\r\na EXPANDED\r\n\r\n");
    // vsave writes the expanded value plus CRLF.
    s.run("vsave $X, saved.txt");
    EXPECT_EQ(s.file("saved.txt"), "EXPANDED\r\n");
    s.run("file.clearfile log.txt");
    EXPECT_EQ(s.file("log.txt"), "");
    // Making a file that already exists leaves its content as it was.
    s.run("file.makefile copy.txt");
    EXPECT_EQ(s.file("copy.txt"), "Score: EXPANDED\r\na EXPANDED\r\n\r\n");
    s.run("file.deletefile copy.txt");
    EXPECT_FALSE(QFileInfo::exists(s.folder() + "copy.txt"));
    EXPECT_TRUE(s.messages.shown.empty());
}

TEST(FileStatements, FailuresShowTheFileErrorWithThePath) {
    Statements s;
    s.run("file.copyfile missing.txt, out.txt");
    s.run("file.appendfile no/such/folder/log.txt, x");
    ASSERT_EQ(s.messages.shown.size(), 2u);
    EXPECT_EQ(s.messages.shown[0].first, "File Error");
    // The message names the destination path, not the missing source.
    EXPECT_EQ(s.messages.shown[0].second, "Unable to save file: \r\n\r\n" + s.folder() + "out.txt");
    EXPECT_TRUE(s.messages.shown[1].second.startsWith("Unable to Append to file: \r\n\r\n"));
    EXPECT_FALSE(QFileInfo::exists(s.folder() + "out.txt"));
}

TEST(ProgramStatements, RunWaitWaitsAndReportsWhatCannotStart) {
    Statements s;
    // The file holds its content as soon as the call returns, so runwait waited for the program.
    s.run("runwait /bin/sh -c \"echo done > " + s.folder() + "ran.txt\"");
    EXPECT_EQ(s.file("ran.txt"), "done\n");
    s.run("command.runandwait /no/such/program");
    ASSERT_EQ(s.messages.shown.size(), 1u);
    EXPECT_TRUE(
        s.messages.shown[0].second.startsWith("Error starting program /no/such/program\r\n"));
    s.run("command.runfile notes.pdf");
    s.run("shell \\docs\\notes.pdf"); // always in the test folder
    // Both paths resolve under the test folder, with backslashes turned into slashes.
    EXPECT_EQ(s.windows.calls, (QStringList{"open:" + s.folder() + "notes.pdf",
                                            "open:" + s.folder() + "docs/notes.pdf"}));
}

TEST(ProgramStatements, DelayNeedsANumberInTheTimersRange) {
    Statements s;
    EXPECT_TRUE(s.run("command.delay 0.01"));
    EXPECT_FALSE(s.run("command.delay soon"));
    EXPECT_FALSE(s.run("command.delay 70")); // 70,000 ms is beyond the pause timer
    EXPECT_FALSE(s.run("command.delay -1"));
}

TEST(ProgramStatements, PrintReadsTheFileAndReportsAMissingPrinter) {
    Statements s;
    s.package.writeFile("notes.txt", "a $X\r\nb");
    s.run("print notes.txt");
    s.run("command.printfile notes.txt, noparse");
    // Printing expands the text by default and adds a trailing CRLF; "noparse" keeps "$X".
    EXPECT_EQ(s.windows.calls, (QStringList{"print:a EXPANDED\r\nb\r\n", "print:a $X\r\nb\r\n"}));
    s.windows.printerWorks = false;
    s.run("print notes.txt");
    ASSERT_EQ(s.messages.shown.size(), 1u);
    EXPECT_EQ(s.messages.shown[0],
              (std::pair<QString, QString>{"Printer Error",
                                           "Unable to locate or communicate with printer."}));
}

TEST(WindowStatements, SetPropertyAndDoMethodReachControlsByName) {
    Statements s;
    QWidget main;
    auto* next = new QPushButton("Next", &main);
    next->setObjectName("cmdNext");
    // The window registered as "Main" is addressed as "test" in the lines below.
    s.host.registerWindow("Main", &main);
    s.run("setproperty test.cmdNext.Caption Go on $X");
    EXPECT_EQ(next->text(), "Go on EXPANDED");
    // An empty control name targets the window itself, so Caption sets its title.
    s.run("setproperty test..Caption My test");
    EXPECT_EQ(main.windowTitle(), "My test");
    s.run("setproperty nowindow.cmdNext.Caption x"); // not a window: nothing
    s.run("setproperty test.cmdNext");               // fewer than two ".": ignored
    EXPECT_TRUE(s.messages.shown.empty());

    s.run("setproperty test.cmdNext.NoSuchProperty 1");
    ASSERT_EQ(s.messages.shown.size(), 1u);
    EXPECT_EQ(s.messages.shown[0].first, "VMScript Error 438");
    EXPECT_TRUE(
        s.messages.shown[0].second.startsWith("VMScript Error\r\n\r\nLine> SetProperty "
                                              "test.cmdNext.NoSuchProperty 1\r\n\r\n(Err#: 438) "));

    // The property read of "GETPROPERTY(": the value as text, or the error number.
    EXPECT_EQ(propertyText(s.executor, "test.cmdNext.Caption"), "Go on EXPANDED");
    // An unknown property gives error 438, and an unknown window gives 424.
    EXPECT_EQ(propertyText(s.executor, "test.cmdNext.NoSuchProperty"), "(--Err#:438)");
    EXPECT_EQ(propertyText(s.executor, "nowindow.x.Caption"), "(--Err#:424)");

    s.run("domethod test.cmdNext.NoSuchMethod 1, 2");
    ASSERT_EQ(s.messages.shown.size(), 2u);
    EXPECT_TRUE(s.messages.shown[1].second.startsWith(
        "VMScript Error\r\n\r\nDoMethod Command Failed\r\n\r\n(Err#: 438) "));
    EXPECT_TRUE(s.messages.shown[1].second.endsWith("cmdNext.NoSuchMethod"));
    // main is destroyed before s, so it is unregistered first.
    s.host.unregisterWindow("Main", &main);
}

TEST(WindowStatements, MovePlacesOnlyTheMainWindowInTwips) {
    Statements s;
    // Only the "test" move reaches the windows, though the explanation move also succeeds.
    EXPECT_TRUE(s.run("test.move 10, 20, 640, 480"));
    EXPECT_TRUE(s.run("explanation.move 10, 20, 640, 480"));
    EXPECT_TRUE(s.run("domethod test.cmdNext.Move 0, 0")); // taken by ".move", no window
    EXPECT_FALSE(s.run("test.move 10, 20, 3000, 480"));    // 45,000 twips is too wide
    EXPECT_FALSE(s.run("test.move 10, x, 640, 480"));
    // Pixels become twips at 15 each: 10, 20, 640 and 480 become 150, 300, 9600 and 7200.
    EXPECT_EQ(s.windows.calls, (QStringList{"move:150,300,9600,7200"}));
}

TEST(InterfaceStatements, TestQSettingsConvertStrictly) {
    Statements s;
    // The interface settings are shared, so they are reset here and again at the end.
    interfaceSettings() = InterfaceSettings();
    s.run("test.q.prefix Q.");
    s.run("test.q.font.name $X");
    EXPECT_TRUE(s.run("test.q.font.bold True"));
    EXPECT_FALSE(s.run("test.q.font.size big"));
    EXPECT_TRUE(s.run("test.q.answer.font.color 255"));
    // The prefix is stored with a leading space.
    EXPECT_EQ(interfaceSettings().Question_Prefix, " Q.");
    EXPECT_EQ(interfaceSettings().Question_Font, "EXPANDED");
    EXPECT_TRUE(interfaceSettings().Question_Bold);
    // The failed "big" leaves the size at its reset value of 0.
    EXPECT_EQ(interfaceSettings().Question_PointSize, 0);
    EXPECT_EQ(interfaceSettings().Answer_Color, 255u);
    // Once the answer colour is set, every line's tail passes it to the main window.
    EXPECT_EQ(s.windows.calls.last(), "colour:255");
    interfaceSettings() = InterfaceSettings();
}

TEST(SettingStatements, SessionAndMailSettingsKeepTheirExpansionRules) {
    Statements s;
    s.run("session.setreviewmode $X");
    s.run("session.setrulesscript  $X ");
    // The review mode is stored unexpanded. The rules script is expanded and trimmed.
    EXPECT_EQ(s.data.session().reviewMode(), "$X");
    EXPECT_EQ(s.data.session().rulesScript(), "EXPANDED");
    s.run("email.setsmtp  mail.example.org ");
    s.run("%mailto% =  $X ");
    EXPECT_EQ(scriptState().mailServer, "mail.example.org");
    // One space after "=" is dropped. The rest of the value keeps its spaces around the expansion.
    EXPECT_EQ(scriptState().mailTo, " EXPANDED ");
}

TEST(QuestionStatements, ChooseShowAndJump) {
    Statements s;
    s.package.writeFile("doc.txt", "Text $X");
    s.run("choose  B ");
    s.run("display doc.txt");
    s.run("command.showimage chart.gif, 50%");
    s.run("jumpto.q.number 3");
    s.run("jumpto.q.qid Q7");
    EXPECT_FALSE(s.run("jumpto.q.qid nobody"));
    EXPECT_FALSE(s.run("display missing.txt"));
    // choose is trimmed and lower-cased, and display expands the file and adds CRLF. The qid "Q7"
    // resolves to jump 7, while an unknown id or a missing file makes the line fail.
    EXPECT_EQ(s.windows.calls, (QStringList{"choose:b", "document:Text EXPANDED\r\n",
                                            "picture:chart.gif,50%", "jump:3", "jump:7"}));
}

TEST(MailStatements, ValidateTheSettingsAndSendExpandedFiles) {
    Statements s;
    s.package.writeFile("result.txt", "Score $X");
    s.run("mailfile result.txt");
    s.run("%smtp% = mail.example.org");
    s.run("%mailfrom% = client@example.org");
    s.run("%mailto% = teacher");
    s.run("mailfile result.txt");
    s.run("mailtext result.txt");
    // The first mailfile runs before any settings. The later mailfile finds a MailTo with no "@",
    // and mailtext reports with its own wording.
    ASSERT_EQ(s.messages.shown.size(), 3u);
    EXPECT_EQ(s.messages.shown[0].second,
              "VMScript Error: Email\r\n\r\nEmail.SMTP, Email.MailTo, or Email.MailFrom invalid.");
    EXPECT_EQ(s.messages.shown[1].second,
              "VMScript Error: Email\r\n\r\nEmail.MailTo is in an invalid format.");
    EXPECT_EQ(s.messages.shown[2].second,
              "VMScript Error: Email\r\n\r\nSMTP, Mailto, or Mailfrom invalid.");
    EXPECT_EQ(s.messages.shown[2].first, "VMScript Error");

    s.run("email.setmailto teacher@example.org");
    s.run("email.mailfile result.txt");
    s.run("email.mailtext result.txt");
    // mailfile sends an expanded copy named with a "_" prefix as the attachment. mailtext sends
    // the expanded text as the body.
    EXPECT_EQ(s.windows.calls,
              (QStringList{"mail:teacher@example.org||_result.txt|Score EXPANDED\r\n\r\n",
                           "mail:teacher@example.org|Score EXPANDED\r\n||"}));
    EXPECT_FALSE(QFileInfo::exists(s.folder() + "_result.txt")); // the copy is deleted
}

TEST(EmailObject, SettingsAndFilesReachTheMailWindow) {
    Statements s;
    // Replaces the Email object with one whose expander turns "<%x%>" into "5", so its output can
    // be checked.
    s.host.objectFactories().set("Email", [] {
        return makeEmailObject(
            [](const QString& text) { return QString(text).replace("<%x%>", "5"); });
    });
    s.package.writeFile("marks.txt", "Total <%x%>");
    s.package.writeRuntimeScript(
        "Dim sent\r\n"
        "Sub OnStart()\r\n"
        "  Email.MailServerName = \"mail.example.org:587\"\r\n"
        "  Email.AddressTo = \"t@example.org\" : Email.AddressFrom = \"c@example.org\"\r\n"
        "  sent = Email.SendMessage(\"" +
        s.folder() +
        "marks.txt\") & \"/\" & "
        "Email.SendFile(\"" +
        s.folder() +
        "marks.txt\") & \"/\" & Email.SendMessage(\"nofile\")\r\n"
        "End Sub\r\n");
    s.host.LoadRuntimeScript();
    s.host.RunStartHandlers();
    vbs::Value sent;
    ASSERT_TRUE(s.host.engine().evaluate(u"sent", sent));
    // SendMessage and SendFile succeed for an existing file; SendMessage gives False for a file
    // that does not exist.
    EXPECT_EQ(fromEngineValue(sent).toString(), "True/True/False");
    // The server name keeps its port.
    EXPECT_EQ(scriptState().mailServer, "mail.example.org:587");
    ASSERT_EQ(s.windows.calls.size(), 2);
    EXPECT_EQ(s.windows.calls[0], "mail:t@example.org|Total 5\r\n||");
    EXPECT_TRUE(s.windows.calls[1].startsWith("mail:t@example.org||_"));
    // The attachment copy keeps the file's name after the "_" prefix and carries the expanded
    // text.
    EXPECT_TRUE(s.windows.calls[1].endsWith("marks.txt|Total 5\r\n"));
}

} // namespace
} // namespace velmora::script::statements
