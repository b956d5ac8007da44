/*
 * Builds the result documents of a test from a list of gathered questions: study-aid text, XML
 * elements, HTML question rows, category score lines and percentage tables. ResultDocuments reads
 * every question record and its state afresh on each call. For the question documents it first
 * stores the no-answer text into the state of each selected typed-answer question that has no
 * stored answer, and then passes the list to a builder. Category points skip this list and read
 * the question file directly, retrying with a message until the file opens.
 */
#include "scoring/result_documents.h"

#include "data/question_file.h"
#include "data/record_file.h"
#include "data/test_data.h"
#include "data/text_helpers.h"
#include "data/text_reference.h"
#include "platform/messages.h"
#include "scoring/report_collect.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace velmora::scoring {

namespace {

// Every document line ends in CR LF; the HTML rows turn only this exact pair into <br>, so a bare
// LF in a stored text stays as it is.
const QString CrLf = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

// The index is a choice slot: 0 gives 'A' and 2 gives 'C'. Callers pass 0 to ReportChoiceCount -
// 1.
QChar letter(int index) {
    return QChar(u'A' + index);
}

QString number(long long n) {
    return QString::number(n);
}

// One line of an XML element: the text and CR LF.
QString line(const QString& text) {
    return text + CrLf;
}

QString tagged(const QString& tag, const QString& text) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + text + QStringLiteral("</") + tag +
           QLatin1Char('>');
}

// Exact text comparison: only "0" counts as weight zero, while " 0" or "00" do not. Zero-weight
// questions are left out of the Missed selection and show "na" in the XML.
bool weightZero(const ReportQuestion& q) {
    return q.weightText == QLatin1String("0");
}

// An exhibit whose path ends in "NONE" (case-sensitive) counts as no exhibit, as does an empty
// one.
bool hasExhibit(const ReportQuestion& q) {
    return !q.exhibit.isEmpty() && !q.exhibit.endsWith(QLatin1String("NONE"));
}

// ---- study-aid text ----------------------------------------------------------------------

QString studyAidEntry(const ReportQuestion& q, DocumentSelection selection) {
    // Position 3 with text "2+2?" starts the entry as "3) 2+2?" followed by a blank line.
    QString text = number(q.position) + QStringLiteral(") ") + q.text + CrLf + CrLf;
    // Letters keep their slot, so with slots A and C filled and B empty the lines read "(A)" and
    // "(C)".
    if (!q.typedAnswer)
        for (int j = 0; j < ReportChoiceCount; ++j)
            if (!q.choices[j].isEmpty())
                text +=
                    QStringLiteral("(") + letter(j) + QStringLiteral(") ") + q.choices[j] + CrLf;
    text += CrLf + QStringLiteral("You chose : ");
    // A typed answer puts the student's quoted answer and the quoted key on separate lines. A
    // choice question puts the chosen letters and the correct letters on one line, separated by a
    // tab.
    if (q.typedAnswer) {
        text += u'"' + shownTypedAnswer(q) + u'"' + CrLf + QStringLiteral("Correct Choice : ") +
                u'"' + q.answerKey + u'"';
    } else {
        text += studentChoiceText(q) + Tab + QStringLiteral("Correct Choices : ") +
                correctLettersText(q);
    }
    text += CrLf + CrLf;
    const bool explained = !q.explanation.isEmpty();
    if (explained) text += CrLf + q.explanation + CrLf;
    // A Missed entry always gets one more CR LF; the other selections get it only after an
    // explanation. An All entry without an explanation therefore ends in two CR LFs, and a Missed
    // one in three.
    if (selection == DocumentSelection::Missed || explained) text += CrLf;
    return text;
}

// ---- question XML ------------------------------------------------------------------------

QString choiceElements(const ReportQuestion& q) {
    // The qnumber element goes inside every choice element, so each one names its question.
    const QString n = tagged(QStringLiteral("qnumber"), number(q.position));
    QString xml;
    // A typed answer yields a single choice element whose letter and text are both "na".
    if (q.typedAnswer)
        return line(QStringLiteral("<choice>")) +
               line(QStringLiteral(
                   "<choice_letter>na</choice_letter><choice_text>na</choice_text>")) +
               line(n) + line(QStringLiteral("</choice>"));
    for (int j = 0; j < ReportChoiceCount; ++j)
        if (!q.choices[j].isEmpty())
            xml += line(QStringLiteral("<choice>")) +
                   line(tagged(QStringLiteral("choice_letter"), letter(j))) +
                   line(tagged(QStringLiteral("choice_text"), data::EscapeXmlText(q.choices[j]))) +
                   line(n) + line(QStringLiteral("</choice>"));
    return xml;
}

QString selectedElements(const ReportQuestion& q) {
    const QString n = tagged(QStringLiteral("qnumber"), number(q.position));
    // For a typed answer the "na" text and the qnumber share one line, followed by an empty CR LF
    // line.
    if (q.typedAnswer)
        return line(QStringLiteral("<selected>")) +
               line(QStringLiteral("<selected_letter>na</selected_letter>")) +
               line(QStringLiteral("<selected_text>na</selected_text>") + n) + line(QString()) +
               line(QStringLiteral("</selected>"));
    QString xml;
    // One selected element per chosen slot; with nothing chosen the result is empty.
    for (int j = 0; j < ReportChoiceCount; ++j)
        if (q.selected[j])
            xml +=
                line(QStringLiteral("<selected>")) +
                line(tagged(QStringLiteral("selected_letter"), letter(j))) +
                line(tagged(QStringLiteral("selected_text"), data::EscapeXmlText(q.choices[j]))) +
                line(n) + line(QStringLiteral("</selected>"));
    return xml;
}

QString correctElements(const ReportQuestion& q) {
    const QString n = tagged(QStringLiteral("qnumber"), number(q.position));
    if (q.typedAnswer) {
        // A zero-weight typed answer shows "na" instead of its key.
        const QString text =
            weightZero(q) ? QStringLiteral("na") : data::EscapeXmlText(q.answerKey);
        return line(QStringLiteral("<correctanswer>")) +
               line(QStringLiteral("<correctanswer_letter>na</correctanswer_letter>")) +
               line(tagged(QStringLiteral("correctanswer_text"), text)) + line(n) +
               line(QStringLiteral("</correctanswer>"));
    }
    QString xml;
    for (int j = 0; j < ReportChoiceCount; ++j)
        if (q.correct[j])
            xml += line(QStringLiteral("<correctanswer>")) +
                   line(tagged(QStringLiteral("correctanswer_letter"), letter(j))) +
                   line(tagged(QStringLiteral("correctanswer_text"),
                               data::EscapeXmlText(q.choices[j]))) +
                   line(n) + line(QStringLiteral("</correctanswer>"));
    return xml;
}

// Weight "0" gives "na" whatever the status. Only StatusCorrect reads "Correct", so a partial
// answer reads "Incorrect".
QString studentResponse(const ReportQuestion& q) {
    if (weightZero(q)) return QStringLiteral("na");
    return q.score.status == StatusCorrect ? QStringLiteral("Correct")
                                           : QStringLiteral("Incorrect");
}

// ---- HTML question table -----------------------------------------------------------------

QString row(const QString& content) {
    return QStringLiteral("<tr><td width='100%'>") + content + QStringLiteral("</td></tr>");
}

// Every status other than correct and partial, unanswered included, reads "Incorrectly".
QString resultWord(const ReportQuestion& q) {
    switch (q.score.status) {
    case StatusCorrect:
        return QStringLiteral("Correctly");
    case StatusPartial:
        return QStringLiteral("Partially Correctly");
    default:
        return QStringLiteral("Incorrectly");
    }
}

// Choice A of a typed answer up to the line "#hidden" (any case).
QString keyBeforeHiddenLine(const QString& key) {
    // Only the first marker counts, and it must stand on its own line between CR LFs.
    // "Paris\r\n#HIDDEN\r\nparis" gives "Paris", while a key that starts with "#hidden" is kept
    // whole.
    const qsizetype at = key.indexOf(QLatin1String("\r\n#hidden\r\n"), 0, Qt::CaseInsensitive);
    return at < 0 ? key : key.left(at);
}

// Flags A and C give "&nbsp; [A] &nbsp; [C] ". With no flag set the result is empty.
QString bracketedLetters(const std::array<bool, ReportChoiceCount>& flags) {
    QString text;
    for (int j = 0; j < ReportChoiceCount; ++j)
        if (flags[j]) text += QStringLiteral("&nbsp; [") + letter(j) + QStringLiteral("] ");
    return text;
}

// When breakLines is set, the question text and explanation get <br> for CR LF. The choices are
// joined with <br> either way.
QString questionRows(const ReportQuestion& q, bool breakLines) {
    const auto html = [breakLines](QString text) {
        if (breakLines) text.replace(CrLf, QStringLiteral("<br>"));
        return text;
    };
    QString rows =
        row(QStringLiteral("<p class='qHeaderStyle1'>You answered the following question ") +
            resultWord(q) + QStringLiteral("</p>"));
    rows += row(QStringLiteral("<p class=qHeaderStyle2>Question ") + number(q.position) +
                QStringLiteral(": &nbsp; ID# ") + q.paddedId +
                QStringLiteral(" &nbsp; Category: ") + q.categoryText + QStringLiteral("</p>"));
    rows += row(QStringLiteral("<p class=qTextStyle>") + html(q.text) + QStringLiteral("</p>"));
    if (hasExhibit(q))
        rows += row(QStringLiteral("<img class=qExhibitStyle src=") + q.exhibit + QLatin1Char('>'));
    if (!q.typedAnswer) {
        QString choices;
        for (int j = 0; j < ReportChoiceCount; ++j)
            if (!q.choices[j].isEmpty())
                choices += letter(j) + QStringLiteral(". ") + q.choices[j] + QStringLiteral("<br>");
        rows += row(QStringLiteral("<p class=qAnswerStyle>") + choices + QStringLiteral("</p>"));
    }
    rows +=
        row(QStringLiteral("<p class=qResultStyle>You Chose: ") +
            (q.typedAnswer ? shownTypedAnswer(q).toHtmlEscaped() : bracketedLetters(q.selected)) +
            QStringLiteral("</p>"));
    rows += row(QStringLiteral("<p class=qCorrectStyle>Correct Answer(s): ") +
                (q.typedAnswer ? u'"' + keyBeforeHiddenLine(q.answerKey) + u'"'
                               : bracketedLetters(q.correct)) +
                QStringLiteral("</p>"));
    if (!q.explanation.isEmpty())
        rows += row(QStringLiteral("<p class=qExplanationStyle>") + html(q.explanation) +
                    QStringLiteral("</p>"));
    return rows;
}

// ---- categories --------------------------------------------------------------------------

void sortWithoutCase(QStringList& names) {
    // The sort is stable, so names that differ only in case keep the order in which they were
    // first met.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

// Totals for one category: how many questions, how many are fully correct, and the earned points,
// partial credit included.
struct CategoryCount {
    int questions = 0;
    int correct = 0;
    float points = 0.0f;
};

// Matches the stored name exactly and with case. "Math" and "math" are counted apart even though
// the sort puts them next to each other.
CategoryCount countCategory(const std::vector<ReportQuestion>& questions, const QString& name) {
    CategoryCount count;
    for (const ReportQuestion& q : questions) {
        if (q.categoryText != name) continue;
        ++count.questions;
        if (q.score.status == StatusCorrect) ++count.correct;
        // Points come from earnedPoints, so a partial answer adds points without adding to
        // correct.
        count.points += earnedPoints(q.score);
    }
    return count;
}

// An unknown form yields an empty entry, so categoryScores then returns empty text, or only the
// wrapper for "xml".
QString categoryScoreEntry(const QString& name, const CategoryCount& c, const QString& form) {
    const QString result = number(c.correct) + QStringLiteral(" of ") + number(c.questions) +
                           QStringLiteral(" correct. (") + number(integerPart(c.points)) +
                           QStringLiteral(" points)") + CrLf;
    // Flat gives " Math :  3 of 4 correct. (P points)" with P the integer part of the points.
    // Column puts two tabs in place of " :  ".
    if (form == QLatin1String("flat")) return u' ' + name + QStringLiteral(" :  ") + result;
    if (form.isEmpty() || form == QLatin1String("column")) return u' ' + name + Tab + Tab + result;
    if (form == QLatin1String("xml"))
        return line(QStringLiteral("<category>")) +
               line(tagged(QStringLiteral("category_name"), data::EscapeXmlText(name))) +
               line(tagged(QStringLiteral("category_correct"), number(c.correct))) +
               line(tagged(QStringLiteral("category_questions"), number(c.questions))) +
               line(tagged(QStringLiteral("category_points"), number(integerPart(c.points)))) +
               line(QStringLiteral("</category>"));
    return {};
}

// Percentage correct plus 0.1, rounded half to even; 0 when nothing is correct.
long long categoryPercent(const CategoryCount& c) {
    const double percent =
        (c.correct == 0 || c.questions == 0) ? 0.0 : 100.0 * c.correct / c.questions;
    return roundHalfEven(percent + 0.1);
}

QString categoryHtmlRow(const QString& name, const CategoryCount& c) {
    // The same percent sets both the width of the inner bar table and its label.
    const QString p = number(categoryPercent(c));
    return QStringLiteral("<tr><td width='50%' style='border-left: 1px solid #C0C0C0; border-top: "
                          "1px solid #C0C0C0; ") +
           QStringLiteral(" border-bottom: 1px solid #C0C0C0;'>") +
           QStringLiteral("<b><font face='Verdana' size='1'>") + name + QStringLiteral(" (") +
           number(c.correct) + QStringLiteral(" of ") + number(c.questions) +
           QStringLiteral(" correct) ") +
           QStringLiteral("</font></b></td><td width='50%' style='border-right: ") +
           QStringLiteral("1px solid #C0C0C0; border-top: 1px solid #C0C0C0; border-bottom: 1px "
                          "solid #C0C0C0; '>") +
           QStringLiteral(
               "<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: "
               "collapse' bordercolor='#111111'") +
           QStringLiteral("width=") + p + QStringLiteral("%") +
           QStringLiteral(
               "bgcolor='#0000FF'><tr><td width='100%' bgcolor='#0000FF' align=right><font "
               "face='verdana' size=1") +
           QStringLiteral(" color=white><b>") + p + QStringLiteral("%") +
           QStringLiteral("<b><font></td></tr></table></td></tr>");
}

} // namespace

// Any value outside the three cases is not selected.
bool isSelected(const ReportQuestion& q, DocumentSelection selection) {
    switch (selection) {
    case DocumentSelection::All:
        return true;
    case DocumentSelection::Missed:
        return q.score.status != StatusCorrect && !weightZero(q);
    case DocumentSelection::Incorrect:
        return q.score.status != StatusCorrect;
    }
    return false;
}

// An answer that was never stored gives the no-answer text. A stored empty answer stays empty
// after trimming.
QString shownTypedAnswer(const ReportQuestion& q) {
    return q.studentTyped ? q.studentTyped->trimmed() : QString::fromLatin1(NoAnswerGiven);
}

QString studyAidText(const std::vector<ReportQuestion>& questions, DocumentSelection selection) {
    QString text;
    for (const ReportQuestion& q : questions)
        if (isSelected(q, selection)) text += studyAidEntry(q, selection);
    return text;
}

QString questionXml(const ReportQuestion& q) {
    QString xml = line(QStringLiteral("<question>"));
    xml += line(tagged(QStringLiteral("qnumber"), number(q.position)));
    // QString::right keeps the whole id when it has fewer than six characters.
    xml += line(tagged(QStringLiteral("qid"), q.id.right(6)));
    xml += line(tagged(QStringLiteral("qcategory"), data::EscapeXmlText(q.categoryText)));
    xml += line(tagged(QStringLiteral("qweight"), q.weightText));
    xml += line(tagged(QStringLiteral("qpointvalue"), data::formatNumber(q.score.points, 7, true)));
    xml += line(tagged(QStringLiteral("studentresponse"), studentResponse(q)));
    xml += line(tagged(QStringLiteral("qtext"), data::EscapeXmlText(q.text)));
    xml += choiceElements(q) + selectedElements(q) + correctElements(q);
    // The closing tag shares the last line with the explanation text.
    if (!q.explanation.isEmpty())
        xml += line(QStringLiteral("<qexplanation>")) +
               line(data::EscapeXmlText(q.explanation) + QStringLiteral("</qexplanation>"));
    return xml + line(QStringLiteral("</question>"));
}

QString questionsXml(const std::vector<ReportQuestion>& questions, DocumentSelection selection) {
    QString xml;
    for (const ReportQuestion& q : questions)
        if (isSelected(q, selection)) xml += questionXml(q);
    return xml;
}

QString questionsHtml(const std::vector<ReportQuestion>& questions, DocumentSelection selection) {
    QString html = QStringLiteral("<table border=0 cellpadding=5 cellspacing=0 width=100%>");
    for (const ReportQuestion& q : questions)
        if (isSelected(q, selection)) html += questionRows(q, selection != DocumentSelection::All);
    return html + QStringLiteral("</table>");
}

QString categoryScores(const std::vector<ReportQuestion>& questions, const QString& form) {
    // An empty list gives "N/A" for every form, xml included, without the categoryscores wrapper.
    if (questions.empty()) return QStringLiteral("N/A");
    // Every distinct category as it is stored; an empty one is an entry too (a single space).
    QStringList names;
    for (const ReportQuestion& q : questions)
        if (!names.contains(q.categoryText)) names << q.categoryText;
    sortWithoutCase(names);
    QString text;
    for (const QString& name : names)
        text += categoryScoreEntry(name, countCategory(questions, name), form);
    if (form == QLatin1String("xml"))
        return QStringLiteral("<categoryscores>") + CrLf + text +
               QStringLiteral("</categoryscores>") + CrLf;
    return text;
}

QStringList percentageCategories(const std::vector<ReportQuestion>& questions) {
    // The first 100 distinct names in question order are kept and later new names are dropped.
    // Sorting happens afterwards.
    constexpr qsizetype MaxCategories = 100;
    QStringList names;
    for (const ReportQuestion& q : questions)
        if (!q.categoryText.isEmpty() && !names.contains(q.categoryText) &&
            names.size() < MaxCategories)
            names << q.categoryText;
    sortWithoutCase(names);
    return names;
}

QString categoryTableText(const std::vector<ReportQuestion>& questions) {
    QString text;
    for (const QString& name : percentageCategories(questions)) {
        const CategoryCount c = countCategory(questions, name);
        text += name + QStringLiteral(" (") + number(c.correct) + QStringLiteral(" out of ") +
                number(c.questions) + QStringLiteral(" correct - ") + number(categoryPercent(c)) +
                QStringLiteral("%) ") + CrLf;
    }
    return data::trimBlanks(text);
}

QString categoryTableDelimited(const std::vector<ReportQuestion>& questions,
                               const QString& delimiter) {
    QString text;
    for (const QString& name : percentageCategories(questions)) {
        const CategoryCount c = countCategory(questions, name);
        text += name + delimiter + number(c.correct) + delimiter + number(c.questions) + delimiter +
                number(categoryPercent(c)) + CrLf;
    }
    return data::trimBlanks(text);
}

QString categoryTableHtml(const std::vector<ReportQuestion>& questions) {
    QString html = QStringLiteral("<table border='0' cellpadding='6' cellspacing='0' ") +
                   QStringLiteral("style='border-collapse: collapse' bordercolor='#111111' "
                                  "width='100%'>");
    for (const QString& name : percentageCategories(questions))
        html += categoryHtmlRow(name, countCategory(questions, name));
    return data::trimBlanks(html + QStringLiteral("</table>"));
}

QString studentAnswerText(const ReportQuestion& q) {
    // A typed answer is always quoted, the no-answer text included. A choice question with no
    // letter gives "[None]".
    if (q.typedAnswer) return u'"' + shownTypedAnswer(q) + u'"';
    const QString letters = studentChoiceText(q);
    return letters.isEmpty() ? QStringLiteral("[None]") : letters;
}

// ---- ResultDocuments ---------------------------------------------------------------------

std::vector<ReportQuestion> ResultDocuments::questions() const {
    // Positions run from 1 to questionCount. The state lookup result is passed to reportQuestion
    // as it is, found or not.
    const int count = data_.questionCount();
    std::vector<ReportQuestion> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n)
        list.push_back(reportQuestion(data_, data::readQuestionRecord(data_.folder(), n),
                                      data_.questionStates().find(n), n));
    return list;
}

void ResultDocuments::markShown(const std::vector<ReportQuestion>& list,
                                DocumentSelection selection) {
    for (const ReportQuestion& q : list) {
        // Only unanswered typed-answer questions that the document lists are marked. The mark goes
        // into the state, so later calls see an answer stored for them.
        if (!q.typedAnswer || q.studentTyped || !isSelected(q, selection)) continue;
        if (data::QuestionStateRecord* state = data_.questionStates().find(q.position))
            state->setTypedAnswer(QString::fromLatin1(NoAnswerGiven));
    }
}

template <typename Build>
QString ResultDocuments::showing(DocumentSelection selection, Build build) {
    // The list is read before marking, so this document's entries still have no typed answer. They
    // show the same no-answer text through shownTypedAnswer.
    const auto list = questions();
    markShown(list, selection);
    return build(list, selection);
}

QString ResultDocuments::MissedQuestionsText() {
    return showing(DocumentSelection::Missed, studyAidText);
}

QString ResultDocuments::AllQuestionsText() {
    return showing(DocumentSelection::All, studyAidText);
}

QString ResultDocuments::MissedQuestionsXml() {
    return showing(DocumentSelection::Missed, questionsXml);
}

QString ResultDocuments::AllQuestionsXml() {
    return showing(DocumentSelection::All, questionsXml);
}

QString ResultDocuments::AllQuestionsHtml() {
    return showing(DocumentSelection::All, questionsHtml);
}

QString ResultDocuments::MissedQuestionsHtml() {
    // HTML uses Incorrect while text and XML use Missed, so wrong zero-weight questions appear in
    // the missed HTML but not in the missed text or XML.
    return showing(DocumentSelection::Incorrect, questionsHtml);
}

QString ResultDocuments::CategoryScores(const QString& form) {
    return categoryScores(questions(), form);
}

QString ResultDocuments::CategoryTableHtml() {
    return categoryTableHtml(questions());
}

QString ResultDocuments::CategoryTableText() {
    return categoryTableText(questions());
}

QString ResultDocuments::CategoryTableDelimited(const QString& delimiter) {
    return categoryTableDelimited(questions(), delimiter);
}

// The earned points of the questions of one category, read record by record; nothing when the
// question data file cannot be read.
std::optional<float> ResultDocuments::categoryPointsOnce(const QString& name) const {
    // The file is opened anew on each attempt. The record count comes from the file length, and
    // records are read in order so that record n goes with state n.
    QFile file(data::questionFilePath(data_.folder()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qsizetype count = data::recordCountForLength(file.size(), data::QuestionRecordSize);
    float points = 0.0f;
    for (qsizetype n = 1; n <= count; ++n) {
        QByteArray record = file.read(data::QuestionRecordSize);
        // A short final read is padded with zero bytes so that fromBytes always gets a full
        // record.
        if (record.size() < data::QuestionRecordSize)
            record.append(QByteArray(data::QuestionRecordSize - record.size(), '\0'));
        // The category is compared exactly, with case.
        if (data::QuestionRecord::fromBytes(record).category() != name) continue;
        const data::QuestionStateRecord* state = data_.questionStates().find(static_cast<int>(n));
        // A record without a state adds nothing.
        if (!state) continue;
        points += earnedPoints({state->answerStatus(), state->points(),
                                static_cast<int>(data::leadingNumber(state->partialCreditMode())),
                                state->viewCount()});
    }
    return points;
}

QString ResultDocuments::CategoryPoints(const QString& name) {
    std::optional<float> points;
    // Does not return while the file cannot be opened; each failed attempt shows the retry message
    // and tries again.
    while (!(points = categoryPointsOnce(name)))
        ShowMessage(QString::fromLatin1(CategoryPointsRetryText),
                    QString::fromLatin1(CategoryPointsRetryTitle));
    return number(integerPart(*points));
}

QString ResultDocuments::StudentAnswerText(int n) {
    const auto list = questions();
    // An out-of-range n gives "[None]" and changes no state.
    if (n < 1 || n > static_cast<int>(list.size())) return QStringLiteral("[None]");
    const ReportQuestion& q = list[static_cast<std::size_t>(n - 1)];
    // Marks the state as markShown does, but for any unanswered typed answer. The returned text
    // comes from the list read before the mark and shows the no-answer text.
    if (q.typedAnswer && !q.studentTyped)
        if (data::QuestionStateRecord* state = data_.questionStates().find(n))
            state->setTypedAnswer(QString::fromLatin1(NoAnswerGiven));
    return studentAnswerText(q);
}

} // namespace velmora::scoring
