#pragma once
// The result documents scripts ask for at any time: the questions (missed or all) as study-aid
// text, XML elements and HTML tables, the category scores as lines, XML, a percentage table in
// HTML, text or delimited lines, the points earned in one category, and a student's answer.
// Every document is built anew from the question data file and the question states; nothing
// is kept. The builders work on gathered questions; ResultDocuments gathers them.
//
// Texts are inserted as the documents' formats have always carried them: the XML escapes what
// it marks escaped, while the HTML tables insert the author's texts (question, choices,
// explanation, category) as they are stored, because authors write HTML into them. What the
// student typed is escaped in the HTML, so an answer never becomes markup in a teacher's page.

#include "scoring/report_data.h"

#include <QString>
#include <optional>
#include <vector>

namespace velmora::data {
class TestData;
}

namespace velmora::scoring {

// Which questions a document lists: all of them; the missed ones (not correct, weight not "0");
// the incorrect ones (not correct, whatever the weight).
enum class DocumentSelection { All, Missed, Incorrect };
bool isSelected(const ReportQuestion& question, DocumentSelection selection);

// The typed answer as the documents show it: trimmed, "[No Answer Given]" when never stored.
QString shownTypedAnswer(const ReportQuestion& question);

QString studyAidText(const std::vector<ReportQuestion>& questions, DocumentSelection selection);
QString questionXml(const ReportQuestion& question);
QString questionsXml(const std::vector<ReportQuestion>& questions, DocumentSelection selection);
QString questionsHtml(const std::vector<ReportQuestion>& questions, DocumentSelection selection);
// form: "flat", "column", "xml" or empty (column).
QString categoryScores(const std::vector<ReportQuestion>& questions, const QString& form);
QString categoryTableHtml(const std::vector<ReportQuestion>& questions);
QString categoryTableText(const std::vector<ReportQuestion>& questions);
QString categoryTableDelimited(const std::vector<ReportQuestion>& questions,
                               const QString& delimiter);
QString studentAnswerText(const ReportQuestion& question);

// The category names of the percentage tables: distinct, not empty, at most 100, sorted
// without regard to case.
QStringList percentageCategories(const std::vector<ReportQuestion>& questions);

// The documents of the running test: each call reads the question data file and the question
// states afresh, and stores "[No Answer Given]" into the typed answer of every never-answered
// typed-answer question it shows.
class ResultDocuments {
public:
    explicit ResultDocuments(data::TestData& data) : data_(data) {}

    QString MissedQuestionsText();
    QString AllQuestionsText();
    QString MissedQuestionsXml();
    QString AllQuestionsXml();
    QString AllQuestionsHtml();
    QString MissedQuestionsHtml();
    QString CategoryScores(const QString& form);
    QString CategoryTableHtml();
    QString CategoryTableText();
    QString CategoryTableDelimited(const QString& delimiter);
    // The whole part of the points earned in the category (exact name), read from the question
    // data file with its own retry message.
    QString CategoryPoints(const QString& name);
    // The student's answer to question n (1-based).
    QString StudentAnswerText(int n);

private:
    std::vector<ReportQuestion> questions() const;
    std::optional<float> categoryPointsOnce(const QString& name) const;
    // Marks the never-answered typed answers of the selected questions.
    void markShown(const std::vector<ReportQuestion>& questions, DocumentSelection selection);
    // The questions read afresh, marked as shown and built into a document.
    template <typename Build> QString showing(DocumentSelection selection, Build build);

    data::TestData& data_;
};

inline constexpr char CategoryPointsRetryText[] =
    "Data Syncroniztion Timing failed (GETSCOREBYCATEGORY). Click OK to try again.";
inline constexpr char CategoryPointsRetryTitle[] = "Database Syncronization Message {ec-9}";

} // namespace velmora::scoring
