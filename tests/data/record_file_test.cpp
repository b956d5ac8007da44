/*
 * Tests the question data file vmqd.dat in a folder, made of fixed-size question records. It
 * covers how a file length becomes a record count, and how records are counted, read, written and
 * their weights collected in one pass. A RecordingPresenter takes the place of the message box, so
 * retry loops can be driven. When the file is a folder, each call shows its own message until the
 * presenter's action replaces the folder with a real file on the second one.
 */
#include "data/question_file.h"
#include "data/record_file.h"
#include "recording_presenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace velmora::data;
using velmora::data::testing::RecordingPresenter;

namespace {

constexpr int R = QuestionRecordSize;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT in a void helper returns only from the helper, so a failed open is reported but the
    // calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QByteArray questionWithId(const QString& id) {
    QuestionRecord record;
    record.setId(id);
    return record.bytes();
}

class QuestionFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path() + "/"; }
    // The default name is the question file's lower-case name; other names are used to place files
    // by hand.
    QString file(const char* name = "vmqd.dat") const { return dir.filePath(name); }
};

} // namespace

TEST(RecordCount, RoundsToTheNearestWholeRecord) {
    const struct {
        qint64 length;
        qint64 count;
    } cases[] = {
        {0, 0},
        {R * 25LL, 25},
        {R * 25LL + R / 2 + 1, 26}, // partial last record of more than half counts
        {R * 25LL + R / 2 - 1, 25},
        {R / 2, 0}, // exactly half rounds to even
        {R + R / 2, 2},
        {1, 0},
        {R - 1, 1},
    };
    // A partial last record counts when it is over half a record; exactly half rounds to even, so
    // R / 2 gives 0 but R + R / 2 gives 2, and R - 1 gives 1.
    for (const auto& c : cases)
        EXPECT_EQ(recordCountForLength(c.length, R), c.count) << c.length;
}

TEST_F(QuestionFileTest, CountOfAMissingFileIsZeroAndCreatesIt) {
    ASSERT_FALSE(QFile::exists(file()));
    // Counting a missing file creates it empty and returns 0.
    EXPECT_EQ(countQuestionRecords(folder()), 0);
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_EQ(QFile(file()).size(), 0);
}

TEST_F(QuestionFileTest, CountWithPartialRecord) {
    // Two and a half records plus 10 bytes is over half of a third record, so the count is 3.
    writeFile(file(), QByteArray(R * 2 + R / 2 + 10, 'x'));
    EXPECT_EQ(countQuestionRecords(folder()), 3);
}

TEST_F(QuestionFileTest, FileIsFoundWithoutRegardToLetterCase) {
    // The upper-case name is found and used, and no lower-case file is created beside it.
    writeFile(file("VMQD.DAT"), questionWithId("5") + questionWithId("6"));
    EXPECT_EQ(countQuestionRecords(folder()), 2);
    EXPECT_EQ(readQuestionRecord(folder(), 2).id(), "6");
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(QuestionFileTest, ReadByNumber) {
    writeFile(file(), questionWithId("1") + questionWithId("2") + questionWithId("3").left(R / 2));
    // Number 0 reads the first record, the half third record comes back completed with zeros, and
    // a number past the end gives an all-zero record.
    EXPECT_EQ(readQuestionRecord(folder(), 0).id(), "1"); // 0 reads record 1
    EXPECT_EQ(readQuestionRecord(folder(), 1).id(), "1");
    EXPECT_EQ(readQuestionRecord(folder(), 2).id(), "2");
    const QuestionRecord partial = readQuestionRecord(folder(), 3);
    EXPECT_EQ(partial.id(), "3");
    EXPECT_EQ(partial.bytes().size(), R);
    EXPECT_EQ(partial.bytes().mid(R / 2), QByteArray(R - R / 2, '\0'));
    EXPECT_EQ(readQuestionRecord(folder(), 9).bytes(), QByteArray(R, '\0'));
}

// The weights read in one pass are those of reading every record on its own, a partial last
// record and a record without weight included.
TEST_F(QuestionFileTest, WeightsOfEveryRecordInOnePass) {
    QByteArray bytes;
    // -1 stands for a record whose weight is never set; it reads as 0.
    for (int weight : {3, 0, 9, 12, -1, 4}) {
        QuestionRecord record;
        if (weight >= 0) record.setScoreWeight(weight);
        bytes += record.bytes();
    }
    // Three tails: just over half a record, one byte short, and whole. The sixth record's weight
    // at offset 203 lies inside each of them, so 4 is read every time.
    for (int partial : {R / 2 + 1, R - 1, R}) {
        writeFile(file(), bytes.left(5 * R + partial));
        std::vector<int> oneByOne;
        for (int n = 1; n <= countQuestionRecords(folder()); ++n)
            oneByOne.push_back(readQuestionRecord(folder(), n).scoreWeight());
        EXPECT_EQ(readQuestionWeights(folder()), oneByOne) << partial;
        EXPECT_EQ(oneByOne, std::vector<int>({3, 0, 9, 12, 0, 4}));
    }
    QFile::remove(file());
    EXPECT_EQ(readQuestionWeights(folder()), std::vector<int>()); // missing: no records
}

TEST_F(QuestionFileTest, WriteKeepsTheOtherRecordsAndExtendsWithZeros) {
    const QByteArray first = questionWithId("1");
    writeFile(file(), first + questionWithId("2"));
    QuestionRecord record;
    record.setId("20");
    // Writing record 4 into a two-record file makes the file exactly four records and leaves
    // record 3 all zeros.
    ASSERT_TRUE(writeQuestionRecord(folder(), 2, record));
    ASSERT_TRUE(writeQuestionRecord(folder(), 4, record));
    const QByteArray bytes = readFile(file());
    ASSERT_EQ(bytes.size(), 4 * R);
    EXPECT_EQ(bytes.left(R), first);
    EXPECT_EQ(readQuestionRecord(folder(), 2).id(), "20");
    EXPECT_EQ(bytes.mid(2 * R, R), QByteArray(R, '\0'));
    EXPECT_EQ(readQuestionRecord(folder(), 4).id(), "20");
}

TEST_F(QuestionFileTest, WriteFailureIsReportedWithoutMessage) {
    RecordingPresenter presenter;
    // A folder named vmqd.dat makes the file unusable. Writes then return false and show no
    // message, unlike count and read, which retry with one.
    ASSERT_TRUE(QDir(dir.path()).mkdir("vmqd.dat"));
    EXPECT_FALSE(writeQuestionRecord(folder(), 1, QuestionRecord()));
    EXPECT_FALSE(writeQuestionRecord(dir.filePath("missing/"), 1, QuestionRecord()));
    EXPECT_FALSE(writeQuestionRecord(folder(), 0, QuestionRecord(), "other.dat"));
    EXPECT_TRUE(presenter.shown.empty());
}

// A question file that is a folder cannot be used until the presenter, answering the second
// message, replaces it with a real file.
class RetryTest : public QuestionFileTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkdir("vmqd.dat"));
        // The action runs inside showMessage before it returns. On the first message it does
        // nothing, so that try fails again. On the second it puts two records in place, so the
        // next try succeeds.
        presenter.onMessage([this](int shown) {
            if (shown < 2) return;
            QDir(file()).removeRecursively();
            writeFile(file(), questionWithId("41") + questionWithId("42"));
        });
    }
    void expectTwoMessages(const char* text, const char* title) {
        // Two messages mean two failed tries before the third one works.
        ASSERT_EQ(presenter.shown.size(), 2u);
        for (const auto& shown : presenter.shown) {
            EXPECT_EQ(shown.text, QString::fromLatin1(text));
            EXPECT_EQ(shown.title, QString::fromLatin1(title));
        }
    }
    RecordingPresenter presenter;
};

TEST_F(RetryTest, CountRetriesWithItsMessage) {
    // Counting retries under the ec-2 title and then counts the two records written by the action.
    EXPECT_EQ(countQuestionRecords(folder()), 2);
    expectTwoMessages("Database Connection Problem. Click OK to reconnect.",
                      "Database Syncronization Message {ec-2}");
}

TEST_F(RetryTest, ReadIntoBufferRetriesWithItsMessage) {
    // Reading into a buffer uses its own text and the ec-3 title.
    EXPECT_EQ(readQuestionRecord(folder(), 2).id(), "42");
    expectTwoMessages("Data Syncroniztion Timing failed. Click OK to try again.",
                      "Database Syncronization Message {ec-3}");
}

TEST_F(RetryTest, ReadForCurrentRetriesWithItsMessage) {
    // Reading the current record shares that text but shows the ec-7 title.
    EXPECT_EQ(readQuestionRecordForCurrent(folder(), 1).id(), "41");
    expectTwoMessages("Data Syncroniztion Timing failed. Click OK to try again.",
                      "Database Syncronization Message {ec-7}");
}
