#pragma once
// The student's state per question of the generated test: one 146-byte QuestionStateRecord per
// position 1..N, zeroed when the table is created, written to the student's log file at the end.
// Numbers are little-endian; texts are single-byte and not scrambled.

#include "data/field_record.h"

#include <QString>
#include <array>
#include <vector>

namespace velmora::data {

// name, offset, width, count, kind
#define VELMORA_QUESTION_STATE_FIELDS(X)                                                           \
    X(Marked, 0, 2, 1, Int16)                                                                      \
    X(Selection, 2, 2, 8, Int16)                                                                   \
    X(ViewCount, 18, 2, 1, Int16)                                                                  \
    X(TimeSaved, 20, 20, 1, Plain)                                                                 \
    X(AnswerStatus, 40, 2, 1, Int16)                                                               \
    X(Points, 42, 4, 1, Float32)                                                                   \
    X(TypedAnswer, 46, 90, 1, Plain)                                                               \
    X(PartialCreditMode, 136, 10, 1, Plain)

enum class QuestionStateField {
#define VELMORA_X(name, offset, width, count, kind) name,
    VELMORA_QUESTION_STATE_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr std::array QuestionStateLayout = {
#define VELMORA_X(name, offset, width, count, kind)                                                \
    FieldSpec{#name, offset, width, count, FieldKind::kind},
    VELMORA_QUESTION_STATE_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr int QuestionStateRecordSize = 146;
inline constexpr int TypedAnswerWidth = 90;
static_assert(isContiguousLayout(QuestionStateLayout, QuestionStateRecordSize));

// Answer status values.
inline constexpr int StatusWrong = 0; // also: not yet judged
inline constexpr int StatusCorrect = 1;
inline constexpr int StatusPartlyCorrect = 2;

class QuestionStateRecord : public FixedRecord<QuestionStateField, QuestionStateLayout.size(),
                                               QuestionStateLayout, QuestionStateRecordSize> {
public:
    QuestionStateRecord() = default;
    QuestionStateRecord(const FixedRecord& base) : FixedRecord(base) {}
    static QuestionStateRecord fromBytes(QByteArrayView bytes) {
        return FixedRecord::fromBytes(bytes);
    }

    bool marked() const { return int16(QuestionStateField::Marked) != 0; }
    bool isSelected(int choice) const { return int16(QuestionStateField::Selection, choice) == 1; }
    int viewCount() const { return int16(QuestionStateField::ViewCount); }
    int answerStatus() const { return int16(QuestionStateField::AnswerStatus); }
    float points() const { return float32(QuestionStateField::Points); }
    // True when the typed answer has never been written (its first byte is 0).
    bool typedAnswerIsUnset() const { return raw(QuestionStateField::TypedAnswer).front() == '\0'; }
    // The typed answer without the padding; cut to 90 characters when it was stored.
    QString typedAnswer() const { return text(QuestionStateField::TypedAnswer); }
    QString timeSaved() const { return text(QuestionStateField::TimeSaved); }
    QString partialCreditMode() const { return text(QuestionStateField::PartialCreditMode); }

    void setMarked(bool on) { setInt16(QuestionStateField::Marked, 0, on ? 1 : 0); }
    void setSelected(int choice, bool on) {
        setInt16(QuestionStateField::Selection, choice, on ? 1 : 0);
    }
    void setViewCount(int n) { setInt16(QuestionStateField::ViewCount, 0, std::int16_t(n)); }
    void setAnswerStatus(int status) {
        setInt16(QuestionStateField::AnswerStatus, 0, std::int16_t(status));
    }
    void setPoints(float points) { setFloat32(QuestionStateField::Points, 0, points); }
    // Stored padded with blanks, cut to 90 characters (a character the code page cannot hold
    // becomes '?').
    bool setTypedAnswer(const QString& typed) {
        return setText(QuestionStateField::TypedAnswer, typed);
    }
    bool setTimeSaved(const QString& time) { return setText(QuestionStateField::TimeSaved, time); }
    bool setPartialCreditMode(const QString& mode) {
        return setText(QuestionStateField::PartialCreditMode, mode);
    }
};

// What leaving a question stores.
struct LeaveState {
    bool marked = false;
    std::array<bool, 8> selected{};
    QString timeOfDay;
    bool typedAnswerQuestion = false;
    QString typedAnswer;
};

// The table 1..N with the last question the student left.
class QuestionStateTable {
public:
    // N zeroed records; the last-left question is cleared.
    void reset(int count);
    int size() const { return static_cast<int>(records_.size()); }
    // The record of position n, or nullptr when the table has no such element.
    QuestionStateRecord* find(int n);
    const QuestionStateRecord* find(int n) const;

    // Leaving question n: one more view, the boxes, the time and the typed answer stored; n with
    // its 6-character ID becomes the last-left question. False when there is no element n.
    bool recordLeave(int n, const LeaveState& state, const QString& shortId);

    // 0 when there is no element n.
    int answerStatus(int n) const;
    // -1 when there is no element n.
    int timesViewed(int n) const;
    // The points as text; empty when there is no element n.
    QString pointsText(int n) const;

    int lastNumber() const { return lastNumber_; }
    QString lastId() const { return lastId_; }

    // Every record in order, 146 bytes each: the content of the student's log file.
    QByteArray toBytes() const;
    // A table from log file bytes (a partial last record is completed with bytes 0).
    static QuestionStateTable fromBytes(QByteArrayView bytes);

private:
    std::vector<QuestionStateRecord> records_;
    int lastNumber_ = 0;
    QString lastId_;
};

// Text of a single-precision number the way the script language writes it ("2.5", "10").
QString singleToText(float value);

} // namespace velmora::data
