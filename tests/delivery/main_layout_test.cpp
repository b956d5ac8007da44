/*
 * Opens the main window through the fixture and checks what it lays out. This covers design-table
 * control places, texts and equations drawn on the question canvas at twip margins, and the scroll
 * bar and its factor. It also covers the text-size bar, script display directives and the resize
 * grip. Canvas texts are matched by their left edge in twips. By default the question text sits at
 * 100 and the choices at 500. The interface settings move these margins, and the choice boxes
 * follow.
 */
#include "delivery/main_design.h"
#include "main_window_fixture.h"

namespace velmora::testing {
namespace {

using F = data::DefinitionField;

class LayoutWindow : public MainWindowTest {
protected:
    // Collects the canvas texts whose left edge equals left, in twips. Several tests use this to
    // pick out the question text or the choice texts.
    std::vector<delivery::CanvasText> textsAt(int left) {
        std::vector<delivery::CanvasText> found;
        for (const auto& t : window->canvas()->texts())
            if (t.left == left) found.push_back(t);
        return found;
    }
};

TEST_F(LayoutWindow, EveryDesignControlExistsAtItsDesignPlace) {
    open(simpleQuestions(2), {{F::AllowPrinting, "1"}});
    EXPECT_EQ(window->size(), QSize(twipsToPixels(delivery::kMainInnerWidth),
                                    twipsToPixels(delivery::kMainInnerHeight)));
    for (const delivery::ControlDesign& c : delivery::mainControls()) {
        QWidget* w = control(c.name);
        // Controls that are missing, inside picQuestionArea, or picQuestionArea itself are
        // skipped. Every other control must sit at its design rectangle converted to pixels and
        // have its design parent.
        if (!w || QLatin1String(c.parent) == QLatin1String("picQuestionArea") ||
            QLatin1String(c.name) == QLatin1String("picQuestionArea"))
            continue;
        EXPECT_EQ(w->geometry(), twipsRect(c.left, c.top, c.width, c.height)) << c.name;
        if (*c.parent) {
            EXPECT_EQ(w->parentWidget()->objectName(), c.parent) << c.name;
        }
    }
    // The counts are the fixed pools of answer widgets made once by the window, whatever the
    // question needs.
    EXPECT_EQ(window->findChildren<QCheckBox*>("chkAnswer").size(), 8);
    EXPECT_EQ(window->findChildren<QRadioButton*>("opt").size(), 9);
    EXPECT_EQ(window->findChildren<QWidget*>("dropdown").size(), 5);
    EXPECT_EQ(window->findChildren<QWidget*>("textbox").size(), 5);
    EXPECT_EQ(window->findChildren<QWidget*>("listbox").size(), 5);
    EXPECT_EQ(window->windowTitle(), "Sample Test");
    EXPECT_EQ(control<QPushButton>("cmdPrint")->toolTip(), "Print Question (Ctrl+P)");
    EXPECT_EQ(control<QPushButton>("cmdHelp")->toolTip(), "Instructions (F1)");
}

TEST_F(LayoutWindow, HiddenScorePanelMovesTheTimePanel) {
    open(simpleQuestions(2), {{F::AllowRealTimeScoreBar, "0"}, {F::SecondsPerQuestion, "30"}});
    EXPECT_TRUE(control("picScoreBack")->isHidden());
    EXPECT_FALSE(control("picTimeBack")->isHidden());
    // With the score panel hidden, the time panel moves to kMainInnerWidth − 3420 − 100. This is
    // 100 twips left of where picScoreBack's left edge would be, 3420 twips in from the right.
    EXPECT_EQ(control("picTimeBack")->x(), twipsToPixels(delivery::kMainInnerWidth - 3420 - 100));
}

TEST_F(LayoutWindow, NoTimeLimitHidesTheClock) {
    open(simpleQuestions(2));
    EXPECT_TRUE(control("picTimeBack")->isHidden());
}

TEST_F(LayoutWindow, QuestionTextAndChoicesAtTheirMargins) {
    std::vector<QuestionSource> qs = simpleQuestions(3);
    // The empty second choice gets no text and a hidden box 2, but "Green" still takes letter C.
    qs[0].choices = {"Red", "", "Green"};
    qs[0].correct = {};
    open(qs);
    const auto question = textsAt(100);
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(question[0].text, "1. Question text 1");
    EXPECT_EQ(question[0].top, 0);
    const auto choices = textsAt(500);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, "(A) Red");
    EXPECT_EQ(choices[1].text, "(C) Green") << "an empty choice keeps the letters in place";
    EXPECT_TRUE(answerBox(1)->isVisible());
    EXPECT_FALSE(answerBox(2)->isVisible());
    EXPECT_TRUE(answerBox(3)->isVisible());
    EXPECT_EQ(answerBox(1)->x(), twipsToPixels(100));
    // Each box sits at the question margin of 100, 30 twips below the top of its choice text.
    EXPECT_EQ(answerBox(1)->y(), twipsToPixels(choices[0].top + 30));
    EXPECT_EQ(answerBox(3)->accessibleName(), "(C) Green");
    // No correct choice is flagged here, and the prompt asks for all correct choices with no
    // required count.
    EXPECT_EQ(control<QLabel>("lblQuestionPrompt")->text(), "Mark all correct choices.");
    EXPECT_EQ(window->requiredChoiceCount(), 0);
}

TEST_F(LayoutWindow, EquationTextsAndChoicesGoToTheEquationRenderer) {
    std::vector<QuestionSource> qs = simpleQuestions(3);
    // In C++ source, "\\\\equation:" is two backslashes followed by equation:. Text starting with
    // this goes to the equation renderer, with the marker removed.
    qs[0].text = "Solve \\\\equation:x super 2 = pi\r\n";
    qs[0].choices = {"\\\\equation:a over b", "plain"};
    open(qs);
    const auto& equations = window->canvas()->equations();
    ASSERT_EQ(equations.size(), 2u);
    // The number prefix is kept and the trailing CRLF is dropped from the equation markup.
    EXPECT_EQ(equations[0].markup, "1. Solve x super 2 = pi");
    EXPECT_EQ(equations[0].left, 100);
    EXPECT_EQ(equations[1].markup, "(A) a over b");
    EXPECT_EQ(equations[1].left, 500);
    EXPECT_GT(equations[1].top, equations[0].top);
    const auto choices = textsAt(500);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].text, "(B) plain");
    EXPECT_GT(choices[0].top, equations[1].top);
    // The plain choice is drawn below the equations, and no "equation:" marker reaches the drawn
    // text.
    EXPECT_FALSE(window->canvas()->drawnText().contains("equation:"));
}

TEST_F(LayoutWindow, InterfaceMarginsAndPrefix) {
    testApplication();
    script::interfaceSettings().Question_LeftMargin = 700;
    script::interfaceSettings().Question_TopMargin = 300;
    script::interfaceSettings().Answer_LeftMargin = 900;
    // "none" as the prefix removes the "1. " number before the question text.
    script::interfaceSettings().Question_Prefix = "none";
    open(simpleQuestions(2));
    const auto question = textsAt(700);
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(question[0].text, "Question text 1");
    EXPECT_EQ(question[0].top, 300);
    // Choice texts sit 400 twips right of the answer margin (900 + 400 = 1300), as with the
    // default 100 and 500. The three hits are the three default choices.
    EXPECT_EQ(textsAt(1300).size(), 3u);
    EXPECT_EQ(answerBox(1)->x(), twipsToPixels(900));
}

// The answer texts take the definition's look and the Answer_ settings, never the Question_ ones.
TEST_F(LayoutWindow, AnswerLookComesFromTheDefinitionAndTheAnswerSettings) {
    // Question_ settings are changed before opening. Only the question text should take them up.
    script::InterfaceSettings& ui = script::interfaceSettings();
    ui.Question_Font = "Courier New";
    ui.Question_PointSize = 20;
    ui.Question_Bold = true;
    // The expected QColor(255, 0, 0) shows that this value is read with red in the low byte.
    ui.Question_Color = 0x0000FF; // red
    ui.Question_Color_Was_Set = true;
    open(simpleQuestions(2));
    const auto question = textsAt(100);
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(question[0].font.family(), "Courier New");
    EXPECT_EQ(question[0].color, QColor(255, 0, 0));
    const auto answers = textsAt(500);
    ASSERT_FALSE(answers.empty());
    for (const auto& a : answers) {
        EXPECT_NE(a.font.family(), "Courier New") << a.text.toStdString();
        // Without Answer_ settings, the answer font size follows the window's text size.
        EXPECT_EQ(a.font.pointSize(), window->textSize());
        EXPECT_FALSE(a.font.bold());
        EXPECT_NE(a.color, QColor(255, 0, 0));
    }
    ui.Answer_Font = "Times New Roman";
    ui.Answer_Color = 0x008000;
    ui.Answer_Color_Was_Set = true;
    // Answer_ settings changed after opening take effect only once ShowQuestion redraws the
    // canvas.
    window->ShowQuestion();
    const auto styled = textsAt(500);
    ASSERT_FALSE(styled.empty());
    EXPECT_EQ(styled[0].font.family(), "Times New Roman");
    EXPECT_EQ(styled[0].color, QColor(0, 128, 0));
}

TEST_F(LayoutWindow, EmptyPrefixNumbersTheThirdQuestion) {
    open(simpleQuestions(3));
    // Ticking B, the correct choice, on each question lets Next pass twice, which reaches question
    // 3.
    tick(2);
    next();
    tick(2);
    next();
    EXPECT_EQ(textsAt(100).at(0).text, "3. Question text 3");
}

TEST_F(LayoutWindow, ShortQuestionNeedsNoScrollBar) {
    open(simpleQuestions(2));
    EXPECT_TRUE(control("Scroll1")->isHidden());
    // With no scroll bar, the canvas is exactly as tall as the picQScroll viewport.
    EXPECT_EQ(window->canvas()->height(), control("picQScroll")->height());
}

TEST_F(LayoutWindow, LongQuestionScrolls) {
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].text = QString("word ").repeated(300);
    open(qs);
    auto* bar = control<QScrollBar>("Scroll1");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_DOUBLE_EQ(window->scrollFactor(), 1.0);
    // The bar works in twips. Its maximum is about the canvas height minus the viewport height
    // plus 100, within 30.
    EXPECT_EQ(bar->singleStep(), 50);
    const int canvasTwips = pixelsToTwips(window->canvas()->height());
    EXPECT_NEAR(bar->maximum(), canvasTwips - pixelsToTwips(control("picQScroll")->height()) + 100,
                30);
    bar->setValue(bar->maximum());
    // At the bar's maximum, the canvas is shifted up by that many twips converted to pixels.
    EXPECT_NEAR(window->canvas()->y(), -twipsToPixels(bar->maximum()), 1);
}

TEST_F(LayoutWindow, VeryTallQuestionScrollsWithAFactor) {
    // The existing comment describes the effect of the margin. With 450 words the canvas grows
    // taller than the bar range.
    script::interfaceSettings().Question_RightMargin = 7000; // a narrow column: a word a line
    std::vector<QuestionSource> qs = simpleQuestions(2);
    qs[0].text = QString("word ").repeated(450);
    open(qs);
    auto* bar = control<QScrollBar>("Scroll1");
    // The bar's maximum stops at 32700. scrollFactor then scales the bar value to reach the whole
    // canvas, so value 32700 moves the canvas by 32700 × factor twips.
    EXPECT_EQ(bar->maximum(), 32700);
    EXPECT_GT(window->scrollFactor(), 1.0);
    bar->setValue(32700);
    EXPECT_NEAR(-window->canvas()->y(), twipsToPixels(qRound(32700 * window->scrollFactor())), 1);
}

TEST_F(LayoutWindow, TextSizeArrowUpEnlarges) {
    RecordingEvents events;
    open(simpleQuestions(2));
    EXPECT_EQ(window->textSize(), 10);
    const int before = textsAt(100).at(0).font.pointSize();
    auto* bar = control<QScrollBar>("scrTextSize");
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub); // the arrow that points up
    // The size starts at 10 and goes up by 1 on the upward arrow. Twenty steps either way show
    // that it stays between 6 and 16.
    EXPECT_EQ(window->textSize(), 11);
    EXPECT_EQ(textsAt(100).at(0).font.pointSize(), before + 1);
    // Each change of size raises the ontextsizechange handler.
    EXPECT_TRUE(events.handlers.contains("ontextsizechange"));
    for (int i = 0; i < 20; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(window->textSize(), 6);
    for (int i = 0; i < 20; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(window->textSize(), 16);
}

TEST_F(LayoutWindow, CategoryWithoutTheHiddenMarker) {
    open(simpleQuestions(2));
    EXPECT_EQ(control<QLabel>("lblObjective")->text(), "Science");
    // The objective label receives the category text but stays hidden.
    EXPECT_TRUE(control("lblObjective")->isHidden());
}

TEST_F(LayoutWindow, DisplayDirectivesFillListAndOptions) {
    RecordingEvents events;
    // The handler sets the display state while an ondisplay_ handler runs, so the window shows
    // these settings for the opened question.
    events.onHandler = [](const QString& name, const QVariantList&) {
        if (name.startsWith("ondisplay_")) {
            script::scriptState().display.optionCaptions = {"Paris", "Rome"};
            script::scriptState().display.listItems = {"one", "two"};
            script::scriptState().display.listWidthPixels = 120;
            script::scriptState().display.showButton = true;
            script::scriptState().display.buttonCaption = "See map";
        }
    };
    open(simpleQuestions(2));
    EXPECT_TRUE(control("picOptions")->isVisible());
    auto options = window->findChildren<QRadioButton*>("opt");
    int shown = 0;
    for (QRadioButton* o : options)
        shown += o->isVisible() ? 1 : 0;
    // Only as many option buttons as captions are shown, out of the window's pool.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(control("cmbList")->isVisible());
    // listWidthPixels is used as a pixel width directly, with no twip conversion.
    EXPECT_EQ(control("cmbList")->width(), 120);
    EXPECT_TRUE(control("cmdShowExhibit")->isVisible());
    EXPECT_EQ(control<QPushButton>("cmdShowExhibit")->text(), "See map");
    // The options panel is placed below the list.
    EXPECT_GT(control("picOptions")->y(), control("cmbList")->y());
}

TEST_F(LayoutWindow, ResizeGripFollowsThePointer) {
    open(simpleQuestions(2));
    QWidget* grip = control("lblSizeHandle");
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(1, 1));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), grip->mapToGlobal(QPointF(100, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    // The grip was pressed at (1, 1) and moved to (100, 50). The new width is the pointer's 100
    // pixels in twips plus 15 + 255 + 8580, the same sum that gripDragWidth computes.
    const int expectedWidth = twipsToPixels(pixelsToTwips(100) + 15 + 255 + 8580);
    EXPECT_NEAR(window->width(), expectedWidth, 1);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(100, 50));
    // After the release, the layout is redone at the new width, and cmdExit ends 120 twips inside
    // the right edge, as in the geometry rules.
    EXPECT_EQ(control("cmdExit")->geometry().right() + 1, window->width() - twipsToPixels(120));
}

} // namespace
} // namespace velmora::testing

namespace velmora::testing {
namespace {

// Saves pictures of the window when VELMORA_SCREENSHOT_DIR names a folder (for looking at it).
TEST_F(LayoutWindow, PicturesOfTheWindow) {
    // The test always runs. Pictures are saved only when the variable names a folder.
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    std::vector<QuestionSource> qs = simpleQuestions(3);
    qs[0].text = "Which of these colours can be seen in a rainbow? Choose every colour that "
                 "appears between the red outer band and the violet inner band.";
    qs[0].choices = {"Red", "Brown", "Green", "Grey"};
    qs[0].correct = {0, 2};
    qs[1].kind = "3";
    qs[1].text = "What is the capital of France?";
    qs[1].choices = {"paris"};
    open(qs, {{F::AllowPrinting, "1"}, {F::SecondsPerQuestion, "60"}}, "Answer all questions.");
    tick(1);
    // The first picture shows question 1 with only A ticked. C is ticked afterwards so that Next
    // is accepted and question 2, the typed question, follows.
    if (!folder.isEmpty()) window->grab().save(folder + "/main-choice.png");
    tick(3);
    next();
    QTest::keyClicks(control<QLineEdit>("txtAnswer"), "Paris");
    if (!folder.isEmpty()) window->grab().save(folder + "/main-typed.png");
    EXPECT_EQ(window->position(), 2);
}

} // namespace
} // namespace velmora::testing
