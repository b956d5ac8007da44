/*
 * Checks buildSummary, which builds the plain-text score summary with CRLF line ends, and its
 * helpers studyAidEntry and answerKeyForDisplay. The ReportData is filled in directly rather than
 * built from a test package. buildSummary reports its progress through an optional callback, and
 * custom text replaces its whole output.
 */
#include "scoring/report_summary.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace velmora::scoring {
namespace {

// Choice B stays empty and is left out of the listing. C and D are both marked correct, so the
// report shows two correct choices.
ReportQuestion choiceQuestion(int position, const QString& category, int status, float points) {
    ReportQuestion q;
    q.position = position;
    q.text = QStringLiteral("What is %1?").arg(position);
    q.choices[0] = "Alpha";
    q.choices[2] = "Gamma";
    q.choices[3] = "Delta";
    q.correct[2] = q.correct[3] = true;
    q.category = category;
    q.weightText = "5";
    q.score = {status, points, 0, 1};
    return q;
}

// A nullopt answer means nothing was typed and prints as "[No Answer Given]". The answer key has a
// hidden tail that display cuts off.
ReportQuestion typedQuestion(int position, std::optional<QString> typed) {
    ReportQuestion q;
    q.position = position;
    q.text = "Capital of France?";
    q.typedAnswer = true;
    q.answerKey = "Paris\r\n#HIDDEN\r\nparis";
    q.studentTyped = std::move(typed);
    q.category = "Geography";
    q.weightText = "5";
    q.score = {StatusWrong, 25.0f, 0, 1};
    return q;
}

// Question 1 is right and question 2 partly right with C chosen; question 3 is typed and
// unanswered. Question 4 is wrong but weighted "0": it still counts among Algebra's three
// questions yet is not listed as answered incorrectly. The score of 37.5 shows as 37.
ReportData sampleData() {
    ReportData data;
    data.title = "Sample Test";
    data.scoreSystem = 100;
    data.passingScore = 75;
    auto q1 = choiceQuestion(1, "Algebra", StatusCorrect, 25.0f);
    auto q2 = choiceQuestion(2, "Algebra", StatusPartial, 25.0f);
    q2.score.partialMode = 3;
    q2.selected[2] = true;
    q2.explanation = "Both C and D.";
    auto q3 = typedQuestion(3, std::nullopt);
    auto q4 = choiceQuestion(4, "Algebra", StatusWrong, 25.0f);
    q4.weightText = "0";
    data.questions = {q1, q2, q3, q4};
    data.score = 37.5f;
    return data;
}

TEST(ReportSummary, WholeTextOfAFailedTest) {
    QStringList progress;
    const QString text = buildSummary(sampleData(), [&](const QString& p) { progress << p; });
    const QString expected =
        "Sample Test\r\n\r\n"
        "Questions: \t4\r\n"
        "Passing Score: \t75\r\n"
        "Your Score: \t37\r\n"
        "Grade: \t\tFAIL\r\n\r\n"
        "Score Results by Category:\r\n"
        "Algebra\t\t1 of 3 correct. (37 points)\r\n"
        "Geography\t\t0 of 1 correct. (0 points)\r\n"
        "\r\n"
        "Here are the questions you answered incorrectly.\r\n\r\n"
        "2) What is 2?\r\n\r\n"
        "(A) Alpha\r\n(C) Gamma\r\n(D) Delta\r\n"
        "\r\nYou chose : (C) \tCorrect Choices : (C) (D) \r\n"
        "\r\nBoth C and D.\r\n"
        "\r\n"
        "3) Capital of France?\r\n\r\n"
        "\r\nYou chose : \"[No Answer Given]\"\r\nCorrect Choice : \"Paris\"\r\n"
        "\r\n";
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    // Progress lines come only for the listed entries, 2 and 3, each shown against the total of 4.
    EXPECT_EQ(progress, QStringList({"Gathering Report Data ...", "Calculating Category Statistics",
                                     "Generating Report: 2 of 4", "Generating Report: 3 of 4"}));
}

// Passing needs at least the passing score: 74.6 fails and 75.0 passes.
TEST(ReportSummary, ScoreJustBelowPassingFails) {
    ReportData data = sampleData();
    data.score = 74.6f;
    EXPECT_TRUE(buildSummary(data).contains("Grade: \t\tFAIL"));
    data.score = 75.0f;
    EXPECT_TRUE(buildSummary(data).contains("Grade: \t\tPASS"));
}

// A sum within a few single-precision steps of the score system counts as perfect. It prints 100
// and the all-correct line in place of the list.
TEST(ReportSummary, AllCorrectWithFloatSumBesideTheSystemIsAPerfectScore) {
    ReportData data = sampleData();
    for (auto& q : data.questions)
        q.score.status = StatusCorrect;
    for (float score : {99.99998f, 100.0f, 100.00002f}) {
        data.score = score;
        const QString text = buildSummary(data);
        EXPECT_TRUE(text.endsWith("You answered all questions correctly.\r\n\r\n")) << score;
        EXPECT_TRUE(text.contains("Your Score: \t100\r\n")) << score;
    }
    data.score = 99.99f; // a real shortfall is not hidden
    EXPECT_TRUE(
        buildSummary(data).endsWith("Here are the questions you answered incorrectly.\r\n\r\n"));
}

TEST(ReportSummary, FractionalPassingScoreIsNotCut) {
    ReportData data = sampleData();
    data.passingScore = 75.5;
    data.score = 75.0f;
    const QString text = buildSummary(data);
    EXPECT_TRUE(text.contains("Passing Score: \t75.5\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Grade: \t\tFAIL"));
    data.score = 75.5f;
    EXPECT_TRUE(buildSummary(data).contains("Grade: \t\tPASS"));
}

TEST(ReportSummary, CustomTextReplacesEverything) {
    ReportData data = sampleData();
    data.customText = "My own report";
    EXPECT_EQ(buildSummary(data), "My own report");
}

// The student's typed text is trimmed of blanks and put in quotes.
TEST(ReportSummary, TypedAnswerIsQuotedAndTrimmed) {
    const QString entry = studyAidEntry(typedQuestion(7, QString("  Lyon ")));
    EXPECT_TRUE(entry.contains("You chose : \"Lyon\"\r\nCorrect Choice : \"Paris\""))
        << entry.toStdString();
}

// The marker matches in any letter case, and the key is cut at the line break before it. A key
// that starts with the marker shows as empty.
TEST(ReportSummary, AnswerKeyCutAtHiddenMarker) {
    EXPECT_EQ(answerKeyForDisplay("Paris\r\n#hidden\r\nx"), "Paris");
    EXPECT_EQ(answerKeyForDisplay("Paris"), "Paris");
    EXPECT_EQ(answerKeyForDisplay("#HIDDEN"), "");
}

// With no questions, the category heading still prints with no rows, followed by the
// incorrect-questions heading with nothing under it. The passing score defaults to 75.
TEST(ReportSummary, NoQuestionsHasNoCategoryBlock) {
    ReportData data;
    data.title = "T";
    data.score = 0;
    EXPECT_EQ(
        buildSummary(data).toStdString(),
        "T\r\n\r\nQuestions: \t0\r\nPassing Score: \t75\r\nYour Score: \t0\r\nGrade: "
        "\t\tFAIL\r\n\r\n"
        "Score Results by Category:\r\nHere are the questions you answered incorrectly.\r\n\r\n");
}

} // namespace
} // namespace velmora::scoring
