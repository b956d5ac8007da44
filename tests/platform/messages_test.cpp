/*
 * Tests the message functions. Each call writes one stderr line of the form "title: text" with
 * every CRLF shown as " / ", and also goes to the installed presenter if there is one. With no
 * presenter, nothing waits: AskYesNo answers no and ShowInputDialog returns empty text without
 * opening a window.
 */
#include "platform/messages.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Records each call as "title|text" and answers yes/no questions with the answer field.
struct Recorder final : MessagePresenter {
    QStringList seen;
    bool answer = true;
    void showMessage(const QString& text, const QString& title) override {
        seen << title + QLatin1Char('|') + text;
    }
    bool askYesNo(const QString& text, const QString& title) override {
        seen << title + QLatin1Char('|') + text;
        return answer;
    }
};

TEST(Messages, AnInstalledPresenterAnswersAndStderrGetsOneLine) {
    Recorder recorder;
    // setMessagePresenter returns the previous presenter, which is put back afterwards so later
    // tests see the default.
    MessagePresenter* previous = setMessagePresenter(&recorder);
    testing::internal::CaptureStderr();
    ShowMessage(QStringLiteral("Unable to find the following test: \r\n\r\n/x/dep/Test.dat"),
                QStringLiteral("Test Not Found"));
    recorder.answer = false;
    EXPECT_FALSE(AskYesNo(QStringLiteral("Sure?"), QStringLiteral("Alert")));
    const std::string err = testing::internal::GetCapturedStderr();
    setMessagePresenter(previous);

    // Each CRLF becomes " / ", so "test: \r\n\r\n/x" turns into "test:  /  / /x".
    EXPECT_EQ(err, "Test Not Found: Unable to find the following test:  /  / /x/dep/Test.dat\n"
                   "Alert: Sure?\n");
    ASSERT_EQ(recorder.seen.size(), 2);
    EXPECT_EQ(recorder.seen[0],
              QStringLiteral(
                  "Test Not Found|Unable to find the following test: \r\n\r\n/x/dep/Test.dat"));
}

// Below the window layer (the authoring tool, a run before start-up installs the windows) a
// message is its stderr line and nothing waits for an answer.
TEST(Messages, WithoutTheWindowLayerAMessageIsItsLineAndTheAnswerIsNo) {
    int argc = 1;
    char name[] = "messages_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    bool windowOpened = false;
    // A modal dialog's own event loop would fire this timer while the dialog was open. Otherwise
    // it fires at processEvents after the calls and records that no window was active.
    QTimer::singleShot(0, [&] { windowOpened = QApplication::activeModalWidget() != nullptr; });
    testing::internal::CaptureStderr();
    ShowMessage(QStringLiteral("Hello"), QStringLiteral("Greeting"));
    const bool answer = AskYesNo(QStringLiteral("Really?"), QStringLiteral("Question"));
    const QString input = ShowInputDialog(QStringLiteral("Your name?"), QStringLiteral("Name"),
                                          QStringLiteral("String"));
    const std::string err = testing::internal::GetCapturedStderr();
    QCoreApplication::processEvents();
    EXPECT_FALSE(answer);
    EXPECT_TRUE(input.isEmpty());
    EXPECT_FALSE(windowOpened);
    EXPECT_EQ(err, "Greeting: Hello\nQuestion: Really?\nName: Your name?\n");
}

} // namespace
} // namespace velmora
