/*
 * Answers question queries from scripts by reading the question's fixed-size record from the
 * question file on each call, passing text fields through resolveTextReference. Answer status,
 * view counts and the student's answer come from TestData's question state table, and point values
 * from an optional callback. When a record cannot be read, most text getters return an empty
 * string and the script, style and exhibit getters return AccessorErrorText. The numeric getters
 * that read a record return 0 in that case.
 */
#include "data/cls_question.h"

#include "data/question_file.h"
#include "data/record_file.h"

namespace velmora::data {

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Searches are literal, so nesting is not followed. For the text <a>x<a>y</a> and the name a, the
// result is x<a>y: content runs from the first opening tag to the first closing tag after it.
QString firstElementContent(const QString& text, const QString& name) {
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QLatin1String("</") + name + QLatin1Char('>');
    const qsizetype start = text.indexOf(open);
    if (start < 0) return {};
    const qsizetype contentStart = start + open.size();
    const qsizetype end = text.indexOf(close, contentStart);
    if (end < 0) return {};
    return text.mid(contentStart, end - contentStart);
}

// A typed-answer question gives its trimmed answer in quotes, or the quoted no-answer text when
// there is no state or the answer is unset. A choice question lists each selected choice's letter
// as (letter) followed by a space. NoChoiceSelectedText is returned when nothing is selected or
// there is no state.
QString studentAnswerText(const QuestionRecord& question, const QuestionStateRecord* state) {
    if (question.isTypedAnswer()) {
        if (!state || state->typedAnswerIsUnset())
            return quoted(QString::fromLatin1(NoAnswerGivenText));
        return quoted(trimBlanks(state->typedAnswer()));
    }
    QString answer;
    for (int i = 0; state && i < ChoiceCount; ++i)
        if (state->isSelected(i))
            answer += QLatin1Char('(') + QString(choiceLetter(i)) + QLatin1String(") ");
    return answer.isEmpty() ? QString::fromLatin1(NoChoiceSelectedText) : answer;
}

std::optional<QuestionRecord> clsQuestion::read(int number) const {
    // The record is read from the folder TestData holds at this moment; a failed read yields
    // nullopt.
    const auto bytes = tryReadRecord(questionFilePath(data_.folder()), QuestionRecordSize, number);
    if (!bytes) return std::nullopt;
    return QuestionRecord::fromBytes(*bytes);
}

QString clsQuestion::resolved(const QString& text) const {
    return resolveTextReference(text, data_.folder(), data_.activeTextParse());
}

QString clsQuestion::GetQuestionText(int number) const {
    const auto record = read(number);
    return record ? resolved(record->questionText()) : QString();
}

QString clsQuestion::GetExplanation(int number) const {
    const auto record = read(number);
    return record ? resolved(record->explanation()) : QString();
}

QString clsQuestion::GetChoiceText(int number, const QString& letter) const {
    const int index = choiceIndex(letter);
    // An unrecognised letter returns empty before any file is read.
    if (index < 0) return {};
    const auto record = read(number);
    return record ? resolved(record->choice(index)) : QString();
}

QString clsQuestion::GetCorrectAnswerText(int number) const {
    const auto record = read(number);
    QString answer;
    // Each correct choice ends in CR LF, so a non-empty result ends with CR LF. The result is
    // empty when no choice is correct or the record is unreadable.
    for (int i = 0; record && i < ChoiceCount; ++i)
        if (record->isCorrectChoice(i))
            answer += resolved(record->choice(i)) + QLatin1String("\r\n");
    return answer;
}

QString clsQuestion::GetCategory(int number) const {
    const auto record = read(number);
    return record ? record->category() : QString();
}

int clsQuestion::GetScoreWeight(int number) const {
    const auto record = read(number);
    return record ? record->scoreWeight() : 0;
}

double clsQuestion::GetPointValue(int number) const {
    // 0.0 while no pointValue callback is set.
    return data_.pointValue ? data_.pointValue(number) : 0.0;
}

QString clsQuestion::GetID(int number) const {
    const auto record = read(number);
    return record ? record->shortId() : QString();
}

QString clsQuestion::GetID_Verbose(int number) const {
    const auto record = read(number);
    return record ? record->id() : QString();
}

QString clsQuestion::GetScript(int number) const {
    const auto record = read(number);
    return record ? record->script() : QString::fromLatin1(AccessorErrorText);
}

QString clsQuestion::GetInternalStyle(int number) const {
    const auto record = read(number);
    return record ? record->internalStyle() : QString::fromLatin1(AccessorErrorText);
}

QString clsQuestion::GetExhibitName(int number) const {
    const auto record = read(number);
    return record ? record->exhibit() : QString::fromLatin1(AccessorErrorText);
}

QString clsQuestion::GetScriptTagValue(int number, const QString& tag) const {
    const auto record = read(number);
    if (!record) return {};
    // The tag is searched only inside the first qinfo element; without qinfo the inner search runs
    // on an empty string and returns empty.
    return firstElementContent(firstElementContent(record->script(), QStringLiteral("qinfo")), tag);
}

int clsQuestion::GetAnswerStatus(int number) const {
    return data_.questionStates().answerStatus(number);
}

int clsQuestion::GetTimesViewed(int number) const {
    return data_.questionStates().timesViewed(number);
}

QString clsQuestion::GetStudentAnswerText(int number) const {
    const auto record = read(number);
    // The state lookup does not depend on the record, but an unreadable record gives the quoted
    // no-answer text whatever the state holds.
    const QuestionStateRecord* state = data_.questionStates().find(number);
    if (!record) return quoted(QString::fromLatin1(NoAnswerGivenText));
    return studentAnswerText(*record, state);
}

} // namespace velmora::data
