#pragma once
// The printed documents: one question (the main window's Print button and the study-aid
// report), the page header, the study-aid report, the score sheet and text files for scripts.
// Every job checks the printer first ("No Printer Found." titled "Printer Error"), ends its
// document and tells the student the result.

#include "scoring/print_job.h"
#include "scoring/report_data.h"

#include <QString>
#include <functional>

namespace velmora::scoring {

// Fixed fonts of printed pages.
inline const PrintFont HeaderFont{QStringLiteral("Tahoma"), 13, true};
inline const PrintFont QuestionFont{QStringLiteral("tahoma"), 10, false};
inline const PrintFont ChoiceFont{QStringLiteral("tahoma"), 10, false};
inline const PrintFont CorrectChoiceFont{QStringLiteral("tahoma"), 10, true};
inline const PrintFont LabelFont{QStringLiteral("tahoma"), 10, true};
inline const PrintFont ExplanationFont{QStringLiteral("tahoma"), 9, false};
inline const int ChoiceIndent = 1000;

// The header text and the "<%" "%>" substitution of a job.
struct PrintSettings {
    QString headerText;
    std::function<QString(const QString&)> substitute; // empty: texts print as they are
};

// The page header: the header text at 400 with a right margin of 800 in the header font, a blank
// line and a rule from 400 to the page width less 800, 15 thick. Nothing when the text is empty.
void printPageHeader(PrintJob& job, const PrintSettings& settings);

// PrintQuestion: one question numbered number; starts a new page with the page header when it
// would not end above the page height less 1600.
void PrintQuestion(PrintJob& job, const ReportQuestion& question, int number,
                   const PrintSettings& settings);

// The question job of the main window's Print button without any message (the window tells
// the student); false when there is no printer or the job failed.
bool printQuestionJob(const ReportQuestion& question, const QString& testTitle,
                      const PrintSettings& settings = {});

// A text file of a script on the default printer: font size 12, left and top margins of 400
// twips, no message; false when there is no printer or the job failed.
bool printPlainText(const QString& text);

// The main window's Print button: the current question under the test title, then
// "This question was successfully sent to the printer." titled "Question Printed".
bool printCurrentQuestion(const ReportQuestion& question, const QString& testTitle,
                          const PrintSettings& settings = {});

// Print Full Report of the score report (the study-aid report). True when printed.
bool printFullReport(const ReportData& data, const PrintSettings& settings = {});

// What the score sheet shows besides the report data.
struct ScoreSheet {
    QString date;
    QString elapsed;
    int myScoreBarWidth = 0;      // the on-screen score bar, of 4500
    int passingScoreBarWidth = 0; // the on-screen passing bar, of 4500
};

// Print Score of the score report. True when printed.
bool printScoreSheet(const ReportData& data, const ScoreSheet& sheet);

// PrintFile: the whole text file at 400/400 in size 12 from y 400; with expand, the "<%" "%>"
// substitution first. False when the file cannot be read or printing failed.
bool PrintFile(const QString& path, bool expand, const PrintSettings& settings = {});
// The same for a text in hand; tellNoPrinter shows the no-printer box when there is none.
bool PrintDocumentText(const QString& text, bool tellNoPrinter);

} // namespace velmora::scoring
