/*
 * Tests that a student record keeps each scrambled text field at a fixed offset inside a 222-byte
 * buffer and leaves every byte outside those fields as it was. It also checks that records survive
 * a round trip through a file of numbered records; fields are read back by unscrambling slices of
 * bytes().
 */
#include "data/record_file.h"
#include "data/scramble.h"
#include "data/student_record.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora::data;

TEST(StudentRecord, FieldsAtTheirOffsetsAndUnreadBytesKept) {
    // Each byte is set to i*7+1, so any write that strays outside a field shows up as a mismatch
    // against original.
    QByteArray original(222, '\0');
    for (int i = 0; i < 222; ++i)
        original[i] = static_cast<char>(i * 7 + 1);
    StudentRecord record = StudentRecord::fromBytes(original);
    ASSERT_TRUE(record.setName("Ann"));
    ASSERT_TRUE(record.setPassword("secret"));
    ASSERT_TRUE(record.setProgress("q-1"));
    ASSERT_TRUE(record.setState("ONLINE"));
    const QByteArrayView b(record.bytes());
    EXPECT_EQ(unscrambleField(b.sliced(0, 50)), "Ann");
    EXPECT_EQ(unscrambleField(b.sliced(50, 50)), "secret");
    EXPECT_EQ(unscrambleField(b.sliced(100, 10)), "q-1");
    EXPECT_EQ(unscrambleField(b.sliced(112, 10)), "ONLINE");
    // Bytes 110 and 111 sit in the gap between Progress (offset 100, width 10) and State (offset
    // 112, width 10), so they must keep their original values.
    EXPECT_EQ(b.sliced(110, 2).toByteArray(), original.mid(110, 2));
    EXPECT_EQ(b.sliced(122).toByteArray(), original.mid(122));
    // State has a 10-byte slot, but it holds only 7 characters of text.
    EXPECT_EQ(StudentRecord::textCapacity(StudentField::State), 7);
}

TEST(StudentRecord, RosterFileRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath("student.dat");
    // No record has been written yet, so the file does not exist and the count is 0.
    EXPECT_EQ(tryCountRecords(path, StudentRecordSize), 0);
    StudentRecord first;
    first.setName("Ann");
    StudentRecord second;
    second.setName("Bob");
    second.setState("PERMIT");
    // Record numbers start at 1, so writing records 1 and 2 makes the count 2.
    ASSERT_TRUE(tryWriteRecord(path, StudentRecordSize, 1, first.bytes()));
    ASSERT_TRUE(tryWriteRecord(path, StudentRecordSize, 2, second.bytes()));
    EXPECT_EQ(tryCountRecords(path, StudentRecordSize), 2);
    const auto bytes = tryReadRecord(path, StudentRecordSize, 2);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(StudentRecord::fromBytes(*bytes).state(), "PERMIT");
    EXPECT_EQ(StudentRecord::fromBytes(*bytes).name(), "Bob");
}
