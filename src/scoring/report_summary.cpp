/*
 * Assembles the plain-text summary of the score report with CR LF line ends. It starts with a
 * header of question count, passing score, score and grade, then gives one line per category and
 * one study-aid entry per listed question. A script's custom text replaces all of it. The optional
 * progress callback is told of each stage and of each listed question in turn.
 */
#include "scoring/report_summary.h"

namespace velmora::scoring {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

void report(const ReportProgress& progress, const QString& text) {
    // An empty callback silences every progress message.
    if (progress) progress(text);
}

QString choicesListing(const ReportQuestion& q) {
    QString text;
    // Typed-answer questions list no choices. Empty choice slots are skipped but keep their
    // letters, so an empty B leaves A followed by C.
    if (q.typedAnswer) return text;
    for (int i = 0; i < ReportChoiceCount; ++i)
        if (!q.choices[i].isEmpty())
            text +=
                QStringLiteral("(") + QChar(u'A' + i) + QStringLiteral(") ") + q.choices[i] + CrLf;
    return text;
}

QString correctAnswerPart(const ReportQuestion& q) {
    // A typed answer's key goes on its own line in its display form; for choice questions the
    // correct letters follow "You chose" after a tab.
    if (q.typedAnswer)
        return CrLf + QStringLiteral("Correct Choice : ") + u'"' +
               answerKeyForDisplay(q.answerKey) + u'"';
    return Tab + QStringLiteral("Correct Choices : ") + correctLettersText(q);
}

} // namespace

QString summaryHeader(const ReportData& data) {
    const bool passed = isPassed(data.score, data.passingScore);
    return data.title + CrLf + CrLf + QStringLiteral("Questions: ") + Tab +
           QString::number(data.questions.size()) + CrLf + QStringLiteral("Passing Score: ") + Tab +
           passingScoreString(data.passingScore) + CrLf + QStringLiteral("Your Score: ") + Tab +
           QString::number(integerPart(data.score)) + CrLf + QStringLiteral("Grade: ") + Tab + Tab +
           gradeText(passed) + CrLf + CrLf + QStringLiteral("Score Results by Category:") + CrLf;
}

QString categoryLine(const CategoryStat& stat) {
    return stat.name + Tab + Tab + QString::number(stat.correct) + QStringLiteral(" of ") +
           QString::number(stat.questions) + QStringLiteral(" correct. (") +
           QString::number(integerPart(stat.points)) + QStringLiteral(" points)") + CrLf;
}

QString studyAidEntry(const ReportQuestion& q) {
    QString text = QString::number(q.position) + QStringLiteral(") ") + q.text + CrLf + CrLf;
    text += choicesListing(q);
    text += CrLf + QStringLiteral("You chose : ") + studentChoiceText(q);
    text += correctAnswerPart(q);
    text += CrLf;
    if (!q.explanation.isEmpty()) text += CrLf + q.explanation + CrLf;
    text += CrLf;
    return text;
}

QString buildSummary(const ReportData& data, const ReportProgress& progress) {
    if (!data.customText.isEmpty()) return data.customText;
    QString text = summaryHeader(data);
    // Category lines and both progress messages appear only when there are questions; the category
    // caption from the header stays either way.
    if (!data.questions.empty()) {
        report(progress, QStringLiteral("Gathering Report Data ..."));
        report(progress, QStringLiteral("Calculating Category Statistics"));
        for (const CategoryStat& stat : categoryStatistics(data.questions))
            text += categoryLine(stat);
        text += CrLf;
    }
    // Compares the settled score with the score system; on system 1000, a settled score of 1000
    // gives the all-correct sentence.
    text += settledScore(data.score) == data.scoreSystem
                ? QStringLiteral("You answered all questions correctly.")
                : QStringLiteral("Here are the questions you answered incorrectly.");
    text += CrLf + CrLf;
    const QString total = QString::number(data.questions.size());
    for (const ReportQuestion& q : data.questions) {
        if (!listedInStudyAid(q)) continue;
        // The message uses the question's position over the total count, so "Generating Report: 7
        // of 20" skips the numbers of unlisted questions.
        report(progress, QStringLiteral("Generating Report: ") + QString::number(q.position) +
                             QStringLiteral(" of ") + total);
        text += studyAidEntry(q);
    }
    return text;
}

} // namespace velmora::scoring
