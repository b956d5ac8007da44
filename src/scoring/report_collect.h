#pragma once
// Gathers the report data of the running test from the question file and the question state
// table, and writes back what the reports store.

#include "scoring/report_data.h"

namespace velmora::data {
class TestData;
class QuestionRecord;
class QuestionStateRecord;
} // namespace velmora::data

namespace velmora::scoring {

class ScoreKeeper;

// One question at position for the reports: texts resolved (question text and choices through
// the script's text parse when it is on; the explanation without it).
ReportQuestion reportQuestion(const data::TestData& data, const data::QuestionRecord& record,
                              const data::QuestionStateRecord* state, int position);

// Every question of the test with its state; the student name is "Student" when empty.
ReportData collectReportData(const ScoreKeeper& keeper, const QString& studentName,
                             const QString& customText);

// Stores "[No Answer Given]" into the typed answer of every listed typed-answer question that
// never had one (the study-aid report does this when it lists them).
void storeNoAnswerGiven(data::TestData& data, const ReportData& report);

} // namespace velmora::scoring
