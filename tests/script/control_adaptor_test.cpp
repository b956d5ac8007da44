// Windows and controls as scripts reach them: "main.cmdNext.Caption", control arrays by index,
// twips, colours, fonts, list members and methods, through one adaptor per control.
#include "script_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace velmora::script;
using velmora::script::testing::ScriptHostOn;
using velmora::script::testing::ScriptPackage;

// Creates a named child of window, which Qt's parent ownership deletes along with the window.
template <class W> W* add(QWidget& window, const QString& name) {
    auto* widget = new W(&window);
    widget->setObjectName(name);
    return widget;
}

// The two controls named button, with index properties 1 and 2, form a control array that scripts
// reach as button(1) and button(2).
struct Window {
    Window() {
        window.setObjectName("frmMain");
        next = add<QPushButton>(window, "cmdNext");
        label = add<QLabel>(window, "lblObjective");
        edit = add<QLineEdit>(window, "txtName");
        check = add<QCheckBox>(window, "chkMark");
        combo = add<QComboBox>(window, "cmbList");
        list = add<QListWidget>(window, "lstItems");
        for (int i = 1; i <= 2; ++i) {
            auto* element = add<QPushButton>(window, "button");
            element->setProperty("index", i);
            element->setText(QString("Element %1").arg(i));
        }
        // Set in pixels; the script's Move later changes it to 10,30, 100 by 40.
        next->setGeometry(10, 20, 100, 30);
    }
    QWidget window;
    QPushButton* next;
    QLabel* label;
    QLineEdit* edit;
    QCheckBox* check;
    QComboBox* combo;
    QListWidget* list;
};

class ControlAdaptorTest : public ::testing::Test {
protected:
    ScriptPackage package;
    // Declared after package, so the package already exists when the host is built from it.
    ScriptHostOn h{package};
    Window w;
    void SetUp() override {
        // The runtime script is loaded first, then the window is registered as Main, which scripts
        // reach as main.
        h.host.LoadRuntimeScript();
        h.host.registerWindow("Main", &w.window);
    }
};

TEST_F(ControlAdaptorTest, StatementsReachTheControlsAndReadBack) {
    // Move takes twips: 150, 450, 1500 and 600 become 10, 30, 100 and 40 pixels at 15 twips per
    // pixel; RGB(255, 128, 0) reads back as 255 + 128 × 256 = 33023; a bare control stands for its
    // Caption or Text; AddItem with an index inserts at that index, and ListIndex is -1 while
    // nothing is selected.
    struct Case {
        const char* statement;
        const char* expression;
        const char* expected;
    } cases[] = {
        {"main.cmdNext.Caption = \"Go\"", "main.cmdNext.Caption", "Go"},
        {"main.cmdNext.Left = 300", "main.cmdNext.Left", "300"},
        {"main.cmdNext.Move 150, 450, 1500, 600", "main.cmdNext.Top & \",\" & main.cmdNext.Width",
         "450,1500"},
        {"main.cmdNext.BackColor = RGB(255, 128, 0)", "main.cmdNext.BackColor", "33023"},
        {"main.cmdNext.FontBold = True : main.cmdNext.FontSize = 12",
         "main.cmdNext.FontBold & main.cmdNext.FontSize", "True12"},
        {"main.cmdNext.Visible = False", "main.cmdNext.Visible", "False"},
        {"main.lblObjective = \"Default\"", "main.lblObjective.Caption", "Default"},
        {"main.txtName.Text = \"Ann\"", "\"\" & main.txtName", "Ann"},
        {"main.chkMark.Value = 1", "main.chkMark.Value", "1"},
        {"main.cmbList.AddItem \"a\" : main.cmbList.AddItem \"b\" : main.cmbList.ListIndex = 1",
         "main.cmbList.ListCount & main.cmbList.Text", "2b"},
        {"main.lstItems.AddItem \"x\" : main.lstItems.AddItem \"w\", 0",
         "main.lstItems.List(0) & main.lstItems.ListIndex", "w-1"},
        {"main.button(2).Caption = \"Hint\"", "main.button(1).Caption & \"/\" & main.button(2)",
         "Element 1/Hint"},
        {"main.Caption = \"Test\"", "main.Caption & TypeName(main.cmdNext)", "TestCommandButton"},
    };
    // Each case runs its statement, then evaluates the expression and compares the resulting text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        ASSERT_TRUE(h.run(c.statement));
        EXPECT_EQ(h.value(c.expression), c.expected);
    }
    // The widget itself holds the pixel values converted from the twips given to Move.
    EXPECT_EQ(w.next->geometry(), QRect(10, 30, 100, 40));
    EXPECT_TRUE(w.next->font().bold());
    EXPECT_EQ(w.label->text(), "Default");
    EXPECT_EQ(w.check->checkState(), Qt::Checked);
    EXPECT_EQ(w.combo->currentText(), "b");
    EXPECT_EQ(w.window.windowTitle(), "Test");
}

TEST_F(ControlAdaptorTest, MembersAKindLacksAndUnknownControlsAreScriptErrors) {
    // Each statement must fail: a button has no ListIndex, no control is named nothere, far is not
    // a number, the array has no element 7, and the fresh list has no item 3.
    for (const char* statement :
         {"x = main.cmdNext.ListIndex", "x = main.nothere.Caption", "main.cmdNext.Left = \"far\"",
          "x = main.button(7).Caption", "main.lstItems.RemoveItem 3"}) {
        SCOPED_TRACE(statement);
        EXPECT_FALSE(h.run(statement));
    }
}

// The adaptor keeps what it found: a control deleted and made again under its name is found
// again, and a window registered anew gives its own controls.
TEST_F(ControlAdaptorTest, ControlsMadeAgainAreFoundAgain) {
    ASSERT_EQ(h.value("main.cmdNext.Caption"), "");
    delete w.next;
    // A new button made under the deleted one's name is found by name again, with its own caption.
    auto* again = add<QPushButton>(w.window, "cmdNext");
    again->setText("Again");
    EXPECT_EQ(h.value("main.cmdNext.Caption"), "Again");

    Window other;
    other.next->setText("Other window");
    // Registering another window under Main replaces the first, so main now reaches the new
    // window's controls.
    h.host.registerWindow("Main", &other.window);
    EXPECT_EQ(h.value("main.cmdNext.Caption"), "Other window");
}

// Compiled code keeps what its names resolved to: the same code follows a control made again as
// another kind, the elements of a control array by index and a window registered anew.
TEST_F(ControlAdaptorTest, CompiledCodeFollowsControlsMadeAgain) {
    // The functions are compiled once and then called many times, so the names they resolved must
    // follow every later change.
    ASSERT_TRUE(h.host.engine().addCode(uR"(
Function NextCaption()
    NextCaption = main.cmdNext.Caption
End Function
Sub SetNextCaption(text)
    main.cmdNext.Caption = text
End Sub
Function Elements()
    Dim i
    For i = 1 To 2 : Elements = Elements & main.button(i).Caption & "/" : Next
End Function
)"));
    // Each call writes the caption and then reads it back through the compiled functions.
    for (const char* caption : {"Go", "Again"}) {
        ASSERT_TRUE(h.run(QString("SetNextCaption \"%1\"").arg(caption)));
        EXPECT_EQ(h.value("NextCaption()"), caption);
    }
    delete w.next;
    // The button is replaced by a label under the same name, and the same compiled read and write
    // now use the label's text.
    auto* label = add<QLabel>(w.window, "cmdNext");
    label->setText("A label now");
    EXPECT_EQ(h.value("NextCaption()"), "A label now");
    ASSERT_TRUE(h.run("SetNextCaption \"Set\""));
    EXPECT_EQ(label->text(), "Set");
    // Calling Elements twice in one expression yields both elements each time, by index.
    EXPECT_EQ(h.value("Elements() & Elements()"), "Element 1/Element 2/Element 1/Element 2/");

    Window other;
    other.next->setText("Other window");
    h.host.registerWindow("Main", &other.window);
    EXPECT_EQ(h.value("NextCaption()"), "Other window");
    ASSERT_TRUE(h.run("SetNextCaption \"Changed\""));
    EXPECT_EQ(other.next->text(), "Changed");
    // After the window is replaced, writes reach the new window's button and leave the label in
    // the old window unchanged.
    EXPECT_EQ(label->text(), "Set");
}

// A compiled read gives the caption of the moment, whoever changed it and however little: the
// client between reads (a text of the same length too), the script inside one loop.
TEST_F(ControlAdaptorTest, CompiledReadsFollowEveryCaptionChange) {
    ASSERT_TRUE(h.host.engine().addCode(uR"(
Function NextCaption()
    NextCaption = main.cmdNext.Caption
End Function
Function Numbered()
    Dim i
    For i = 1 To 3
        main.cmdNext.Caption = "C" & i
        Numbered = Numbered & main.cmdNext.Caption
    Next
End Function
)"));
    // The client sets the text directly between reads, including Next to Nest at the same length,
    // the same text twice and an empty text, and each read must return the current text.
    for (const char* caption : {"Next", "Nest", "Nest", "", "Finish"}) {
        w.next->setText(caption);
        EXPECT_EQ(h.value("NextCaption()"), caption);
    }
    // Inside one loop, each read returns the caption just written, and the widget keeps the last
    // one, C3.
    EXPECT_EQ(h.value("Numbered()"), "C1C2C3");
    EXPECT_EQ(w.next->text(), "C3");
}

} // namespace
