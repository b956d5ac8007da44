// A whole stand-alone test through the real main question window with the scoring hooks: the
// running score after every answer, the score report at the end, the student log and the close.

#include "delivery/delivery_hooks.h"
#include "delivery/frm_main.h"
#include "delivery/test_clock.h"
#include "dialogs/frm_explanation.h"
#include "scoring/frm_score.h"
#include "scoring/main_window_hooks.h"
#include "scoring_fixture.h"
#include "script/interface_settings.h"
#include "script/script_state.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace velmora::scoring {
namespace {

using testing::QuestionSpec;
using testing::RecordingPresenter;
using testing::TestPackage;

// Each test builds its own package, opens the real main window through open and drives it with
// mouse clicks, then reads the results from the score label, the score report and the log file in
// the package folder.
class WholeTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::app();
        // Resetting the interface settings and the script state keeps values set by an earlier
        // test from changing this test's window.
        script::interfaceSettings() = script::InterfaceSettings();
        script::scriptState() = script::ScriptState();
    }

    void open(TestPackage& package) {
        // The hooks are installed before the window is built, because the window is constructed
        // with them.
        installScoringHooks(hooks, package.data(), package.keeper());
        window = std::make_unique<delivery::frmMain>(package.data(), hooks);
        // The test stops here unless the window reports Shown; making it modeless and showing it
        // lets the test click it without a blocking loop, and runOnView runs the current
        // question's view step.
        ASSERT_EQ(window->openWindow(), delivery::OpenOutcome::Shown);
        window->setModal(false);
        window->show();
        window->runOnView();
    }

    // All answer boxes share the name chkAnswer and differ only by their index property, so the
    // box whose index matches is the one clicked.
    void tick(int index) {
        for (QCheckBox* box : window->findChildren<QCheckBox*>("chkAnswer"))
            if (box->property("index").toInt() == index) QTest::mouseClick(box, Qt::LeftButton);
    }
    void press(const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    QString scoreLabel() { return window->findChild<QLabel*>("lblScore")->text(); }

    // Reads the score report when it opens and presses its Exit.
    void readReportThenExit() {
        // The report is modal, so the click that opens it returns only after it closes; this
        // zero-delay timer, armed beforehand, runs inside the report's own event loop, reads it
        // and presses Exit, and does nothing if no report is the active modal window.
        QTimer::singleShot(0, [this] {
            auto* report = qobject_cast<frmScore*>(QApplication::activeModalWidget());
            if (!report) return;
            reportText = report->findChild<QPlainTextEdit*>("txtReport")->toPlainText();
            grade = report->findChild<QLabel*>("lblGrade")->text();
            QTest::mouseClick(report->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        });
    }

    // Records every message the window shows; its answerYes decides the reply to each question the
    // window asks.
    RecordingPresenter messages;
    delivery::DeliveryHooks hooks;
    std::unique_ptr<delivery::frmMain> window;
    QString reportText, grade;
};

TEST_F(WholeTest, FromTheFirstQuestionToTheScoreReportAndTheLog) {
    // Four questions, so each right answer adds 100 / 4 = 25 to the running score.
    TestPackage package(std::vector<QuestionSpec>(4));
    package.data().session().setStudent("ann", "pw");
    open(package);
    tick(2);
    press("cmdNext");
    // Box 2 was judged right: one right of four gives 25/100.
    EXPECT_EQ(scoreLabel(), "Score: 25/100");
    tick(3);
    press("cmdNext");
    // Box 3 on the second question was judged wrong, so the score stays at 25/100.
    EXPECT_EQ(scoreLabel(), "Score: 25/100");
    {
        // The log already holds every answer given so far.
        QFile early(package.folder() + "ann.log");
        // The log is read while the third question is current, before any end step has run.
        ASSERT_TRUE(early.open(QIODevice::ReadOnly));
        const data::QuestionStateTable read = data::QuestionStateTable::fromBytes(early.readAll());
        ASSERT_EQ(read.size(), 4);
        // The first question's right answer is logged with status 1, the same value the final
        // check reads.
        EXPECT_EQ(read.find(1)->answerStatus(), 1);
        EXPECT_TRUE(read.find(2)->isSelected(2));
        // The third question has just been reached and its record still shows zero views.
        EXPECT_EQ(read.find(3)->viewCount(), 0);
    }
    tick(2);
    press("cmdNext");
    // Two right of four gives 50/100.
    EXPECT_EQ(scoreLabel(), "Score: 50/100");
    tick(2);
    // Armed before the last Next, because that press opens the modal report and returns only after
    // the report closes.
    readReportThenExit();
    press("cmdNext");
    EXPECT_EQ(grade, "PASS");
    // Three right answers of four make 75, and the report text must also name the second question.
    EXPECT_TRUE(reportText.contains("Your Score: \t75")) << reportText.toStdString();
    EXPECT_TRUE(reportText.contains("2) Question")) << reportText.toStdString();
    EXPECT_FALSE(window->isVisible());
    QFile log(package.folder() + "ann.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // Each question takes a 146-byte record, so four questions give 584 bytes.
    ASSERT_EQ(bytes.size(), 4 * 146);
    const data::QuestionStateTable read = data::QuestionStateTable::fromBytes(bytes);
    EXPECT_EQ(read.find(1)->answerStatus(), 1);
    // The wrong second answer is logged with status 0, while its selection is still kept.
    EXPECT_EQ(read.find(2)->answerStatus(), 0);
    EXPECT_TRUE(read.find(2)->isSelected(2));
    // The last right answer carries its 25 points.
    EXPECT_FLOAT_EQ(read.find(4)->points(), 25.0f);
    // The end runs once.
    log.close();
    // With the log removed, a second end would write it again; the file staying absent after
    // endRoutine shows that the end does not run twice.
    ASSERT_TRUE(QFile::remove(package.folder() + "ann.log"));
    hooks.endRoutine(*window);
    EXPECT_FALSE(QFile::exists(package.folder() + "ann.log"));
}

// An answer saved by Back (not judged) is in the log at once, and scripts' doSaveLog writes it.
TEST_F(WholeTest, AnswerSavedByBackIsInTheLogAtOnce) {
    TestPackage package(std::vector<QuestionSpec>(3));
    open(package);
    tick(2);
    press("cmdNext");
    tick(3);
    // Back leaves the second question with box 3 ticked, and the answer is saved on Back itself,
    // without being judged.
    press("cmdBack");
    // No student is set in this test, so the log is found at the package folder plus .log.
    const QString path = package.folder() + ".log";
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const data::QuestionStateTable read = data::QuestionStateTable::fromBytes(log.readAll());
    log.close();
    ASSERT_EQ(read.size(), 3);
    EXPECT_TRUE(read.find(2)->isSelected(2));
    // Status 0 here belongs to an answer that was saved but not judged.
    EXPECT_EQ(read.find(2)->answerStatus(), 0);
    ASSERT_TRUE(QFile::remove(path));
    // doSaveLog writes the whole table again, three 146-byte records.
    window->doSaveLog();
    EXPECT_EQ(QFileInfo(path).size(), 3 * 146);
}

TEST_F(WholeTest, EndAsksFirstAndNoKeepsTheTestGoing) {
    TestPackage package(std::vector<QuestionSpec>(3));
    open(package);
    // The presenter answers No to the confirmation, so the window must stay open.
    messages.answerYes = false;
    press("cmdExit");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Are you sure you want to end now?");
    EXPECT_EQ(messages.shown[0].title, "End");
    EXPECT_TRUE(window->isVisible());
    // The close box asks the same question.
    window->close();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Are you sure you want to end now?");
    EXPECT_TRUE(window->isVisible());
    messages.answerYes = true;
    // With Yes, closing ends the test; no answers were given, so the report's grade is FAIL.
    readReportThenExit();
    window->close();
    EXPECT_EQ(grade, "FAIL");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists(package.folder() + ".log"));
}

TEST_F(WholeTest, EndWithoutConfirmationEndsAtOnce) {
    TestPackage package(std::vector<QuestionSpec>(3));
    package.data().session().setConfirmExit(false);
    open(package);
    tick(2);
    press("cmdNext");
    readReportThenExit();
    press("cmdExit");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(window->isVisible());
    // One right answer of three gives a score that contains 33 (100 / 3).
    EXPECT_TRUE(reportText.contains("Your Score: \t33")) << reportText.toStdString();
    QFile log(package.folder() + ".log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.size(), 3 * 146);
}

TEST_F(WholeTest, ExpiryEndsTheTestOnceAndSkipsTheReview) {
    TestPackage package(std::vector<QuestionSpec>(3));
    package.data().definition().setText(data::DefinitionField::SecondsPerQuestion, "2");
    open(package);
    // The scoring hooks gave the main window its clock: 3 questions x 2 seconds. The test ticks it.
    auto* clock = window->findChild<delivery::TestClock*>();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isRunning());
    EXPECT_EQ(clock->limitSeconds(), 6);
    auto* timer1 = window->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer1, nullptr);
    EXPECT_EQ(timer1->interval(), 1000);
    // Timer1 stays active, and the end is later shown to stop it, but with an hour's interval it
    // never fires during the test, so only explicit clock ticks move the time.
    timer1->setInterval(3600 * 1000); // still running, but only the test's ticks count
    int expiries = 0;
    // Counts the expired signals to prove that the expiry is announced only once.
    QObject::connect(clock, &delivery::TestClock::expired, [&] { ++expiries; });
    // A marked question would open the end review, unless the time is over.
    QTest::mouseClick(window->findChild<QCheckBox*>("chkMarkQuestion"), Qt::LeftButton);
    tick(2);
    press("cmdNext");
    // Five ticks stay under the six-second limit: the elapsed time reads 0:00:05 and no message
    // has been shown.
    for (int i = 0; i < 5; ++i)
        clock->tick();
    EXPECT_EQ(package.data().elapsedTime(), "0:00:05");
    EXPECT_TRUE(messages.shown.empty());
    QString elapsedShown;
    // The sixth tick shows the Time Expired message and then opens the report modally; this timer
    // runs inside the report's loop, reads its elapsed line and ticks three more times to show
    // that no second expiry follows.
    QTimer::singleShot(0, [&] {
        auto* report = qobject_cast<frmScore*>(QApplication::activeModalWidget());
        if (!report) return; // the review list or nothing: the test fails below
        elapsedShown = report->findChild<QLabel*>("lblInfo")->text();
        for (int i = 0; i < 3; ++i)
            clock->tick(); // announces nothing more
        QTest::mouseClick(report->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    });
    clock->tick();
    // Expired fired only once despite the three extra ticks, and the marked question did not open
    // the review.
    EXPECT_EQ(expiries, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Time Expired");
    EXPECT_TRUE(elapsedShown.endsWith("Elapsed Time :  0:00:06")) << elapsedShown.toStdString();
    // The end stops Timer1 and sets the elapsed label's tooltip to TEST OVER.
    EXPECT_FALSE(timer1->isActive());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->findChild<QLabel*>("lblElapsed")->toolTip() == "TEST OVER");
    EXPECT_TRUE(QFile::exists(package.folder() + ".log"));
}

// The clock runs out while a window of the test is open above the main window: the test ends,
// the report shows, and after Exit that window is gone too, so the client ends.
TEST_F(WholeTest, ExpiryWithAnotherWindowOpenClosesItAndEnds) {
    TestPackage package(std::vector<QuestionSpec>(2));
    package.data().definition().setText(data::DefinitionField::SecondsPerQuestion, "1");
    open(package);
    auto* clock = window->findChild<delivery::TestClock*>();
    ASSERT_NE(clock, nullptr);
    window->findChild<QTimer*>("Timer1")->setInterval(3600 * 1000);
    QPointer<QWidget> stale;
    bool staleSeen = false;
    bool reportShown = false;
    // Runs inside the explanation window's modal loop once doExplanation opens it.
    QTimer::singleShot(0, [&] {
        stale = QApplication::activeModalWidget(); // the explanation window
        staleSeen = qobject_cast<dialogs::frmExplanation*>(stale.data()) != nullptr;
        // Armed before the ticks, because the second tick ends the test and opens the modal
        // report; this inner timer then runs inside the report's loop and presses Exit.
        QTimer::singleShot(0, [&] {
            auto* report = qobject_cast<frmScore*>(QApplication::activeModalWidget());
            reportShown = report != nullptr;
            if (report)
                QTest::mouseClick(report->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        });
        clock->tick();
        clock->tick();
    });
    // Should the window stay, the test must still end (and fail) rather than hang.
    bool forced = false;
    // If the explanation window stayed open, doExplanation would not return; after five seconds
    // this guard closes it, so the test reaches its failing checks instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        // The QPointer turns null once the explanation window is deleted, so forced is true only
        // if that window still exists and is visible.
        forced = stale && stale->isVisible();
        if (forced) qobject_cast<QDialog*>(stale.data())->done(0);
    });
    guard.start(5000);
    // Returns only when the explanation window's modal loop ends.
    window->doExplanation();
    EXPECT_TRUE(staleSeen);
    EXPECT_TRUE(reportShown);
    EXPECT_FALSE(forced) << "the explanation window stayed open after the test ended";
    // Once the test has ended, the explanation window is either deleted or hidden.
    EXPECT_TRUE(!stale || !stale->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFile::exists(package.folder() + ".log"));
}

} // namespace
} // namespace velmora::scoring
