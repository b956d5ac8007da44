/*
 * Gives each main-window test a fresh package, loaded data and window, plus helpers that click the
 * window's real controls by object name. SetUp and TearDown reset the global interface settings
 * and script state so nothing carries from one test to the next. open() must run before any helper
 * that touches window or data.
 */
#pragma once
// A main question window opened on a small package, shown without modality so that the test
// drives it directly.

#include "delivery/frm_main.h"
#include "delivery/question_canvas.h"
#include "delivery_fixture.h"
#include "platform/twips.h"
#include "script/interface_settings.h"
#include "script/script_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora::testing {

class MainWindowTest : public ::testing::Test {
protected:
    // Interface settings and script state are globals, so each test starts from
    // default-constructed copies.
    void SetUp() override {
        testApplication();
        script::interfaceSettings() = script::InterfaceSettings();
        script::scriptState() = script::ScriptState();
    }
    // The window was built on *data, and data was loaded from the package, so they are released in
    // that order; settings are reset again for whatever test runs next.
    void TearDown() override {
        window.reset();
        data.reset();
        package.reset();
        script::interfaceSettings() = script::InterfaceSettings();
    }

    // Each call replaces any earlier package, data and window. setModal(false) lets show() return
    // so the test can click controls, and runOnView then runs the view step for the first
    // question.
    void open(const std::vector<QuestionSource>& questions, const Switches& switches = {},
              const QString& instructions = {}, delivery::DeliveryHooks hooks = {}) {
        package = std::make_unique<TestPackage>(questions, switches, instructions);
        data = package->load();
        window = std::make_unique<delivery::frmMain>(*data, std::move(hooks));
        ASSERT_EQ(window->openWindow(), delivery::OpenOutcome::Shown);
        window->setModal(false);
        window->show();
        window->runOnView();
    }

    // Finds a child by type and object name. A missing control records a failure naming it, and
    // the null pointer is still returned.
    template <typename W = QWidget> W* control(const QString& name) {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // All answer boxes share the name chkAnswer and are told apart by their index property; index
    // 2 is B.
    QCheckBox* answerBox(int index) { // 1..8
        for (QCheckBox* box : window->findChildren<QCheckBox*>("chkAnswer"))
            if (box->property("index").toInt() == index) return box;
        ADD_FAILURE() << "no chkAnswer " << index;
        return nullptr;
    }
    void tick(int index) { QTest::mouseClick(answerBox(index), Qt::LeftButton); }
    void press(const QString& name) {
        QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton);
    }
    void next() { press("cmdNext"); }
    void back() { press("cmdBack"); }
    QString nextCaption() { return control<QPushButton>("cmdNext")->text(); }
    // The result of find(n) is dereferenced without a check, so n must be a position of the opened
    // test.
    const data::QuestionStateRecord& state(int n) { return *data->questionStates().find(n); }

    // Records the messages the window shows; its yes field is the answer given to questions.
    RecordingPresenter messages;
    RecordingSound sounds;
    std::unique_ptr<TestPackage> package;
    std::unique_ptr<data::TestData> data;
    std::unique_ptr<delivery::frmMain> window;
};

// n choice questions with B correct.
inline std::vector<QuestionSource> simpleQuestions(int n) {
    // Only the text is set, "Question text 1" onward; every other field keeps its default.
    std::vector<QuestionSource> questions(n);
    for (int i = 0; i < n; ++i)
        questions[i].text = QString("Question text %1").arg(i + 1);
    return questions;
}

} // namespace velmora::testing
