/*
 * Keeps the in-memory table of per-question state records and updates one when the student leaves
 * a question. It converts the whole table to and from the log-file bytes by plain concatenation of
 * 146-byte records.
 */
#include "data/question_state.h"

namespace velmora::data {

void QuestionStateTable::reset(int count) {
    // A negative count leaves the table empty.
    records_.assign(static_cast<std::size_t>(std::max(count, 0)), QuestionStateRecord());
    lastNumber_ = 0;
    lastId_.clear();
}

QuestionStateRecord* QuestionStateTable::find(int n) {
    if (n < 1 || n > size()) return nullptr;
    return &records_[static_cast<std::size_t>(n - 1)];
}

const QuestionStateRecord* QuestionStateTable::find(int n) const {
    // Reuses the non-const lookup, which only computes an address, so the table is not modified.
    return const_cast<QuestionStateTable*>(this)->find(n);
}

bool QuestionStateTable::recordLeave(int n, const LeaveState& state, const QString& shortId) {
    QuestionStateRecord* record = find(n);
    if (!record) return false;
    // The count is capped at 32767 so the 16-bit field does not wrap to a negative value.
    record->setViewCount(std::min(record->viewCount() + 1, 32767));
    record->setMarked(state.marked);
    for (int i = 0; i < int(state.selected.size()); ++i)
        record->setSelected(i, state.selected[std::size_t(i)]);
    record->setTimeSaved(state.timeOfDay);
    // The typed answer is written only for typed-answer questions and is left untouched otherwise.
    if (state.typedAnswerQuestion) record->setTypedAnswer(state.typedAnswer);
    lastNumber_ = n;
    lastId_ = shortId;
    return true;
}

int QuestionStateTable::answerStatus(int n) const {
    const QuestionStateRecord* record = find(n);
    return record ? record->answerStatus() : 0;
}

int QuestionStateTable::timesViewed(int n) const {
    const QuestionStateRecord* record = find(n);
    return record ? record->viewCount() : -1;
}

QString QuestionStateTable::pointsText(int n) const {
    const QuestionStateRecord* record = find(n);
    return record ? singleToText(record->points()) : QString();
}

QByteArray QuestionStateTable::toBytes() const {
    QByteArray bytes;
    bytes.reserve(qsizetype(records_.size()) * QuestionStateRecordSize);
    for (const QuestionStateRecord& record : records_)
        bytes.append(record.bytes());
    return bytes;
}

QuestionStateTable QuestionStateTable::fromBytes(QByteArrayView bytes) {
    QuestionStateTable table;
    for (qsizetype at = 0; at < bytes.size(); at += QuestionStateRecordSize)
        table.records_.push_back(QuestionStateRecord::fromBytes(
            bytes.sliced(at, std::min<qsizetype>(QuestionStateRecordSize, bytes.size() - at))));
    return table;
}

QString singleToText(float value) {
    // Uses 7 significant digits: 0.1f gives "0.1" rather than its double expansion, and 1/3 gives
    // "0.3333333".
    return QString::number(double(value), 'g', 7);
}

} // namespace velmora::data
