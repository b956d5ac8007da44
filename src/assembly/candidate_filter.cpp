/*
 * Decides whether a stored question record matches the current criteria, decoding only the fields
 * a criterion needs. A record shorter than a full question record never matches. In missed-only
 * mode just the answered-correctly flag decides. Otherwise score weight, category, question,
 * choices and script tag are tested in turn, stopping at the first failure. The question search
 * runs on the stored single-byte text when it can, reusing two mutable buffers, and otherwise on
 * the resolved text.
 */
#include "assembly/candidate_filter.h"

#include "data/question_record.h"
#include "data/scramble.h"

namespace velmora::assembly {
namespace {

using data::QuestionField;
using data::QuestionRecord;

// element picks the element-th repeat of a repeated field: its bytes start at offset + element ×
// width.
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

QByteArrayView fieldBytes(QByteArrayView record, QuestionField field) {
    const data::FieldSpec& place = QuestionRecord::layoutOf(field);
    return record.sliced(place.offset, place.width);
}

// A criterion of ASCII characters only, in lower case; empty for any other. Windows-1252 has no
// character outside ASCII whose case folds into ASCII, so such a criterion can only match ASCII
// characters of a text, where folding the case is lowering A to Z.
std::string asciiLowered(const QString& criterion) {
    std::string lowered;
    for (QChar c : criterion) {
        // Any character outside ASCII makes the whole result empty, which turns off the byte
        // search.
        if (c.unicode() >= 0x80) return {};
        lowered += static_cast<char>(c.toLower().unicode());
    }
    return lowered;
}

char lowerAsciiByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned difference is below 26 only for 'A' to 'Z', as smaller bytes wrap round to
    // large values: 'C' (67) gives 2 and becomes 99 ('c'), while '@' (64) gives 255 and stays.
    return static_cast<char>(byte + (static_cast<unsigned char>(byte - 'A') < 26 ? 32 : 0));
}

// Blocks of 16 without branches: the compiler turns each into vector code.
void lowerAscii(std::string& text) {
    char* c = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    // n = 37 runs two blocks over bytes 0 to 31, then the tail loop does the last 5.
    for (; i + 16 <= n; i += 16)
        for (std::size_t j = 0; j < 16; ++j)
            c[i + j] = lowerAsciiByte(c[i + j]);
    for (; i < n; ++i)
        c[i] = lowerAsciiByte(c[i]);
}

} // namespace

CandidateFilter::CandidateFilter(const Criteria& criteria, TextResolver resolveText,
                                 bool textsParsed)
    : criteria_(criteria), resolveText_(std::move(resolveText)) {
    // The byte search is prepared only when texts are not parsed, as a parsed text may resolve to
    // something else entirely.
    if (!textsParsed && !isAll(criteria_.question))
        asciiQuestion_ = asciiLowered(criteria_.question);
}

bool CandidateFilter::operator()(QByteArrayView record) const {
    if (record.size() < data::QuestionRecordSize) return false;
    // Missed-only ignores every other criterion: any flag other than "1" makes a candidate.
    if (criteria_.missedOnly())
        return decoded(record, QuestionField::AnsweredCorrectly) != QLatin1String("1");
    return matchesAll(record);
}

bool CandidateFilter::matchesAll(QByteArrayView record) const {
    // The weight bounds are inclusive; the digits are decoded into the reused buffer instead of a
    // new QString.
    const long long weight = data::leadingNumber(
        data::unscrambleFieldInto(fieldBytes(record, QuestionField::ScoreWeight), decoded_));
    if (weight < criteria_.weightLow || weight > criteria_.weightHigh) return false;
    // Category must equal the criterion exactly, case included; the other text criteria are
    // case-insensitive substring tests.
    if (!isAll(criteria_.category) &&
        decoded(record, QuestionField::Category) != criteria_.category)
        return false;
    if (!isAll(criteria_.question) && !questionMatches(record)) return false;
    if (!isAll(criteria_.answer) && !occursIn(criteria_.answer, searchableChoices(record)))
        return false;
    if (!isAll(criteria_.scriptTag) &&
        !occursIn(criteria_.scriptTag, decoded(record, QuestionField::Script)))
        return false;
    return true;
}

bool CandidateFilter::questionMatches(QByteArrayView record) const {
    // nullopt from the byte search falls through to the full search over the resolved text.
    if (const std::optional<bool> found = asciiQuestionMatches(record)) return *found;
    return occursIn(criteria_.question, searchableQuestion(record, resolveText_));
}

std::optional<bool> CandidateFilter::asciiQuestionMatches(QByteArrayView record) const {
    // Also empty for an empty criterion, so that case takes the full search too.
    if (asciiQuestion_.empty()) return std::nullopt;
    const std::string_view text =
        data::unscrambleFieldInto(fieldBytes(record, QuestionField::QuestionText), decoded_);
    // A text starting with two backslashes is a reference and must be resolved before it can be
    // searched.
    if (text.starts_with("\\\\")) return std::nullopt;
    // Both decodes fill decoded_, and the question text is copied into searched_ before the ID is
    // decoded.
    searched_.assign(text);
    searched_ += "\r\nqid";
    const std::string_view id =
        data::unscrambleFieldInto(fieldBytes(record, QuestionField::Id), decoded_);
    // Keeps the last 6 characters, or the whole ID when it has 6 or fewer, as right(6) does.
    searched_ += id.substr(id.size() > 6 ? id.size() - 6 : 0);
    searched_ += "\r\n";
    // Lowering the whole string lets the lowered criterion match in any case; "qid" is already
    // lower case.
    lowerAscii(searched_);
    return searched_.find(asciiQuestion_) != std::string::npos;
}

} // namespace velmora::assembly
