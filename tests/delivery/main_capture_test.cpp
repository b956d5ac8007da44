/*
 * Tests how the main window builds a typed answer from several text boxes or drop-downs and puts a
 * previous answer back into them. It also tests how the window reacts to list and option choices,
 * how a taken-over tick behaves and the tab order. Each test opens a package through
 * MainWindowTest. RecordingEvents callbacks stand in for question scripts by setting script state
 * when a named handler runs, such as onview_101 for the first question, whose id is 101.
 */
#include "main_window_fixture.h"

#include <QComboBox>

namespace velmora::testing {
namespace {

// Kind "3" with one choice holding the key; the second question gives Next somewhere to go.
std::vector<QuestionSource> typedQuestion(const QString& key) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].kind = "3";
    qs[0].choices = {key};
    qs[0].correct = {0};
    return qs;
}

// Five slots, filled by each box's "index" property, so box i is at position i whatever order
// findChildren returns.
QList<QLineEdit*> textBoxes(QWidget* window) {
    QList<QLineEdit*> boxes(5);
    for (QLineEdit* box : window->findChildren<QLineEdit*>("textbox"))
        boxes[box->property("index").toInt()] = box;
    return boxes;
}

QList<QComboBox*> dropDowns(QWidget* window) {
    QList<QComboBox*> lists(5);
    for (QComboBox* list : window->findChildren<QComboBox*>("dropdown"))
        lists[list->property("index").toInt()] = list;
    return lists;
}

// Parts are trimmed and joined with commas, then only one trailing comma is removed: {"a", "", ""}
// gives "a,," and then "a,".
TEST(ComposeAnswer, TrimsJoinsAndDropsOneTrailingComma) {
    EXPECT_EQ(delivery::composeAnswer({" a ", "b"}), "a,b");
    EXPECT_EQ(delivery::composeAnswer({"a", ""}), "a");
    EXPECT_EQ(delivery::composeAnswer({"a", "", ""}), "a,");
    EXPECT_EQ(delivery::composeAnswer({}), "");
}

TEST_F(MainWindowTest, MultiBlankAnswerIsComposedFromTheVisibleBoxes) {
    RecordingEvents events;
    events.onHandler = [](const QString& name, const QVariantList&) {
        if (name == "onview_101") script::scriptState().answerBox = false; // "answerbox off"
    };
    open(typedQuestion("paris,rome"));
    EXPECT_TRUE(control("txtAnswer")->isHidden());
    const QList<QLineEdit*> boxes = textBoxes(window.get());
    // The boxes are shown explicitly; the answer is composed only from visible boxes.
    boxes[0]->show();
    boxes[1]->show();
    QTest::keyClicks(boxes[0], " Paris");
    QTest::keyClicks(boxes[1], "Rome ");
    // The leading and trailing spaces typed into the boxes are trimmed away.
    EXPECT_EQ(control<QLineEdit>("txtAnswer")->text(), "Paris,Rome");
    EXPECT_TRUE(events.handlers.contains("main_textbox_change"));
    next();
    // Status 1 here shows that the difference in case from the key "paris,rome" did not make the
    // answer wrong.
    EXPECT_EQ(state(1).answerStatus(), 1);
    EXPECT_EQ(state(1).typedAnswer(), "Paris,Rome");
}

TEST_F(MainWindowTest, PreviousAnswerGoesBackIntoTheBoxes) {
    open(typedQuestion("paris,rome"));
    const QList<QLineEdit*> boxes = textBoxes(window.get());
    boxes[0]->show();
    boxes[1]->show();
    control<QLineEdit>("txtAnswer")->setText("Oslo, Bern ,Wien");
    // "Oslo, Bern ,Wien" is split on commas and trimmed. Only the two visible boxes are filled.
    window->doParsePrevAnswer();
    EXPECT_EQ(boxes[0]->text(), "Oslo");
    EXPECT_EQ(boxes[1]->text(), "Bern");
    EXPECT_EQ(boxes[2]->text(), "") << "a hidden box is left alone";
}

TEST_F(MainWindowTest, MatchingDropDowns) {
    // The key's first line "b, a, c" gives three items, which appear sorted as a, b, c. The second
    // line adds none.
    open(typedQuestion("b, a, c\r\nsecond line"));
    const QList<QComboBox*> lists = dropDowns(window.get());
    window->PopulateDropDown();
    ASSERT_EQ(lists[0]->count(), 3);
    EXPECT_EQ(lists[0]->itemText(0), "a");
    EXPECT_EQ(lists[0]->itemText(2), "c");
    lists[0]->show();
    lists[1]->show();
    // Items are copied only to the drop-downs that are visible.
    window->CloneDropDowns();
    EXPECT_EQ(lists[1]->count(), 3);
    EXPECT_EQ(lists[2]->count(), 0) << "hidden drop-downs get nothing";
    window->AlignDropDowns();
    EXPECT_EQ(lists[1]->x(), lists[0]->x());
    // Each list is placed below the one before it, with a gap of 30 twips plus one pixel.
    EXPECT_EQ(lists[1]->y(), lists[0]->geometry().bottom() + 1 + twipsToPixels(30));
    // The key's parts are selected in key order: b in list 0 and a in list 1, so txtAnswer becomes
    // "b,a".
    window->ShowAnswersInDropDowns();
    EXPECT_EQ(lists[0]->currentText(), "b");
    EXPECT_EQ(lists[1]->currentText(), "a");
    EXPECT_EQ(control<QLineEdit>("txtAnswer")->text(), "b,a");
    next();
    EXPECT_EQ(state(1).answerStatus(), 0) << "b,a is not the key's first line";
    back(); // the display cleared the lists: the question's script fills them again
    EXPECT_EQ(lists[0]->count(), 0);
    window->PopulateDropDown();
    lists[0]->show();
    // Restores the selection from the stored answer rather than from the key.
    window->ShowPrevAnswersInDropDowns();
    EXPECT_EQ(lists[0]->currentText(), "b");
}

TEST_F(MainWindowTest, PreviousAnswerSelectsTheOption) {
    RecordingEvents events;
    events.onHandler = [](const QString& name, const QVariantList&) {
        if (name == "ondisplay_101")
            script::scriptState().display.optionCaptions = {"Paris", " Rome "};
    };
    open(typedQuestion("rome"));
    control<QLineEdit>("txtAnswer")->setText("ROME");
    // The option captions come from ondisplay_101. "ROME" selects " Rome ", so case and
    // surrounding spaces are ignored when matching, while the accessible name keeps the caption's
    // spaces after "(B) ".
    window->doSelectPrevAnswer();
    const auto options = window->findChildren<QRadioButton*>("opt");
    EXPECT_TRUE(options[1]->isChecked());
    EXPECT_FALSE(options[0]->isChecked());
    EXPECT_EQ(options[1]->accessibleName(), "(B)  Rome ");
}

TEST_F(MainWindowTest, ListChoiceRaisesTheQuestionEvent) {
    RecordingEvents events;
    events.onHandler = [](const QString& name, const QVariantList&) {
        if (name == "ondisplay_101") script::scriptState().display.listItems = {"one", "two"};
        if (name == "onclicklist_101")
            script::scriptState().pendingNavigation = script::Navigation::Next;
    };
    open(typedQuestion("two"));
    auto* list = control<QComboBox>("cmbList");
    ASSERT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isEditable()) << "typing into the list is refused";
    list->setCurrentIndex(1);
    // The signal is emitted directly. The onclicklist_101 handler then asks for Next, which moves
    // the window to question 2.
    Q_EMIT list->activated(1);
    EXPECT_EQ(window->chosenListText(), "two");
    EXPECT_EQ(window->position(), 2) << "the list section pressed Next";
}

TEST_F(MainWindowTest, CheckBoxClickTakenOverKeepsOtherTicks) {
    RecordingEvents events;
    // Taking over the handler clears handlerDefault, yet ticking boxes 1 and 3 still leaves both
    // of them checked.
    events.takeOver = {"main_chkanswer_click"};
    open(simpleQuestions(2));
    tick(1);
    tick(3);
    EXPECT_TRUE(answerBox(1)->isChecked());
    EXPECT_TRUE(answerBox(3)->isChecked());
}

TEST_F(MainWindowTest, TabOrderRunsThroughAnswersThenButtons) {
    open(simpleQuestions(2));
    QStringList order;
    QWidget* w = answerBox(1);
    // Walks the focus chain from the first answer box, stopping after 80 steps in case the chain
    // loops. It records visible, enabled, tab-focusable widgets, adding the index property when a
    // widget has one.
    for (int i = 0; i < 80 && w; ++i) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName() + (w->property("index").isValid()
                                            ? QString::number(w->property("index").toInt())
                                            : QString());
        w = w->nextInFocusChain();
    }
    EXPECT_EQ(order.mid(0, 7),
              QStringList({"chkAnswer1", "chkAnswer2", "chkAnswer3", "chkMarkQuestion", "cmdReview",
                           "cmdShowAnswers", "cmdNext"}));
    // The accessible name is the choice letter followed by the caption.
    EXPECT_EQ(answerBox(2)->accessibleName(), "(B) Blue");
    EXPECT_TRUE(control<QCheckBox>("chkMarkQuestion")->font().bold());
}

} // namespace
} // namespace velmora::testing
