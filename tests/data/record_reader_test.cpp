/*
 * Tests RecordReader, which opens a file of fixed-size records and reads it in pieces. A full pass
 * must visit every record in order, with a partial last record completed with zeros. A run of
 * records must be read into a caller's buffer, and runs past the end must be refused. A folder or
 * a missing file must fail to open and leave an empty reader.
 */
#include "data/record_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using velmora::data::RecordReader;

namespace {

// Records large enough that a pass takes several pieces.
constexpr int kSize = 100'000;

QByteArray recordOf(int k) {
    // Each record is one letter with its number in the first byte, so a misplaced or repeated
    // record is noticed.
    QByteArray bytes(kSize, char('a' + k % 26));
    bytes[0] = char(k);
    return bytes;
}

// A file of whole records 0 to whole - 1 and then extra bytes of one more.
QString writePool(const QTemporaryDir& dir, int whole, int extra) {
    QByteArray bytes;
    // Builds whole + 1 records, then writes only the whole ones plus extra bytes of the last.
    for (int k = 0; k <= whole; ++k)
        bytes += recordOf(k);
    const QString path = dir.filePath("pool.dat");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.left(qsizetype(whole) * kSize + extra));
    return path;
}

// The record k as it reads: the bytes of a partial last record completed with bytes 0.
QByteArray expected(int k, int whole, int extra) {
    if (k < whole) return recordOf(k);
    return recordOf(k).left(extra) + QByteArray(kSize - extra, '\0');
}

TEST(RecordReader, PassAndRunsReadEveryRecordAsStoredAPartialLastOneCompleted) {
    QTemporaryDir dir;
    // extra is over half a record, so the partial record counts: 13 records, the last one
    // zero-filled after kSize / 2 + 7 bytes.
    const int whole = 12, extra = kSize / 2 + 7;
    RecordReader reader(kSize);
    ASSERT_TRUE(reader.open(writePool(dir, whole, extra))) << reader.errorString().toStdString();
    ASSERT_EQ(reader.count(), whole + 1);
    // piece() below count means the pass has to cross from one piece to the next.
    ASSERT_LT(reader.piece(), reader.count()); // the pass crosses pieces
    EXPECT_TRUE(reader.isWhole(whole - 1));
    EXPECT_FALSE(reader.isWhole(whole));

    std::vector<qint64> seen;
    ASSERT_TRUE(reader.forEach([&](qint64 index, QByteArrayView bytes) {
        seen.push_back(index);
        EXPECT_EQ(bytes, expected(int(index), whole, extra)) << index;
    }));
    EXPECT_EQ(seen.size(), std::size_t(whole + 1));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    QByteArray run(3 * kSize, 'x');
    // Three records from whole - 2 end on the partial record, which comes back completed with
    // zeros.
    ASSERT_TRUE(reader.read(whole - 2, 3, run.data()));
    EXPECT_EQ(run, expected(whole - 2, whole, extra) + expected(whole - 1, whole, extra) +
                       expected(whole, whole, extra));
    // Two records from the last would run past the end, and a negative start is refused too.
    EXPECT_FALSE(reader.read(whole, 2, run.data())); // past the last record
    EXPECT_FALSE(reader.read(-1, 1, run.data()));
}

TEST(RecordReader, AFolderOrAMissingFileIsNotOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    RecordReader reader(kSize);
    EXPECT_FALSE(reader.open(dir.filePath("folder")));
    EXPECT_FALSE(reader.errorString().isEmpty());
    EXPECT_FALSE(reader.open(dir.filePath("missing.dat")));
    EXPECT_EQ(reader.count(), 0);
    // forEach on an unopened reader succeeds without calling its callback.
    EXPECT_TRUE(reader.forEach([](qint64, QByteArrayView) { ADD_FAILURE(); }));
}

} // namespace
