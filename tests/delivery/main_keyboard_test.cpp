// The keyboard in the test windows: Esc, the choice letters, the button shortcuts and where the
// focus goes.
#include "delivery/frm_marked_questions.h"
#include "dialogs/frm_explanation.h"
#include "dialogs/frm_full_exhibit.h"
#include "dialogs/frm_help.h"
#include "main_window_fixture.h"

#include <QTreeWidget>

namespace velmora::testing {
namespace {

class EscapeKey : public MainWindowTest {};

// Esc is sent both to the window and to a focused button. Neither one ends the test, raises the
// End click handler or shows a message.
TEST_F(EscapeKey, DoesNotEndTheTestInTheMainWindow) {
    RecordingEvents events;
    int ends = 0;
    delivery::DeliveryHooks hooks;
    // endRoutine counts calls, so any path that ends the test would show up as a nonzero count.
    hooks.endRoutine = [&ends](delivery::frmMain&) { ++ends; };
    open(simpleQuestions(3), {}, {}, hooks);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(control("cmdNext"), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(events.handlers.contains("main_cmdend_click"));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join("\n").toStdString();
}

// Each window and what Esc stands for there: the button's offered event, and the window closes
// unless a take-over handler keeps it.
struct EscapeCase {
    const char* window;
    const char* offered; // empty: Esc does nothing there
    // A factory rather than an object, so each pass of the loop below gets a newly shown dialog.
    std::function<std::unique_ptr<QDialog>()> make;
};

std::vector<EscapeCase> escapeCases() {
    using delivery::ReviewVariant;
    const std::vector<delivery::ReviewItem> items{{1, "Question 1", "Selected: A "}};
    return {
        {"review list", "reviewq_cmdcancel_click",
         [items] {
             return std::make_unique<delivery::frmMarkedQuestions>("T", items,
                                                                   ReviewVariant::Cancel);
         }},
        {"end review", "",
         [items] {
             return std::make_unique<delivery::frmMarkedQuestions>("T", items,
                                                                   ReviewVariant::EndTest);
         }},
        {"explanation", "explanation_cmdok_click",
         [] { return std::make_unique<dialogs::frmExplanation>("Because.", "T"); }},
        {"help", "help_cmdok_click", [] { return std::make_unique<dialogs::frmHelp>("Read."); }},
        {"exhibit", "fullexhibit_cmdclose_click",
         [] {
             return std::make_unique<dialogs::frmFullExhibit>(QImage(40, 30, QImage::Format_RGB32),
                                                              "");
         }},
    };
}

TEST_F(EscapeKey, RunsTheButtonItStandsForWithItsEvent) {
    // Each window runs twice: once plainly and once with its offered handler taken over. A window
    // that offers nothing has nothing to take over.
    for (const EscapeCase& c : escapeCases()) {
        for (bool takenOver : {false, true}) {
            RecordingEvents events;
            if (takenOver && *c.offered) events.takeOver << c.offered;
            std::unique_ptr<QDialog> w = c.make();
            w->show();
            QTest::keyClick(w.get(), Qt::Key_Escape);
            // The window should close only when Esc stands for a button and no take-over handler
            // keeps it open.
            const bool closes = *c.offered && !takenOver;
            EXPECT_EQ(w->isVisible(), !closes) << c.window << (takenOver ? " taken over" : "");
            if (*c.offered) {
                EXPECT_TRUE(events.handlers.contains(c.offered)) << c.window;
            } else {
                // Where Esc stands for nothing, no handler whose name contains "_click" may be
                // raised at all.
                EXPECT_FALSE(events.handlers.join(' ').contains("_click")) << c.window;
            }
        }
    }
}

// After Esc leaves the end-review list open, Review still works and reports the item's question
// number, 2.
TEST_F(EscapeKey, EndReviewPickIsStillPossibleAfterEsc) {
    const std::vector<delivery::ReviewItem> items{{2, "Question 2", "Selected: A "}};
    delivery::frmMarkedQuestions list("T", items, delivery::ReviewVariant::EndTest);
    list.show();
    QTest::keyClick(&list, Qt::Key_Escape);
    ASSERT_TRUE(list.isVisible());
    QTest::mouseClick(list.findChild<QPushButton*>("cmdReview"), Qt::LeftButton);
    EXPECT_EQ(list.reviewTarget(), 2);
}

class KeyboardOnly : public MainWindowTest {
protected:
    void openActive(const std::vector<QuestionSource>& questions) {
        open(questions);
        // Focus and shortcut checks need the window to be active. The wait makes sure activation
        // has happened before any key is typed.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // A key as the student types it: to whatever has the focus.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, modifiers);
    }
};

// One pass covers a letter toggling its box, Alt+N refused and then accepted, and Alt+M marking.
// Alt+B goes back with the earlier answer restored. After each move the focus returns to the first
// answer box.
TEST_F(KeyboardOnly, LettersTickChoicesAndShortcutsPressButtons) {
    openActive(simpleQuestions(3));
    EXPECT_EQ(QApplication::focusWidget(), answerBox(1)) << "the focus starts on the first answer";
    type(Qt::Key_C);
    EXPECT_TRUE(answerBox(3)->isChecked());
    type(Qt::Key_C);
    EXPECT_FALSE(answerBox(3)->isChecked()) << "a letter toggles its box";
    type(Qt::Key_N, Qt::AltModifier); // nothing ticked: the message, and the focus comes back
    EXPECT_EQ(window->position(), 1);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), answerBox(1));
    type(Qt::Key_B);
    type(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(window->position(), 2);
    // On question 2, isSelected(1) on question 1's state reflects the B typed earlier.
    EXPECT_TRUE(state(1).isSelected(1));
    EXPECT_EQ(QApplication::focusWidget(), answerBox(1));
    type(Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(control<QCheckBox>("chkMarkQuestion")->isChecked());
    type(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(window->position(), 1);
    EXPECT_TRUE(answerBox(2)->isChecked()) << "Back restored the answer";
}

// On a typed question the focus starts in txtAnswer. Letters go into the text box instead of
// ticking choices.
TEST_F(KeyboardOnly, LettersTypeIntoATextBox) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].kind = "3";
    qs[0].choices = {"abc"};
    openActive(qs);
    ASSERT_EQ(QApplication::focusWidget(), control<QLineEdit>("txtAnswer"));
    type(Qt::Key_A);
    type(Qt::Key_B);
    EXPECT_EQ(control<QLineEdit>("txtAnswer")->text(), "ab");
}

// Each tooltip names the shortcut, while the caption keeps its plain text without it.
TEST_F(KeyboardOnly, TooltipsNameTheShortcutsAndCaptionsStay) {
    open(simpleQuestions(2));
    const struct {
        const char* control;
        const char* tip;
        const char* caption;
    } buttons[] = {{"cmdNext", "Next (Alt+N)", "Next >"},
                   {"cmdBack", "Back (Alt+B)", "< Back"},
                   {"cmdExit", "End (Alt+E)", "End"},
                   {"cmdReview", "Review (Alt+R)", "Review"},
                   {"chkMarkQuestion", "Mark Question (Alt+M)", "Mark Question"},
                   {"cmdShowAnswers", "Show Answers (Alt+S)", "Show Answers"},
                   {"cmdHelp", "Instructions (F1)", "Help"},
                   {"cmdPrint", "Print Question (Ctrl+P)", "Print"}};
    for (const auto& b : buttons) {
        auto* button = control<QAbstractButton>(b.control);
        EXPECT_EQ(button->toolTip(), b.tip);
        EXPECT_EQ(button->text(), b.caption);
    }
    // An answer box's accessible name starts with its choice letter in brackets.
    EXPECT_EQ(answerBox(2)->accessibleName().left(4), "(B) ");
}

} // namespace
} // namespace velmora::testing
