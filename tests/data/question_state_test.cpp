/*
 * Tests the 146-byte per-question state record, the table that holds one record per question
 * number, the text shown for a student's answer, and the rules SessionValues uses when it stores
 * mode strings. The state record is checked byte by byte against fixed offsets with little-endian
 * numbers and blank-padded texts. The table is checked for 1-based numbering, leave tracking,
 * reset and a round trip through its log bytes.
 */
#include "data/cls_question.h"
#include "data/question_state.h"
#include "data/session_values.h"

#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

using namespace velmora::data;

TEST(QuestionStateRecord, FieldsAtTheirOffsets) {
    QuestionStateRecord record;
    record.setMarked(true);
    // Each flag is a 16-bit little-endian value: marked at 0, then eight choices at 2..18. Choice
    // 2 is therefore the 01 00 at bytes 6 and 7, which is the fifth byte of the slice below.
    record.setSelected(2, true); // choice C
    // 0x0203 is written low byte first, giving 03 02 at bytes 18 and 19.
    record.setViewCount(0x0203);
    record.setTimeSaved("10:15:00");
    record.setAnswerStatus(StatusPartlyCorrect);
    record.setPoints(2.5f);
    record.setTypedAnswer("typed");
    record.setPartialCreditMode("3");
    const QByteArray& b = record.bytes();
    ASSERT_EQ(b.size(), 146);
    EXPECT_EQ(b.mid(0, 2).toHex(), "0100");
    EXPECT_EQ(b.mid(2, 16).toHex(), "00000000010000000000000000000000");
    EXPECT_EQ(b.mid(18, 2).toHex(), "0302");
    EXPECT_EQ(b.mid(20, 20), QByteArray("10:15:00").leftJustified(20, ' '));
    // The answer status is also 16-bit little endian; here it holds 2.
    EXPECT_EQ(b.mid(40, 2).toHex(), "0200");
    float points = 0;
    // Points are the raw bits of a 4-byte float at 42; memcpy turns the decoded integer bits back
    // into a float without reinterpreting the bytes.
    const quint32 bits = qFromLittleEndian<quint32>(b.constData() + 42);
    std::memcpy(&points, &bits, 4);
    EXPECT_EQ(points, 2.5f);
    // Texts are blank-padded to their widths: 20 for the time, 90 for the typed answer, 10 for
    // partial credit, ending at 136 + 10 = 146.
    EXPECT_EQ(b.mid(46, 90), QByteArray("typed").leftJustified(90, ' '));
    EXPECT_EQ(b.mid(136, 10), QByteArray("3").leftJustified(10, ' '));
    EXPECT_EQ(record.typedAnswer(), "typed");
    EXPECT_TRUE(record.isSelected(2));
    EXPECT_FALSE(record.isSelected(1));
}

TEST(QuestionStateRecord, TypedAnswerIsCutTo90) {
    QuestionStateRecord record;
    const QString longAnswer = QString(50, 'a') + QString(60, 'b');
    record.setTypedAnswer(longAnswer);
    EXPECT_EQ(record.typedAnswer(), longAnswer.left(90));
    // The 110 characters are cut to 90, so nothing spills into the field at 136, which stays zeros
    // because it was never set.
    EXPECT_EQ(record.bytes().mid(136, 10), QByteArray(10, '\0')); // next field untouched
}

TEST(QuestionStateTable, ViewsStatusAndLastLeft) {
    QuestionStateTable table;
    // Numbers are 1-based, so after reset(3), 0 and 4 are out of range and give -1 or an empty
    // points text.
    table.reset(3);
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(table.timesViewed(2), 0);
    EXPECT_EQ(table.answerStatus(2), 0);
    EXPECT_EQ(table.timesViewed(0), -1);
    EXPECT_EQ(table.timesViewed(4), -1);
    EXPECT_EQ(table.pointsText(4), "");
    LeaveState leave;
    leave.selected[0] = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(table.recordLeave(2, leave, "000042"));
    EXPECT_FALSE(table.recordLeave(4, leave, "x"));
    EXPECT_EQ(table.timesViewed(2), 3);
    EXPECT_EQ(table.lastNumber(), 2);
    EXPECT_EQ(table.lastId(), "000042");
    EXPECT_TRUE(table.find(2)->isSelected(0));
    // A leave with no typed answer leaves that field marked unset.
    EXPECT_TRUE(table.find(2)->typedAnswerIsUnset()); // not a typed-answer question
    table.find(1)->setPoints(3.5f);
    EXPECT_EQ(table.pointsText(1), "3.5");
    // reset clears the view counts and the last-left number, even when it makes the table smaller.
    table.reset(2); // a new table is zeroed again
    EXPECT_EQ(table.timesViewed(2), 0);
    EXPECT_EQ(table.lastNumber(), 0);
}

TEST(QuestionStateTable, LogBytesRoundTrip) {
    QuestionStateTable table;
    table.reset(4);
    table.find(3)->setTypedAnswer("answer");
    table.find(4)->setAnswerStatus(StatusCorrect);
    const QByteArray bytes = table.toBytes();
    // toBytes places the records back to back, 146 bytes each.
    ASSERT_EQ(bytes.size(), 4 * 146);
    const QuestionStateTable back = QuestionStateTable::fromBytes(bytes);
    EXPECT_EQ(back.size(), 4);
    EXPECT_EQ(back.find(3)->typedAnswer(), "answer");
    EXPECT_EQ(back.answerStatus(4), StatusCorrect);
    // A partial tail still becomes a record, so 146 + 10 bytes give 2.
    EXPECT_EQ(QuestionStateTable::fromBytes(bytes.left(146 + 10)).size(), 2);
}

TEST(StudentAnswerText, ByKindAndState) {
    QuestionRecord typed;
    typed.setAnswerKind("3");
    QuestionRecord choice;
    choice.setAnswerKind("1");
    QuestionStateRecord unset;
    QuestionStateRecord answered;
    answered.setTypedAnswer("  Paris  ");
    QuestionStateRecord ac;
    ac.setSelected(0, true);
    ac.setSelected(2, true);
    const struct {
        const QuestionRecord* question;
        const QuestionStateRecord* state;
        const char* expected;
    } cases[] = {
        {&typed, &unset, "\"[No Answer Given]\""},
        {&typed, nullptr, "\"[No Answer Given]\""},
        {&typed, &answered, "\"Paris\""},
        {&choice, &ac, "(A) (C) "},
        {&choice, &unset, "[None]"},
        {&choice, nullptr, "[None]"},
    };
    // A typed-answer question (kind 3) shows the trimmed answer in quotes, or "[No Answer Given]"
    // when the state is unset or missing. A choice question lists each selected letter as "(X) ",
    // or "[None]".
    for (const auto& c : cases)
        EXPECT_EQ(studentAnswerText(*c.question, c.state), c.expected) << c.expected;
}

// The plain mode setters give a recognised value a fixed case and store a fallback otherwise,
// without trimming, so " on" becomes OFF. The Command setters trim and keep the given case, except
// the multi-option one, which lowers it. The plain rules script setter keeps the text as given.
TEST(SessionValues, StoreRules) {
    using Setter = void (SessionValues::*)(const QString&);
    using Getter = QString (SessionValues::*)() const;
    const struct {
        Setter set;
        Getter get;
        const char* input;
        const char* stored;
    } cases[] = {
        {&SessionValues::setQuestionShuffleMode, &SessionValues::questionShuffleMode, "On", "ON"},
        {&SessionValues::setQuestionShuffleMode, &SessionValues::questionShuffleMode, " on", "OFF"},
        {&SessionValues::setQuestionShuffleMode, &SessionValues::questionShuffleMode, "yes", "OFF"},
        {&SessionValues::setQuestionShuffleModeCommand, &SessionValues::questionShuffleMode,
         "  Off ", "Off"},
        {&SessionValues::setMultiOptionAnswerShuffleMode,
         &SessionValues::multiOptionAnswerShuffleMode, "ON", "on"},
        {&SessionValues::setMultiOptionAnswerShuffleMode,
         &SessionValues::multiOptionAnswerShuffleMode, "x", "off"},
        {&SessionValues::setMultiOptionAnswerShuffleModeCommand,
         &SessionValues::multiOptionAnswerShuffleMode, " MiXed ", "mixed"},
        {&SessionValues::setReviewMode, &SessionValues::reviewMode, "Full", "FULL"},
        {&SessionValues::setReviewMode, &SessionValues::reviewMode, "complete", "PARTIAL"},
        {&SessionValues::setReviewModeCommand, &SessionValues::reviewMode, " fUll ", "fUll"},
        {&SessionValues::setRulesScript, &SessionValues::rulesScript, " r ", " r "},
        {&SessionValues::setRulesScriptCommand, &SessionValues::rulesScript, " r ", "r"},
    };
    for (const auto& c : cases) {
        SessionValues values;
        (values.*c.set)(QString::fromLatin1(c.input));
        EXPECT_EQ((values.*c.get)(), QString::fromLatin1(c.stored)) << c.input;
    }
}

// A new value set confirms exit and has no shuffle mode, so it neither forces nor prevents
// shuffling. A plain setter can replace a review mode set through a Command setter.
TEST(SessionValues, DefaultsAndEffects) {
    SessionValues values;
    EXPECT_TRUE(values.confirmExit());
    EXPECT_TRUE(values.questionShuffleMode().isEmpty());
    EXPECT_FALSE(values.forcesQuestionShuffle());
    EXPECT_FALSE(values.preventsQuestionShuffle());
    values.setQuestionShuffleMode("On");
    EXPECT_TRUE(values.forcesQuestionShuffle());
    values.setQuestionShuffleModeCommand("off");
    EXPECT_TRUE(values.preventsQuestionShuffle());
    values.setReviewModeCommand("FULL");
    EXPECT_TRUE(values.isFullReview());
    values.setReviewMode("complete");
    EXPECT_FALSE(values.isFullReview());
    values.setMultiOptionAnswerShuffleModeCommand(" ON ");
    EXPECT_TRUE(values.multiOptionShuffleOn());
}
