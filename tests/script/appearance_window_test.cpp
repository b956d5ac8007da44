// The appearance blocks of the test script on the real main question window, through the script
// host that owns the test script: the keys read back from the window's controls, every setting
// line run as a statement, and no "onview" while the blocks are read.
#include "data/runtime_script_file.h"
#include "hosted_window_fixture.h"
#include "platform/codepage.h"
#include "script_fixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
namespace vt = velmora::testing;

// Two initialize blocks with CRLF line ends: the second sets the border colour again, and the
// trailing space and the leading tab show that lines are trimmed before use.
const QByteArray kTestScript = "onstart\r\n"
                               "end onstart\r\n"
                               "initialize\r\n"
                               "test.bordercolor 000,064,128\r\n"
                               "TEST.PRINTBUTTON OFF \r\n"
                               "test.questiontextsize 20\r\n"
                               "\ttest.reviewbuttoncaption Look again\r\n"
                               "test.questioncounter off\r\n"
                               "test.showobjective on\r\n"
                               "app.confirmexit off\r\n"
                               "end initialize\r\n"
                               "initialize\r\n"
                               "test.bordercolor 128,000,000\r\n"
                               "end initialize\r\n";

class AppearanceOnMainWindow : public vt::HostedMainWindow {
protected:
    // Builds a two-question package with printing allowed, writes the test script and the encoded
    // script file into its folder, then loads the host and opens the window.
    void open(bool legacy) {
        vt::testApplication();
        script::scriptState() = script::ScriptState();
        std::vector<vt::QuestionSource> questions(2);
        questions[0].id = "Q1";
        // Each view of the first question adds one to views, so its value counts how often onview
        // ran.
        questions[0].script = "Sub OnView() : views = views + 1 : End Sub\r\n";
        package = std::make_unique<vt::TestPackage>(
            questions, vt::Switches{{data::DefinitionField::AllowPrinting, "1"}});
        QFile file(package->folder() + data::kTestScriptFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTestScript);
        file.close();
        QFile scr(package->folder() + "SCR_");
        ASSERT_TRUE(scr.open(QIODevice::WriteOnly));
        // OnView_ is the view handler of the record before the first is read.
        scr.write(data::encodeScriptFile("Dim views\r\nviews = 0\r\n"
                                         "Sub OnView_() : views = views + 1 : End Sub\r\n"));
        scr.close();
        loadHost(true);
        // Set before openWindow, because the blocks are read while the window opens.
        script::scriptState().legacyScriptEnabled = legacy;
        openWindow();
    }
    // Finds a child control by name and type, and reports a missing one by its name.
    template <typename W = QWidget> W* control(const char* name) {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    script::testing::RecordingExecutor executor;
};

TEST_F(AppearanceOnMainWindow, TheBlocksChangeTheWindow) {
    open(true);
    // The second block's 128,000,000 replaces the first block's border colour.
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(128, 0, 0)) << "the later block";
    EXPECT_TRUE(control("cmdPrint")->isHidden());
    auto* size = control<QScrollBar>("scrTextSize");
    EXPECT_EQ(window->textSize(), 20);
    // The scroll bar holds the negated range for size 20: smallest 6 and largest 22 become a
    // maximum of -6 and a minimum of -22.
    EXPECT_EQ(size->minimum(), -22);
    EXPECT_EQ(size->maximum(), -6);
    EXPECT_EQ(control<QPushButton>("cmdReview")->text(), "Look again") << "used as written";
    EXPECT_TRUE(control("lblQCounter")->isHidden());
    EXPECT_FALSE(control("lblObjective")->isHidden());
    // app.confirmexit off reaches the session, so ending the test would not ask first.
    EXPECT_FALSE(data->session().confirmExit());
    // Every setting line of both blocks is passed on, trimmed and in script order.
    EXPECT_EQ(executor.lines,
              QStringList({"test.bordercolor 000,064,128", "TEST.PRINTBUTTON OFF",
                           "test.questiontextsize 20", "test.reviewbuttoncaption Look again",
                           "test.questioncounter off", "test.showobjective on",
                           "app.confirmexit off", "test.bordercolor 128,000,000"}));
    // The text size change redrew the question while the blocks were read, without "onview".
    EXPECT_EQ(value("views"), "1");
    // When VELMORA_TEST_SCREENSHOTS is set, an image of the window is saved to the folder it
    // names.
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_SCREENSHOTS"))
        window->grab().save(qEnvironmentVariable("VELMORA_TEST_SCREENSHOTS") +
                            "/frmMain-appearance.png");
}

TEST_F(AppearanceOnMainWindow, WithoutLegacyScriptTheBlocksAreNotRead) {
    // With legacy off, every control keeps its default: print shown, counter shown, objective
    // hidden, size 10, caption Review, and exit still asks.
    open(false);
    EXPECT_FALSE(control("cmdPrint")->isHidden());
    EXPECT_FALSE(control("lblQCounter")->isHidden());
    EXPECT_TRUE(control("lblObjective")->isHidden());
    EXPECT_EQ(window->textSize(), 10);
    EXPECT_EQ(control<QPushButton>("cmdReview")->text(), "Review");
    EXPECT_TRUE(data->session().confirmExit());
    EXPECT_TRUE(executor.lines.isEmpty());
    // views is 1 here as well, so the single view does not come from reading the blocks.
    EXPECT_EQ(value("views"), "1");
}

} // namespace
