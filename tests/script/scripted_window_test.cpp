// The script host behind the real main question window: question handlers by ID and take-over
// handlers.
#include "data/runtime_script_file.h"
#include "hosted_window_fixture.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
namespace vt = velmora::testing;

class ScriptedWindow : public vt::HostedMainWindow {
protected:
    // Resets the shared script state so earlier tests leave nothing behind. The runtime script is
    // written as SCR_ in the package folder before loadHost, so the host finds it when it loads.
    void open(const QString& runtimeScript, std::vector<vt::QuestionSource> questions) {
        vt::testApplication();
        script::scriptState() = script::ScriptState();
        package = std::make_unique<vt::TestPackage>(questions);
        QFile scr(package->folder() + "SCR_");
        ASSERT_TRUE(scr.open(QIODevice::WriteOnly));
        scr.write(data::encodeScriptFile(toAnsi(runtimeScript)));
        scr.close();
        loadHost();
        openWindow();
    }
    void press(const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    }
};

// Both questions define OnView and Q5 also OnCorrect; each must run only for its own question.
TEST_F(ScriptedWindow, QuestionHandlersRunForTheirOwnQuestionOnly) {
    vt::QuestionSource q1, q2;
    q1.id = "Q5";
    q1.script = "Sub OnView() : log = log & \"view5;\" : End Sub\r\n"
                "Sub OnCorrect() : log = log & \"right5;\" : End Sub\r\n";
    q2.id = "Q6";
    q2.script = "Sub OnView() : log = log & \"view6;\" : End Sub\r\n";
    open("Dim log\r\nSub main_cmdnext_click() : log = log & \"next;\" : End Sub", {q1, q2});
    // The box with index 2 is answer B, which is judged correct given the "right5;" logged below.
    for (QCheckBox* box : window->findChildren<QCheckBox*>("chkAnswer"))
        if (box->property("index").toInt() == 2) QTest::mouseClick(box, Qt::LeftButton); // B
    press("cmdNext");
    // Next's own handler, then the judgement of Q5, then the view of Q6.
    EXPECT_EQ(value("log"), "view5;next;right5;view6;");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join("|").toStdString();
}

TEST_F(ScriptedWindow, ATakeOverHandlerKeepsTheWindowFromActing) {
    // The handler clears gHandlerDefault, which takes over the exit.
    open("Dim tried\r\nSub main_cmdend_click() : Globals.gHandlerDefault = False : tried = True : "
         "End Sub",
         {vt::QuestionSource{}, vt::QuestionSource{}});
    press("cmdExit");
    // The host reads the Boolean back in lower case.
    EXPECT_EQ(value("tried"), "true");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join("|").toStdString();
    // The exit never happened: no message was shown and the window is still visible.
    EXPECT_TRUE(window->isVisible());
}

} // namespace
