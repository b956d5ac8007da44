/*
 * Tests the question-count dialog frmNQuestions, the QuestionCountChoice it is built from, and
 * chooseQuestionCount, which shows the dialog modally. A suite fixture supplies the one
 * QApplication that widgets need. Recording hooks count the load and OK callbacks and can veto OK.
 * Widgets are found by object name, so those names form part of what is being tested.
 */
#include "assembly/ui/frm_nquestions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmora::assembly {
namespace {

class CountWindow : public ::testing::Test {
protected:
    // The argument count and vector are static because QApplication keeps references to them for
    // its whole lifetime. An application that already exists is reused and is not owned here.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "velmora_assembly_ui_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        // app_ is null when the application was not created here, so the delete then does nothing.
        delete app_;
        app_ = nullptr;
    }
    static QApplication* app_;
};
QApplication* CountWindow::app_ = nullptr;

// okProceeds is what okClicked returns; false keeps the dialog open.
class RecordingHooks final : public QuestionCountWindowHooks {
public:
    void windowLoaded(QDialog&) override { ++loads; }
    bool okClicked(QDialog&) override {
        ++okClicks;
        return okProceeds;
    }
    int loads = 0;
    int okClicks = 0;
    bool okProceeds = true;
};

// A count of "0" falls back to the 3 definitions. The list then offers "All" and then one entry
// per number, each with a leading space.
TEST_F(CountWindow, ShowsTheTotalAndTheList) {
    RecordingHooks hooks;
    frmNQuestions window(QStringLiteral("Algebra I"),
                         QuestionCountChoice::from(QStringLiteral("0"), 3), hooks);
    EXPECT_EQ(window.objectName(), QStringLiteral("frmNQuestions"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Algebra I"));
    auto* label = window.findChild<QLabel*>(QStringLiteral("lblMessage"));
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_TRUE(label && combo && ok);
    EXPECT_EQ(label->text(),
              QStringLiteral("This test has a total of 3 questions available. Please select from "
                             "the selector box how many of these questions you would like to "
                             "take during this session."));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    EXPECT_EQ(items, (QStringList{"All", " 1", " 2", " 3"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("All"));
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
}

// A numeric count of 12 gives 13 entries, "All" plus 1 to 12. " all " and "0" both fall back to
// the definitions count, 40.
TEST_F(CountWindow, TotalIsTheDefinitionsCountUnlessZeroOrAll) {
    EXPECT_EQ(QuestionCountChoice::from(QStringLiteral("12"), 40).entries().size(), 13);
    EXPECT_EQ(QuestionCountChoice::from(QStringLiteral(" all "), 40).total, 40);
    EXPECT_EQ(QuestionCountChoice::from(QStringLiteral("0"), 40).totalText, QStringLiteral("40"));
}

// The list is not editable, so typed digits do not select an entry, while the Down key still moves
// from "All" to " 1". The load hook runs once.
TEST_F(CountWindow, TypingIntoTheListDoesNothing) {
    RecordingHooks hooks;
    frmNQuestions window(QStringLiteral("T"), QuestionCountChoice::from(QStringLiteral("9"), 9),
                         hooks);
    window.show();
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    QTest::keyClicks(combo, QStringLiteral("5"));
    QTest::keyClicks(combo, QStringLiteral(" 3"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("All"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral(" 1"));
    EXPECT_EQ(hooks.loads, 1);
}

TEST_F(CountWindow, OkGivesTheEntryOrTheTotalForAll) {
    RecordingHooks hooks;
    const QuestionCountChoice choice = QuestionCountChoice::from(QStringLiteral("7"), 20);
    // The zero-delay timer fires only after chooseQuestionCount has entered its modal loop, so the
    // dialog is then the active modal widget and its OK button can be clicked.
    QTimer::singleShot(0, [] {
        auto* window = QApplication::activeModalWidget();
        ASSERT_TRUE(window);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // With "All" left selected, the answer is the total text "7", not "All".
    EXPECT_EQ(chooseQuestionCount(QStringLiteral("T"), choice, hooks), QStringLiteral("7"));

    frmNQuestions window(QStringLiteral("T"), choice, hooks);
    window.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(3);
    window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    // A numeric entry is returned as listed, with its leading space.
    EXPECT_EQ(window.answer(), QStringLiteral(" 3"));
}

// When the hook refuses OK, the dialog stays visible and has no answer.
TEST_F(CountWindow, ScriptThatSwitchesTheDefaultOffKeepsTheWindowOpen) {
    RecordingHooks hooks;
    hooks.okProceeds = false;
    frmNQuestions window(QStringLiteral("T"), QuestionCountChoice::from(QStringLiteral("2"), 2),
                         hooks);
    window.show();
    window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_EQ(hooks.okClicks, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.answer().has_value());
}

} // namespace
} // namespace velmora::assembly
