/*
 * Declares the question record's byte layout and a typed view of it. The field list is written
 * once as an X-macro and expanded twice, into QuestionField and QuestionLayout, so each enum value
 * is the index of its own layout row. The static_assert rejects at compile time any list whose
 * offsets do not chain into exactly 9188 bytes. QuestionRecord adds named getters and setters over
 * FixedRecord, and every one of them reads or writes a scrambled Text field, with flags stored as
 * the texts "1" and "0".
 */
#pragma once
// The 9188-byte question record of the question files (vmqd.dat, OrigQ.dat, Working.dat,
// ToUse.dat).

#include "data/field_record.h"

namespace velmora::data {

// name, offset, width, count, kind
#define VELMORA_QUESTION_FIELDS(X)                                                                 \
    X(Unread0, 0, 10, 1, Unread)                                                                   \
    X(Unread10, 10, 20, 1, Unread)                                                                 \
    X(Id, 30, 50, 1, Text)                                                                         \
    X(Unread80, 80, 45, 1, Unread)                                                                 \
    X(AnswerKind, 125, 4, 1, Text)                                                                 \
    X(CorrectFlag, 129, 4, 8, Text)                                                                \
    X(Unread161, 161, 4, 8, Unread)                                                                \
    X(Unread193, 193, 5, 1, Unread)                                                                \
    X(ChoiceShuffle, 198, 5, 1, Text)                                                              \
    X(ScoreWeight, 203, 5, 1, Text)                                                                \
    X(Exhibit, 208, 50, 1, Text)                                                                   \
    X(AnsweredCorrectly, 258, 5, 1, Text)                                                          \
    X(Category, 263, 65, 1, Text)                                                                  \
    X(PartialCreditMode, 328, 5, 1, Text)                                                          \
    X(Choice, 333, 405, 8, Text)                                                                   \
    X(QuestionText, 3573, 2505, 1, Text)                                                           \
    X(Explanation, 6078, 1005, 1, Text)                                                            \
    X(Script, 7083, 2005, 1, Text)                                                                 \
    X(Unread9088, 9088, 100, 1, Unread)

enum class QuestionField {
#define VELMORA_X(name, offset, width, count, kind) name,
    VELMORA_QUESTION_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr std::array QuestionLayout = {
#define VELMORA_X(name, offset, width, count, kind)                                                \
    FieldSpec{#name, offset, width, count, FieldKind::kind},
    VELMORA_QUESTION_FIELDS(VELMORA_X)
#undef VELMORA_X
};

// The offsets chain as the static_assert checks. Choice starts at 333 and spans 8 × 405 = 3240
// bytes, ending at 3573 where QuestionText begins, and Script ends at 9088, leaving the last 100
// Unread bytes. Widening any field means shifting every later offset.
inline constexpr int QuestionRecordSize = 9188;
// This matches the count 8 of the CorrectFlag and Choice fields, so a choice index 0 to 7
// addresses both.
inline constexpr int ChoiceCount = 8; // choices A to H
static_assert(isContiguousLayout(QuestionLayout, QuestionRecordSize));

// Answer kinds as the scripts name them.
inline constexpr char StyleMultipleChoice[] = "MC";
inline constexpr char StyleTrueFalse[] = "TF";
inline constexpr char StyleTyped[] = "OTHER";
inline constexpr char StyleUnknown[] = "UNKNOWN";

// Index 0 to 7 of a choice letter A to H in either case; -1 for anything else.
int choiceIndex(QStringView letter);
QChar choiceLetter(int index); // 'A' to 'H'

// A category as it is displayed: one that contains "#HIDDEN" is cut before the two characters
// that precede the marker ("Algebra (#HIDDEN)" shows as "Algebra").
QString displayCategory(const QString& category);

class QuestionRecord
    : public FixedRecord<QuestionField, QuestionLayout.size(), QuestionLayout, QuestionRecordSize> {
public:
    using FixedRecord::FixedRecord;
    QuestionRecord() = default;
    // Lets fromBytes return the base FixedRecord::fromBytes result as a QuestionRecord.
    QuestionRecord(const FixedRecord& base) : FixedRecord(base) {}
    static QuestionRecord fromBytes(QByteArrayView bytes) { return FixedRecord::fromBytes(bytes); }

    // Each Text field holds text whole up to its width less 3 bytes, so the ID can be up to 47
    // characters.
    QString id() const { return text(QuestionField::Id); }
    // The last 6 characters of "000000" followed by the ID.
    QString shortId() const;
    // AnswerKind keeps 1 character whole (width 4): "1", "2" or "3", as internalStyle maps them.
    QString answerKind() const { return text(QuestionField::AnswerKind); }
    // "MC", "TF", "OTHER" or "UNKNOWN".
    QString internalStyle() const;
    bool isTypedAnswer() const { return answerKind() == QLatin1String("3"); }
    // The index picks the CorrectFlag element. The result is true only for the stored text "1".
    bool isCorrectChoice(int index) const;
    bool allowsChoiceShuffle() const {
        return text(QuestionField::ChoiceShuffle) == QLatin1String("1");
    }
    // The weight field keeps 2 characters whole (width 5), so "12" survives but a longer number is
    // cut.
    int scoreWeight() const;
    QString exhibit() const { return text(QuestionField::Exhibit); }
    bool hasExhibit() const; // a name whose last 4 characters are "NONE" means none
    QString category() const { return text(QuestionField::Category); }
    QString partialCreditMode() const { return text(QuestionField::PartialCreditMode); }
    // The index runs from 0 to 7, and each choice keeps up to 402 characters.
    QString choice(int index) const { return text(QuestionField::Choice, index); }
    // Keeps up to 2502 characters; the explanation keeps 1002 and the script 2002.
    QString questionText() const { return text(QuestionField::QuestionText); }
    QString explanation() const { return text(QuestionField::Explanation); }
    QString script() const { return text(QuestionField::Script); }

    // Every setter passes on setText's result, so a caller can see when a value could not be
    // stored.
    bool setId(const QString& v) { return setText(QuestionField::Id, v); }
    bool setAnswerKind(const QString& v) { return setText(QuestionField::AnswerKind, v); }
    bool setCorrectChoice(int index, bool correct);
    // Writes the "1" or "0" that allowsChoiceShuffle compares against.
    bool setChoiceShuffle(bool on) { return setText(QuestionField::ChoiceShuffle, on ? "1" : "0"); }
    bool setScoreWeight(int weight);
    bool setExhibit(const QString& v) { return setText(QuestionField::Exhibit, v); }
    bool setAnsweredCorrectly(bool correct);
    bool setCategory(const QString& v) { return setText(QuestionField::Category, v); }
    bool setPartialCreditMode(const QString& v) {
        return setText(QuestionField::PartialCreditMode, v);
    }
    // Uses the same index 0 to 7 as choice() and setCorrectChoice.
    bool setChoice(int index, const QString& v) { return setText(QuestionField::Choice, index, v); }
    bool setQuestionText(const QString& v) { return setText(QuestionField::QuestionText, v); }
    bool setExplanation(const QString& v) { return setText(QuestionField::Explanation, v); }
    bool setScript(const QString& v) { return setText(QuestionField::Script, v); }
};

} // namespace velmora::data
