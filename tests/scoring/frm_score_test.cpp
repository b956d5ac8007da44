/*
 * Builds frmScore score-report dialogs from a TestPackage and checks what they show: the header,
 * score and passing labels, the grade, the two bars and the study-report text. It also checks how
 * the dialog closes, when the print buttons show, oversize summaries, mouse handling, resizing and
 * appearance settings. Each test fills a ScoreReportContext through context(), which points at the
 * package's keeper and supplies a student name and elapsed time. Optional callbacks in the context
 * let a test see the main-window shrink or replace the report text. The last test calls the label
 * helpers reportBarWidth, gradeLabelText, passingScoreText and reportDate directly, with no
 * dialog.
 */
#include "../script/appearance_events.h"
#include "scoring/frm_score.h"
#include "scoring/report_labels.h"
#include "scoring_fixture.h"
#include "script/interface_settings.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace velmora::scoring {
namespace {

using testing::QuestionSpec;
using testing::RecordingPresenter;
using testing::TestPackage;

// Three default questions, then a typed-answer (kind "3") question whose only choice, "Paris", is
// its answer. Being fourth, it appears in the report as "4)" after the default ones.
std::vector<QuestionSpec> fourQuestions() {
    QuestionSpec typed;
    typed.text = "Capital of France?";
    typed.kind = "3";
    typed.choices = {"Paris"};
    typed.correct = "A";
    typed.category = "Geography";
    return {QuestionSpec{}, QuestionSpec{}, QuestionSpec{}, typed};
}

// Finds a child widget by object name and type. If none is found it records a failure naming the
// widget and returns the null pointer as found.
template <typename W> W* child(QWidget& w, const char* name) {
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The name defaults to "Ann"; an empty name makes the header fall back to "Student", as the pass
// test shows.
ScoreReportContext context(TestPackage& package, const QString& name = "Ann") {
    ScoreReportContext c;
    c.keeper = &package.keeper();
    c.studentName = name;
    c.elapsedText = "0:01:05";
    return c;
}

// Questions 1 and 2 are answered B and question 3 is answered C; question 4 is left unanswered.
// With B correct for the default questions, that is 2 of 3 General questions right and 50 points,
// under the passing score of 75, so FAIL and a red bar.
TEST(frmScore, LabelsBarsAndSummaryOfAFailedTest) {
    TestPackage package(fourQuestions());
    package.answer(1, 1, "B");
    package.answer(2, 1, "B");
    package.answer(3, 0, "C");
    bool shrunk = false;
    ScoreReportContext c = context(package);
    // The dialog calls this when it is shown; the flag proves the call ran.
    c.shrinkMainWindow = [&] { shrunk = true; };
    frmScore w(c);
    w.show();
    EXPECT_TRUE(shrunk);
    EXPECT_EQ(w.windowTitle(), "Test Summary");
    // The title bar must offer no close button.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(child<QLabel>(w, "lblResultHeader")->text(), "Test Results :  Ann");
    EXPECT_EQ(child<QLabel>(w, "lblMyScore")->text(), "Your Score          50");
    EXPECT_EQ(child<QLabel>(w, "lblPassingScore")->text(), "Passing score     75");
    EXPECT_EQ(child<QLabel>(w, "lblGrade")->text(), "FAIL");
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "Test Summary & Study Report");
    EXPECT_TRUE(
        child<QLabel>(w, "lblInfo")->text().endsWith("            Elapsed Time :  0:01:05"));
    EXPECT_TRUE(child<QLabel>(w, "lblInfo")->text().startsWith("Date :  "));
    // Bars use reportBarWidth's 4500 scale divided by 15: 50 of 100 gives 2250, so 150 pixels, and
    // the passing mark of 75 gives 3375, so 225.
    EXPECT_EQ(child<QWidget>(w, "barMyScore")->width(), 2250 / 15);
    EXPECT_EQ(child<QWidget>(w, "barPassingScore")->width(), 3375 / 15);
    EXPECT_EQ(child<QWidget>(w, "barMyScore")->palette().color(QPalette::Window),
              QColor(255, 0, 0));
    const QString shown = child<QPlainTextEdit>(w, "txtReport")->toPlainText();
    EXPECT_TRUE(shown.contains("Grade: \t\tFAIL")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("General\t\t2 of 3 correct. (50 points)"));
    EXPECT_TRUE(shown.contains("3) Question\n\n(A) Alpha\n(B) Beta\n(C) Gamma\n(D) Delta\n\nYou "
                               "chose : (C) \tCorrect Choices : (B) "));
    EXPECT_TRUE(shown.contains("4) Capital of France?\n\n\nYou chose : \"[No Answer "
                               "Given]\"\nCorrect Choice : \"Paris\""));
    // The dialog also publishes its summary through lastScoreReportSummary, and the two texts must
    // match.
    EXPECT_EQ(w.summaryText(), lastScoreReportSummary());
    // The unanswered typed answer is stored for the log.
    EXPECT_EQ(package.data().questionStates().find(4)->typedAnswer(), "[No Answer Given]");
    // Printing is on for this package, so the print button shows; rtb1 stays hidden because the
    // summary is under the size limit.
    EXPECT_TRUE(child<QPushButton>(w, "cmdPrScore")->isVisible());
    EXPECT_FALSE(child<QTextEdit>(w, "rtb1")->isVisible());
    // When VELMORA_TEST_SCREENSHOTS names a directory, a picture of the dialog is saved there for
    // visual checks.
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_SCREENSHOTS"))
        w.grab().save(qEnvironmentVariable("VELMORA_TEST_SCREENSHOTS") + "/frmScore.png");
}

// Every question is answered correctly, and the student name is empty.
TEST(frmScore, PassShowsGreenBarAndPerfectSummary) {
    TestPackage package(std::vector<QuestionSpec>(3));
    for (int n = 1; n <= 3; ++n)
        package.answer(n, 1, "B");
    frmScore w(context(package, ""));
    w.show();
    EXPECT_EQ(child<QLabel>(w, "lblGrade")->text(), "PASS");
    EXPECT_EQ(child<QLabel>(w, "lblResultHeader")->text(), "Test Results :  Student");
    EXPECT_EQ(child<QWidget>(w, "barMyScore")->palette().color(QPalette::Window),
              QColor(0, 200, 0));
    // 3 x 33.333332 is a hair beside 100 in single precision: the report shows the whole 100.
    const QString shown = child<QPlainTextEdit>(w, "txtReport")->toPlainText();
    // No wrong-question entry appears; the perfect-score line takes the place of the list.
    EXPECT_FALSE(shown.contains("1) Question"));
    EXPECT_TRUE(shown.contains("You answered all questions correctly.")) << shown.toStdString();
    EXPECT_EQ(child<QLabel>(w, "lblMyScore")->text(), "Your Score          100");
}

// Escape and a plain close() both leave the dialog open. Only cmdExit closes it, with Accepted as
// the result, and the button is disabled after the click.
TEST(frmScore, ExitClosesOnlyThroughTheButton) {
    TestPackage package(std::vector<QuestionSpec>(2));
    frmScore w(context(package));
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    w.close();
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(child<QPushButton>(w, "cmdExit"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(child<QPushButton>(w, "cmdExit")->isEnabled());
}

TEST(frmScore, PrintButtonsHiddenWithoutPrinting) {
    // The last constructor argument, false, turns printing off for the package, so neither print
    // button is shown.
    TestPackage package(std::vector<QuestionSpec>(2), "100", "75", false);
    frmScore w(context(package));
    w.show();
    EXPECT_FALSE(child<QPushButton>(w, "cmdPrScore")->isVisible());
    EXPECT_FALSE(child<QPushButton>(w, "cmdPrReport")->isVisible());
}

TEST(frmScore, CustomReportTextReplacesTheSummary) {
    TestPackage package(std::vector<QuestionSpec>(2));
    ScoreReportContext c = context(package);
    // Custom text replaces the built summary; each CRLF line end shows as a single line break in
    // the plain text box.
    c.customReportText = [] { return QString("Well done\r\nsee you"); };
    frmScore w(c);
    w.show();
    EXPECT_EQ(child<QPlainTextEdit>(w, "txtReport")->toPlainText(), "Well done\nsee you");
}

TEST(frmScore, TooLargeSummaryGoesToTheRichTextBox) {
    TestPackage package(std::vector<QuestionSpec>(1));
    ScoreReportContext c = context(package);
    // Ten characters over SummaryTextLimit: the plain box then shows only the SummaryTooLarge
    // notice, and the full text goes to rtb1, shown over exactly the same geometry.
    const QString big(SummaryTextLimit + 10, u'x');
    c.customReportText = [&] { return big; };
    frmScore w(c);
    w.show();
    auto* txt = child<QPlainTextEdit>(w, "txtReport");
    auto* rtb = child<QTextEdit>(w, "rtb1");
    EXPECT_EQ(txt->toPlainText(), SummaryTooLarge);
    EXPECT_TRUE(rtb->isVisible());
    EXPECT_EQ(rtb->toPlainText(), big);
    EXPECT_EQ(rtb->geometry(), txt->geometry());
}

// Pressing in the summary empties it until the button is released, which restores the exact text.
// Giving the box focus passes that focus on to cmdExit.
TEST(frmScore, MouseEmptiesTheSummaryUntilReleaseAndFocusMovesToExit) {
    TestPackage package(std::vector<QuestionSpec>(2));
    frmScore w(context(package));
    w.show();
    // The focus checks below need an active window.
    QApplication::setActiveWindow(&w);
    auto* txt = child<QPlainTextEdit>(w, "txtReport");
    const QString before = txt->toPlainText();
    ASSERT_FALSE(before.isEmpty());
    QTest::mousePress(txt->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(txt->toPlainText().isEmpty());
    QTest::mouseRelease(txt->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(txt->toPlainText(), before);
    txt->setFocus();
    // The focus hand-over is checked only after pending events have been processed.
    QApplication::processEvents();
    EXPECT_TRUE(child<QPushButton>(w, "cmdExit")->hasFocus());
}

// For a 900 x 600 window, Picture1 is 884 x 584 and the report box is 836 x 386. cmdExit's right
// edge lines up with the box, and its top is 8 pixels below it. The two print buttons sit to its
// left with 6-pixel gaps. geometry().right() is the last pixel column, hence the +1.
TEST(frmScore, ResizeRules) {
    TestPackage package(std::vector<QuestionSpec>(1));
    frmScore w(context(package));
    w.show();
    w.resize(900, 600);
    auto* pic = child<QWidget>(w, "Picture1");
    auto* txt = child<QWidget>(w, "txtReport");
    auto* exit = child<QWidget>(w, "cmdExit");
    auto* score = child<QWidget>(w, "cmdPrScore");
    auto* report = child<QWidget>(w, "cmdPrReport");
    EXPECT_EQ(pic->width(), 900 - 16);
    EXPECT_EQ(pic->height(), 600 - 8 - 8);
    EXPECT_EQ(txt->width(), pic->width() - 48);
    EXPECT_EQ(txt->height(), pic->height() - 198);
    EXPECT_EQ(exit->geometry().right(), txt->geometry().right());
    EXPECT_EQ(exit->y(), txt->geometry().bottom() + 1 + 8);
    EXPECT_EQ(score->geometry().right() + 1 + 6, exit->x());
    EXPECT_EQ(report->geometry().right() + 1 + 6, score->x());
}

TEST(frmScore, AppearanceSettingsChangeTheReport) {
    // Interface settings are process-wide, so they are reset first to keep other tests' values
    // out.
    script::interfaceSettings() = script::InterfaceSettings();
    // Two initialize blocks. The second replaces the first block's text colour with 128,0,0, adds
    // a text size of 12 and hides the print-results button. The font, captions and colours that
    // only the first block sets stay in effect.
    script::testing::AppearanceEvents events(
        {"initialize", "scorereport.backcolor 255,250,230", "scorereport.textcolor 000,000,128",
         "app.font Courier", "scorereport.titlebar.caption Your result",
         "scorereport.summary.caption How you did", "scorereport.summary.backcolor 240,255,240",
         "scorereport.showbargraphs off", "end initialize", "initialize",
         "scorereport.textcolor 128,000,000", "scorereport.textsize 12",
         "scorereport.button.printresults off", "end initialize"});
    TestPackage package(fourQuestions());
    frmScore w(context(package));
    w.show();
    EXPECT_EQ(w.windowTitle(), "Your result");
    EXPECT_EQ(child<QWidget>(w, "Picture1")->palette().color(QPalette::Window),
              QColor(255, 250, 230));
    EXPECT_EQ(child<QPushButton>(w, "cmdExit")->palette().color(QPalette::Button),
              w.palette().color(QPalette::Button))
        << "the panel's buttons keep their colour";
    // These labels take the text colour, font and size; lblMyScore is checked only for its font
    // family.
    for (const char* name : {"lblResultHeader", "lblGrade", "lblInfo", "Label7"}) {
        const QLabel* label = child<QLabel>(w, name);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 0, 0)) << name;
        EXPECT_EQ(label->font().family(), "Courier") << name;
        EXPECT_EQ(label->font().pointSize(), 12) << name;
    }
    EXPECT_EQ(child<QLabel>(w, "lblMyScore")->font().family(), "Courier");
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "How you did");
    EXPECT_EQ(child<QPlainTextEdit>(w, "txtReport")->palette().color(QPalette::Base),
              QColor(240, 255, 240));
    // showbargraphs off hides both bars and printresults off hides the score print button, while
    // the grade label stays visible.
    EXPECT_TRUE(child<QWidget>(w, "barMyScore")->isHidden());
    EXPECT_TRUE(child<QWidget>(w, "barPassingScore")->isHidden());
    EXPECT_TRUE(child<QPushButton>(w, "cmdPrScore")->isHidden());
    EXPECT_FALSE(child<QLabel>(w, "lblGrade")->isHidden());
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_SCREENSHOTS"))
        w.grab().save(qEnvironmentVariable("VELMORA_TEST_SCREENSHOTS") +
                      "/frmScore-appearance.png");
}

// Width is value / system × 4500, held within 0 to 4500. So 75 of 100 gives 3375 and 10 of 400
// gives 112.5, while 150 of 100 stays at 4500 and -5 at 0. A system of 0 gives 500 the same 2250
// as 500 of 1000.
TEST(ReportLabels, BarsFillFortyFiveHundredAtFullScoreForEveryScoreSystem) {
    const struct {
        double value;
        int system;
        double width;
    } cases[] = {{100, 100, 4500},   {1000, 1000, 4500}, {75, 100, 3375},    {600, 600, 4500},
                 {1500, 1500, 4500}, {2000, 2000, 4500}, {5000, 5000, 4500}, {1000, 2000, 2250},
                 {10, 400, 112.5},   {500, 0, 2250},     {150, 100, 4500},   {-5, 100, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(reportBarWidth(c.value, c.system), c.width) << c.value << "/" << c.system;
    // Against a passing score of 75, 74.6 fails and 75.2 passes.
    EXPECT_EQ(gradeLabelText(74.6f, 75), "FAIL");
    EXPECT_EQ(gradeLabelText(75.2f, 75), "PASS");
    EXPECT_EQ(gradeLabelText(75.9f, 75.5), "FAIL"); // the label compares the integer part
    // A fractional passing score keeps its fraction; a whole one prints with no decimals.
    EXPECT_EQ(passingScoreText(75.5), "Passing score     75.5");
    EXPECT_EQ(passingScoreText(75), "Passing score     75");
    // Dates print as month/day/year without leading zeros.
    EXPECT_EQ(reportDate(QDate(2026, 3, 5)), "3/5/2026");
}

} // namespace
} // namespace velmora::scoring
