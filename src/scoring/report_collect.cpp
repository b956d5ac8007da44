/*
 * Builds the report model in one pass. collectReportData reads the question record at each
 * position from 1 to the size of the state table and pairs it with that position's state.
 * reportQuestion resolves the texts against the test folder, so later report code needs no files.
 * storeNoAnswerGiven works in the other direction, writing into the state table for questions the
 * built report lists.
 */
#include "scoring/report_collect.h"

#include "data/question_file.h"
#include "data/test_data.h"
#include "data/text_reference.h"
#include "scoring/score_keeper.h"

namespace velmora::scoring {

ReportQuestion reportQuestion(const data::TestData& data, const data::QuestionRecord& record,
                              const data::QuestionStateRecord* state, int position) {
    const QString& folder = data.folder();
    // The text parse is fetched once per question and used for the question and choice texts; the
    // explanation is resolved without it.
    const data::TextParseHook parse = data.activeTextParse();
    ReportQuestion q;
    q.position = position;
    q.text = data::resolveTextReference(record.questionText(), folder, parse);
    q.typedAnswer = record.isTypedAnswer();
    for (int i = 0; i < ReportChoiceCount; ++i) {
        q.choices[i] = data::resolveTextReference(record.choice(i), folder, parse);
        q.correct[i] = record.isCorrectChoice(i);
        // With no state record every choice stays unselected, studentTyped stays empty and the
        // score keeps its defaults.
        q.selected[i] = state && state->isSelected(i);
    }
    q.answerKey = data::resolveTextReference(record.choice(0), folder, parse);
    // A typed answer marked unset stays nullopt, which keeps it distinct from an empty string the
    // student actually stored.
    if (state && !state->typedAnswerIsUnset()) q.studentTyped = state->typedAnswer();
    q.explanation = data::resolveExplanationReference(record.explanation(), folder);
    // category holds the display form, which categoryStatistics groups by; categoryText keeps the
    // trimmed stored text.
    q.category = data::displayCategory(record.category().trimmed());
    q.categoryText = record.category().trimmed();
    q.weightText = record.text(data::QuestionField::ScoreWeight);
    q.id = record.id();
    q.paddedId = record.shortId();
    q.exhibit = record.exhibit();
    if (state)
        q.score = {state->answerStatus(), state->points(),
                   static_cast<int>(data::leadingNumber(state->partialCreditMode())),
                   state->viewCount()};
    return q;
}

ReportData collectReportData(const ScoreKeeper& keeper, const QString& studentName,
                             const QString& customText) {
    data::TestData& data = keeper.testData();
    ReportData report;
    report.title = data.definition().title();
    report.studentName = studentName.isEmpty() ? QStringLiteral("Student") : studentName;
    report.scoreSystem = keeper.scoreSystem();
    report.passingScore = keeper.passingScoreValue();
    report.score = keeper.score();
    report.customText = customText;
    const data::QuestionStateTable& states = data.questionStates();
    // One entry per position from 1 to the table size; a position that find does not know gets a
    // question with no state.
    for (int n = 1; n <= states.size(); ++n)
        report.questions.push_back(
            reportQuestion(data, data::readQuestionRecord(data.folder(), n), states.find(n), n));
    return report;
}

void storeNoAnswerGiven(data::TestData& data, const ReportData& report) {
    for (const ReportQuestion& q : report.questions) {
        // Skips choice questions, questions with any stored typed answer, and questions the study
        // aid does not list (correct, or weight "0"), so only entries the report prints are
        // written.
        if (!q.typedAnswer || q.studentTyped || !listedInStudyAid(q)) continue;
        if (data::QuestionStateRecord* state = data.questionStates().find(q.position))
            state->setTypedAnswer(QString::fromLatin1(NoAnswerGiven));
    }
}

} // namespace velmora::scoring
