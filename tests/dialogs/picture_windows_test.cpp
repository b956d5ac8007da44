// The hotspot and drag-and-drop windows with the mouse and with the keyboard, and the two
// entry points with pictures in a test data folder.
#include "../delivery/delivery_fixture.h"
#include "data/test_data.h"
#include "dialogs/frm_drag_and_drop.h"
#include "dialogs/frm_hot_spot.h"
#include "dialogs/picture_inputs.h"
#include "platform/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

using namespace velmora::dialogs;

// Builds a solid picture of an exact pixel size, so each test knows its width and height.
QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Converts twips to pixels axis by axis; kMap's comment gives the scale, 1500 twips to 100 pixels.
QPoint pixels(QPoint twips) {
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y())};
}

// Sends one key the given number of times; a count of 0 sends nothing, as when a keyboard move has
// no remainder after its tens.
void keys(QWidget* widget, int key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i)
        QTest::keyClick(widget, Qt::Key(key), modifiers);
}

// Creates the test application before each test; events records for the whole test, and tests then
// check which handler names it collected.
class PictureWindows : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }
    RecordingEvents events;
};

// Clicks at 110,60, 120,70 and 101,51 fall inside this area; 250,150 and 20,170 fall outside.
const HotSpotRequest kMap{"map.png", QRect(1500, 750, 600, 450)}; // pixels 100,50 40x30

// Each click sets the result at once: the first places the marker, a second anywhere removes it,
// and Submit closes the window once a marker is placed.
TEST_F(PictureWindows, HotSpotClickUndoClickSubmit) {
    frmHotSpot window(kMap, filled(300, 200, Qt::white), "earlier answer");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Hotspot : Click proper area on image");
    EXPECT_FALSE(window.submitButton()->isEnabled()) << "no Submit before a click";
    EXPECT_EQ(window.submitButton()->text(), "&Submit Selection");
    EXPECT_TRUE(window.submitButton()->font().bold());
    QTest::mouseClick(window.submitButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.findChild<QLabel*>("lblPrevAnswer")->text(), "earlier answer");

    QTest::mouseClick(window.picture(), Qt::LeftButton, {}, QPoint(110, 60));
    EXPECT_EQ(window.result(), "On the Mark");
    EXPECT_TRUE(window.submitButton()->isEnabled());
    EXPECT_EQ(window.windowTitle(), "Hotspot : To undo selection, click anywhere on image.");
    auto* marker = window.findChild<QLabel*>("lblMarker");
    EXPECT_TRUE(marker->isVisible());
    EXPECT_LE((marker->geometry().center() - QPoint(110, 60)).manhattanLength(), 2)
        << "the marker sits on the click";

    QTest::mouseClick(window.picture(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window.submitButton()->isEnabled()) << "the second click undoes";
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(window.windowTitle(), "Hotspot : Click proper area on image.");

    // 250,150 is outside the area, so Submit closes the window with the off-the-mark answer.
    QTest::mouseClick(window.picture(), Qt::LeftButton, {}, QPoint(250, 150));
    QTest::mouseClick(window.submitButton(), Qt::LeftButton);
    EXPECT_EQ(window.result(), "Off the Mark");
    EXPECT_EQ(window.result(), QString(kOffTheMark));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(events.handlers.contains("hotspot_cmdok_click"));
    EXPECT_TRUE(events.handlers.contains("hotspot_load"));
}

// A mouse click on one window gives the expected answer; a second window, driven by keys alone to
// the same pixel, must answer alike.
TEST_F(PictureWindows, HotSpotKeyboardGivesTheMouseResult) {
    struct Case {
        QPoint mouseAt; // pixels on the picture
        const char* result;
    };
    for (const Case& c : {Case{{120, 70}, "On the Mark"}, Case{{20, 170}, "Off the Mark"}}) {
        frmHotSpot byMouse(kMap, filled(300, 200, Qt::white), {});
        byMouse.show();
        QTest::mouseClick(byMouse.picture(), Qt::LeftButton, {}, c.mouseAt);

        frmHotSpot byKeys(kMap, filled(300, 200, Qt::white), {});
        byKeys.show();
        // Keys reach only the focused widget of the active window, so the test waits for
        // activation before Tab moves focus to the picture.
        QApplication::setActiveWindow(&byKeys);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&byKeys));
        QTest::keyClick(&byKeys, Qt::Key_Tab);
        ASSERT_TRUE(byKeys.picture()->hasFocus()) << "Tab reaches the picture";
        const QPoint start = pixels(byKeys.keyboardCursor()); // the middle: 150, 100
        const QPoint move = c.mouseAt - start;
        keys(byKeys.picture(), Qt::Key_Up, 3, Qt::ShiftModifier); // then cancelled
        keys(byKeys.picture(), Qt::Key_Escape, 1);
        EXPECT_EQ(pixels(byKeys.keyboardCursor()), start) << "Esc cancels the move";
        EXPECT_TRUE(byKeys.isVisible()) << "Esc does not close the window";
        // Each axis moves by Shift+arrow steps of 10 pixels for the tens and plain arrows of 1
        // pixel for the rest; for 20,170, dx = -130 gives 13 Shift+Left and dy = 70 gives 7
        // Shift+Down, with no plain steps.
        const int dx = move.x(), dy = move.y();
        keys(byKeys.picture(), dx < 0 ? Qt::Key_Left : Qt::Key_Right, std::abs(dx) / 10,
             Qt::ShiftModifier);
        keys(byKeys.picture(), dx < 0 ? Qt::Key_Left : Qt::Key_Right, std::abs(dx) % 10);
        keys(byKeys.picture(), dy < 0 ? Qt::Key_Up : Qt::Key_Down, std::abs(dy) / 10,
             Qt::ShiftModifier);
        keys(byKeys.picture(), dy < 0 ? Qt::Key_Up : Qt::Key_Down, std::abs(dy) % 10);
        EXPECT_EQ(pixels(byKeys.keyboardCursor()), c.mouseAt);
        EXPECT_FALSE(byKeys.submitButton()->isEnabled());
        // Return places the marker at the keyboard cursor as a click would; it enables Submit
        // without pressing it.
        keys(byKeys.picture(), Qt::Key_Return, 1);
        EXPECT_TRUE(byKeys.submitButton()->isEnabled()) << "Enter places the marker";
        EXPECT_TRUE(byKeys.isVisible()) << "Enter is not the default button";
        EXPECT_EQ(byKeys.result(), byMouse.result());
        EXPECT_EQ(byKeys.result(), c.result);
    }
}

// Each object gives its picture, its start and its proper place in twips; drops snap to the
// nearest 150-twip point, so 1005 becomes 1050 and 960 becomes 900.
DragAndDropRequest puzzle() {
    DragAndDropRequest request;
    request.background = "board.png";
    request.gridStep = 10; // 150 twips
    request.objects = {{"a.png", {150, 150}, {1050, 900}},
                       {"b.png", {150, 900}, {2100, 1500}},
                       {"c.png", {150, 1650}, {3000, 300}}};
    return request;
}

// The third image is null, so object 2 shows its number in place of a picture.
std::vector<QImage> tiles() {
    return {filled(20, 20, Qt::red), filled(20, 20, Qt::green), QImage()};
}

TEST_F(PictureWindows, DragAndDropWithTheMouse) {
    frmDragAndDrop window(puzzle(), filled(300, 200, Qt::white), tiles(), "Put the tiles.", {});
    window.show();
    EXPECT_EQ(window.instructions()->text(), "Put the tiles.") << "a one-line question text";
    EXPECT_FALSE(window.submitButton()->isEnabled());
    EXPECT_EQ(window.object(2)->text(), "2") << "a picture that does not load: a placeholder";
    dragTo(window.object(0), QPoint(67, 64)); // 1005, 960 twips: snaps to 1050, 900
    EXPECT_EQ(window.board().position(0), QPoint(1050, 900));
    // The board keeps twips while the widget sits in pixels: 1050,900 twips is 70,60.
    EXPECT_EQ(window.object(0)->pos(), QPoint(70, 60));
    EXPECT_TRUE(window.submitButton()->isEnabled());
    EXPECT_TRUE(window.resetButton()->isEnabled());
    // A drop outside the background is kept on it, at 150,2850 twips rather than at a negative x
    // or below the bottom.
    dragTo(window.object(1), QPoint(-40, 500)); // left of the background, below its bottom
    EXPECT_EQ(window.board().position(1), QPoint(150, 2850));
    // Reset returns every object to its start, so nothing counts as moved and Submit is disabled
    // again.
    QTest::mouseClick(window.resetButton(), Qt::LeftButton);
    EXPECT_EQ(window.board().position(0), QPoint(150, 150));
    EXPECT_FALSE(window.submitButton()->isEnabled());
    // 70,60 and 200,20 are the places of objects 0 and 2; object 1 stays at its start, so the
    // result names it alone, counting from 0.
    dragTo(window.object(0), QPoint(70, 60));
    dragTo(window.object(2), QPoint(200, 20));
    QTest::mouseClick(window.submitButton(), Qt::LeftButton);
    EXPECT_EQ(window.result(), "[Incorrect Positions for Objects 1 ]");
    EXPECT_TRUE(events.handlers.contains("draganddrop_cmdreset_click"));
    EXPECT_TRUE(events.handlers.contains("draganddrop_cmdsubmit_click"));
}

TEST_F(PictureWindows, DragAndDropKeyboardGivesTheMouseResult) {
    frmDragAndDrop byMouse(puzzle(), filled(300, 200, Qt::white), tiles(), "Line one\r\nTwo", {});
    byMouse.show();
    // A question text with a line break is not shown as it is: the instructions then open with
    // this fixed sentence.
    EXPECT_TRUE(byMouse.instructions()->text().startsWith("Drag the objects into their proper "
                                                          "places as per the question."));
    dragTo(byMouse.object(0), QPoint(70, 60));
    dragTo(byMouse.object(1), QPoint(140, 100));
    QTest::mouseClick(byMouse.submitButton(), Qt::LeftButton);

    frmDragAndDrop byKeys(puzzle(), filled(300, 200, Qt::white), tiles(), {}, {});
    byKeys.show();
    QApplication::setActiveWindow(&byKeys);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&byKeys));
    byKeys.background()->setFocus();
    QTest::keyClick(&byKeys, Qt::Key_Tab);
    ASSERT_TRUE(byKeys.object(0)->hasFocus()) << "Tab reaches the first object";
    keys(byKeys.object(0), Qt::Key_Right, 6); // 150 + 6 x 150 = 1050
    keys(byKeys.object(0), Qt::Key_Down, 5);  // 150 + 5 x 150 = 900
    keys(byKeys.object(0), Qt::Key_Return, 1);
    EXPECT_EQ(byKeys.board().position(0), QPoint(1050, 900));
    EXPECT_TRUE(byKeys.isVisible()) << "Enter drops; it does not press Submit";
    QTest::keyClick(&byKeys, Qt::Key_Tab);
    ASSERT_TRUE(byKeys.object(1)->hasFocus()) << "Tab reaches the next object";
    // Shift+Right jumps 1500 twips a press; Esc puts object 1 back at its start, 10,60 pixels or
    // 150,900 twips.
    keys(byKeys.object(1), Qt::Key_Right, 2, Qt::ShiftModifier);
    keys(byKeys.object(1), Qt::Key_Escape, 1);
    EXPECT_EQ(byKeys.object(1)->pos(), QPoint(10, 60)) << "Esc takes it back";
    EXPECT_EQ(byKeys.board().position(1), QPoint(150, 900));
    keys(byKeys.object(1), Qt::Key_Right, 1, Qt::ShiftModifier); // 150 + 1500 = 1650
    keys(byKeys.object(1), Qt::Key_Right, 3);                    // 2100
    keys(byKeys.object(1), Qt::Key_Down, 4);                     // 1500
    // Key_Enter drops like Return; object 2 is never moved, so the answer names it, as the mouse
    // window's does.
    keys(byKeys.object(1), Qt::Key_Enter, 1);
    QTest::mouseClick(byKeys.submitButton(), Qt::LeftButton);
    EXPECT_EQ(byKeys.result(), byMouse.result());
    EXPECT_EQ(byKeys.result(), "[Incorrect Positions for Objects 2 ]");
}

// The entry points with a test data folder holding the pictures.
class PictureInputs : public PictureWindows {
protected:
    // Writes the named pictures into a temporary folder and makes it the current test data, so the
    // entry points find files by bare name; TearDown clears it before the folder goes.
    void SetUp() override {
        PictureWindows::SetUp();
        filled(300, 200, Qt::white).save(dir.filePath("map.png"));
        filled(20, 20, Qt::red).save(dir.filePath("a.png"));
        data::setCurrentTestData(&data);
    }
    void TearDown() override { data::setCurrentTestData(nullptr); }
    QTemporaryDir dir;
    // Declared after dir, so dir exists when data takes its path.
    data::TestData data{dir.path()};
    RecordingPresenter presenter;
};

// Each step handles one modal window in turn: the first closes it with nothing chosen, so
// askHotSpot shows the message and opens it again; the second clicks inside the area and submits.
TEST_F(PictureInputs, HotSpotIsShownAgainWhileNothingIsSelected) {
    ModalAnswerer answerer;
    answerer.then([](QWidget* w) { static_cast<QDialog*>(w)->done(QDialog::Rejected); });
    answerer.then([](QWidget* w) {
        auto* window = static_cast<frmHotSpot*>(w);
        QTest::mouseClick(window->picture(), Qt::LeftButton, {}, QPoint(101, 51));
        QTest::mouseClick(window->submitButton(), Qt::LeftButton);
    });
    // The request is the picture name and the area in twips, as in kMap; the trailing line break
    // is accepted.
    EXPECT_EQ(askHotSpot("map.png,1500,750,600,450\r\n"), "On the Mark");
    EXPECT_EQ(presenter.messages,
              QStringList({"Invalid Selection: Nothing was selected. Please try again."}));
    EXPECT_EQ(answerer.handled(), 2);
}

TEST_F(PictureInputs, DragAndDropIsShownAgainWhileNothingIsMoved) {
    ModalAnswerer answerer;
    answerer.then([](QWidget* w) { static_cast<QDialog*>(w)->done(QDialog::Rejected); });
    answerer.then([](QWidget* w) {
        auto* window = static_cast<frmDragAndDrop*>(w);
        dragTo(window->object(0), QPoint(70, 60));
        QTest::mouseClick(window->submitButton(), Qt::LeftButton);
    });
    // The request is the background, the grid step, then file, start and place per object; 70,60
    // pixels is 1050,900, the one object's place.
    EXPECT_EQ(askDragAndDrop("map.png,10,a.png,150,150,1050,900"), "Correct Positions");
    EXPECT_EQ(presenter.messages,
              QStringList({"Invalid Selection: Nothing was moved. Please try again."}));
}

// A missing file, a file that is no picture and a request with no objects each answer empty with
// one message and no window.
TEST_F(PictureInputs, APictureThatDoesNotLoadIsToldAndGivesNothing) {
    ModalAnswerer answerer;
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_EQ(askHotSpot("missing.png,0,0,100,100"), "");
    EXPECT_EQ(askDragAndDrop("broken.png,10,a.png,150,150,1050,900"), "");
    EXPECT_EQ(askDragAndDrop("map.png,10"), "");
    EXPECT_EQ(presenter.messages,
              QStringList({"Hotspot: The picture \"missing.png\" could not be loaded, so this "
                           "question cannot be answered here.",
                           "Drag and Drop: The picture \"broken.png\" could not be loaded, so "
                           "this question cannot be answered here.",
                           "Drag and Drop: This drag-and-drop question names no objects to "
                           "move."}));
    EXPECT_EQ(answerer.handled(), 0) << "no window opened";
}

// The variable is removed right after the two calls, before any check, so later tests run with
// windows again.
TEST_F(PictureInputs, UnattendedRunsAnswerEmptyWithoutAWindow) {
    ModalAnswerer answerer;
    qputenv("VELMORA_UNATTENDED", "1");
    const QString hotSpot = askHotSpot("map.png,1500,750,600,450");
    const QString dragAndDrop = askDragAndDrop("map.png,10,a.png,150,150,1050,900");
    qunsetenv("VELMORA_UNATTENDED");
    EXPECT_EQ(hotSpot, "");
    EXPECT_EQ(dragAndDrop, "");
    EXPECT_EQ(answerer.handled(), 0);
    EXPECT_TRUE(presenter.messages.isEmpty()) << "nothing to repeat";
}

} // namespace
} // namespace velmora::testing
