/*
 * Drives the main question window through Next, Back, the review lists, ending, help, explanation,
 * printing, the exhibit and the keyboard, and checks positions, captions, saved question states,
 * shown messages and fired script events. Most tests build on MainWindowTest: open() prepares a
 * package and a shown modeless window, and tick, next and back click its real controls.
 * ModalAnswerer callbacks act on the dialogs the window opens. RecordingEvents records the script
 * handlers and sections that fire, and it can take over a handler so the built-in action is
 * skipped. The last two tests open no window and check what opening reports when too few questions
 * remain.
 */
#include "main_window_fixture.h"

#include <QTreeWidget>

namespace velmora::testing {
namespace {

using F = data::DefinitionField;

// Picks "Question n" in the review list and presses Review.
std::function<void(QWidget*)> pickInReview(int n) {
    // The callback receives the review dialog, whose column 0 holds labels in the unpadded form
    // "Question n". If no row matches, the current item stays as it was and Review is still
    // pressed.
    return [n](QWidget* w) {
        auto* list = w->findChild<QTreeWidget*>("lvwQuestions");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == QString("Question %1").arg(n))
                list->setCurrentItem(list->topLevelItem(i));
        clickButton(w, "cmdReview");
    };
}

// Adds a helper that answers straight through; tests that need another answer or a typed one tick
// or type it themselves before next().
class NavigationWindow : public MainWindowTest {
protected:
    // Answers questions up to position `to`, ticking B (correct) and marking those in `marked`.
    void answerUpTo(int to, std::initializer_list<int> marked = {}) {
        // Each pass ticks B at the current position n and clicks the mark box if n is listed, so
        // answerUpTo(7, {3}) stops on 7 with only question 3 marked.
        while (window->position() < to) {
            const int n = window->position();
            tick(2);
            if (std::find(marked.begin(), marked.end(), n) != marked.end())
                QTest::mouseClick(control<QCheckBox>("chkMarkQuestion"), Qt::LeftButton);
            next();
            // A move that does not advance by exactly one usually means a message stopped it, so
            // the collected messages are printed; this ASSERT ends only the helper, not the
            // calling test.
            ASSERT_EQ(window->position(), n + 1) << messages.messages.join("\n").toStdString();
        }
    }
};

// With three questions the counter and the Next caption follow the position: "Next >" before the
// last and "Finish" on it; Back is disabled on the first and enabled on the last.
TEST_F(NavigationWindow, CountersAndCaptionsAlongTheTest) {
    open(simpleQuestions(3));
    EXPECT_EQ(control<QLabel>("lblQCounter")->text(), "1 of 3");
    EXPECT_EQ(nextCaption(), "Next >");
    EXPECT_FALSE(control("cmdBack")->isEnabled());
    answerUpTo(3);
    EXPECT_EQ(control<QLabel>("lblQCounter")->text(), "3 of 3");
    EXPECT_EQ(nextCaption(), "Finish");
    EXPECT_TRUE(control("cmdBack")->isEnabled());
    back();
    EXPECT_EQ(nextCaption(), "Next >");
}

// C is ticked on question 1 and B on question 2. Back must save question 2's ticks without judging
// them and restore question 1's C. isSelected takes a zero-based index, so isSelected(1) is B, as
// answerBox(2) is.
TEST_F(NavigationWindow, BackNeverJudgesAndRestoresTheAnswer) {
    open(simpleQuestions(3));
    tick(3);
    next();
    EXPECT_EQ(state(1).answerStatus(), 0);
    tick(2);
    back();
    EXPECT_EQ(window->position(), 1);
    EXPECT_TRUE(answerBox(3)->isChecked());
    EXPECT_FALSE(answerBox(2)->isChecked());
    EXPECT_FALSE(control("cmdBack")->isEnabled());
    EXPECT_EQ(state(2).answerStatus(), 0) << "Back does not judge";
    EXPECT_TRUE(state(2).isSelected(1)) << "Back saves the selections";
    // Both view counts read 1 even though question 1 is on screen for the second time.
    EXPECT_EQ(state(1).viewCount(), 1);
    EXPECT_EQ(state(2).viewCount(), 1);
    next(); // back on 2 with B restored
    EXPECT_TRUE(answerBox(2)->isChecked());
}

// doBack is called directly. The Back click handler still fires, while the position stays at 1 and
// question 1's view count stays 0.
TEST_F(NavigationWindow, BackOnTheFirstQuestionDoesNothing) {
    RecordingEvents events;
    open(simpleQuestions(2));
    window->doBack();
    EXPECT_EQ(window->position(), 1);
    EXPECT_EQ(state(1).viewCount(), 0);
    EXPECT_TRUE(events.handlers.contains("main_cmdback_click"));
}

// Kind "3" with one choice turns question 2 into a typed answer. After Next and then Back, the
// padded "  London " is expected back trimmed, visible and holding focus.
TEST_F(NavigationWindow, TypedAnswerIsRestoredAfterBack) {
    std::vector<QuestionSource> qs = simpleQuestions(3);
    qs[1].kind = "3";
    qs[1].choices = {"paris"};
    open(qs);
    answerUpTo(2);
    QTest::keyClicks(control<QLineEdit>("txtAnswer"), "  London ");
    next();
    back();
    EXPECT_EQ(control<QLineEdit>("txtAnswer")->text(), "London");
    EXPECT_TRUE(control("txtAnswer")->isVisible());
    EXPECT_EQ(window->focusWidget(), control("txtAnswer"));
}

// With nothing marked, Review shows this message instead of opening a list.
TEST_F(NavigationWindow, ReviewWithoutMarksShowsTheMessage) {
    open(simpleQuestions(3));
    press("cmdReview");
    EXPECT_EQ(messages.messages,
              QStringList({"Review Questions: You have not marked any questions for review."}));
}

// Eight questions are answered up to 7, with only question 3 marked. The mid-test review lists
// just that row, shows Cancel, hides End Test, and picking the row jumps to 3.
TEST_F(NavigationWindow, ReviewJumpAndReturn) {
    open(simpleQuestions(8));
    answerUpTo(7, {3});
    ModalAnswerer answerer;
    QStringList rows;
    answerer.then([&](QWidget* w) {
        auto* list = w->findChild<QTreeWidget*>("lvwQuestions");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1);
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdCancel")->isHidden());
        EXPECT_TRUE(w->findChild<QPushButton*>("cmdEnd")->isHidden());
        pickInReview(3)(w);
    });
    // The callback runs while the review is open, so rows and the jump are ready when press
    // returns.
    press("cmdReview");
    EXPECT_EQ(rows, QStringList({"Question 3 | Selected: B "}));
    EXPECT_EQ(answerer.titles, QStringList({"Sample Test"}));
    EXPECT_EQ(window->position(), 3);
    // On a question reached from the review, Next reads "Submit", the mark box starts cleared and
    // Review is disabled until the return.
    EXPECT_EQ(nextCaption(), "Submit");
    EXPECT_FALSE(control<QCheckBox>("chkMarkQuestion")->isChecked());
    EXPECT_FALSE(control("cmdReview")->isEnabled());
    EXPECT_TRUE(answerBox(2)->isChecked());
    // Adding A to B changes the answer. Next then judges question 3 again and returns to 7 rather
    // than going on to 4.
    tick(1);
    next();
    EXPECT_EQ(window->position(), 7) << "Next returns to where the review started";
    EXPECT_EQ(state(3).answerStatus(), 0) << "question 3 was judged again";
    EXPECT_FALSE(state(3).marked());
    EXPECT_TRUE(control("cmdReview")->isEnabled());
}

// Back from a review jump to 3 drops the return to 7, so the next two presses of Next move to 3
// and then 4.
TEST_F(NavigationWindow, BackFromAReviewJumpForgetsTheReturn) {
    open(simpleQuestions(8));
    answerUpTo(7, {3});
    ModalAnswerer answerer;
    answerer.then(pickInReview(3));
    press("cmdReview");
    ASSERT_EQ(window->position(), 3);
    back();
    EXPECT_EQ(window->position(), 2);
    next();
    EXPECT_EQ(window->position(), 3);
    next();
    EXPECT_EQ(window->position(), 4);
}

// In Full review mode every question is listed: the ticked B, the typed "Rome", and the unanswered
// question 3 as N/A. Cancel leaves the window on question 3, whose caption stays "Finish".
TEST_F(NavigationWindow, FullReviewListsEveryQuestionWithItsAnswer) {
    std::vector<QuestionSource> qs = simpleQuestions(3);
    qs[1].kind = "3";
    qs[1].choices = {"paris"};
    open(qs);
    data->session().setReviewMode("Full");
    tick(2);
    next();
    QTest::keyClicks(control<QLineEdit>("txtAnswer"), "Rome");
    next();
    ModalAnswerer answerer;
    QStringList rows;
    answerer.then([&](QWidget* w) {
        auto* list = w->findChild<QTreeWidget*>("lvwQuestions");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1);
        clickButton(w, "cmdCancel");
    });
    press("cmdReview");
    EXPECT_EQ(rows, QStringList({"Question 1 | Selected: B ", "Question 2 | Answer: Rome",
                                 "Question 3 | Selected: N/A"}));
    EXPECT_EQ(window->position(), 3);
    EXPECT_EQ(nextCaption(), "Finish");
}

// Taking over the Review click handler skips the built-in review, so not even the no-marks message
// appears.
TEST_F(NavigationWindow, ReviewTakenOverByTheScript) {
    RecordingEvents events;
    events.takeOver = {"main_cmdreview_click"};
    open(simpleQuestions(3));
    press("cmdReview");
    EXPECT_TRUE(messages.messages.isEmpty());
}

// answerUpTo(2) stops on the last of two questions. Next there, with no marks, accepts the dialog,
// hides it and fires the onend handler.
TEST_F(NavigationWindow, FinishWithoutMarksEndsTheTest) {
    RecordingEvents events;
    open(simpleQuestions(2));
    answerUpTo(2);
    tick(2);
    next();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(events.handlers.contains("onend"));
}

// Questions 1 and 2 are marked. Next on the last question opens the end review, which shows End
// Test, hides Cancel and here picks question 1.
TEST_F(NavigationWindow, EndReviewPickThenSubmitEndsTheTest) {
    open(simpleQuestions(3));
    answerUpTo(3, {1, 2});
    ModalAnswerer answerer;
    QString help;
    answerer.then([&](QWidget* w) {
        help = w->findChild<QLabel*>("lblHelp")->text();
        EXPECT_FALSE(w->findChild<QPushButton*>("cmdEnd")->isHidden());
        EXPECT_TRUE(w->findChild<QPushButton*>("cmdCancel")->isHidden());
        pickInReview(1)(w);
    });
    tick(2);
    next(); // Finish: the end review opens
    EXPECT_TRUE(help.endsWith("To end the test without reviewing, click the \"End Test\" button."));
    ASSERT_EQ(window->position(), 1);
    EXPECT_EQ(nextCaption(), "Submit");
    // After an end-review pick, Back is hidden and the window stays open on question 1 with
    // "Submit" as the caption.
    EXPECT_TRUE(control("cmdBack")->isHidden());
    EXPECT_TRUE(window->isVisible());
    // Next on the picked question ends the test: the end review shows again for the question
    // still marked; End Test ends.
    answerer.then([](QWidget* w) { clickButton(w, "cmdEnd"); });
    EXPECT_TRUE(answerBox(2)->isChecked()) << "the answer was restored";
    next();
    // handled() counts both end reviews: the first with the pick and the second with End Test.
    EXPECT_EQ(answerer.handled(), 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(state(1).marked());
    EXPECT_FALSE(state(2).marked()) << "End Test clears the marks";
}

// messages.yes answers the confirmation: false keeps the window shown, true hides it, and the same
// question is asked both times.
TEST_F(NavigationWindow, EndButtonAsksAndEnds) {
    open(simpleQuestions(3));
    messages.yes = false;
    press("cmdExit");
    EXPECT_TRUE(window->isVisible());
    messages.yes = true;
    press("cmdExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(messages.messages, QStringList({"End? Are you sure you want to end now?",
                                              "End? Are you sure you want to end now?"}));
}

// With confirmExit off in the session, End closes at once and shows no message.
TEST_F(NavigationWindow, EndWithoutConfirmation) {
    open(simpleQuestions(3));
    data->session().setConfirmExit(false);
    press("cmdExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The endRoutine hook is called once when Finish would end the test; only the call count is
// checked.
TEST_F(NavigationWindow, EndRoutineHookRunsInsteadOfClosing) {
    delivery::DeliveryHooks hooks;
    int ended = 0;
    hooks.endRoutine = [&](delivery::frmMain&) { ++ended; };
    open(simpleQuestions(2), {}, {}, hooks);
    answerUpTo(2);
    tick(2);
    next();
    EXPECT_EQ(ended, 1);
}

// The third argument of open becomes the test instructions. With instructions present, Help is
// shown, and its dialog, titled "Instructions", shows them in Text1.
TEST_F(NavigationWindow, HelpShowsTheInstructions) {
    open(simpleQuestions(2), {}, "Answer every question.");
    ASSERT_FALSE(control("cmdHelp")->isHidden());
    ModalAnswerer answerer;
    QString text;
    answerer.then([&](QWidget* w) {
        text = w->findChild<QPlainTextEdit*>("Text1")->toPlainText();
        clickButton(w, "cmdOK");
    });
    press("cmdHelp");
    EXPECT_EQ(answerer.titles, QStringList({"Instructions"}));
    EXPECT_EQ(text, "Answer every question.");
}

// With the help click taken over, doHelp opens no modal window and the onshowhelp section never
// runs.
TEST_F(NavigationWindow, HelpTakenOverStaysClosed) {
    RecordingEvents events;
    events.takeOver = {"main_cmdhelp_click"};
    open(simpleQuestions(2), {}, "Answer every question.");
    ModalAnswerer answerer;
    window->doHelp();
    EXPECT_EQ(answerer.handled(), 0);
    EXPECT_FALSE(events.sections.contains("onshowhelp"));
}

TEST_F(NavigationWindow, NoInstructionsNoHelpButton) {
    open(simpleQuestions(2));
    EXPECT_TRUE(control("cmdHelp")->isHidden());
}

// An explanation on question 1 makes its button visible; the dialog is titled "Explanation" and
// shows that text.
TEST_F(NavigationWindow, ExplanationWindow) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].explanation = "Because of scattering.";
    open(qs);
    ASSERT_TRUE(control("cmdExplanation")->isVisible());
    ModalAnswerer answerer;
    QString text;
    answerer.then([&](QWidget* w) {
        text = w->findChild<QPlainTextEdit*>("Text1")->toPlainText();
        clickButton(w, "cmdOK");
    });
    press("cmdExplanation");
    EXPECT_EQ(answerer.titles, QStringList({"Explanation"}));
    EXPECT_EQ(text, "Because of scattering.");
}

// AllowShowAnswersButton set to "0" hides the Explanation button as well as Show Answers, even
// though question 1 has an explanation.
TEST_F(NavigationWindow, ExplanationButtonNeedsShowAnswers) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].explanation = "Because of scattering.";
    open(qs, {{F::AllowShowAnswersButton, "0"}});
    EXPECT_TRUE(control("cmdExplanation")->isHidden());
    EXPECT_TRUE(control("cmdShowAnswers")->isHidden());
}

// With printing allowed and no printQuestion hook, Print ends in the printer error message.
TEST_F(NavigationWindow, PrintWithoutPrinter) {
    open(simpleQuestions(2), {{F::AllowPrinting, "1"}});
    ASSERT_FALSE(control("cmdPrint")->isHidden());
    press("cmdPrint");
    EXPECT_EQ(messages.messages, QStringList({"Printer Error: No Printer Found."}));
}

// A printQuestion hook that returns true gives the success message instead.
TEST_F(NavigationWindow, PrintHook) {
    delivery::DeliveryHooks hooks;
    hooks.printQuestion = [](delivery::frmMain&) { return true; };
    open(simpleQuestions(2), {{F::AllowPrinting, "1"}}, {}, hooks);
    press("cmdPrint");
    EXPECT_EQ(
        messages.messages,
        QStringList({"Question Printed: This question was successfully sent to the printer."}));
}

// The window is built by hand rather than through open(), so the picture can be saved into the
// package folder before loading. The file is named "Map.PNG" while the question names "map.png",
// and the exhibit button is still expected to show.
TEST_F(NavigationWindow, ExhibitWindowIsSizedToThePicture) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].exhibit = "map.png";
    package = std::make_unique<TestPackage>(qs);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(package->folder() + "Map.PNG"));
    data = package->load();
    window = std::make_unique<delivery::frmMain>(*data);
    ASSERT_EQ(window->openWindow(), delivery::OpenOutcome::Shown);
    window->setModal(false);
    window->show();
    ASSERT_TRUE(control("cmdShowExhibit")->isVisible());
    ModalAnswerer answerer;
    QSize pictureSize, inner;
    int pictureTop = -1;
    answerer.then([&](QWidget* w) {
        auto* image = w->findChild<QLabel*>("Image1");
        pictureSize = image->pixmap().size();
        pictureTop = image->y();
        inner = w->size();
        clickButton(w, "cmdClose");
    });
    press("cmdShowExhibit");
    EXPECT_EQ(pictureSize, QSize(300, 200));
    // The window is expected to fit the 300 by 200 picture exactly: its width equals the picture's
    // and its height ends at the picture's bottom edge, pictureTop + 200.
    EXPECT_EQ(inner, QSize(300, pictureTop + 200));
}

// Marking question 1 without ticking anything lets Next move on; the mark stays in question 1's
// state and the box is cleared on question 2.
TEST_F(NavigationWindow, MarkedQuestionPassesTheEmptyCheck) {
    open(simpleQuestions(3));
    QTest::mouseClick(control<QCheckBox>("chkMarkQuestion"), Qt::LeftButton);
    next();
    EXPECT_EQ(window->position(), 2);
    EXPECT_TRUE(state(1).marked());
    EXPECT_FALSE(control<QCheckBox>("chkMarkQuestion")->isChecked());
}

// activateWindow and setFocus give the key clicks a target: Space ticks the focused box B, and
// Return on the window moves on as Next does.
TEST_F(NavigationWindow, KeyboardAnswersAndMovesOn) {
    open(simpleQuestions(3));
    window->activateWindow();
    answerBox(2)->setFocus();
    QTest::keyClick(answerBox(2), Qt::Key_Space);
    EXPECT_TRUE(answerBox(2)->isChecked());
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(window->position(), 2);
}

// The recorded lists are cleared after open, so only one move is seen: the tick's and Next's click
// handlers, then scoring and the correct handler carrying 101, then select, show, display and
// view, with the last two carrying 102. The sections list holds only the three that ran as
// sections.
TEST_F(NavigationWindow, EventsOfAMove) {
    RecordingEvents events;
    open(simpleQuestions(3));
    events.handlers.clear();
    events.sections.clear();
    tick(2);
    next();
    EXPECT_EQ(events.handlers,
              QStringList({"main_chkanswer_click", "main_cmdnext_click", "onscore", "oncorrect_101",
                           "onselectquestion", "onshowquestion", "ondisplay_102", "onview_102"}));
    EXPECT_EQ(events.sections, QStringList({"onscore", "onselectquestion", "onshowquestion"}));
}

// The handler hook sets a pending Next when the option-click handler carrying 101 runs. B is
// ticked first so the answer check passes, and the first "opt" radio button is shown before it is
// clicked.
TEST_F(NavigationWindow, ScriptNavigationFromOnView) {
    RecordingEvents events;
    open(simpleQuestions(3));
    events.onHandler = [](const QString& name, const QVariantList&) {
        if (name == "onclickoption_101")
            script::scriptState().pendingNavigation = script::Navigation::Next;
    };
    script::scriptState().display.optionCaptions = {};
    // An option click whose section presses Next moves on (after the answer check).
    tick(2);
    auto* first = window->findChildren<QRadioButton*>("opt").value(0);
    ASSERT_NE(first, nullptr);
    first->show();
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(window->position(), 2);
}

} // namespace
} // namespace velmora::testing

namespace velmora::testing {
namespace {

// A plain TEST without the fixture, so it starts the application and makes its own presenter. An
// empty package is refused with NoQuestions and the invalid-test message.
TEST(OpeningEmptyTest, InvalidTestMessage) {
    testApplication();
    RecordingPresenter messages;
    TestPackage package({});
    auto data = package.load();
    delivery::frmMain window(*data);
    EXPECT_EQ(window.openWindow(), delivery::OpenOutcome::NoQuestions);
    EXPECT_EQ(messages.messages,
              QStringList({"Invalid Test: Generated Test has less than 2 questions, and will "
                           "therefore now be ended (valid tests must have 2 or more questions)."}));
}

// "<MISSED ONLY>" keeps only questions not yet answered correctly, and both pool records are
// marked correct, so none remain. The second message shows the reset was accepted, and both
// records then read AnsweredCorrectly "0".
TEST(OpeningEmptyTest, MissedOnlyRetakeOffersTheReset) {
    testApplication();
    RecordingPresenter messages;
    TestPackage package({}, {{data::DefinitionField::CustomRules, "<MISSED ONLY>"}});
    data::QuestionRecord record;
    record.setId("7");
    record.setAnsweredCorrectly(true);
    ASSERT_TRUE(data::writeQuestionRecord(package.folder(), 1, record, data::PoolFileName));
    ASSERT_TRUE(data::writeQuestionRecord(package.folder(), 2, record, data::PoolFileName));
    auto data = package.load();
    delivery::frmMain window(*data);
    EXPECT_EQ(window.openWindow(), delivery::OpenOutcome::NoQuestions);
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages[0],
              "Not Enough Questions? There are less than 2 questions left that you have not "
              "answered correctly.\r\n\r\nWould you like to reset all questions?");
    EXPECT_TRUE(messages.messages[1].startsWith("Success: All Questions have been reset."));
    for (int n : {1, 2})
        EXPECT_EQ(data::readQuestionRecord(package.folder(), n, data::PoolFileName)
                      .text(data::QuestionField::AnsweredCorrectly),
                  "0");
}

} // namespace
} // namespace velmora::testing
