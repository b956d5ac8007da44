/*
 * Tests RecordStore against a file named marks.xml in a fresh temporary folder for each test. The
 * tests cover reading and writing a field of the current record, matching, counting, and the cases
 * of a missing, unreadable or unwritable file. They also check how splitAssignment cuts a
 * "name=value" argument.
 */
#include "script/stores/record_store.h"
#include "script/stores/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace velmora::script::stores {
namespace {

class RecordStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("marks.xml");
        // The store is pointed at the path before the file exists; tests write the file afterwards
        // and expect the store to see it.
        store.setDataSource(path);
    }
    void write(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray contents() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
    QString path;
    RecordStore store;
};

TEST_F(RecordStoreTest, ReadsAndWritesTheCurrentRecord) {
    write("<r><name>Ann</name><score>1</score></r><r><name>Bob</name><score>2</score></r>");
    store.setRecordNumber(2);
    EXPECT_EQ(store.getValue("name"), "Bob");
    // The argument splits at its first two "=" signs into " score " and " 9 ", and the text after
    // the second "=" is dropped. The file then holds "9", so both parts are trimmed.
    EXPECT_EQ(store.setValue(" score = 9 =ignored"), RecordWrite::Written);
    EXPECT_EQ(contents(),
              "<r><name>Ann</name><score>1</score></r><r><name>Bob</name><score>9</score></r>\r\n");
    EXPECT_EQ(store.match("name = Bob"), 2);
    // The value is compared as given, so " Bob" with its blank finds no record.
    EXPECT_EQ(store.matchExact("name", " Bob"), 0);
    EXPECT_EQ(store.recordCount("score"), 2);
    // No temporary file is left beside the data file after a write.
    EXPECT_FALSE(QFileInfo::exists(path + ".tmp"));
}

TEST_F(RecordStoreTest, RecordZeroReadsTheFirstAndBeyondTheLastChangesNothing) {
    write("<name>\xe9ve</name>"); // Windows-1252 on disk
    // The byte 0xE9 is read as Windows-1252 and becomes "é".
    EXPECT_EQ(store.getValue("name"), QString::fromUtf8("\xc3\xa9ve"));
    EXPECT_EQ(store.recordNumber(), 1);
    store.setRecordNumber(5);
    EXPECT_EQ(store.getValue("name"), "");
    // Record 5 does not exist, so no field changes, but the file is still rewritten with an added
    // CR LF.
    store.setValue("name=x");
    EXPECT_EQ(contents(), "<name>\xe9ve</name>\r\n"); // rewritten, one more CR LF
}

TEST_F(RecordStoreTest, MissingFileReadsEmptyAndASetCreatesIt) {
    EXPECT_EQ(store.getValue("name"), "");
    EXPECT_EQ(store.recordCount("name"), 0);
    EXPECT_EQ(store.match("name=x"), 0);
    EXPECT_EQ(store.setValue("name=x"), RecordWrite::Written);
    // No record exists to take the value, so the new file holds only the line ending.
    EXPECT_EQ(contents(), "\r\n");
}

TEST_F(RecordStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A pipe and a dangling link exist but cannot be read as a file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(store.getValue("name"), "");
    // A FIFO exists but is not a regular file, so the write is skipped and the FIFO is left in
    // place.
    EXPECT_EQ(store.setValue("name=x"), RecordWrite::SkippedUnreadable);
    EXPECT_TRUE(QFileInfo(path).exists());
    EXPECT_FALSE(QFileInfo(path).isFile());

    const QString link = dir.filePath("link.xml");
    ASSERT_TRUE(QFile::link(dir.filePath("gone.xml"), link));
    store.setDataSource(link);
    // A dangling link is treated like the FIFO and stays a link.
    EXPECT_EQ(store.setValue("name=x"), RecordWrite::SkippedUnreadable);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(RecordStoreTest, AFailedWriteKeepsTheOldFile) {
    write("<name>Ann</name>");
    // The temporary beside the file cannot be created: a folder has its name.
    ASSERT_TRUE(QDir().mkdir(path + ".tmp"));
    EXPECT_EQ(store.setValue("name=Bob"), RecordWrite::Failed);
    // After a failed write the original bytes stay, with no CR LF added.
    EXPECT_EQ(contents(), "<name>Ann</name>");
    // WriteTextFile reports false when the parent folder does not exist.
    EXPECT_FALSE(WriteTextFile(dir.filePath("no/such/folder.txt"), "x"));
}

TEST(SplitAssignment, CutsAtTheFirstAndSecondEquals) {
    struct Case {
        const char* argument;
        const char* name;
        const char* value;
    };
    // Cases: "a=b=c" keeps only "b", no "=" gives an empty value, a leading "=" gives an empty
    // name, and blanks are kept.
    for (const Case& c : {Case{"a=b", "a", "b"}, Case{"a=b=c", "a", "b"}, Case{"a", "a", ""},
                          Case{"=b", "", "b"}, Case{" a = b ", " a ", " b "}}) {
        const Assignment parts = splitAssignment(c.argument);
        EXPECT_EQ(parts.name, c.name) << c.argument;
        EXPECT_EQ(parts.value, c.value) << c.argument;
    }
}

} // namespace
} // namespace velmora::script::stores
