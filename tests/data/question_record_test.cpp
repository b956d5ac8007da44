/*
 * Tests QuestionRecord, a fixed 9188-byte record whose fields are stored scrambled at set offsets.
 * Setters must place text where an independently written offset table says and leave the unread
 * ranges alone. Getters must decode all-zero, shortened or random bytes without failing. textAt
 * reads raw bytes at an offset through unscrambleFieldText, so the checks do not rely on the
 * record's own layout table. The derived views shortId, internalStyle, choiceIndex, hasExhibit and
 * displayCategory are checked through small case tables.
 */
#include "data/question_record.h"
#include "data/scramble.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace velmora::data;

namespace {

// Decoded text of the bytes at a documented offset, read without the layout table.
QString textAt(const QuestionRecord& record, int offset, int width) {
    // sliced needs offset + width inside the record; the last entry, the script, ends at 7083 +
    // 2005 = 9088, below the size.
    return unscrambleFieldText(QByteArrayView(record.bytes()).sliced(offset, width));
}

QByteArray randomBytes(int size, unsigned seed) {
    // A fixed seed makes each run produce the same bytes, so a failure can be repeated.
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> code(0, 255);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(code(engine));
    return bytes;
}

// One occurrence of a field: element picks which copy of a repeated field, and value is both the
// text set and the text expected back.
struct Placed {
    QuestionField field;
    // For repeated fields the offset steps by the width: correct flag 7 sits at 129 + 7 * 4 = 157,
    // and choice 7 at 333 + 7 * 405 = 3168.
    int element;
    int offset;
    int width;
    const char* value;
};

// The documented offsets, written out independently of the layout table.
const Placed kPlaced[] = {
    {QuestionField::Id, 0, 30, 50, "12345"},
    {QuestionField::AnswerKind, 0, 125, 4, "3"},
    {QuestionField::CorrectFlag, 0, 129, 4, "1"},
    {QuestionField::CorrectFlag, 7, 157, 4, "0"},
    {QuestionField::ChoiceShuffle, 0, 198, 5, "1"},
    {QuestionField::ScoreWeight, 0, 203, 5, "9"},
    {QuestionField::Exhibit, 0, 208, 50, "pic.gif"},
    {QuestionField::AnsweredCorrectly, 0, 258, 5, "1"},
    {QuestionField::Category, 0, 263, 65, "Algebra"},
    {QuestionField::PartialCreditMode, 0, 328, 5, "6"},
    {QuestionField::Choice, 0, 333, 405, "choice A"},
    {QuestionField::Choice, 1, 738, 405, "choice B"},
    {QuestionField::Choice, 7, 3168, 405, "choice H"},
    {QuestionField::QuestionText, 0, 3573, 2505, "What is 2 + 2?"},
    {QuestionField::Explanation, 0, 6078, 1005, "Because."},
    {QuestionField::Script, 0, 7083, 2005, "<qinfo><a>1</a></qinfo>"},
};

// Byte ranges no setter may touch.
const std::pair<int, int> kUnread[] = {{0, 30}, {80, 125}, {161, 198}, {9088, 9188}};

} // namespace

TEST(QuestionRecord, SizeAndFieldsAtTheirOffsets) {
    // A static_assert stops the build rather than the run if the size changes. The 9188 is the
    // script's end at 9088 plus the last 100 unread bytes.
    static_assert(QuestionRecord::size == 9188);
    QuestionRecord record;
    for (const Placed& p : kPlaced)
        ASSERT_TRUE(record.setText(p.field, p.element, QString::fromLatin1(p.value))) << p.offset;
    EXPECT_EQ(record.bytes().size(), 9188);
    for (const Placed& p : kPlaced) {
        EXPECT_EQ(textAt(record, p.offset, p.width), QString::fromLatin1(p.value)) << p.offset;
        EXPECT_EQ(record.text(p.field, p.element), QString::fromLatin1(p.value)) << p.offset;
        // The stored form is the text length + 3; blank padding after it.
        const QByteArrayView raw = record.raw(p.field, p.element);
        // For "12345" the stored form is 8 bytes, so the other 42 of the id's 50 must be blanks,
        // and the first 8 may hold none because the scramble escapes blanks.
        const qsizetype storedLength = qsizetype(strlen(p.value)) + 3;
        EXPECT_EQ(raw.size(), p.width);
        EXPECT_EQ(raw.sliced(storedLength).toByteArray(), QByteArray(p.width - storedLength, ' '))
            << p.offset;
        EXPECT_FALSE(raw.first(storedLength).contains(' '));
    }
}

TEST(QuestionRecord, UnreadBytesSurviveEverySetter) {
    // Random rather than zero bytes, so a setter that cleared an unread range would show as a
    // mismatch.
    const QByteArray original = randomBytes(QuestionRecord::size, 99);
    QuestionRecord record = QuestionRecord::fromBytes(original);
    for (const Placed& p : kPlaced)
        ASSERT_TRUE(record.setText(p.field, p.element, QString::fromLatin1(p.value)));
    // The ranges are the gaps between fields: before the id, between the id's end at 80 and 125,
    // after the eight correct flags (129 + 32 = 161) up to 198, and after the script.
    for (auto [begin, end] : kUnread)
        EXPECT_EQ(record.bytes().mid(begin, end - begin), original.mid(begin, end - begin))
            << begin;
}

TEST(QuestionRecord, NewRecordDecodesEmptyEverywhere) {
    const QuestionRecord record;
    for (const Placed& p : kPlaced)
        EXPECT_TRUE(record.text(p.field, p.element).isEmpty());
    // All-zero bytes decode to an empty answer kind, which maps to UNKNOWN, and to a weight of 0.
    EXPECT_EQ(record.internalStyle(), "UNKNOWN");
    EXPECT_EQ(record.scoreWeight(), 0);
}

TEST(QuestionRecord, ShortRecordBytesAreCompletedWithZeros) {
    QuestionRecord full;
    full.setId("77");
    // Keeping only 100 bytes keeps the id at 30..80 and drops every later field, which fromBytes
    // fills with zeros.
    const QuestionRecord cut = QuestionRecord::fromBytes(full.bytes().left(100));
    EXPECT_EQ(cut.bytes().size(), 9188);
    EXPECT_EQ(cut.id(), "77");
    EXPECT_TRUE(cut.questionText().isEmpty());
}

TEST(QuestionRecord, TooLongTextKeepsItsFirstWidthMinusThreeCharacters) {
    QuestionRecord record;
    const QString longText(60, QLatin1Char('7'));
    ASSERT_TRUE(record.setId(longText));
    // The id is 50 wide, so 50 - 3 = 47 characters are kept; the 4-wide answer kind keeps 4 - 3 =
    // 1 character of "12345".
    EXPECT_EQ(record.id(), longText.left(47));
    ASSERT_TRUE(record.setAnswerKind("12345"));
    EXPECT_EQ(record.answerKind(), "1");
}

TEST(QuestionRecord, ShortId) {
    const struct {
        const char* id;
        const char* shortId;
    } cases[] = {{"12", "000012"}, {"12345678", "345678"}, {"", "000000"}, {"123456", "123456"}};
    // shortId keeps the last six characters or pads on the left with zeros to six, while id itself
    // comes back unchanged.
    for (const auto& c : cases) {
        QuestionRecord record;
        record.setId(c.id);
        EXPECT_EQ(record.shortId(), c.shortId) << c.id;
        EXPECT_EQ(record.id(), c.id);
    }
}

TEST(QuestionRecord, InternalStyle) {
    const struct {
        const char* kind;
        const char* style;
    } cases[] = {{"1", "MC"},      {"2", "TF"},     {"3", "OTHER"},
                 {"4", "UNKNOWN"}, {"", "UNKNOWN"}, {"01", "UNKNOWN"}};
    // Only the exact texts 1, 2 and 3 give a style; "01" is not taken as 1, and an empty kind is
    // UNKNOWN.
    for (const auto& c : cases) {
        QuestionRecord record;
        record.setAnswerKind(c.kind);
        EXPECT_EQ(record.internalStyle(), c.style) << c.kind;
    }
}

TEST(QuestionRecord, CorrectFlagsAndWeight) {
    QuestionRecord record;
    record.setCorrectChoice(1, true);
    record.setCorrectChoice(3, true);
    // Clearing a flag that was never set must leave it clear and leave the others as they are.
    record.setCorrectChoice(0, false);
    record.setScoreWeight(7);
    for (int i = 0; i < ChoiceCount; ++i)
        EXPECT_EQ(record.isCorrectChoice(i), i == 1 || i == 3) << i;
    EXPECT_EQ(record.scoreWeight(), 7);
    // Index 8 reads as false rather than failing.
    EXPECT_FALSE(record.isCorrectChoice(8));
}

TEST(QuestionRecord, ChoiceLetters) {
    const struct {
        const char* letter;
        int index;
    } cases[] = {{"a", 0},  {"A", 0}, {"h", 7},   {"H", 7}, {"i", -1},
                 {"1", -1}, {"", -1}, {"AB", -1}, {" ", -1}};
    // Only a single letter a to h, in either case, gives 0..7; digits, empty, two letters and a
    // blank give -1.
    for (const auto& c : cases)
        EXPECT_EQ(choiceIndex(QString::fromLatin1(c.letter)), c.index) << c.letter;
}

TEST(QuestionRecord, Exhibit) {
    const struct {
        const char* name;
        bool has;
    } cases[] = {{"map.gif", true}, {"NONE", false}, {"xNONE", false}, {"none", true}, {"", false}};
    for (const auto& c : cases) {
        QuestionRecord record;
        // Empty and NONE mean no exhibit, and so does xNONE, but the lower-case "none" counts as
        // an exhibit.
        record.setExhibit(c.name);
        EXPECT_EQ(record.hasExhibit(), c.has) << c.name;
    }
}

TEST(QuestionRecord, DisplayCategory) {
    // The " (#HIDDEN)" suffix is removed with its blank; a category that is only the marker
    // becomes empty.
    EXPECT_EQ(displayCategory("Algebra (#HIDDEN)"), "Algebra");
    EXPECT_EQ(displayCategory("Algebra"), "Algebra");
    EXPECT_EQ(displayCategory("#HIDDEN"), "");
}

TEST(QuestionRecord, GarbageBytesDecodeWithoutFailing) {
    // 30 random records: no decoded field may be longer than its stored width, and shortId stays
    // six characters whatever the id decodes to.
    for (unsigned seed = 0; seed < 30; ++seed) {
        const QuestionRecord record = QuestionRecord::fromBytes(randomBytes(9188, seed));
        for (const Placed& p : kPlaced)
            EXPECT_LE(record.text(p.field, p.element).size(), p.width);
        EXPECT_EQ(record.shortId().size(), 6);
    }
}
