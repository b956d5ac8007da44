/*
 * Tests the 15925-byte test-definition record: where each text field sits, how colours are stored
 * as signed little-endian 16-bit integers, and how the switch texts are read by isOn and isNotOff.
 * It also covers the boolean view that clsTestProperty gives over twelve switch fields. The file
 * tests use a fresh temporary folder each and go through TestData and the file helpers. They check
 * that test.dat and Test.dat are both found, that the definition is read only once, and that
 * damaged files are refused. They also check that a truncated file can still be read and that a
 * write keeps the bytes outside the changed field.
 */
#include "data/scramble.h"
#include "data/test_data.h"
#include "data/test_property.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora::data;

namespace {

// Decodes the raw slice directly rather than calling record.text, so the offset table is checked
// against the byte layout itself.
QString textAt(const TestDefinitionRecord& record, int offset, int width) {
    return unscrambleFieldText(QByteArrayView(record.bytes()).sliced(offset, width));
}

// If the ASSERT_TRUE fails, it returns only from this helper and the calling test goes on running.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds a full-size definition with only Title set, for use as file content.
QByteArray definitionWithTitle(const QString& title) {
    TestDefinitionRecord record;
    record.setText(DefinitionField::Title, title);
    return record.bytes();
}

} // namespace

// Every field is set first and then read back both from its raw slice and through text(), so a
// field that overlaps another or sits at the wrong offset makes a case fail.
TEST(TestDefinitionRecord, FieldsAtTheirOffsets) {
    const struct {
        DefinitionField field;
        int offset;
        int width;
        const char* value;
    } cases[] = {
        {DefinitionField::CompileType, 2220, 20, "NETWORK"},
        {DefinitionField::ScoreSystem, 2240, 10, "100"},
        {DefinitionField::PassingScore, 2380, 10, "75"},
        {DefinitionField::Instructions, 2390, 7905, "Read carefully."},
        {DefinitionField::CustomRules, 10395, 4005, "rule one\r\nrule two"},
        {DefinitionField::CustomRulesSwitch, 15400, 10, "1"},
        {DefinitionField::Preset, 15410, 85, "Questions from any category or weight"},
        {DefinitionField::SecondsPerQuestion, 15495, 10, "90"},
        {DefinitionField::ShowScoreReport, 15510, 5, "1"},
        {DefinitionField::AllowBackButton, 15515, 5, "0"},
        {DefinitionField::AllowMarkQuestion, 15520, 5, "1"},
        {DefinitionField::AllowPrinting, 15525, 5, "0"},
        {DefinitionField::ChooseCount, 15530, 5, "1"},
        {DefinitionField::AllowExit, 15535, 5, "0"},
        {DefinitionField::AllowRealTimeScoreBar, 15540, 5, "1"},
        {DefinitionField::AllowShowAnswersButton, 15545, 5, "0"},
        {DefinitionField::AllowRevealNumberOfCorrectChoices, 15550, 5, "1"},
        {DefinitionField::ShowAnswerAndExplanationWhenCorrect, 15555, 5, "0"},
        {DefinitionField::ShowGradeWhenCorrect, 15560, 5, "1"},
        {DefinitionField::CorrectSound, 15565, 5, "0"},
        {DefinitionField::ShowAnswerAndExplanationWhenInCorrect, 15570, 5, "1"},
        {DefinitionField::ShowGradeWhenInCorrect, 15575, 5, "0"},
        {DefinitionField::WrongSound, 15580, 5, "1"},
        {DefinitionField::ShuffleQuestions, 15585, 10, "1"},
        {DefinitionField::QuestionCount, 15595, 10, "20"},
        {DefinitionField::Title, 15615, 50, "Algebra Final"},
        {DefinitionField::FontName, 15758, 50, "Tahoma"},
        {DefinitionField::BoldSwitch, 15808, 5, "1"},
    };
    TestDefinitionRecord record;
    for (const auto& c : cases)
        ASSERT_TRUE(record.setText(c.field, QString::fromLatin1(c.value))) << c.offset;
    // Setting fields never changes the record length.
    EXPECT_EQ(record.bytes().size(), 15925);
    for (const auto& c : cases) {
        EXPECT_EQ(textAt(record, c.offset, c.width), QString::fromLatin1(c.value)) << c.offset;
        EXPECT_EQ(record.text(c.field), QString::fromLatin1(c.value)) << c.offset;
    }
}

TEST(TestDefinitionRecord, ColoursAreSignedLittleEndianIntegers) {
    TestDefinitionRecord record;
    // Each component takes two bytes, low byte first: 0x0102 becomes 02 01, 255 becomes ff 00 and
    // -1 becomes ff ff. That gives the six bytes checked at 15746 for the background colour; the
    // text colour follows at 15752.
    record.setColour(DefinitionField::BackgroundColour, {0x0102, 255, -1});
    record.setColour(DefinitionField::TextColour, {1, 2, 3});
    const QByteArray& b = record.bytes();
    EXPECT_EQ(b.mid(15746, 6).toHex(), "0201ff00ffff");
    EXPECT_EQ(b.mid(15752, 6).toHex(), "010002000300");
    EXPECT_EQ(record.backgroundColour(), (RgbColour{0x0102, 255, -1}));
    EXPECT_EQ(record.textColour(), (RgbColour{1, 2, 3}));
    // Read from raw bytes written elsewhere.
    QByteArray raw(15925, '\0');
    // Bytes 80 00 read as 0x0080, which is a red of 128. Bytes 00 80 read as 0x8000, which as a
    // signed value is a green of -32768. Blue stays 0.
    raw[15752] = char(0x80);
    raw[15753] = char(0x00);
    raw[15754] = char(0x00);
    raw[15755] = char(0x80);
    EXPECT_EQ(TestDefinitionRecord::fromBytes(raw).textColour(), (RgbColour{128, -32768, 0}));
}

// isOn is true only for exactly "1", and isNotOff is false only for exactly "0". So "", "2" and
// "01" count as neither on nor off.
TEST(TestDefinitionRecord, SwitchSemantics) {
    const struct {
        const char* value;
        bool on;
        bool notOff;
    } cases[] = {{"1", true, true},
                 {"0", false, false},
                 {"", false, true},
                 {"2", false, true},
                 {"01", false, true}};
    for (const auto& c : cases) {
        TestDefinitionRecord record;
        record.setText(DefinitionField::AllowExit, QString::fromLatin1(c.value));
        EXPECT_EQ(record.isOn(DefinitionField::AllowExit), c.on) << c.value;
        EXPECT_EQ(record.isNotOff(DefinitionField::AllowExit), c.notOff) << c.value;
    }
}

// 90 seconds per question times 20 questions gives 1800.
TEST(TestDefinitionRecord, SecondsPerQuestionNumber) {
    TestDefinitionRecord record;
    record.setText(DefinitionField::SecondsPerQuestion, "90");
    EXPECT_EQ(record.number(DefinitionField::SecondsPerQuestion) * 20, 1800);
}

// get reads the switch text as a number: any nonzero value gives true, and zero or blank gives
// false. Text that is not a number, such as "abc" or "1x", sets typeMismatch, and in that case
// value is not checked.
TEST(TestProperty, ReadingConvertsTheSwitchText) {
    const struct {
        const char* value;
        bool expected;
        bool mismatch;
    } cases[] = {{"1", true, false},   {"0", false, false},  {"", false, false},
                 {"2", true, false},   {"-1", true, false},  {"0.0", false, false},
                 {"0.5", true, false}, {"abc", false, true}, {"1x", false, true}};
    for (const auto& c : cases) {
        TestDefinitionRecord record;
        record.setText(DefinitionField::ShuffleQuestions, QString::fromLatin1(c.value));
        const BooleanRead read = clsTestProperty(record).get(TestProperty::ShuffleQuestions);
        EXPECT_EQ(read.typeMismatch, c.mismatch) << c.value;
        if (!c.mismatch) {
            EXPECT_EQ(read.value, c.expected) << c.value;
        }
    }
}

// Five spaces are not "0", so isNotOff is true. Yet get reads the field as false and reports no
// mismatch.
TEST(TestProperty, BlankBackButtonIsShownButReadsFalse) {
    TestDefinitionRecord record;
    record.setRaw(DefinitionField::AllowBackButton, 0, "     ");
    EXPECT_TRUE(record.isNotOff(DefinitionField::AllowBackButton));
    const BooleanRead read = clsTestProperty(record).get(TestProperty::AllowBackButton);
    EXPECT_FALSE(read.value);
    EXPECT_FALSE(read.typeMismatch);
}

// For each listed property, set(true) stores a scrambled "1" and set(false) stores a "0" that
// text() reads back; get follows both changes.
TEST(TestProperty, WritingStoresScrambledOneOrZeroInEveryField) {
    for (const TestPropertyInfo& info : TestProperties) {
        TestDefinitionRecord record;
        clsTestProperty property(record);
        ASSERT_TRUE(property.set(info.property, true));
        const QByteArrayView raw = record.raw(info.field);
        EXPECT_GE(static_cast<std::uint8_t>(raw[0]), 0xB0) << info.name; // a marker, not "1"
        EXPECT_EQ(unscrambleField(raw), "1") << info.name;
        EXPECT_TRUE(property.get(info.property).value);
        property.set(info.property, false);
        EXPECT_EQ(record.text(info.field), "0") << info.name;
        EXPECT_FALSE(property.get(info.property).value);
    }
}

// The lookup ignores case but needs the whole name, so the prefix "AllowBack" finds nothing.
TEST(TestProperty, NamesAreFoundWithoutRegardToCase) {
    EXPECT_EQ(testPropertyByName(u"allowbackbutton"), TestProperty::AllowBackButton);
    EXPECT_EQ(testPropertyByName(u"SHOWGRADEWHENINCORRECT"), TestProperty::ShowGradeWhenInCorrect);
    EXPECT_EQ(testPropertyByName(u"AllowBack"), std::nullopt);
    EXPECT_EQ(TestProperties.size(), 12u);
}

// Each test gets its own temporary folder, which is removed when the fixture is destroyed.
class DefinitionFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

// readDefinition returns nothing on success and a failure otherwise, and it finds the file under
// the lower-case name. After the first read, a changed file is not read again.
TEST_F(DefinitionFileTest, ReadOnceFromLowerCaseFile) {
    writeFile(dir.filePath("test.dat"), definitionWithTitle("First"));
    TestData data(dir.path());
    EXPECT_FALSE(data.readDefinition());
    EXPECT_TRUE(data.definitionRead());
    EXPECT_EQ(data.definition().title(), "First");
    writeFile(dir.filePath("test.dat"), definitionWithTitle("Second"));
    EXPECT_FALSE(data.readDefinition()); // a second read does nothing
    EXPECT_EQ(data.definition().title(), "First");
}

// A change made through clsTestProperty alters only the record in memory; the file on disk still
// holds the original bytes.
TEST_F(DefinitionFileTest, ScriptChangesStayInMemory) {
    const QByteArray original = definitionWithTitle("T");
    writeFile(dir.filePath("Test.dat"), original);
    TestData data(dir.path());
    ASSERT_FALSE(data.readDefinition());
    clsTestProperty(data.definition()).set(TestProperty::AllowExit, false);
    EXPECT_EQ(data.definition().text(DefinitionField::AllowExit), "0");
    QFile file(dir.filePath("Test.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
}

// When the file is missing, the failure text ends in the path from testDefinitionPath, which uses
// "Test.dat". definitionRead stays false and no file is created.
TEST_F(DefinitionFileTest, MissingFileGivesTestNotFound) {
    TestData data(dir.path());
    const auto failure = data.readDefinition();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title, "Test Not Found");
    EXPECT_EQ(failure->text,
              "Unable to find the following test: \r\n\r\n" + testDefinitionPath(data.folder()));
    EXPECT_TRUE(failure->text.endsWith("Test.dat"));
    EXPECT_FALSE(data.definitionRead());
    EXPECT_FALSE(QFile::exists(dir.filePath("Test.dat"))); // nothing created
}

// A definition that exists but cannot be run is refused with what is wrong with it, never run
// with blank settings.
TEST_F(DefinitionFileTest, DamagedFileIsRefusedNamingTheFile) {
    // A size of -1 means Test.dat is made as a folder instead of a file.
    const struct {
        int size; // -1: a folder
        const char* reason;
    } cases[] = {{0, "holds 0 of the 15925 bytes"},
                 {1000, "holds 1000 of the 15925 bytes"},
                 {12000, "holds 12000 of the 15925 bytes"},
                 {15924, "holds 15924 of the 15925 bytes"},
                 {-1, "It is not a file."}};
    for (const auto& c : cases) {
        // The folder is emptied and made again for each case, so no Test.dat file or folder is
        // left over from the case before.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        if (c.size < 0)
            QDir(dir.path()).mkdir("Test.dat");
        else
            writeFile(dir.filePath("Test.dat"), QByteArray(c.size, 'x'));
        TestData data(dir.path());
        const auto failure = data.readDefinition();
        ASSERT_TRUE(failure) << c.size;
        EXPECT_EQ(failure->title, "Invalid Test Definition");
        EXPECT_TRUE(failure->text.contains(dir.filePath("Test.dat")))
            << failure->text.toStdString();
        EXPECT_TRUE(failure->text.contains(c.reason)) << failure->text.toStdString();
        EXPECT_FALSE(data.definitionRead());
    }
    // After the loop, a full-size file of spaces passes checkTestDefinitionFile, which gives a
    // falsy result when it finds no problem.
    QDir(dir.filePath("Test.dat")).removeRecursively();
    writeFile(dir.filePath("Test.dat"), QByteArray(15925, ' '));
    EXPECT_FALSE(checkTestDefinitionFile(dir.filePath("Test.dat")));
}

// tryReadTestDefinition accepts a 3000-byte file. CompileType at offset 2220 lies within those
// bytes and reads back, while Title at 15615 lies past the end and reads empty.
TEST_F(DefinitionFileTest, TruncatedFileReadsWithTheRestEmptyForTheAuthoringTool) {
    TestDefinitionRecord record;
    record.setText(DefinitionField::CompileType, "NETWORK");
    record.setText(DefinitionField::Title, "Cut off");
    writeFile(dir.filePath("Test.dat"), record.bytes().left(3000));
    const auto read = tryReadTestDefinition(dir.filePath("Test.dat"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->compileType(), "NETWORK");
    EXPECT_TRUE(read->title().isEmpty());
}

// Only Title (offset 15615, width 50) is changed, so the 'z' bytes before 15615 and from 15665 on
// must survive the write.
TEST_F(DefinitionFileTest, WriteKeepsUnreadBytes) {
    QByteArray bytes(15925, 'z');
    writeFile(dir.filePath("Test.dat"), bytes);
    auto record = tryReadTestDefinition(dir.filePath("Test.dat"));
    ASSERT_TRUE(record);
    record->setText(DefinitionField::Title, "New");
    ASSERT_TRUE(writeTestDefinition(dir.filePath("Test.dat"), *record));
    QFile file(dir.filePath("Test.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    ASSERT_EQ(written.size(), 15925);
    EXPECT_EQ(written.left(15615), bytes.left(15615));
    EXPECT_EQ(written.mid(15665), bytes.mid(15665));
}
