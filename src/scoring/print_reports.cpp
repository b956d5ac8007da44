/*
 * Builds the printed reports on top of PrintJob: one question, the study-aid report, the score
 * sheet with framed score bars, and plain text or a text file. Each public entry opens a job with
 * startJob, which yields nothing when no printer is available or its painter fails to begin. The
 * entry then draws through the job and ends it. printFullReport and printScoreSheet also show a
 * success message when end succeeds. Each question is laid out twice by printQuestionBody: first
 * on a measuring job to learn its height, then on the real job. A question that would not fit
 * above QuestionBottomSpace therefore starts a new page and repeats the header.
 */
#include "scoring/print_reports.h"

#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/printer_messages.h"
#include "render/equation.h"
#include "scoring/printer_output.h"
#include "scoring/report_labels.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <climits>

namespace velmora::scoring {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString PrintSuccessfulTitle = QStringLiteral("Print Successful");
// Thickness in twips of the black rules drawn by printRule.
constexpr int RuleThickness = 15;

QString substituted(const PrintSettings& settings, const QString& text) {
    // Without a substitute hook, text prints as stored.
    return settings.substitute ? settings.substitute(text) : text;
}

// Text through the flow routine, or equation markup through the equation renderer.
void printTextOrEquation(PrintJob& job, const QString& text, int left, const PrintFont& font) {
    // Equation markup loses its marker and goes to the equation renderer at left. Anything else is
    // flowed between left and PrintRightMargin.
    if (render::isEquation(text))
        job.printEquation(render::withoutEquationMarker(text), left, font);
    else
        job.PrintText(text, left, PrintRightMargin, font);
}

void printRule(PrintJob& job) {
    // The rule runs from the left margin to the header margin: on a page 11520 wide it is 11520 -
    // 800 - 400 = 10320 twips long.
    job.fillRect(PrintLeftMargin, job.currentY(),
                 job.pageWidth() - HeaderRightMargin - PrintLeftMargin, RuleThickness, Qt::black);
    // The position moves past the rule so the next text starts below it.
    job.setCurrentY(job.currentY() + RuleThickness);
}

// This runs on both the measuring job and the real job, so it must reach the page only through
// PrintJob calls for both passes to give the same height.
void printQuestionBody(PrintJob& job, const ReportQuestion& q, int number,
                       const PrintSettings& settings) {
    job.blankLine(QuestionFont);
    const QString text = substituted(settings, q.text);
    // CrLf is appended only when the substituted text is not equation markup.
    printTextOrEquation(job, QString::number(number) + QStringLiteral(") ") + text +
                                 (render::isEquation(text) ? QString() : CrLf),
                        PrintLeftMargin, QuestionFont);
    job.blankLine(ChoiceFont);
    // Typed-answer questions list no choices.
    if (!q.typedAnswer) {
        for (int i = 0; i < ReportChoiceCount; ++i) {
            // An empty choice is skipped, but the letter comes from the index, so with the third
            // choice empty the list reads A, B, D.
            if (q.choices[i].isEmpty()) continue;
            const QString choice = substituted(settings, q.choices[i]);
            printTextOrEquation(job, QStringLiteral("(") + QChar(u'A' + i) + QStringLiteral(") ") + choice,
                                ChoiceIndent, q.correct[i] ? CorrectChoiceFont : ChoiceFont);
        }
    }
    job.blankLine(ChoiceFont);
    if (!q.explanation.isEmpty()) {
        job.PrintText(CrLf + QStringLiteral("Explanation :"), PrintLeftMargin, PrintRightMargin,
                      LabelFont);
        job.PrintText(q.explanation, PrintLeftMargin, PrintRightMargin, ExplanationFont);
    }
    job.PrintText(CrLf + QStringLiteral("Category :") + CrLf, PrintLeftMargin, PrintRightMargin,
                  LabelFont);
    job.PrintText(q.category, PrintLeftMargin, PrintRightMargin, QuestionFont);
}

// Starts a job on the printer, or tells that there is none.
struct OpenJob {
    // printer is declared before job, so the job, whose painter draws on the printer, is destroyed
    // first.
    std::unique_ptr<QPagedPaintDevice> printer;
    std::unique_ptr<PrintJob> job;
};

// A job on the printer; nothing when there is none (the caller tells the student when tell).
std::optional<OpenJob> startJob(bool tell = true) {
    OpenJob open;
    if (PrinterAvailable()) open.printer = openPrinter();
    if (open.printer) open.job = std::make_unique<PrintJob>(*open.printer);
    // A job whose painter failed to begin counts as no printer.
    if (open.job && open.job->isActive()) return open;
    // Callers that pass false report the failure themselves or stay silent.
    if (tell) reportNoPrinter();
    return std::nullopt;
}

bool finish(OpenJob& open, const QString& message, const QString& title) {
    const bool ok = open.job->end();
    // The success message is shown only when the printer accepted the end of the document.
    if (ok) ShowMessage(message, title);
    return ok;
}

QString studyAidAnswerLines(const ReportQuestion& q) {
    QString text = QStringLiteral("You chose : ") + CrLf + studentChoiceText(q);
    // A typed answer shows the quoted answer key on its own line. Otherwise the correct letters
    // follow a tab.
    if (q.typedAnswer)
        return text + CrLf + QStringLiteral("Correct Choice : ") + u'"' +
               answerKeyForDisplay(q.answerKey) + u'"';
    return text + QStringLiteral("\tCorrect Choices : ") + correctLettersText(q);
}

// A framed line with a label at 500 and a bar from the middle of the page.
void printFramedBar(PrintJob& job, const QString& label, int barWidth) {
    const PrintFont font{QStringLiteral("Tahoma"), 10, false};
    const double height = QFontMetricsF(printFont(font)).lineSpacing();
    const double top = job.currentY();
    // The label sits 60 twips below the frame's top. The frame is height + 120 high, leaving 60
    // above and below the line.
    job.setCurrentY(top + 60);
    job.printAt(label, 500, font);
    const double middle = job.pageWidth() / 2.0;
    const double room = job.pageWidth() - 1200 - middle;
    // barWidth is scaled against ReportBarFullWidth. On a page 11520 wide, middle is 5760 and room
    // is 4560, so a half-width bar is 2280 twips.
    const double length = room * barWidth / ReportBarFullWidth;
    // The bar is 60% of the line height and starts 20% down, so it is centred in the line.
    job.fillRect(middle, top + 60 + height * 0.2, length, height * 0.6, Qt::darkGray);
    job.frameRect(PrintLeftMargin, top, job.pageWidth() - HeaderRightMargin - PrintLeftMargin,
                  height + 120);
    // The position ends 60 twips below the frame before the next line.
    job.setCurrentY(top + height + 180);
}

QString scoreSheetCategoryLine(const CategoryStat& stat) {
    return stat.name + QStringLiteral(" :  ") + QString::number(stat.correct) +
           QStringLiteral(" of ") + QString::number(stat.questions) + QStringLiteral(" correct (") +
           QString::number(integerPart(stat.points)) + QStringLiteral(" points)");
}

} // namespace

void printPageHeader(PrintJob& job, const PrintSettings& settings) {
    // With no header text there is no header and no rule.
    if (settings.headerText.isEmpty()) return;
    job.PrintText(settings.headerText, PrintLeftMargin, HeaderRightMargin, HeaderFont);
    job.blankLine(HeaderFont);
    printRule(job);
}

void PrintQuestion(PrintJob& job, const ReportQuestion& question, int number,
                   const PrintSettings& settings) {
    // The measuring page is so tall that it never breaks a page, so the question's height is one
    // continuous run.
    PrintJob measure(job.pageWidth(), INT_MAX / 2);
    // Starting at PrintTopLimit matches the clamp PrintText applies, so the measured height holds
    // no offset.
    measure.setCurrentY(PrintTopLimit);
    printQuestionBody(measure, question, number, settings);
    const double height = measure.currentY() - PrintTopLimit;
    // On a page 15840 high the limit is 14240: at position 12000 a question 2500 high reaches
    // 14500 and moves to a new page.
    if (std::max<double>(job.currentY(), PrintTopLimit) + height >=
        job.pageHeight() - QuestionBottomSpace) {
        job.newPage();
        // Only this break repeats the header. Breaks made inside ensureRoomFor do not.
        printPageHeader(job, settings);
    }
    printQuestionBody(job, question, number, settings);
}

bool printQuestionJob(const ReportQuestion& question, const QString& testTitle,
                      const PrintSettings& base) {
    // startJob stays silent here; printCurrentQuestion reports the failure.
    auto open = startJob(false);
    if (!open) return false;
    PrintSettings settings = base;
    settings.headerText = testTitle;
    printPageHeader(*open->job, settings);
    // The question is numbered by its position.
    PrintQuestion(*open->job, question, question.position, settings);
    return open->job->end();
}

bool printPlainText(const QString& text) {
    auto open = startJob(false);
    if (!open) return false;
    // startJob stays silent; the startY of 400 is raised to PrintTopLimit by PrintText.
    open->job->PrintText(text, PrintLeftMargin, PrintRightMargin, PrintFont{QString(), 12}, 400);
    return open->job->end();
}

bool printCurrentQuestion(const ReportQuestion& question, const QString& testTitle,
                          const PrintSettings& settings) {
    // A failed end gets the same no-printer message as a missing printer.
    if (!printQuestionJob(question, testTitle, settings)) {
        reportNoPrinter();
        return false;
    }
    ShowMessage(QStringLiteral("This question was successfully sent to the printer."),
                QStringLiteral("Question Printed"));
    return true;
}

bool printFullReport(const ReportData& data, const PrintSettings& base) {
    auto open = startJob();
    if (!open) return false;
    PrintJob& job = *open->job;
    PrintSettings settings = base;
    settings.headerText = data.title + CrLf + QStringLiteral("Study Aid Report");
    printPageHeader(job, settings);
    // Custom report text replaces the whole study-aid listing.
    if (!data.customText.isEmpty()) {
        job.blankLine(QuestionFont);
        job.PrintText(data.customText, PrintLeftMargin, PrintRightMargin, QuestionFont);
    } else {
        job.PrintText(QStringLiteral("The following questions were answered incorrectly. "
                                     "The correct choices for each question are in bold."),
                      PrintLeftMargin, PrintRightMargin, QuestionFont);
        for (const ReportQuestion& q : data.questions) {
            // Only questions that listedInStudyAid accepts are printed.
            if (!listedInStudyAid(q)) continue;
            PrintQuestion(job, q, q.position, settings);
            job.PrintText(studyAidAnswerLines(q), PrintLeftMargin, PrintRightMargin, QuestionFont);
            // Each listed question ends with the student's and the correct answers and then a
            // rule.
            printRule(job);
        }
    }
    return finish(
        *open,
        QStringLiteral("Your study aid report has been successfully sent to the default printer."),
        PrintSuccessfulTitle);
}

bool printScoreSheet(const ReportData& data, const ScoreSheet& sheet) {
    auto open = startJob();
    if (!open) return false;
    PrintJob& job = *open->job;
    const PrintFont body{QStringLiteral("Tahoma"), 10, false};
    // The score sheet has no page header; the title prints in 16-point bold.
    job.PrintText(data.title, PrintLeftMargin, PrintRightMargin,
                  {QStringLiteral("tahoma"), 16, true}, 0);
    job.blankLine({QStringLiteral("times new roman"), 8, false});
    // The grade compares the integer part of the score: 69.9 against a passing score of 70 fails.
    const QString grade = gradeText(integerPart(data.score) >= data.passingScore);
    job.PrintText(CrLf + QStringLiteral("Test Results :  ") + data.studentName +
                      QString(10, u'\t') + grade + CrLf + CrLf,
                  PrintLeftMargin, PrintRightMargin, body);
    printFramedBar(job,
                   QStringLiteral("Your Score :  \t") + QString::number(integerPart(data.score)),
                   sheet.myScoreBarWidth);
    printFramedBar(job,
                   QStringLiteral("Passing Score :  \t") + passingScoreString(data.passingScore),
                   sheet.passingScoreBarWidth);
    job.PrintText(QStringLiteral("Date :  ") + sheet.date +
                      QStringLiteral("          Elapsed Time :  ") + sheet.elapsed,
                  PrintLeftMargin, PrintRightMargin, body);
    job.PrintText(CrLf + QStringLiteral("Scoring by Objective / Question Category:"),
                  PrintLeftMargin, PrintRightMargin, {QStringLiteral("Tahoma"), 10, true});
    for (const CategoryStat& stat : categoryStatistics(data.questions))
        job.PrintText(scoreSheetCategoryLine(stat), PrintLeftMargin, PrintRightMargin, body);
    return finish(
        *open,
        QStringLiteral("Your score results have been successfully sent to the default printer."),
        PrintSuccessfulTitle);
}

bool PrintFile(const QString& path, bool expand, const PrintSettings& settings) {
    QFile file(path);
    // A file that cannot be opened returns false without a message.
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The file is read as ANSI text; with expand set it then passes through the substitute hook.
    QString text = fromAnsi(file.readAll());
    if (expand) text = substituted(settings, text);
    return PrintDocumentText(text, true);
}

bool PrintDocumentText(const QString& text, bool tellNoPrinter) {
    auto open = startJob(tellNoPrinter);
    if (!open) return false;
    // Printed in a 12-point default font; the startY of 400 is raised to PrintTopLimit.
    open->job->PrintText(text, PrintLeftMargin, PrintRightMargin, {QString(), 12, false}, 400);
    return open->job->end();
}

} // namespace velmora::scoring
