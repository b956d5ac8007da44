/*
 * Drives the main window through the MainWindowTest fixture to check how an answer is judged when
 * Next is pressed. Each test builds questions with simpleQuestions, opens them with definition
 * fields and hooks, then ticks boxes, types or presses buttons. It then reads the stored
 * per-question state, the messages, the sounds, the raised script events and the modal feedback
 * window. Ticked-choice and typed-answer cases are table-driven. Nearly every test starts on
 * position 1 and expects position 2 once Next is accepted.
 */
#include "main_window_fixture.h"

namespace velmora::testing {
namespace {

using F = data::DefinitionField;

// One row of the choice-judging table, named by name for the test output.
struct ChoiceCase {
    const char* name;
    // Indices of the correct choices, counted from 0; box number 1 is index 0.
    std::vector<int> correct;
    std::vector<int> tick; // 1-based boxes
    bool mark;
    // Expected answerStatus after Next. In this table, 2 appears only when some correct boxes are
    // ticked, none of the wrong ones, and not all of the correct ones.
    int status;
};

class ChoiceJudgingWindow : public MainWindowTest,
                            public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceJudgingWindow, NextStoresTheStatus) {
    const ChoiceCase& c = GetParam();
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].choices = {"Alpha", "Beta", "Gamma", "Delta"};
    qs[0].correct = c.correct;
    // Question 1 now has four choices, and only the tested correct set counts as right.
    open(qs);
    for (int box : c.tick)
        tick(box);
    if (c.mark) QTest::mouseClick(control<QCheckBox>("chkMarkQuestion"), Qt::LeftButton);
    next();
    // Position 2 shows that Next was accepted. On failure the collected message texts are printed
    // to explain why the window stayed.
    EXPECT_EQ(window->position(), 2) << messages.messages.join("\n").toStdString();
    EXPECT_EQ(state(1).answerStatus(), c.status);
    // The partial-credit mode is "3" only for status 2 and empty for every other status in the
    // table.
    EXPECT_EQ(state(1).partialCreditMode(), c.status == 2 ? "3" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceJudgingWindow,
    ::testing::Values(ChoiceCase{"AandCtickA", {0, 2}, {1}, false, 2},
                      ChoiceCase{"AandCtickABC", {0, 2}, {1, 2, 3}, false, 0},
                      ChoiceCase{"AandCtickAC", {0, 2}, {1, 3}, false, 1},
                      ChoiceCase{"AandCtickB", {0, 2}, {2}, false, 0},
                      ChoiceCase{"NoCorrectFlagMarkedNothingTicked", {}, {}, true, 1},
                      ChoiceCase{"NoCorrectFlagTicked", {}, {4}, false, 0},
                      ChoiceCase{"MarkedWrongIsStillJudged", {1}, {1}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing ticked and nothing marked, Next is refused: the window stays on question 1 and
// shows a single message.
TEST_F(MainWindowTest, NothingTickedStaysWithTheMessage) {
    open(simpleQuestions(2));
    next();
    EXPECT_EQ(window->position(), 1);
    EXPECT_EQ(messages.messages,
              QStringList({"No Choice Selected: Please select a choice, or check the Mark "
                           "Question box, which will allow you to review this question later."}));
}

TEST_F(MainWindowTest, NothingTickedWithoutMarkingOffered) {
    // Setting AllowMarkQuestion to "0" drops the Mark Question part of the message and hides both
    // the check box and Review.
    open(simpleQuestions(2), {{F::AllowMarkQuestion, "0"}});
    next();
    EXPECT_EQ(messages.messages, QStringList({"No Choice Selected: Please select a choice"}));
    EXPECT_TRUE(control("chkMarkQuestion")->isHidden());
    EXPECT_TRUE(control("cmdReview")->isHidden());
}

TEST_F(MainWindowTest, RevealedCountMustBeTicked) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].correct = {0, 1};
    // With the count revealed, two correct choices give the prompt "best 2". Ticking three boxes
    // then blocks Next with an alert naming that count.
    open(qs, {{F::AllowRevealNumberOfCorrectChoices, "1"}});
    EXPECT_EQ(control<QLabel>("lblQuestionPrompt")->text(), "Mark the best 2 choices.");
    tick(1);
    tick(2);
    tick(3);
    next();
    EXPECT_EQ(window->position(), 1);
    EXPECT_EQ(messages.messages, QStringList({"Alert: Please select 2 choices."}));
}

TEST_F(MainWindowTest, OneCorrectChoiceMakesTheBoxesActLikeOptions) {
    // simpleQuestions gives a single correct choice by default (B, as other tests show). Ticking C
    // then clears A, so at most one box stays ticked.
    open(simpleQuestions(2));
    tick(1);
    tick(3);
    EXPECT_FALSE(answerBox(1)->isChecked());
    EXPECT_TRUE(answerBox(3)->isChecked());
}

TEST_F(MainWindowTest, SeveralCorrectChoicesKeepEveryTick) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].correct = {0, 1};
    // With the count not revealed, requiredChoiceCount is 0, so Next does not check how many boxes
    // are ticked.
    open(qs, {{F::AllowRevealNumberOfCorrectChoices, "0"}});
    EXPECT_EQ(window->requiredChoiceCount(), 0);
    tick(1);
    tick(3);
    EXPECT_TRUE(answerBox(1)->isChecked());
    EXPECT_TRUE(answerBox(3)->isChecked());
}

struct TypedCase {
    const char* name;
    const char* typed;
    const char* key;
    int status;
};

class TypedJudgingWindow : public MainWindowTest,
                           public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedJudgingWindow, MatchesTheKey) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    // Kind "3" switches the question to a typed answer in txtAnswer. The single choice line serves
    // as the answer key.
    qs[0].kind = "3";
    qs[0].choices = {GetParam().key};
    qs[0].correct = {0};
    open(qs);
    auto* box = control<QLineEdit>("txtAnswer");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(control<QLabel>("lblQuestionPrompt")->text(), "Enter the correct answer.");
    QTest::keyClicks(box, GetParam().typed);
    next();
    EXPECT_EQ(window->position(), 2);
    EXPECT_EQ(state(1).answerStatus(), GetParam().status);
    // Both sides are trimmed here, so the check passes whether or not the stored text keeps
    // surrounding spaces.
    EXPECT_EQ(state(1).typedAnswer().trimmed(), QString(GetParam().typed).trimmed());
}

INSTANTIATE_TEST_SUITE_P(Table, TypedJudgingWindow,
                         ::testing::Values(TypedCase{"SpacesAround", " Paris ", "paris", 1},
                                           TypedCase{"ExactCaseDiffers", "Paris", "!paris", 0},
                                           TypedCase{"Alternatives", "Blue", "*red*blue*green", 1},
                                           TypedCase{"Pattern", "A1C", "^A#C", 1},
                                           TypedCase{"PatternCase", "a1c", "^A#C", 0},
                                           TypedCase{"EmptyAnswer", "", "paris", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, CorrectAnswerWritesTheMarkBackToTheQuestionFile) {
    open(simpleQuestions(2));
    // B is the default correct choice, so question 1's record on disk gets AnsweredCorrectly "1".
    tick(2);
    next();
    EXPECT_EQ(
        data::readQuestionRecord(data->folder(), 1).text(data::QuestionField::AnsweredCorrectly),
        "1");
    tick(1);
    // A is wrong, so question 2's record gets "0". The record is written even though Next on the
    // last question ends the test.
    next(); // last question: the test ends
    EXPECT_EQ(
        data::readQuestionRecord(data->folder(), 2).text(data::QuestionField::AnsweredCorrectly),
        "0");
}

TEST_F(MainWindowTest, WrongAnswerOfWeightZeroGivesNoSoundFeedbackOrEvent) {
    RecordingEvents events;
    std::vector<QuestionSource> qs = simpleQuestions(2);
    // A weight of "0" silences the wrong-answer sound and the onincorrect handler, even with
    // WrongSound on. The prompt is also empty. The sound played when moving on, nex.wav, is still
    // heard.
    qs[0].weight = "0";
    open(qs, {{F::WrongSound, "1"}, {F::ShowAnswerAndExplanationWhenInCorrect, "1"}});
    EXPECT_EQ(control<QLabel>("lblQuestionPrompt")->text(), "");
    tick(1);
    next();
    EXPECT_EQ(window->position(), 2);
    EXPECT_FALSE(sounds.played.contains("Wrong.wav"));
    EXPECT_FALSE(events.handlers.contains("onincorrect_101"));
    EXPECT_TRUE(sounds.played.contains("nex.wav"));
}

TEST_F(MainWindowTest, WrongAnswerWithoutFeedbackRaisesOnIncorrect) {
    RecordingEvents events;
    open(simpleQuestions(2), {{F::WrongSound, "1"}});
    tick(1);
    next();
    EXPECT_TRUE(events.handlers.contains("onincorrect_101"));
    EXPECT_TRUE(events.questionSections.contains("onincorrect"));
    // The wrong sound plays before the sound for moving on. The score event is raised after the
    // answer, both as a handler and as a section.
    EXPECT_EQ(sounds.played, QStringList({"Wrong.wav", "nex.wav"}));
    EXPECT_TRUE(events.handlers.contains("onscore"));
    EXPECT_TRUE(events.sections.contains("onscore"));
}

TEST_F(MainWindowTest, FeedbackWindowShowsAnswerAndExplanation) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].explanation = "The sky scatters blue light.";
    open(qs, {{F::ShowAnswerAndExplanationWhenInCorrect, "1"}, {F::ShowGradeWhenInCorrect, "1"}});
    // The ModalAnswerer callback runs while the feedback window is open. It copies the message
    // text from the script state and checks that Picture1 is shown. It then clicks OK so that Next
    // can finish.
    ModalAnswerer answerer;
    QString shown;
    bool panelShown = false;
    answerer.then([&](QWidget* w) {
        shown = script::scriptState().messageText;
        panelShown = !w->findChild<QWidget*>("Picture1")->isHidden();
        clickButton(w, "cmdOK");
    });
    tick(1);
    next();
    EXPECT_EQ(answerer.titles, QStringList({"Incorrect"}));
    // The message joins the verdict, the correct choices with their letters, and the explanation,
    // separated by blank CRLF lines.
    EXPECT_EQ(shown, "You have answered incorrectly.\r\n\r\nThe correct answer(s) are:\r\n\r\n"
                     "(B) Blue\r\n\r\nThe sky scatters blue light.");
    EXPECT_TRUE(panelShown);
    // With feedback on and WrongSound off, wro.wav is played.
    EXPECT_TRUE(sounds.played.contains("wro.wav"));
    EXPECT_EQ(window->position(), 2);
}

TEST_F(MainWindowTest, TypedFeedbackHidesTheKeyAfterHidden) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].kind = "3";
    // Three key lines. The first is quoted in the feedback. The line after #HIDDEN must not
    // appear, so "$par" stays out of the message.
    qs[0].choices = {"paris\r\n#HIDDEN\r\n$par"};
    open(qs, {{F::ShowAnswerAndExplanationWhenCorrect, "1"}});
    ModalAnswerer answerer;
    answerer.then([](QWidget* w) { clickButton(w, "cmdOK"); });
    QTest::keyClicks(control<QLineEdit>("txtAnswer"), "Paris");
    next();
    EXPECT_EQ(answerer.titles, QStringList({"Correct"}));
    EXPECT_TRUE(script::scriptState().messageText.contains("\"paris\"\r\n"));
    EXPECT_FALSE(script::scriptState().messageText.contains("$par"));
    EXPECT_EQ(state(1).answerStatus(), 1);
}

TEST_F(MainWindowTest, MarkedQuestionGetsNoFeedback) {
    open(simpleQuestions(2), {{F::ShowAnswerAndExplanationWhenInCorrect, "1"}});
    ModalAnswerer answerer;
    tick(1);
    QTest::mouseClick(control<QCheckBox>("chkMarkQuestion"), Qt::LeftButton);
    next();
    // The question is marked, so no modal feedback window opens, even though feedback on incorrect
    // is set. The wrong tick is still judged, giving status 0.
    EXPECT_EQ(answerer.handled(), 0);
    EXPECT_EQ(state(1).answerStatus(), 0);
    EXPECT_EQ(window->position(), 2);
}

TEST_F(MainWindowTest, ScoreHookUpdatesTheScorePanel) {
    delivery::DeliveryHooks hooks;
    int computed = 0;
    // computePointValues runs once when the window opens, before any answer. recomputeScore
    // supplies the score text and the bar width in twips after Next.
    hooks.computePointValues = [&] { ++computed; };
    hooks.recomputeScore = [] { return delivery::ScoreDisplay{"Score: 50/100", 665}; };
    open(simpleQuestions(2), {}, {}, hooks);
    EXPECT_EQ(computed, 1);
    tick(2);
    next();
    EXPECT_EQ(control<QLabel>("lblScore")->text(), "Score: 50/100");
    // The 665-twip width from the hook is applied in pixels to ScoreBarData.
    EXPECT_EQ(control("ScoreBarData")->width(), twipsToPixels(665));
}

TEST_F(MainWindowTest, ShowAnswersThenNextScoresCorrect) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].correct = {0, 2};
    open(qs);
    // Show Answers ticks exactly the correct boxes, here A and C. Pressing Next right after it
    // therefore scores 1.
    press("cmdShowAnswers");
    EXPECT_TRUE(answerBox(1)->isChecked());
    EXPECT_FALSE(answerBox(2)->isChecked());
    EXPECT_TRUE(answerBox(3)->isChecked());
    next();
    EXPECT_EQ(state(1).answerStatus(), 1);
}

TEST_F(MainWindowTest, ShowAnswersPutsTheFirstKeyLineIntoTheAnswerBox) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].kind = "3";
    qs[0].choices = {"paris\r\n!Paris"};
    open(qs);
    press("cmdShowAnswers");
    // Only the first key line, "paris", goes into the box. The "!Paris" line is not used.
    EXPECT_EQ(control<QLineEdit>("txtAnswer")->text(), "paris");
}

TEST_F(MainWindowTest, ShowAnswersTakenOverByTheScript) {
    RecordingEvents events;
    // Naming the click handler in takeOver lets the script handle the press. The built-in action
    // does not run, so the correct box B stays unticked.
    events.takeOver = {"main_cmdshowanswers_click"};
    open(simpleQuestions(2));
    press("cmdShowAnswers");
    EXPECT_FALSE(answerBox(2)->isChecked());
}

} // namespace
} // namespace velmora::testing
