#pragma once
// A file of fixed-length records read with plain read() calls into one buffer the reader keeps:
// a whole pass in large sequential pieces, or runs of neighbouring records by position. Records
// are numbered from 0 here. A partial last record (counted as record_file.h counts it) reads as
// completed with bytes 0.
//
// Plain reads into one reused buffer cost little more than a copy of the bytes; touching the
// pages of a mapped 460 MB pool for the first time costs several times a read of the whole file.

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

namespace velmora::data {

class RecordReader {
public:
    explicit RecordReader(int recordSize);
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;
    ~RecordReader();

    // False (with errorString()) when the file cannot be opened for reading.
    bool open(const QString& path);
    void close();
    QString errorString() const { return error_; }
    QString path() const { return path_; }

    int recordSize() const { return recordSize_; }
    qint64 count() const { return count_; }
    // True for a record lying whole in the file (not the completed partial last record).
    bool isWhole(qint64 index) const { return index >= 0 && index < whole_; }

    // Calls visit(index, bytes) for every record in file order; the bytes are valid during the
    // call only. False (with errorString()) when a read fails.
    bool forEach(const std::function<void(qint64 index, QByteArrayView bytes)>& visit);
    // Reads records first to first + n - 1 (all within count()) into out, n record sizes long.
    // False (with errorString()) when a read fails.
    bool read(qint64 first, qint64 n, char* out);

    // Records that one sequential piece holds.
    qint64 piece() const { return pieceRecords_; }

private:
    bool readBytes(qint64 offset, qint64 length, char* out);

    int recordSize_;
    qint64 pieceRecords_;
    int fd_ = -1;
    qint64 size_ = 0;
    qint64 count_ = 0;
    qint64 whole_ = 0;
    std::vector<char> buffer_;
    QString path_;
    QString error_;
};

} // namespace velmora::data
