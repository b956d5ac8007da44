/*
 * Checks the feedback window shown after a question: the scrolling copy for long text, captions
 * from scripts, sounds, the score panel, appearance keys from the test script, script events and
 * the HTML label for text with links. It also checks the captions and layouts of the instructions,
 * explanation and full-size picture windows. Each test starts from a fresh script state, and
 * sounds and script events are recorded. A ModalAnswerer answers the windows that run opens
 * modally; a test that expects no window checks that it handled none.
 */
#include "../delivery/delivery_fixture.h"
#include "../script/appearance_events.h"
#include "dialogs/frm_explanation.h"
#include "dialogs/frm_full_exhibit.h"
#include "dialogs/frm_help.h"
#include "dialogs/frm_test_message.h"
#include "platform/twips.h"
#include "render/html_label.h"
#include "script/interface_settings.h"
#include "script/script_state.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

using namespace velmora::dialogs;

class MessageWindows : public ::testing::Test {
protected:
    void SetUp() override {
        testApplication();
        script::scriptState() = script::ScriptState();
    }
    RecordingSound sounds;
};

// The question id Q5 gives the handler names such as oncorrect_Q5.
FeedbackRequest request(bool correct, const QString& text) {
    FeedbackRequest r;
    r.correct = correct;
    r.text = text;
    r.questionId = "Q5";
    r.testDataFolder = "/tmp/";
    r.scoreLabel = "Score: 25/100";
    r.scoreBarWidth = 332;
    r.showGrade = true;
    return r;
}

TEST_F(MessageWindows, LongFeedbackShowsTheScrollingCopy) {
    QStringList lines;
    // Forty lines are too many for the plain area, so the window shows the scrolling copy, whose
    // text has LF line endings.
    for (int i = 0; i < 40; ++i)
        lines << QString("Line %1").arg(i);
    frmTestMessage window(request(false, lines.join("\r\n")));
    window.load();
    window.show();
    EXPECT_TRUE(window.showsScrollingCopy());
    EXPECT_EQ(window.messageArea(1)->toPlainText(), lines.join("\n"));
    EXPECT_EQ(window.windowTitle(), "Incorrect");
    // Incorrect feedback plays wro.wav.
    EXPECT_EQ(sounds.played, QStringList({"wro.wav"}));
    EXPECT_EQ(window.findChild<QLabel*>("lblScore")->text(), "Score: 25/100");
    EXPECT_FALSE(window.scorePanel()->isHidden());
}

TEST_F(MessageWindows, ShortFeedbackNeedsNoCopy) {
    frmTestMessage window(request(true, "You have answered correctly."));
    window.load();
    window.show();
    EXPECT_FALSE(window.showsScrollingCopy());
    EXPECT_EQ(window.windowTitle(), "Correct");
    EXPECT_EQ(script::scriptState().lastCorrectFeedback, "You have answered correctly.");
}

TEST_F(MessageWindows, FeedbackCaptionsAndEventsFromScripts) {
    RecordingEvents events;
    script::scriptState().correctCaption = "Well done";
    frmTestMessage window(request(true, "text"));
    window.load();
    EXPECT_EQ(window.windowTitle(), "Well done");
    // The question section's handler runs before the window's load event.
    EXPECT_EQ(events.handlers, QStringList({"oncorrect_Q5", "feedback_load"}));
    EXPECT_EQ(events.questionSections, QStringList({"oncorrect"}));
}

TEST_F(MessageWindows, FeedbackAppearanceFromTheTestScript) {
    script::interfaceSettings() = script::InterfaceSettings();
    // Appearance keys come from an initialize section. Keys under "incorrect." change only the
    // incorrect window, and the font size stays at the default of 8.
    script::testing::AppearanceEvents events(
        {"initialize", "app.backcolor 255,255,224", "incorrect.textcolor 128,000,000",
         "correct.titlebar.caption Right", "incorrect.titlebar.caption Not quite",
         "incorrect.font Courier", "end initialize"});
    frmTestMessage wrong(request(false, "text"));
    wrong.load();
    EXPECT_EQ(wrong.windowTitle(), "Not quite");
    const QPlainTextEdit* area = wrong.messageArea(0);
    EXPECT_EQ(area->palette().color(QPalette::Base), QColor(255, 255, 224));
    EXPECT_EQ(area->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(area->font().family(), "Courier");
    EXPECT_EQ(area->font().pointSize(), 8) << "the interface default";
    EXPECT_EQ(wrong.findChild<QLabel*>("lblScore")->palette().color(QPalette::WindowText),
              QColor(128, 0, 0));
    EXPECT_EQ(wrong.findChild<QWidget*>("ScoreBarData")->palette().color(QPalette::Window),
              QColor(128, 0, 0))
        << "the score bar is filled with the text colour";
    EXPECT_EQ(wrong.findChild<QWidget*>("Picture1")->palette().color(QPalette::Window),
              QColor(255, 255, 224));
    frmTestMessage right(request(true, "text"));
    right.load();
    EXPECT_EQ(right.windowTitle(), "Right");
    EXPECT_EQ(right.messageArea(0)->palette().color(QPalette::Text), QColor(0, 0, 0))
        << "incorrect. keys stay with the incorrect variant";
}

TEST_F(MessageWindows, FeedbackSuppressedByTheQuestionSectionDoesNotStayOpen) {
    RecordingEvents events;
    events.onHandler = [](const QString& name, const QVariantList&) {
        // Setting suppressFeedback in the question section means run opens no window at all.
        if (name == "oncorrect_Q5") script::scriptState().suppressFeedback = true;
    };
    ModalAnswerer answerer;
    frmTestMessage::run(request(true, "text"));
    EXPECT_EQ(answerer.handled(), 0);
}

TEST_F(MessageWindows, OkTakenOverKeepsTheWindowOpen) {
    RecordingEvents events;
    // While OK is taken over, the first click leaves the window open. After the takeover is
    // cleared, the second click closes it, so the handler runs twice.
    events.takeOver = {"feedback_cmdok_click"};
    ModalAnswerer answerer;
    bool stayed = false;
    answerer.then([&](QWidget* w) {
        clickButton(w, "cmdOK");
        stayed = w->isVisible();
        events.takeOver.clear();
        clickButton(w, "cmdOK");
    });
    frmTestMessage::run(request(false, "text"));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(events.handlers.count("feedback_cmdok_click"), 2);
}

TEST_F(MessageWindows, EscapeIsTheHiddenCancelWithItsSound) {
    ModalAnswerer answerer;
    answerer.then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    frmTestMessage::run(request(false, "text"));
    // Escape plays cli.wav after the incorrect sound.
    EXPECT_EQ(sounds.played, QStringList({"wro.wav", "cli.wav"}));
}

TEST_F(MessageWindows, LinkTextShowsInTheHtmlLabel) {
    frmTestMessage window(request(false, "See http://x.org"));
    window.load();
    window.show();
    // Text with a link is shown in an HTML label that wraps the address in an anchor and takes the
    // message area's font and geometry. The help window gives the same text no such label.
    ASSERT_TRUE(window.showsHtmlLabel());
    const render::HTMLLabel* label = window.htmlLabel();
    EXPECT_EQ(label->DocumentHTML(),
              "<html><body>See <a href=\"http://x.org\">http://x.org</a></body></html>");
    EXPECT_EQ(label->DefaultFontName(), window.messageArea(0)->font().family());
    EXPECT_TRUE(label->EnableScroll());
    EXPECT_EQ(label->geometry(), window.messageArea(0)->geometry());
    frmHelp help("See http://x.org");
    EXPECT_FALSE(help.showsHtmlLabel());
}

TEST_F(MessageWindows, ALinkInTheExplanationOpensItsAddress) {
    RecordingEvents events;
    frmExplanation window("Read http://x.org/a'b", "Test");
    window.show();
    const QRectF link = window.htmlLabel()->layout().links.value(0).rects.value(0);
    // Link rectangles are relative to the label's contents, so the click adds the contents'
    // top-left.
    QTest::mouseClick(window.htmlLabel(), Qt::LeftButton, {},
                      link.center().toPoint() + window.htmlLabel()->contentsRect().topLeft());
    QTest::qWait(150);
    // Waits 150 ms before checking. The click becomes an OpenFile statement with the address in
    // double quotes, apostrophe kept.
    EXPECT_EQ(events.statements, QStringList({"OpenFile \"http://x.org/a'b\""}));
}

TEST_F(MessageWindows, MessageAreaLayout) {
    frmHelp window("Instructions text");
    window.show();
    const int w = pixelsToTwips(window.width());
    const QRect ok = window.okButton()->geometry();
    // OK ends 120 twips from the right and 135 from the bottom, and the message area is the width
    // less 240 twips.
    EXPECT_EQ(ok.right() + 1, window.width() - twipsToPixels(120));
    EXPECT_EQ(ok.bottom() + 1, window.height() - twipsToPixels(135));
    EXPECT_EQ(window.messageArea(0)->width(), twipsToPixels(w - 240));
    EXPECT_EQ(window.windowTitle(), "Instructions");
    EXPECT_EQ(window.okButton()->text(), "&OK");
}

TEST_F(MessageWindows, InstructionsCaptionFromScripts) {
    script::scriptState().instructionsCaption = "How to take this test";
    frmHelp window("Text");
    EXPECT_EQ(window.windowTitle(), "How to take this test");
    EXPECT_EQ(script::scriptState().instructionsText, "Text");
}

TEST_F(MessageWindows, EmptyExplanationCaptionTakesTheTestTitle) {
    script::scriptState().explanationCaption = "";
    frmExplanation window("Because.", "Sample Test");
    window.show();
    // An empty caption leaves the title blank at first; within 700 ms it becomes the test title.
    EXPECT_EQ(window.windowTitle(), "");
    QTest::qWait(700);
    EXPECT_EQ(window.windowTitle(), "Sample Test");
}

TEST_F(MessageWindows, ExplanationDefaultCaption) {
    frmExplanation window("Because.", "Sample Test");
    EXPECT_EQ(window.windowTitle(), "Explanation");
}

TEST_F(MessageWindows, ExhibitCloseCaptionAndSize) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    frmFullExhibit window(picture, "Done");
    EXPECT_EQ(window.closeButton()->text(), "Done");
    // The height is the picture's top offset plus the picture's 30 pixels.
    EXPECT_EQ(window.height(), twipsToPixels(frmFullExhibit::kPictureTop) + 30);
    EXPECT_GE(window.width(), window.closeButton()->geometry().right());
}

} // namespace
} // namespace velmora::testing
