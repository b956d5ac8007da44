/*
 * Checks the report documents built from answered questions: plain study-aid text, per-question
 * XML, HTML tables, category score lists in several forms, category percentage tables and the
 * student's answer text. The helpers choice and typed build ReportQuestion values in memory with
 * fixed texts, letters and scores, and the first six tests pass them straight to the free document
 * functions. The last two tests use a TestPackage on disk instead, first through ResultDocuments
 * and then through the script Report object, which must give the same strings. Expected output is
 * matched exactly, CRLF line breaks included.
 */
#include "scoring/report_object.h"
#include "scoring/result_documents.h"
#include "scoring_fixture.h"

#include <gtest/gtest.h>

namespace velmora::scoring {
namespace {

using testing::QuestionSpec;
using testing::TestPackage;

// Builds a choice question at position n worth 12.5 points with the given status: for n = 7 the id
// is "1234567" and the padded id is its last six characters, "234567", which is what qid shows in
// the XML.
ReportQuestion choice(int n, const QString& category, int status) {
    ReportQuestion q;
    q.position = n;
    q.id = QString::number(1234560 + n);
    q.paddedId = q.id.right(6);
    // The CRLF in the text and the ampersand and tag in choice C show how each document handles
    // line breaks and markup.
    q.text = QStringLiteral("Pick one\r\nof these");
    q.choices[0] = "Red";
    // Choice B stays empty and every document skips it, so the lists run A then C; only C is
    // marked correct.
    q.choices[2] = "Blue & <b>";
    q.correct[2] = true;
    q.categoryText = category;
    q.weightText = "5";
    q.exhibit = "NONE";
    q.score = {status, 12.5f, 0, 1};
    return q;
}

// Builds a typed-answer question worth 25 points and marked wrong; a nullopt answer stands for a
// student who typed nothing.
ReportQuestion typed(int n, std::optional<QString> answer) {
    ReportQuestion q;
    q.position = n;
    q.id = "42";
    q.paddedId = "000042";
    q.text = "Capital?";
    q.typedAnswer = true;
    // The key has three CRLF-separated lines: the study-aid text prints all of it, while the HTML
    // correct answer shows only "Paris".
    q.answerKey = "Paris\r\n#HIDDEN\r\nparis";
    q.choices[0] = q.answerKey;
    q.studentTyped = std::move(answer);
    q.categoryText = "Geo";
    q.weightText = "5";
    q.exhibit = "map.gif";
    q.score = {StatusWrong, 25.0f, 0, 1};
    return q;
}

TEST(ResultDocuments, StudyAidTextOfMissedAndAllQuestions) {
    ReportQuestion wrong = choice(1, "Art", StatusWrong);
    wrong.selected[0] = true;
    wrong.explanation = "Blue it is.";
    ReportQuestion right = choice(2, "Art", StatusCorrect);
    ReportQuestion free = typed(3, std::nullopt);
    ReportQuestion weightless = choice(4, "Art", StatusWrong);
    weightless.weightText = "0";
    // With Missed, question 1 and the unanswered typed question 3 are kept as wrong, 2 is dropped
    // as correct, and 4 is dropped because its weight is "0", so the expected text holds just two
    // entries, each followed by one more CRLF.
    const std::vector<ReportQuestion> qs{wrong, right, free, weightless};
    // An entry is the number and text, a blank line, the non-empty choices by letter, then the
    // chosen and correct letters split by a tab, then the explanation after blank lines.
    const QString wrongEntry = "1) Pick one\r\nof these\r\n\r\n(A) Red\r\n(C) Blue & <b>\r\n"
                               "\r\nYou chose : (A) \tCorrect Choices : (C) \r\n\r\n"
                               "\r\nBlue it is.\r\n";
    const QString freeEntry = "3) Capital?\r\n\r\n\r\nYou chose : \"[No Answer Given]\"\r\n"
                              "Correct Choice : \"Paris\r\n#HIDDEN\r\nparis\"\r\n\r\n";
    EXPECT_EQ(studyAidText(qs, DocumentSelection::Missed),
              wrongEntry + "\r\n" + freeEntry + "\r\n");
    const QString all = studyAidText(qs, DocumentSelection::All);
    EXPECT_TRUE(all.startsWith(wrongEntry + "\r\n2) Pick one")) << all.toStdString();
    // Question 2 has nothing selected, so "You chose :" is followed directly by the tab.
    EXPECT_TRUE(all.contains("You chose : \tCorrect Choices : (C) \r\n\r\n3) Capital?"))
        << "no blank line after a question without explanation";
    EXPECT_TRUE(all.contains("4) Pick one"));
}

// In XML, & and < become entities, the CRLF in the text becomes a single &#xA;, and braces become
// &#123; and &#125;. The point value prints as 12.5, and every choice, selected and correct block
// repeats the question number.
TEST(ResultDocuments, QuestionXmlOfAChoiceAndATypedQuestion) {
    ReportQuestion q = choice(7, "Art & Craft", StatusCorrect);
    q.selected[2] = true;
    q.explanation = "Because {blue}";
    EXPECT_EQ(
        questionXml(q).toStdString(),
        "<question>\r\n<qnumber>7</qnumber>\r\n<qid>234567</qid>\r\n"
        "<qcategory>Art &amp; Craft</qcategory>\r\n<qweight>5</qweight>\r\n"
        "<qpointvalue>12.5</qpointvalue>\r\n<studentresponse>Correct</studentresponse>\r\n"
        "<qtext>Pick one&#xA;of these</qtext>\r\n"
        "<choice>\r\n<choice_letter>A</choice_letter>\r\n<choice_text>Red</choice_text>\r\n"
        "<qnumber>7</qnumber>\r\n</choice>\r\n"
        "<choice>\r\n<choice_letter>C</choice_letter>\r\n"
        "<choice_text>Blue &amp; &lt;b&gt;</choice_text>\r\n<qnumber>7</qnumber>\r\n</choice>\r\n"
        "<selected>\r\n<selected_letter>C</selected_letter>\r\n"
        "<selected_text>Blue &amp; &lt;b&gt;</selected_text>\r\n<qnumber>7</qnumber>\r\n"
        "</selected>\r\n"
        "<correctanswer>\r\n<correctanswer_letter>C</correctanswer_letter>\r\n"
        "<correctanswer_text>Blue &amp; &lt;b&gt;</correctanswer_text>\r\n"
        "<qnumber>7</qnumber>\r\n</correctanswer>\r\n"
        "<qexplanation>\r\nBecause &#123;blue&#125;</qexplanation>\r\n</question>\r\n");
    // A typed question fills the letter and text slots with "na", with line breaks laid out
    // differently from a choice question. It prints 25 points without decimals and has no
    // qexplanation element when there is no explanation; a weight of "0" is still written here.
    ReportQuestion t = typed(2, QString("Lyon"));
    t.weightText = "0";
    EXPECT_EQ(
        questionXml(t).toStdString(),
        "<question>\r\n<qnumber>2</qnumber>\r\n<qid>42</qid>\r\n<qcategory>Geo</qcategory>\r\n"
        "<qweight>0</qweight>\r\n<qpointvalue>25</qpointvalue>\r\n"
        "<studentresponse>na</studentresponse>\r\n<qtext>Capital?</qtext>\r\n"
        "<choice>\r\n<choice_letter>na</choice_letter><choice_text>na</choice_text>\r\n"
        "<qnumber>2</qnumber>\r\n</choice>\r\n"
        "<selected>\r\n<selected_letter>na</selected_letter>\r\n"
        "<selected_text>na</selected_text><qnumber>2</qnumber>\r\n\r\n</selected>\r\n"
        "<correctanswer>\r\n<correctanswer_letter>na</correctanswer_letter>\r\n"
        "<correctanswer_text>na</correctanswer_text>\r\n<qnumber>2</qnumber>\r\n"
        "</correctanswer>\r\n</question>\r\n");
    // When Missed finds nothing, the XML of the list is an empty string, whereas the HTML table
    // below still gives its empty wrapper.
    EXPECT_TRUE(questionsXml({choice(1, "A", StatusCorrect)}, DocumentSelection::Missed).isEmpty());
}

// StatusPartial gives the "Partially Correctly" header. With All, the text, choices and
// explanation are written as they stand, CRLF and raw markup included, and the exhibit "NONE" adds
// no image row.
TEST(ResultDocuments, HtmlTablesOfAllAndIncorrectQuestions) {
    ReportQuestion q = choice(1, "Art", StatusPartial);
    q.selected[0] = q.selected[2] = true;
    q.explanation = "One\r\nTwo";
    const QString rows = questionsHtml({q}, DocumentSelection::All);
    EXPECT_EQ(rows.toStdString(),
              "<table border=0 cellpadding=5 cellspacing=0 width=100%>"
              "<tr><td width='100%'><p class='qHeaderStyle1'>You answered the following question "
              "Partially Correctly</p></td></tr>"
              "<tr><td width='100%'><p class=qHeaderStyle2>Question 1: &nbsp; ID# 234561 &nbsp; "
              "Category: Art</p></td></tr>"
              "<tr><td width='100%'><p class=qTextStyle>Pick one\r\nof these</p></td></tr>"
              "<tr><td width='100%'><p class=qAnswerStyle>A. Red<br>C. Blue & <b><br></p></td></tr>"
              "<tr><td width='100%'><p class=qResultStyle>You Chose: &nbsp; [A] &nbsp; [C] </p>"
              "</td></tr>"
              "<tr><td width='100%'><p class=qCorrectStyle>Correct Answer(s): &nbsp; [C] </p>"
              "</td></tr>"
              "<tr><td width='100%'><p class=qExplanationStyle>One\r\nTwo</p></td></tr></table>");
    // Incorrect takes the partial question too. In this form line breaks become <br>, the exhibit
    // file gets an img tag, and the typed answer " Lyon " is trimmed.
    const QString missed =
        questionsHtml({q, typed(2, QString(" Lyon "))}, DocumentSelection::Incorrect);
    EXPECT_TRUE(missed.contains("<p class=qTextStyle>Pick one<br>of these</p>"));
    EXPECT_TRUE(missed.contains("<p class=qExplanationStyle>One<br>Two</p>"));
    EXPECT_TRUE(missed.contains("<img class=qExhibitStyle src=map.gif>"));
    EXPECT_TRUE(missed.contains("<p class=qResultStyle>You Chose: Lyon</p>"));
    EXPECT_TRUE(missed.contains("<p class=qCorrectStyle>Correct Answer(s): \"Paris\"</p>"));
    // Typed text is escaped even under All, unlike the choice texts above.
    const QString typedMarkup =
        questionsHtml({typed(3, QString("<b>bold</b> & co"))}, DocumentSelection::All);
    EXPECT_TRUE(typedMarkup.contains(
        "<p class=qResultStyle>You Chose: &lt;b&gt;bold&lt;/b&gt; &amp; co</p>"))
        << "the student's text is never markup";
    EXPECT_EQ(questionsHtml({choice(1, "A", StatusCorrect)}, DocumentSelection::Incorrect),
              "<table border=0 cellpadding=5 cellspacing=0 width=100%></table>");
}

TEST(ResultDocuments, CategoryScoresInEveryForm) {
    // Categories are grouped by exact text, so "Math" and "math" are separate, and the empty name
    // is a row of its own. The rows come out as "", "Applied Math", "Math", "math", with uppercase
    // before lowercase.
    std::vector<ReportQuestion> qs{choice(1, "Math", StatusCorrect),
                                   choice(2, "Applied Math", StatusWrong),
                                   choice(3, "math", StatusCorrect), choice(4, "Math", StatusWrong),
                                   choice(5, "", StatusCorrect)};
    // Question 4 becomes partial with mode 3 on 10 points, which adds half, 5 points, yet does not
    // count as correct. So Math is 1 of 2, and 12.5 + 5 = 17.5 prints as 17, just as a lone 12.5
    // prints as 12.
    qs[3].score = {StatusPartial, 10.0f, 3, 1};
    EXPECT_EQ(categoryScores(qs, "flat").toStdString(),
              "  :  1 of 1 correct. (12 points)\r\n"
              " Applied Math :  0 of 1 correct. (0 points)\r\n"
              " Math :  1 of 2 correct. (17 points)\r\n"
              " math :  1 of 1 correct. (12 points)\r\n");
    // The empty and "column" forms put the name and counts in tab-separated columns.
    EXPECT_TRUE(categoryScores(qs, "").startsWith(" \t\t1 of 1 correct. (12 points)\r\n"));
    EXPECT_EQ(categoryScores(qs, "column"), categoryScores(qs, ""));
    const QString xml = categoryScores({choice(1, "R&D", StatusCorrect)}, "xml");
    EXPECT_EQ(xml.toStdString(),
              "<categoryscores>\r\n<category>\r\n<category_name>R&amp;D</category_name>\r\n"
              "<category_correct>1</category_correct>\r\n"
              "<category_questions>1</category_questions>\r\n"
              "<category_points>12</category_points>\r\n</category>\r\n"
              "</categoryscores>\r\n");
    // An unknown form gives an empty string, while an empty question list gives "N/A" in every
    // known form.
    EXPECT_EQ(categoryScores(qs, "bogus"), "");
    for (const char* form : {"flat", "column", "xml", ""})
        EXPECT_EQ(categoryScores({}, form), "N/A");
}

TEST(ResultDocuments, CategoryPercentageTables) {
    // Question 7 has no category and is left out of all three tables.
    const std::vector<ReportQuestion> qs{
        choice(1, "Math", StatusCorrect), choice(2, "Math", StatusCorrect),
        choice(3, "Math", StatusWrong),   choice(4, "art", StatusCorrect),
        choice(5, "art", StatusWrong),    choice(6, "Zoo", StatusWrong),
        choice(7, "", StatusCorrect)};
    // Rows are ordered without regard to case (art, Math, Zoo), and the percentage is rounded: 2
    // of 3 is 66.7, shown as 67.
    EXPECT_EQ(categoryTableText(qs).toStdString(),
              "art (1 out of 2 correct - 50%) \r\nMath (2 out of 3 correct - 67%) \r\n"
              "Zoo (0 out of 1 correct - 0%) \r\n");
    EXPECT_EQ(categoryTableDelimited(qs, ";").toStdString(),
              "art;1;2;50\r\nMath;2;3;67\r\nZoo;0;1;0\r\n");
    const QString html = categoryTableHtml(qs);
    EXPECT_TRUE(
        html.startsWith("<table border='0' cellpadding='6' cellspacing='0' style='border-collapse: "
                        "collapse' bordercolor='#111111' width='100%'><tr><td width='50%' "));
    EXPECT_TRUE(
        html.contains("<b><font face='Verdana' size='1'>Math (2 of 3 correct) </font></b>"));
    // The bar cell's width is the category's percentage, here 67% for Math.
    EXPECT_TRUE(html.contains("bordercolor='#111111'width=67%bgcolor='#0000FF'>"));
    EXPECT_TRUE(html.contains(" color=white><b>67%<b><font></td></tr></table></td></tr>"));
    EXPECT_TRUE(html.endsWith("</table>"));
    EXPECT_EQ(html.count("<tr><td width='50%'"), 3);
}

// Nothing selected gives "[None]", and ticked choices are letters in parentheses, each followed by
// a space. A typed answer is trimmed and quoted, and a missing one appears as "[No Answer Given]"
// in quotes.
TEST(ResultDocuments, StudentAnswerText) {
    ReportQuestion q = choice(1, "A", StatusWrong);
    EXPECT_EQ(studentAnswerText(q), "[None]");
    q.selected[0] = q.selected[2] = true;
    EXPECT_EQ(studentAnswerText(q), "(A) (C) ");
    EXPECT_EQ(studentAnswerText(typed(2, QString(" Lyon "))), "\"Lyon\"");
    EXPECT_EQ(studentAnswerText(typed(2, std::nullopt)), "\"[No Answer Given]\"");
}

// On a real test: the documents read the files afresh, mark the unanswered typed answer, and
// the category points come from the question file.
TEST(ResultDocuments, OfARunningTest) {
    // Question 3 is typed (kind "3") in category Geo; questions 1 and 2 keep the defaults,
    // category General with B correct.
    QuestionSpec typedSpec;
    typedSpec.kind = "3";
    typedSpec.choices = {"Paris"};
    typedSpec.category = "Geo";
    // Question 1 is answered right with B, question 2 wrong with A, and question 3 is left
    // unanswered.
    TestPackage package({QuestionSpec{}, QuestionSpec{}, typedSpec});
    package.answer(1, StatusCorrect, "B");
    package.answer(2, StatusWrong, "A");
    ResultDocuments documents(package.data());
    // Keeps question 3's state record so the test can see whether the documents write into it.
    const data::QuestionStateRecord& state = *package.data().questionStates().find(3);
    ASSERT_TRUE(state.typedAnswerIsUnset());
    EXPECT_FALSE(documents.CategoryTableText().isEmpty());
    EXPECT_TRUE(state.typedAnswerIsUnset()) << "category documents show no answers";
    // Building the missed text writes the "[No Answer Given]" marker into the unanswered typed
    // answer's state; questions 2 and 3 are listed, starting with 2.
    const QString missed = documents.MissedQuestionsText();
    EXPECT_TRUE(missed.startsWith("2) Question")) << missed.toStdString();
    EXPECT_TRUE(missed.contains("\"[No Answer Given]\""));
    EXPECT_EQ(state.typedAnswer().trimmed(), "[No Answer Given]");
    EXPECT_EQ(documents.StudentAnswerText(2), "(A) ");
    // Three weight-5 questions on a 100-point system are worth about 33.33 each, and General has
    // one correct, hence "33".
    EXPECT_EQ(documents.CategoryPoints("General"), "33");
    EXPECT_EQ(documents.CategoryPoints(" General"), "0") << "the name is compared exactly";
    EXPECT_EQ(documents.CategoryScores("flat"),
              " General :  1 of 2 correct. (33 points)\r\n Geo :  0 of 1 correct. (0 points)\r\n");
}

// The script object Report gives the same documents by member name, in any letter case.
TEST(ResultDocuments, ReportObjectMembers) {
    TestPackage package({QuestionSpec{}, QuestionSpec{}});
    package.answer(1, StatusCorrect, "B");
    // Both objects read the same package data, so each Report member must equal the matching
    // ResultDocuments call.
    vbs::Ref<vbs::Object> report = makeReportObject(package.data());
    ResultDocuments documents(package.data());
    // Reads a member as a property get with the given arguments, records a failure under the
    // member's name, and returns the value as a string, or an empty QString on failure.
    const auto text = [&](std::u16string_view name, std::vector<vbs::Value> args = {}) {
        auto result = report->invoke(name, vbs::Invoke::Get, args);
        EXPECT_TRUE(result.ok()) << QString::fromStdU16String(std::u16string(name)).toStdString();
        return result.ok() ? QString::fromStdU16String(vbs::toString(result.value()).value())
                           : QString();
    };
    EXPECT_EQ(text(u"questions_missed_ascii"), documents.MissedQuestionsText());
    EXPECT_EQ(text(u"Questions_All_XML"), documents.AllQuestionsXml());
    EXPECT_EQ(text(u"CATEGORY_ASCII"), documents.CategoryScores("flat"));
    EXPECT_EQ(text(u"Category_XML"), documents.CategoryScores("xml"));
    // Category_DELIMITED takes the separator as its one argument; General has 1 of 2 correct, 50
    // percent.
    EXPECT_EQ(text(u"Category_DELIMITED", {vbs::Value::string(u"|")}), "General|1|2|50\r\n");
    EXPECT_TRUE(report->hasMember(u"category_html"));
    // Calls with too few or too many arguments, or to an unknown member, fail instead of returning
    // a value.
    EXPECT_FALSE(report->invoke(u"Category_DELIMITED", vbs::Invoke::Get, {}).ok());
    std::vector<vbs::Value> extra{vbs::Value::string(u"x")};
    EXPECT_FALSE(report->invoke(u"Category_HTML", vbs::Invoke::Get, extra).ok());
    EXPECT_FALSE(report->invoke(u"NoSuchMember", vbs::Invoke::Get, {}).ok());
}

} // namespace
} // namespace velmora::scoring
