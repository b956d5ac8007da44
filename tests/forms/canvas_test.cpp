// The canvas: pictures by control name at the first activation, key presses, resize, its timer
// and its close.

#include "forms/canvas_pictures.h"
#include "forms/frm_canvas.h"
#include "forms/frm_custom_form.h"
#include "forms/key_codes.h"
#include "script_fixture.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::script::testing;

// A picture file of a size of its own, so the test can tell which one was loaded.
QByteArray pictureBytes(int width, const char* format) {
    // Encodes a 10-pixel-high red picture of the given width into memory in the given format; the
    // width tells which file was loaded.
    QImage image(width, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// For one control name, later extensions in the order gif, jpg, bmp, ico win; a file that fails is
// named without dropping a picture already loaded, and another control's file is ignored.
TEST(CanvasPictures, LaterExtensionsWinAndBrokenFilesAreNamed) {
    testApplication();
    const struct {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> files;
        int width;          // of the picture loaded; 0 none
        const char* failed; // the file named as not loading, or empty
    } cases[] = {
        {"jpg and bmp",
         {{"logo.jpg", pictureBytes(11, "JPG")}, {"logo.bmp", pictureBytes(12, "BMP")}},
         12,
         ""},
        {"all four",
         {{"logo.gif", pictureBytes(10, "PNG")},
          {"logo.jpg", pictureBytes(11, "JPG")},
          {"logo.bmp", pictureBytes(12, "BMP")},
          {"logo.ico", pictureBytes(13, "ICO")}},
         13,
         ""},
        {"broken later file",
         {{"logo.gif", pictureBytes(10, "PNG")}, {"logo.jpg", "not a picture"}},
         10,
         "logo.jpg"},
        {"only a broken file", {{"logo.bmp", QByteArray(40, '\0')}}, 0, "logo.bmp"},
        {"upper-case file name", {{"LOGO.JPG", pictureBytes(11, "JPG")}}, 11, ""},
        {"another control's picture", {{"other.bmp", pictureBytes(12, "BMP")}}, 0, ""},
    };
    for (const auto& c : cases) {
        ScriptPackage package;
        for (const auto& [file, bytes] : c.files)
            package.writeFile(file, bytes);
        // loadNamedPicture returns the picture and the paths that failed; failures are compared by
        // their ending, so any folder before the file name does not matter.
        const forms::NamedPicture picture = forms::loadNamedPicture(package.folder(), "logo");
        EXPECT_EQ(picture.picture.isNull() ? 0 : picture.picture.width(), c.width) << c.name;
        if (*c.failed) {
            ASSERT_EQ(picture.failed.size(), 1) << c.name;
            EXPECT_TRUE(picture.failed[0].endsWith(c.failed)) << c.name;
        } else {
            EXPECT_TRUE(picture.failed.isEmpty()) << c.name;
        }
    }
}

// Letters and digits give their character codes, keypad keys their own (5 as 101, plus as 107),
// Left 37, Down 40, F1 112 and F12 123; the shift state adds 1 for Shift, 2 for Control and 4 for
// Alt.
TEST(CanvasKeys, CodesAndShiftState) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code, shift;
    } cases[] = {
        {Qt::Key_A, Qt::ShiftModifier, 65, 1},
        {Qt::Key_7, Qt::NoModifier, 55, 0},
        {Qt::Key_5, Qt::KeypadModifier, 101, 0},
        {Qt::Key_Return, Qt::NoModifier, 13, 0},
        {Qt::Key_Escape, Qt::NoModifier, 27, 0},
        {Qt::Key_Left, Qt::ControlModifier, 37, 2},
        {Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier, 40, 6},
        {Qt::Key_F1, Qt::NoModifier, 112, 0},
        {Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 123, 7},
        {Qt::Key_Plus, Qt::KeypadModifier, 107, 0},
        {Qt::Key_Space, Qt::NoModifier, 32, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::scriptKeyCode(c.key, c.modifiers), c.code) << c.key;
        EXPECT_EQ(forms::scriptShiftState(c.modifiers), c.shift) << c.key;
    }
}

// OnStart creates four controls by name, each other handler appends a tag to log, and the timer
// handler turns its timer off after its first tick.
const char* const kCanvasScript = R"(Dim log
Sub OnStart()
  frmcanvas.CreateControl "image", "logo"
  frmcanvas.CreateControl "button", "cmdGo"
  frmcanvas.CreateControl "text", "txtName"
  frmcanvas.CreateControl "image", "broken"
End Sub
Sub On_frmCanvas_Load()
  log = log & "load;"
End Sub
Sub On_frmCanvas_KeyPress(code, shift)
  log = log & "key:" & code & "," & shift & ";"
End Sub
Sub On_frmCanvas_Resize()
  log = log & "resize;"
End Sub
Sub on_frmcanvas_eventtimer()
  log = log & "tick;"
  frmcanvas.EventTimer.Enabled = False
End Sub
Sub frmcanvas_cmdGo_click()
  log = log & "go;"
End Sub
Sub frmcanvas_txtName_change()
  log = log & "change;"
End Sub
Sub OnEnd()
  log = log & "end;"
End Sub
)";

class Canvas : public ::testing::Test {
protected:
    // The order matters: files are written before the script loads, and the start handlers create
    // the controls after the canvas exists, so they are there at first activation; broken.gif
    // holds a GIF header with nothing after it.
    Canvas() : host(package) {
        package.writeRuntimeScript(kCanvasScript);
        package.writeFile("logo.jpg", pictureBytes(11, "JPG"));
        package.writeFile("logo.bmp", pictureBytes(12, "BMP"));
        package.writeFile("cmdGo.gif", pictureBytes(10, "PNG"));
        package.writeFile("broken.gif", "GIF89a but nothing after it");
        host.host.LoadRuntimeScript();
        canvas = std::make_unique<forms::frmCanvas>(package.folder());
        host.host.RunStartHandlers();
    }
    // Shows and activates the canvas, then waits up to 5 seconds for it to report its activation.
    void activate() {
        canvas->show();
        canvas->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return canvas->activated(); }, 5000));
    }
    QString log() { return host.value("log"); }

    MessageRecorder messages;
    ScriptPackage package;
    // host is built from package in the constructor, so package must be declared before it.
    ScriptHostOn host;
    std::unique_ptr<forms::frmCanvas> canvas;
};

TEST_F(Canvas, FirstActivationLoadsPicturesByNameAndRunsTheLoadHandlerOnce) {
    activate();
    auto* logo = canvas->findChild<QLabel*>("logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->pixmap().width(), 12) << "logo.bmp comes after logo.jpg";
    EXPECT_EQ(logo->cursor().shape(), Qt::PointingHandCursor);
    auto* go = canvas->findChild<QPushButton*>("cmdGo");
    ASSERT_TRUE(go);
    EXPECT_FALSE(go->icon().isNull());
    // The broken picture is named in one clear message; the file stays as it was.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "Picture Not Loaded");
    EXPECT_TRUE(messages.shown[0].second.contains("broken.gif"))
        << messages.shown[0].second.toStdString();
    EXPECT_TRUE(QFile::exists(package.folder() + "broken.gif"));
    EXPECT_TRUE(log().endsWith("load;")) << log().toStdString();
    // Later activations do nothing; the border is no longer sizable.
    canvas->hide();
    activate();
    EXPECT_EQ(log().count("load;"), 1);
    EXPECT_EQ(canvas->minimumSize(), canvas->maximumSize());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(Canvas, KeysButtonsResizeAndTimerReachTheScript) {
    activate();
    auto* name = canvas->findChild<QLineEdit*>("txtName");
    ASSERT_TRUE(name);
    name->setFocus();
    // The log is cleared before each action, so each check sees only what that action ran.
    ASSERT_TRUE(host.run("log = \"\""));
    QTest::keyClick(name, Qt::Key_Q, Qt::ShiftModifier);
    // Shift goes down first (code 16), then Q with the shift state 1: each once, though the
    // text box has the focus.
    EXPECT_EQ(log(), "key:16,1;key:81,1;change;");
    EXPECT_EQ(name->text().toUpper(), "Q") << "the text box still gets the key";
    ASSERT_TRUE(host.run("log = \"\""));
    QTest::mouseClick(canvas->findChild<QPushButton*>("cmdGo"), Qt::LeftButton);
    EXPECT_EQ(log(), "go;");
    ASSERT_TRUE(host.run("log = \"\""));
    // The canvas places its controls in pixels; the window itself measures in twips.
    ASSERT_TRUE(host.run("frmcanvas.cmdGo.Move 10, 20, 30, 40 : frmcanvas.txtName.Left = 7"));
    // The Move arguments arrive unchanged as pixel geometry, and reading them back gives the same
    // numbers.
    EXPECT_EQ(canvas->findChild<QWidget*>("cmdGo")->geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(host.value("frmcanvas.cmdGo.Width & \",\" & frmcanvas.txtName.Left"), "30,7");
    // The student cannot size the canvas any more; its script still can.
    ASSERT_TRUE(host.run("frmcanvas.Width = 6000"));
    // 6000 twips is 400 pixels; the Resize handler runs later, so the test waits for its entry.
    EXPECT_EQ(canvas->width(), 400);
    EXPECT_TRUE(QTest::qWaitFor([this] { return log().contains("resize;"); }, 5000))
        << log().toStdString();
    // A 10 ms timer fires the tick handler, which disables the timer again.
    ASSERT_TRUE(
        host.run("frmcanvas.EventTimer.Interval = 10 : frmcanvas.EventTimer.Enabled = True"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return log().contains("tick;"); }, 5000))
        << log().toStdString();
}

// A custom form open on the same folder is hidden by the canvas's close, OnEnd runs once and
// closed is emitted once.
TEST_F(Canvas, CloseClosesTheOtherWindowsRunsOnEndAndSignalsTheEnd) {
    forms::frmCustomForm form(package.folder());
    form.show();
    activate();
    QSignalSpy closed(canvas.get(), &forms::frmCanvas::closed);
    ASSERT_TRUE(host.run("log = \"\""));
    canvas->close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(log(), "end;");
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
