// Hotspot and drag-and-drop questions on the real main window: the question scripts ask through
// UserInput, the windows are answered once with the mouse and once with the keyboard, and the
// answers are read back from the student log.
#include "data/question_state.h"
#include "delivery/frm_main.h"
#include "delivery_fixture.h"
#include "dialogs/frm_drag_and_drop.h"
#include "dialogs/frm_hot_spot.h"
#include "dialogs/input_dialog_driver.h"
#include "scoring/main_window_hooks.h"
#include "scoring/score_keeper.h"
#include "scoring/student_log.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "startup/startup_paths.h"
#include "startup/vmscript_values.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
namespace vt = velmora::testing;

// Writes a plain white picture of the given pixel size; the test stops here if the file cannot be
// saved.
void savePicture(const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(path));
}

// Sends the key the given number of times, so a count of presses reads as a number of steps.
void press(QWidget* widget, Qt::Key key, int times, Qt::KeyboardModifiers modifiers = {}) {
    for (int i = 0; i < times; ++i)
        QTest::keyClick(widget, key, modifiers);
}

using Answer = void (*)(QWidget*);

// Map 300 x 200 pixels; the correct area is 100,50 to 160,110 (1500,750,900,900 twips).
void hotSpotByMouse(QWidget* w) {
    auto* window = static_cast<dialogs::frmHotSpot*>(w);
    QTest::mouseClick(window->picture(), Qt::LeftButton, {}, QPoint(120, 70));
    QTest::mouseClick(window->submitButton(), Qt::LeftButton);
}

// From the middle (150, 100) five pixels right: still in the picture, off the area.
void hotSpotByKeys(QWidget* w) {
    auto* window = static_cast<dialogs::frmHotSpot*>(w);
    window->picture()->setFocus();
    // Fifteen presses and Return place the mark that kRuns expects to be logged as "Off the Mark".
    press(window->picture(), Qt::Key_Right, 15);
    press(window->picture(), Qt::Key_Return, 1);
    QTest::mouseClick(window->submitButton(), Qt::LeftButton);
}

// Object 0 starts at 150,150 and belongs at 1050,900; object 1 starts at 150,900 and belongs
// at 2100,1500 (grid 10: 150 twips).
void dragAndDropByMouse(QWidget* w) {
    auto* window = static_cast<dialogs::frmDragAndDrop*>(w);
    // At 15 twips per pixel, 67 px is 1005 twips and 64 px is 960; on the 150-twip grid they round
    // to 1050 (7 steps) and 900 (6 steps), the target.
    vt::dragTo(window->object(0), QPoint(67, 64));   // 1005, 960: snaps to 1050, 900
    vt::dragTo(window->object(1), QPoint(136, 104)); // 2040, 1560: snaps to 2100, 1500
    QTest::mouseClick(window->submitButton(), Qt::LeftButton);
}

void dragAndDropByKeys(QWidget* w) {
    auto* window = static_cast<dialogs::frmDragAndDrop*>(w);
    window->object(0)->setFocus();
    // From 150,150, six steps right give 150 + 6 × 150 = 1050 and five steps down give 900, object
    // 0's target.
    press(window->object(0), Qt::Key_Right, 6);
    press(window->object(0), Qt::Key_Down, 5);
    press(window->object(0), Qt::Key_Return, 1);
    window->object(1)->setFocus();
    // Shift moves ten grid steps: 150 + 1500 = 1650, short of 2100, while four steps down reach
    // 900 + 600 = 1500; only object 1 is off, hence "[Incorrect Positions for Objects 1 ]".
    press(window->object(1), Qt::Key_Right, 1, Qt::ShiftModifier); // 1650: one step short
    press(window->object(1), Qt::Key_Down, 4);
    press(window->object(1), Qt::Key_Return, 1);
    QTest::mouseClick(window->submitButton(), Qt::LeftButton);
}

// One pass per input method: the two answer functions for the dialogs in the order the questions
// open them, and the typed answers the log must then hold.
struct PictureRun {
    const char* how;
    Answer hotSpot, dragAndDrop;
    const char* hotSpotAnswer;
    const char* dragAndDropAnswer;
};

const PictureRun kRuns[] = {
    {"mouse", hotSpotByMouse, dragAndDropByMouse, "On the Mark", "Correct Positions"},
    {"keyboard", hotSpotByKeys, dragAndDropByKeys, "Off the Mark",
     "[Incorrect Positions for Objects 1 ]"},
};

// The OnView script calls UserInput only while the answer box is empty, so going back to a
// question keeps its stored answer and does not open its window again; this is what keeps the
// handled count at 2.
vt::QuestionSource pictureQuestion(const QString& id, const QString& key, const QString& call) {
    vt::QuestionSource q;
    q.id = id;
    q.kind = "3";
    q.text = "Answer on the picture.";
    q.choices = {key};
    q.correct = {};
    q.script = "Sub OnView()\r\n"
               "  If main.txtAnswer.Text = \"\" Then main.txtAnswer.Text = " +
               call +
               "\r\n"
               "End Sub\r\n";
    return q;
}

TEST(PictureQuestions, AnswersLandInTheStudentLog) {
    vt::testApplication();
    for (const PictureRun& run : kRuns) {
        // Resets the global script state so the keyboard run does not start with values left by
        // the mouse run.
        script::scriptState() = script::ScriptState();
        vt::TestPackage package(
            {pictureQuestion("2001", "On the Mark",
                             "UserInput.hotSpot(\"map.png,1500,750,900,900\")"),
             pictureQuestion("2002", "Correct Positions",
                             "UserInput.DragAndDrop(\"board.png,10,a.png,150,150,1050,900,"
                             "b.png,150,900,2100,1500\")")});
        // Both backgrounds are 300 × 200 pixels, the size the twip coordinates in the questions
        // are worked out for.
        savePicture(package.folder() + "map.png", 300, 200);
        savePicture(package.folder() + "board.png", 300, 200);
        savePicture(package.folder() + "a.png", 20, 20);
        savePicture(package.folder() + "b.png", 20, 20);
        auto data = package.load();
        data::setCurrentTestData(data.get());
        script::ScriptHost host(*data);
        // The previous events are kept so they can be restored once the window is gone.
        script::Events* previous = script::setEvents(&host);
        host.LoadRuntimeScript();
        host.CompileQuestionScripts();
        installVMScript(*data, host, StartupPaths{});
        vt::RecordingPresenter messages;
        // The driver opens the picture dialogs for the UserInput calls; the answerer drives each
        // modal window with the next queued function, in order.
        dialogs::InputDialogDriver inputs(package.folder(), true);
        messages.inputs = &inputs;
        vt::ModalAnswerer answerer;
        answerer.then(run.hotSpot);
        answerer.then(run.dragAndDrop);
        {
            scoring::ScoreKeeper score(*data);
            delivery::DeliveryHooks hooks;
            scoring::installScoringHooks(hooks, *data, score); // the log is kept at each answer
            delivery::frmMain window(*data, hooks);
            ASSERT_EQ(window.openWindow(), delivery::OpenOutcome::Shown) << run.how;
            // Non-modal, so show returns at once and the test can click Next and Back itself.
            window.setModal(false);
            window.show();
            window.runOnView(); // the first question asks its window
            auto* next = window.findChild<QPushButton*>("cmdNext");
            auto* back = window.findChild<QPushButton*>("cmdBack");
            QTest::mouseClick(next, Qt::LeftButton); // the second question asks its window
            QTest::mouseClick(back, Qt::LeftButton); // saves it; the first keeps its answer
            EXPECT_EQ(answerer.handled(), 2) << run.how << ": each window once";
        }
        removeVMScript();
        script::setEvents(previous);
        QFile log(scoring::studentLogPath(*data));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << run.how;
        const QByteArray bytes = log.readAll();
        // The log holds one fixed-size record per question; the first two are sliced out for the
        // two questions.
        ASSERT_GE(bytes.size(), 2 * scoring::StudentLogRecordSize) << run.how;
        const auto first = data::QuestionStateRecord::fromBytes(
            QByteArrayView(bytes).first(scoring::StudentLogRecordSize));
        const auto second = data::QuestionStateRecord::fromBytes(QByteArrayView(bytes).sliced(
            scoring::StudentLogRecordSize, scoring::StudentLogRecordSize));
        EXPECT_EQ(first.typedAnswer(), run.hotSpotAnswer) << run.how;
        EXPECT_EQ(second.typedAnswer(), run.dragAndDropAnswer) << run.how;
        // Next judged the first question against its key.
        const bool mouse = QLatin1String(run.how) == QLatin1String("mouse");
        // The first question was judged when Next was clicked: the mouse click lands inside the
        // area, so it is correct, while the keyboard mark is off it.
        EXPECT_EQ(first.answerStatus(), mouse ? data::StatusCorrect : data::StatusWrong) << run.how;
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join("\n").toStdString();
        // Cleared because data is released at the end of this pass.
        data::setCurrentTestData(nullptr);
    }
}

} // namespace
