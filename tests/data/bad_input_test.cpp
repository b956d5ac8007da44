// Package files that are truncated, hold partial records or garbage: every operation gives a
// value or a clear failure, never a crash, and never changes the file it reads.

#include "data/cls_question.h"
#include "data/cls_session.h"
#include "data/question_file.h"
#include "data/record_file.h"
#include "data/test_property.h"
#include "recording_presenter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace velmora::data;

namespace {

// Each byte is drawn uniformly from 0 to 255, so a fixed seed gives the same bytes every run.
QByteArray randomBytes(std::mt19937& engine, qsizetype size) {
    std::uniform_int_distribution<int> code(0, 255);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(code(engine));
    return bytes;
}

// Garbage, or a valid record cut at a random length, or valid records with random bytes flipped.
QByteArray damagedFile(std::mt19937& engine, int recordSize, const QByteArray& valid) {
    // Length ranges up to three records, so a cut copy of the two valid records can end anywhere
    // in them or keep both whole.
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_int_distribution<qsizetype> length(0, 3 * qsizetype(recordSize));
    switch (kind(engine)) {
    case 0:
        return randomBytes(engine, length(engine));
    case 1:
        return QByteArray(valid + valid).left(length(engine));
    default: {
        QByteArray bytes = valid;
        // Picks any byte index; the 200 writes may land on the same byte more than once.
        std::uniform_int_distribution<qsizetype> at(0, bytes.size() - 1);
        for (int i = 0; i < 200; ++i)
            bytes[at(engine)] = static_cast<char>(engine());
        return bytes;
    }
    }
}

// The question text is a file reference to q.txt, so reading it pulls in that round's random text
// file.
QByteArray validQuestion() {
    QuestionRecord record;
    record.setId("7");
    record.setAnswerKind("3");
    record.setQuestionText("\\\\file:q.txt");
    record.setChoice(0, "answer");
    record.setCorrectChoice(0, true);
    record.setScript("<qinfo><t>v</t></qinfo>");
    return record.bytes();
}

// A definition with only a title and the exit flag set.
QByteArray validDefinition() {
    TestDefinitionRecord record;
    record.setText(DefinitionField::Title, "Title");
    record.setText(DefinitionField::AllowExit, "1");
    return record.bytes();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A fixed seed keeps all 60 rounds the same on every run; the presenter is there to catch any
// message shown.
TEST(BadInput, DamagedPackageFilesNeverCrashOrChange) {
    velmora::data::testing::RecordingPresenter presenter;
    std::mt19937 engine(2024);
    const QByteArray question = validQuestion();
    const QByteArray definition = validDefinition();
    for (int round = 0; round < 60; ++round) {
        QTemporaryDir dir;
        const QByteArray questions = damagedFile(engine, QuestionRecordSize, question);
        const QByteArray test = damagedFile(engine, TestDefinitionRecordSize, definition);
        // The text file grows by 7 bytes a round, from 0 to 413 bytes.
        const QByteArray text = randomBytes(engine, round * 7);
        writeFile(dir.filePath("vmqd.dat"), questions);
        writeFile(dir.filePath("Test.dat"), test);
        writeFile(dir.filePath("q.txt"), text);

        TestData data(dir.path());
        const auto failure = data.readDefinition();
        // A definition shorter than its record is refused; a whole or longer one is read.
        EXPECT_EQ(bool(failure), test.size() < TestDefinitionRecordSize) << round;
        // Every property is read just to prove reading never crashes; the values are not checked.
        for (const TestPropertyInfo& info : TestProperties)
            (void)clsTestProperty(data.definition()).get(info.property);
        clsSession session(data);
        EXPECT_LE(session.GetTestName().size(), 50);
        const int count = session.GetQuestionCount();
        // The question count follows from the file length alone, whatever the bytes hold.
        EXPECT_EQ(count, recordCountForLength(questions.size(), QuestionRecordSize));
        data.questionStates().reset(count);
        clsQuestion q(data);
        // Runs from -1 to count + 1 so indices before the first record and past the last are read
        // too.
        for (int n = -1; n <= count + 1; ++n) {
            // The limits grow with the size of q.txt, since a record's text may pull in that file.
            EXPECT_LE(q.GetQuestionText(n).size(), 2505 + 2 * text.size() + 40);
            for (const char* letter : {"A", "h", "z"})
                EXPECT_LE(q.GetChoiceText(n, letter).size(), 2 * text.size() + 405);
            (void)q.GetCorrectAnswerText(n);
            (void)q.GetExplanation(n);
            // Every ID comes back 6 characters long, even from garbage.
            EXPECT_EQ(q.GetID(n).size(), 6);
            EXPECT_NE(q.GetInternalStyle(n), "ERROR");
            (void)q.GetScriptTagValue(n, "t");
            (void)q.GetStudentAnswerText(n);
            (void)q.GetScoreWeight(n);
            EXPECT_GE(q.GetTimesViewed(n), -1);
        }
        // Reading a record past the end is allowed too.
        data.readCurrentRecord(count + 1);
        EXPECT_TRUE(presenter.shown.empty());
        // After all reads the three files are byte for byte what was written.
        EXPECT_EQ(readFile(dir.filePath("vmqd.dat")), questions) << round;
        EXPECT_EQ(readFile(dir.filePath("Test.dat")), test) << round;
        EXPECT_EQ(readFile(dir.filePath("q.txt")), text) << round;
    }
}
