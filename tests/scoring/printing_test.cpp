/*
 * Sends the scoring reports to a PDF instead of a printer and reads the text back to check what
 * was printed. Covered are the full study-aid report, the score sheet, the main window's current
 * question and plain files. PdfOutput gives each job a file under its directory, which pdfText and
 * pdfPages read. RecordingPresenter collects the message boxes the print routines raise, so each
 * test can also check the success or error message. Report data comes from collectReportData,
 * given a TestPackage's keeper, a student name and optional custom text. The PrintFlow tests check
 * the line-breaking and tab-width helpers on their own.
 */
#include "scoring/print_reports.h"
#include "scoring/printer_output.h"
#include "scoring/report_collect.h"
#include "scoring_fixture.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinterInfo>

namespace velmora::scoring {
namespace {

using testing::app;
using testing::PdfOutput;
using testing::pdfPages;
using testing::pdfText;
using testing::QuestionSpec;
using testing::RecordingPresenter;
using testing::TestPackage;

// Blanks and line breaks of extracted text collapsed to single blanks.
QString words(const QString& text) {
    return text.simplified();
}

// Question 4 is typed, and the part of its answer key from the "#HIDDEN" line on is never shown,
// so reports print "Paris". Question 2 carries an explanation that the report prints.
std::vector<QuestionSpec> mixedQuestions() {
    QuestionSpec typed;
    typed.text = "Capital of France?";
    typed.kind = "3";
    typed.choices = {"Paris\r\n#HIDDEN\r\nparis"};
    typed.correct = "A";
    typed.category = "Geography";
    QuestionSpec explained;
    explained.text = "Pick the second letter.";
    explained.explanation = "Beta is second.";
    return {QuestionSpec{}, explained, QuestionSpec{}, typed};
}

// Questions 1 and 3 are answered B correctly, question 2 is answered A and C, and question 4 is
// left blank, so only 2 and 4 are listed. Each entry shows its choices, any explanation, its
// category and the student's answer beside the correct one.
TEST(Printing, FullReportListsTheWrongQuestionsWithTheirAnswers) {
    app();
    PdfOutput pdf;
    RecordingPresenter messages;
    TestPackage package(mixedQuestions());
    package.answer(1, 1, "B");
    package.answer(2, 0, "AC");
    package.answer(3, 1, "B");
    const ReportData report = collectReportData(package.keeper(), "Ann", {});
    // A successful print raises exactly one confirmation naming the default printer.
    ASSERT_TRUE(printFullReport(report));
    const QString text = words(pdfText(pdf.path()));
    EXPECT_TRUE(text.startsWith(
        "Sample Test Study Aid Report The following questions were answered incorrectly. "
        "The correct choices for each question are in bold. "
        "2) Pick the second letter. (A) Alpha (B) Beta (C) Gamma (D) Delta "
        "Explanation : Beta is second. Category : General You chose : (A) (C) "))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Correct Choices : (B)"));
    EXPECT_TRUE(text.contains(
        "4) Capital of France? Category : Geography You chose : \"[No Answer Given]\" "
        "Correct Choice : \"Paris\""))
        << text.toStdString();
    EXPECT_FALSE(text.contains("1) Question"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Your study aid report has been successfully sent to the default printer.");
    EXPECT_EQ(messages.shown[0].title, "Print Successful");
}

// With no wrong answers the report ends after its heading and the two introductory sentences.
TEST(Printing, FullReportOfAPerfectTestPrintsOnlyItsHeading) {
    PdfOutput pdf;
    RecordingPresenter messages;
    TestPackage package(std::vector<QuestionSpec>(2));
    package.answer(1, 1, "B");
    package.answer(2, 1, "B");
    ASSERT_TRUE(printFullReport(collectReportData(package.keeper(), "Ann", {})));
    EXPECT_EQ(words(pdfText(pdf.path())),
              "Sample Test Study Aid Report The following questions were answered "
              "incorrectly. The correct choices for each question are in bold.");
}

// Custom text replaces the question list entirely; only the title heading prints with it.
TEST(Printing, FullReportWithCustomTextPrintsThatText) {
    PdfOutput pdf;
    RecordingPresenter messages;
    TestPackage package(std::vector<QuestionSpec>(2));
    ASSERT_TRUE(
        printFullReport(collectReportData(package.keeper(), "Ann", "My own words\r\nline two")));
    EXPECT_EQ(words(pdfText(pdf.path())), "Sample Test Study Aid Report My own words line two");
}

// Question 2 has 45 lines, too many to follow question 1 on the first page. It moves whole to page
// 2, which starts with the report heading again, and none of its lines stay on page 1.
TEST(Printing, AQuestionThatDoesNotFitStartsANewPageUnderTheHeader) {
    PdfOutput pdf;
    RecordingPresenter messages;
    QuestionSpec longOne;
    QStringList lines;
    for (int i = 1; i <= 45; ++i)
        lines << QString("Line %1 of the long question.").arg(i);
    longOne.text = lines.join("\r\n");
    TestPackage package({QuestionSpec{}, longOne});
    const ReportData report = collectReportData(package.keeper(), "Ann", {});
    ASSERT_TRUE(printFullReport(report));
    EXPECT_EQ(pdfPages(pdf.path()), 2);
    const QString first = words(pdfText(pdf.path(), 1, 1));
    const QString second = words(pdfText(pdf.path(), 2, 2));
    EXPECT_TRUE(first.contains("1) Question")) << first.toStdString();
    EXPECT_FALSE(first.contains("Line 1 of")) << first.toStdString();
    EXPECT_TRUE(second.startsWith("Sample Test Study Aid Report 2) Line 1 of the long question."))
        << second.toStdString();
}

// The ScoreSheet fields are the date text, the elapsed time and two bar widths on the 4500 scale.
// 3375 is a passing mark of 75 of 100, and 1687 fits a score of about 37.5, which prints as 37.
// Questions 1 to 3 are General and question 4 is Geography, hence the two category lines.
TEST(Printing, ScoreSheet) {
    PdfOutput pdf;
    RecordingPresenter messages;
    TestPackage package(mixedQuestions());
    package.answer(1, 1, "B");
    package.answer(2, 2, "B", {}, 3);
    ReportData report = collectReportData(package.keeper(), "Ann", {});
    ScoreSheet sheet{"3/5/2026", "0:01:05", 1687, 3375};
    ASSERT_TRUE(printScoreSheet(report, sheet));
    const QString text = words(pdfText(pdf.path()));
    EXPECT_TRUE(text.startsWith(
        "Sample Test Test Results : Ann FAIL Your Score : 37 Passing Score : 75 "
        "Date : 3/5/2026 Elapsed Time : 0:01:05 "
        "Scoring by Objective / Question Category: "
        "General : 1 of 3 correct (37 points) Geography : 0 of 1 correct (0 points)"))
        << text.toStdString();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Your score results have been successfully sent to the default printer.");
    EXPECT_EQ(messages.shown[0].title, "Print Successful");
}

// The substitute callback is applied to the question text, so "second" becomes "2nd", but the
// explanation prints unchanged. The heading is the title passed in, and the confirmation differs
// from the report ones.
TEST(Printing, CurrentQuestionOfTheMainWindow) {
    PdfOutput pdf;
    RecordingPresenter messages;
    TestPackage package(mixedQuestions());
    const ReportData report = collectReportData(package.keeper(), "Ann", {});
    PrintSettings settings;
    settings.substitute = [](const QString& t) { return QString(t).replace("second", "2nd"); };
    ASSERT_TRUE(printCurrentQuestion(report.questions[1], "Sample Test", settings));
    EXPECT_EQ(words(pdfText(pdf.path())),
              "Sample Test 2) Pick the 2nd letter. (A) Alpha (B) Beta (C) Gamma (D) Delta "
              "Explanation : Beta is second. Category : General");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "This question was successfully sent to the printer.");
    EXPECT_EQ(messages.shown[0].title, "Question Printed");
}

// Text after the equation prefix is rendered, not printed literally: "alpha plusminus beta" comes
// out as α± β and "x super 2" starts with x. No keyword of the equation syntax reaches the page.
TEST(Printing, EquationsPrintThroughTheEquationRenderer) {
    PdfOutput pdf;
    RecordingPresenter messages;
    QuestionSpec question;
    question.text = "\\\\equation:alpha plusminus beta";
    TestPackage package({question});
    ReportData report = collectReportData(package.keeper(), "Ann", {});
    report.questions[0].choices[1] = "\\\\equation:x super 2";
    ASSERT_TRUE(printCurrentQuestion(report.questions[0], "Sample Test", {}));
    const QString text = words(pdfText(pdf.path()));
    EXPECT_TRUE(text.contains(QStringLiteral("1) \u03b1\u00b1 \u03b2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(B) x"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("equation"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("super"))) << text.toStdString();
}

// The same file is printed twice. The first job, without substitution, keeps the <%x%> marker, and
// the second expands it through the callback. Each job advances printJobsStarted, the second
// writes out-2.pdf, and PrintFile raises no message. A file that does not exist returns false.
TEST(Printing, PrintFileAndJobNumbering) {
    PdfOutput pdf;
    RecordingPresenter messages;
    const QString file = pdf.dir() + "/notes.txt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("First line\r\nSecond <%x%> line\r\n");
    f.close();
    const int before = printJobsStarted();
    ASSERT_TRUE(PrintFile(file, false));
    EXPECT_TRUE(QFile::exists(pdf.path()));
    PrintSettings settings;
    settings.substitute = [](const QString& t) { return QString(t).replace("<%x%>", "expanded"); };
    ASSERT_TRUE(PrintFile(file, true, settings));
    EXPECT_EQ(printJobsStarted(), before + 2);
    const QString firstJob = pdf.path();
    const QString secondJob = pdf.dir() + "/out-2.pdf";
    EXPECT_EQ(words(pdfText(firstJob)), "First line Second <%x%> line");
    EXPECT_EQ(words(pdfText(secondJob)), "First line Second expanded line");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(PrintFile(pdf.dir() + "/missing.txt", false));
}

// From the second job on, the job number goes before the extension, or at the end when there is
// none; a dot in a directory name is not taken for an extension.
TEST(Printing, PdfFileNamesAreNumberedFromTheSecondJob) {
    EXPECT_EQ(pdfPathForJob("/tmp/out.pdf", 1), "/tmp/out.pdf");
    EXPECT_EQ(pdfPathForJob("/tmp/out.pdf", 2), "/tmp/out-2.pdf");
    EXPECT_EQ(pdfPathForJob("/tmp/a.b/out", 3), "/tmp/a.b/out-3");
}

// With the PDF variable unset and no default printer, printing fails with a "No Printer Found."
// error. Where a default printer exists this cannot be checked, so the test is skipped.
TEST(Printing, NoPrinterFound) {
    app();
    qunsetenv(PrintToPdfVariable);
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists here";
    RecordingPresenter messages;
    TestPackage package(std::vector<QuestionSpec>(1));
    EXPECT_FALSE(PrinterAvailable());
    EXPECT_FALSE(printFullReport(collectReportData(package.keeper(), "Ann", {})));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "No Printer Found.");
    EXPECT_EQ(messages.shown[0].title, "Printer Error");
}

TEST(PrintFlow, LinesBreakAtTheLastBlankThatFits) {
    app();
    const QFont font = printFont({"Arial", 10, false});
    const QFontMetricsF m(font);
    const QString text = "alpha beta gamma delta epsilon";
    // The width is the advance of "alpha beta gamma " plus one, so the first line keeps its
    // trailing blank and the break falls before "delta".
    const int width = static_cast<int>(m.horizontalAdvance("alpha beta gamma ")) + 1;
    EXPECT_EQ(flowLines(text, font, width), QStringList({"alpha beta gamma ", "delta epsilon"}));
    // CR LF, a lone CR and a lone LF each end a line. A trailing break adds an empty last line,
    // and empty text gives one empty line.
    EXPECT_EQ(flowLines("one\r\ntwo\rthree\nfour", font, 100000),
              QStringList({"one", "two", "three", "four"}));
    EXPECT_EQ(flowLines("ends with break\r\n", font, 100000), QStringList({"ends with break", ""}));
    EXPECT_EQ(flowLines("", font, 100000), QStringList({""}));
}

// At a width of 1, far narrower than a letter, each W still gets its own line, 50 in all, so the
// routine ends. A long run of M is split so no line passes 2000, and joining the lines gives back
// the text unchanged.
TEST(PrintFlow, AWordWiderThanTheLineIsBrokenAndTheRoutineEnds) {
    app();
    const QFont font = printFont({"Arial", 10, false});
    const QStringList lines = flowLines(QString(50, u'W'), font, 1);
    EXPECT_EQ(lines.size(), 50);
    const QStringList some = flowLines("a " + QString(40, u'M'), font, 2000);
    EXPECT_EQ(some.join(""), "a " + QString(40, u'M'));
    for (const QString& line : some)
        EXPECT_LE(lineWidth(line, font), 2000) << line.toStdString();
}

// A tab advances to the next stop: from 0, one tab is TabStopTwips wide. Starting at 100, two tabs
// end at the second stop, 2 × TabStopTwips − 100 further on.
TEST(PrintFlow, TabsAdvanceToTheNextStop) {
    app();
    const QFont font = printFont({"Arial", 10, false});
    EXPECT_DOUBLE_EQ(lineWidth("\t", font), TabStopTwips);
    EXPECT_DOUBLE_EQ(lineWidth("\t\t", font, 100), 2 * TabStopTwips - 100);
}

} // namespace
} // namespace velmora::scoring
