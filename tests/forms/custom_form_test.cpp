// The script-built form: its nine control kinds created by a script, their events reaching the
// script with the control's index, the load event and CloseForm.

#include "forms/frm_custom_form.h"
#include "script/ui/control_events.h"
#include "script_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::script::testing;
using forms::CustomControlKind;

// Every handler of the form adds its name and argument to the log.
const char* const kHandlers[] = {
    "customform_load",         "customform_image_click",
    "customform_text_change",  "customform_label_click",
    "customform_button_click", "customform_checkbox_click",
    "customform_option_click", "customform_dropdown_change",
    "customform_list_click",   "customform_browser_navigatecomplete",
};

// Writes one Sub per handler; for button the body is log = log & "customform_button_click:" & i &
// ";", while the load handler takes no argument and logs just its name.
QString loggingScript() {
    QString script = "Dim log, made\r\n";
    for (const char* handler : kHandlers) {
        const bool load = QString(handler).endsWith("_load");
        script += QString("Sub %1(%2)\r\n  log = log & \"%1%3;\"\r\nEnd Sub\r\n")
                      .arg(handler, load ? "" : "i", load ? "" : ":\" & i & \"");
    }
    return script;
}

class CustomForm : public ::testing::Test {
protected:
    CustomForm() : host(package) {
        package.writeRuntimeScript(loggingScript());
        host.host.LoadRuntimeScript();
        form = std::make_unique<forms::frmCustomForm>(package.folder());
    }
    QString log() { return host.value("log"); }
    void clearLog() { ASSERT_TRUE(host.run("log = \"\"")); }

    MessageRecorder messages;
    ScriptPackage package;
    // host takes package, so package must be declared first.
    ScriptHostOn host;
    std::unique_ptr<forms::frmCustomForm> form;
};

// Kinds are trimmed and case-blind, and each kind keeps its own count: two buttons give 1 and 2,
// the first label 1; an unknown kind gives -1 and adds no widget.
TEST_F(CustomForm, KindsAreTrimmedAndCaseBlindAndEachArrayCountsFromOne) {
    form->show();
    EXPECT_EQ(host.value("customform.CreateControl(\" Button \")"), "1");
    EXPECT_EQ(host.value("customform.CreateControl(\"BUTTON\")"), "2");
    EXPECT_EQ(host.value("customform.CreateControl(\"label\")"), "1");
    const int children = form->findChildren<QWidget*>().size();
    EXPECT_EQ(host.value("customform.CreateControl(\"slider\")"), "-1");
    EXPECT_EQ(form->findChildren<QWidget*>().size(), children) << "slider created something";
    // The template at index 0 stays hidden; the new element is in front and visible with the form.
    ASSERT_TRUE(form->control(CustomControlKind::Button, 0));
    EXPECT_TRUE(form->control(CustomControlKind::Button, 0)->isHidden());
    QWidget* second = form->control(CustomControlKind::Button, 2);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(host.run("customform.button(2).Caption = \"Go\""));
    EXPECT_EQ(static_cast<QPushButton*>(second)->text(), "Go");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CustomForm, FixedForTheStudentSizedByTheScript) {
    // At 15 twips a pixel, 6270 x 4530 is 418 x 302; min equal to max keeps the size fixed for the
    // student.
    EXPECT_EQ(form->size(), QSize(418, 302)); // 6270 x 4530 twips
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // The later Move overrides the Width: 7500 x 3000 twips is 500 x 200, and the size stays
    // fixed.
    ASSERT_TRUE(host.run("customform.Width = 9000 : customform.Move 0, 0, 7500, 3000"));
    EXPECT_EQ(form->size(), QSize(500, 200));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

// A control made while the form is hidden stays hidden after the form is shown, unlike one made on
// a shown form.
TEST_F(CustomForm, ControlsMadeOnAHiddenFormAreHidden) {
    EXPECT_EQ(host.value("customform.CreateControl(\"text\")"), "1");
    form->show();
    EXPECT_TRUE(form->control(CustomControlKind::Text, 1)->isHidden());
}

// Each case makes two controls of one kind, acts on the second and expects its handler with index
// 2.
TEST_F(CustomForm, EveryKindRaisesItsEventWithTheIndex) {
    form->show();
    struct Case {
        const char* kind;
        std::function<void(QWidget*)> act;
        const char* logged;
    };
    const Case cases[] = {
        {"image", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); },
         "customform_image_click:2;"},
        {"text", [](QWidget* w) { QTest::keyClick(w, Qt::Key_X); }, "customform_text_change:2;"},
        {"label", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); },
         "customform_label_click:2;"},
        {"button", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); },
         "customform_button_click:2;"},
        {"checkbox", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); },
         "customform_checkbox_click:2;"},
        {"option", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); },
         "customform_option_click:2;"},
        {"dropdown", [](QWidget* w) { static_cast<QComboBox*>(w)->setCurrentIndex(1); },
         "customform_dropdown_change:2;"},
        {"list", [](QWidget* w) { static_cast<QListWidget*>(w)->setCurrentRow(1); },
         "customform_list_click:2;"},
    };
    for (const Case& c : cases) {
        // Each kind counts from 1 on its own, so the second control of every kind is index 2.
        ASSERT_EQ(host.value(QString("customform.CreateControl(\"%1\")").arg(c.kind)), "1");
        ASSERT_EQ(host.value(QString("customform.CreateControl(\"%1\")").arg(c.kind)), "2");
        // Lists get their items from the script, as authors fill them.
        if (QString(c.kind) == "dropdown" || QString(c.kind) == "list") {
            ASSERT_TRUE(
                host.run(QString("customform.%1(2).AddItem \"a\" : customform.%1(2).AddItem \"b\"")
                             .arg(c.kind)));
        }
        clearLog();
        QWidget* element = form->control(*forms::customControlKind(c.kind), 2);
        ASSERT_TRUE(element) << c.kind;
        // A fixed 24x24 area makes sure the click at the widget's centre lands on it.
        element->setGeometry(10, 10, 24, 24);
        c.act(element);
        EXPECT_EQ(log(), c.logged) << c.kind;
    }
    // front() is reached only when the check fails, that is when shown is not empty.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().second.toStdString();
}

// The load event runs at the first show, not at CreateControl; CloseForm hides the form and
// unloads it.
TEST_F(CustomForm, LoadsAtFirstUseAndCloseFormUnloads) {
    EXPECT_EQ(host.value("customform.CreateControl(\"list\")"), "1");
    EXPECT_EQ(host.value("customform.CreateControl(\"list\")"), "2");
    form->show();
    EXPECT_EQ(log(), "customform_load;");
    EXPECT_TRUE(host.run("customform.CloseForm"));
    EXPECT_FALSE(form->isVisible());
    // Flushes deferred deletions so the unloaded controls are really gone before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form->control(CustomControlKind::List, 1)) << "the controls go with the form";
    // Used again: loaded afresh, the arrays count from 1 again.
    EXPECT_EQ(host.value("customform.CreateControl(\"list\")"), "1");
    EXPECT_EQ(log(), "customform_load;customform_load;");
}

// The controls' own events go through the control-event queue of the form, named after the
// control array: typing into a text box queues "Changed", clicking into it "GotFocus"; a check
// box raises neither.
TEST_F(CustomForm, TextBoxesQueueFocusAndChangeEvents) {
    // Records each handler name the pump runs; the form is registered under its script name so
    // queued events are named after it.
    QStringList ran;
    script::ControlEventPump pump(
        [&ran](const QString& handler, const QVariantList&) { ran << handler; });
    pump.install();
    pump.windowRegistered(forms::kCustomFormScriptName, form.get());
    form->show();
    ASSERT_EQ(host.value("customform.CreateControl(\"text\")"), "1");
    ASSERT_EQ(host.value("customform.CreateControl(\"checkbox\")"), "1");
    QWidget* text = form->control(CustomControlKind::Text, 1);
    QWidget* box = form->control(CustomControlKind::CheckBox, 1);
    box->setGeometry(10, 60, 24, 24);
    // The form is made active so setFocus gives real focus and queues GotFocus.
    QApplication::setActiveWindow(form.get());
    text->setFocus();
    QTest::keyClicks(text, "ab");
    QTest::mouseClick(box, Qt::LeftButton);
    // Queued events run only here, so the counts below cover both the typing and the click: two
    // letters give two Changed events.
    pump.DrainControlEvents(form.get());
    EXPECT_EQ(ran.count("On_CustomForm_text_GotFocus"), 1) << ran.join(' ').toStdString();
    EXPECT_EQ(ran.count("On_CustomForm_text_Changed"), 2) << ran.join(' ').toStdString();
    for (const QString& handler : ran)
        EXPECT_FALSE(handler.contains("checkbox") && !handler.contains("Mouse"))
            << handler.toStdString();
}

} // namespace
