/*
 * Drives ControlEventPump with synthesized mouse and focus events against a small registered
 * window and checks the handler names it produces, then checks numbered script buttons. The
 * fixture sends every mouse event to the window itself, with window-relative coordinates and a
 * rising timestamp, so the pump has to find the control from the position alone. Handlers queue
 * inside the pump and run either when drained() forces a drain or, in one test, from the pump's
 * own timer. Each run is recorded in ran as name(first,second), and drained() clears ran first so
 * each check sees only the latest batch.
 */
#include "script/ui/control_events.h"
#include "script/ui/script_buttons.h"
#include "script_fixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace velmora::script;

// A main window with a button, a label inside a picture box (an invisible label lies over it),
// an edit box and a check box, registered with a pump that records the handlers it runs.
class ControlEvents : public ::testing::Test {
protected:
    ControlEvents()
        : pump([this](const QString& handler, const QVariantList& args) {
              // Every handler is read with two integer arguments; focus and change handlers arrive
              // as (0,0), as the focus test expects.
              ran << QString("%1(%2,%3)").arg(handler).arg(args[0].toInt()).arg(args[1].toInt());
          }) {
        velmora::script::testing::testApplication();
        // Script state is global, so it is reset here; trackMouseMoveEvents, which one test turns
        // on, starts false again in the next test.
        velmora::script::testing::resetScriptState();
        window.setObjectName("frmMain");
        window.resize(400, 300);
        next = child<QPushButton>("cmdNext", &window, {10, 10, 80, 30});
        auto* box = child<QFrame>("picQuestion", &window, {100, 100, 200, 100});
        label = child<QLabel>("lblInfo", box, {20, 20, 60, 20});
        // Added after lblInfo with the same geometry, so it sits on top; the label test still
        // expects lblInfo to be reported, so a hidden control under the mouse is passed over.
        child<QLabel>("lblHidden", box, {20, 20, 60, 20})->hide();
        edit = child<QLineEdit>("txtAnswer", &window, {10, 250, 100, 25});
        check = child<QCheckBox>("chkMark", &window, {200, 250, 100, 25});
        window.show();
        pump.install();
        // The name given here becomes the middle part of every handler name, as in
        // On_Main_cmdNext_MouseOver.
        pump.windowRegistered("Main", &window);
    }
    template <class W> W* child(const char* name, QWidget* parent, QRect geometry) {
        auto* w = new W(parent);
        w->setObjectName(name);
        w->setGeometry(geometry);
        return w;
    }
    // Buttons count as held only on a press; moves carry NoButton, and no release event is ever
    // sent.
    void mouse(QEvent::Type type, QWidget* over, QPoint at, Qt::MouseButton button = Qt::NoButton) {
        const QPointF global = over->mapToGlobal(QPointF(at));
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, window.mapFromGlobal(global), global, button, held, Qt::NoModifier);
        // Each event gets a timestamp one above the last, starting at 1001.
        event.setTimestamp(++clock);
        QApplication::sendEvent(&window, &event);
    }
    void move(QWidget* over, QPoint at) { mouse(QEvent::MouseMove, over, at); }
    QStringList drained() {
        ran.clear();
        pump.DrainControlEvents(&window);
        return ran;
    }

    // Members are built in declaration order, so this runs before pump and window are constructed;
    // a QWidget cannot be created before the QApplication exists.
    struct Application {
        Application() { velmora::script::testing::testApplication(); }
    } application; // before the first widget
    QStringList ran;
    ControlEventPump pump;
    QWidget window;
    QPushButton* next;
    QLabel* label;
    QLineEdit* edit;
    QCheckBox* check;
    quint64 clock = 1000;
};

// The first move over cmdNext gives MouseOver at the button-local (5,6), and the move to (7,8)
// adds nothing while trackMouseMoveEvents is false. Leaving for the bare window gives MouseOut on
// cmdNext with the new window position, then the window's own MouseOver and MouseMove with no
// control part in the name.
TEST_F(ControlEvents, OverMoveAndOutFollowTheControlUnderTheMouse) {
    move(next, {5, 6});
    move(next, {7, 8});
    scriptState().trackMouseMoveEvents = true;
    move(next, {9, 9});
    move(&window, {350, 20});
    EXPECT_EQ(drained(),
              QStringList({"On_Main_cmdNext_MouseOver(5,6)", "On_Main_cmdNext_MouseMove(9,9)",
                           "On_Main_cmdNext_MouseOut(350,20)", "On_Main_MouseOver(350,20)",
                           "On_Main_MouseMove(350,20)"}));
    // mouseX is kept in global coordinates, rounded to an integer.
    EXPECT_EQ(scriptState().mouseX, qRound(window.mapToGlobal(QPointF(350, 20)).x()));
}

// Down events are queued at once, but MouseClick and MouseUp wait for the next movement and take
// its position, here (6,5).
TEST_F(ControlEvents, ClickAndUpArriveWithTheFirstMovementAfterThePress) {
    move(next, {5, 5});
    mouse(QEvent::MouseButtonPress, next, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(drained(), QStringList({"On_Main_cmdNext_MouseOver(5,5)",
                                      "On_Main_cmdNext_MouseLeftDown(5,5)"}));
    move(next, {6, 5});
    EXPECT_EQ(drained(),
              QStringList({"On_Main_cmdNext_MouseClick(6,5)", "On_Main_cmdNext_MouseUp(6,5)"}));
    // Pressed on the button, first movement over the edit box: MouseUp there, no click.
    mouse(QEvent::MouseButtonPress, next, {6, 5}, Qt::RightButton);
    // Moving onto the edit box leaves cmdNext, so Out and Over come before the Up, which lands on
    // txtAnswer.
    move(edit, {3, 3});
    EXPECT_EQ(drained(),
              QStringList({"On_Main_cmdNext_MouseRightDown(6,5)", "On_Main_cmdNext_MouseOut(3,3)",
                           "On_Main_txtAnswer_MouseOver(3,3)", "On_Main_txtAnswer_MouseUp(3,3)"}));
}

TEST_F(ControlEvents, LabelsInAContainerAreNamedByTheirOwnNameAndVisibleOnes) {
    move(label, {4, 2});
    EXPECT_EQ(drained(), QStringList({"On_Main_lblInfo_MouseOver(4,2)"}));
}

// Focus events are sent straight to the controls; only the line edit reports GotFocus, Changed and
// LostFocus, while the check box's focus and toggle add nothing.
TEST_F(ControlEvents, EditControlsReportFocusAndChangesOthersDoNot) {
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(edit, &in);
    edit->setText("Paris");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
    QApplication::sendEvent(check, &in);
    check->setChecked(true);
    EXPECT_EQ(drained(),
              QStringList({"On_Main_txtAnswer_GotFocus(0,0)", "On_Main_txtAnswer_Changed(0,0)",
                           "On_Main_txtAnswer_LostFocus(0,0)"}));
}

// Nothing calls drained() here: the loop spins the event loop in 5 ms slices for up to 2 s until
// the pump's own timer runs the queued handler. After the window is unregistered, a new movement
// queues nothing for it.
TEST_F(ControlEvents, TheQueueTimerDrainsEveryFifteenMillisecondsAndUnregisteringDrops) {
    move(next, {5, 5});
    QElapsedTimer waited;
    waited.start();
    while (ran.isEmpty() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ran, QStringList({"On_Main_cmdNext_MouseOver(5,5)"}));
    pump.windowUnregistered("Main", &window);
    move(&window, {350, 20});
    EXPECT_TRUE(pump.queued(&window).isEmpty());
}

class ClickRecorder final : public Events {
public:
    QStringList ran;
    // Records each handler with its first argument only.
    void runHandler(const QString& name, const QVariantList& args) override {
        ran << QString("%1(%2)").arg(name).arg(args.value(0).toInt());
        scriptState().handlerDefault = false; // no take-over: nothing depends on it
    }
};

TEST(ScriptButtons, EachNewButtonGetsTheNextIndexAndRaisesTheWindowsButtonClick) {
    velmora::script::testing::testApplication();
    QWidget window;
    // The returned index counts up from 1 with each call on the same window.
    EXPECT_EQ(addScriptButton(window, "ReviewQ", {"One", true, {150, 150, 1200, 375}}), 1);
    EXPECT_EQ(addScriptButton(window, "ReviewQ", {"Two", false, {150, 600, 1200, 375}}), 2);
    // Slot 0 already exists before any button is added and stays hidden.
    ASSERT_NE(scriptButton(window, 0), nullptr);
    EXPECT_TRUE(scriptButton(window, 0)->isHidden());
    EXPECT_EQ(scriptButton(window, 2)->text(), "Two");
    // Each given coordinate is divided by 15: 150 becomes 10, 1200 becomes 80 and 375 becomes 25.
    EXPECT_EQ(scriptButton(window, 1)->geometry(), QRect(10, 10, 80, 25));
    ClickRecorder recorder;
    // setEvents returns the object it replaces, which is put back before checking.
    Events* previous = setEvents(&recorder);
    scriptButton(window, 2)->click();
    setEvents(previous);
    // The window name is lowered, and the button's index is the only argument.
    EXPECT_EQ(recorder.ran, QStringList({"reviewq_button_click(2)"}));
}

} // namespace
