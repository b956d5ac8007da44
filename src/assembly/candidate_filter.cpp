#include "assembly/candidate_filter.h"

#include "data/question_record.h"
#include "data/scramble.h"

namespace velmora::assembly {
namespace {

using data::QuestionField;
using data::QuestionRecord;

QString decoded(QByteArrayView record, QuestionField field, int element = 0) {
    const data::FieldSpec& place = QuestionRecord::layoutOf(field);
    return data::unscrambleFieldText(
        record.sliced(place.offset + qsizetype(element) * place.width, place.width));
}

bool isAll(const QString& criterion) {
    return criterion == QLatin1String(kAllCriterion);
}

bool occursIn(const QString& criterion, const QString& text) {
    return text.contains(criterion, Qt::CaseInsensitive);
}

// The question text followed by CR LF, "qid", the last 6 characters of the ID and CR LF.
QString searchableQuestion(QByteArrayView record, const TextResolver& resolve) {
    const QString text = decoded(record, QuestionField::QuestionText);
    return (resolve ? resolve(text) : text) + QLatin1String("\r\nqid") +
           decoded(record, QuestionField::Id).right(6) + QLatin1String("\r\n");
}

// The eight choice texts, each followed by one blank.
QString searchableChoices(QByteArrayView record) {
    QString all;
    for (int i = 0; i < data::ChoiceCount; ++i)
        all += decoded(record, QuestionField::Choice, i) + QLatin1Char(' ');
    return all;
}

} // namespace

CandidateFilter::CandidateFilter(const Criteria& criteria, TextResolver resolveText)
    : criteria_(criteria), resolveText_(std::move(resolveText)) {}

bool CandidateFilter::operator()(QByteArrayView record) const {
    if (record.size() < data::QuestionRecordSize) return false;
    if (criteria_.missedOnly())
        return decoded(record, QuestionField::AnsweredCorrectly) != QLatin1String("1");
    return matchesAll(record);
}

bool CandidateFilter::matchesAll(QByteArrayView record) const {
    const long long weight = data::leadingNumber(decoded(record, QuestionField::ScoreWeight));
    if (weight < criteria_.weightLow || weight > criteria_.weightHigh) return false;
    if (!isAll(criteria_.category) &&
        decoded(record, QuestionField::Category) != criteria_.category)
        return false;
    if (!isAll(criteria_.question) &&
        !occursIn(criteria_.question, searchableQuestion(record, resolveText_)))
        return false;
    if (!isAll(criteria_.answer) && !occursIn(criteria_.answer, searchableChoices(record)))
        return false;
    if (!isAll(criteria_.scriptTag) &&
        !occursIn(criteria_.scriptTag, decoded(record, QuestionField::Script)))
        return false;
    return true;
}

} // namespace velmora::assembly
