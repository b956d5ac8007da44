#pragma once
// A question file mapped into memory: the pool and the generated test are worked on where they
// lie, without a copy of every record. Records are 9188 bytes; a partial last record (counted
// when it is more than half a record) reads as completed with bytes 0.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <vector>

namespace velmora::assembly {

class RecordMap {
public:
    static constexpr int kSize = 9188; // bytes of a record
    enum class Mode { Read, ReadWrite };

    RecordMap() = default;
    RecordMap(const RecordMap&) = delete;
    RecordMap& operator=(const RecordMap&) = delete;
    ~RecordMap();

    // False (with errorString()) when the file cannot be opened or mapped.
    bool open(const QString& path, Mode mode);
    void close();
    QString errorString() const { return error_; }

    int count() const { return count_; }
    // Record index 0 to count() - 1.
    QByteArrayView record(int index) const;
    // True for a record lying whole in the file (not the completed partial last record).
    bool isWhole(int index) const { return index >= 0 && index < whole_; }
    // Writable bytes of a record (ReadWrite mode, whole records only).
    char* mutableRecord(int index);
    // Writes 9188 bytes over a whole record through the file rather than the mapping (ReadWrite
    // mode): a copy into the page cache instead of a write fault on every page. False (with
    // errorString()) when it fails.
    bool writeRecord(int index, const char* bytes) { return writeRecord(index, bytes, 0, kSize); }
    // The same for length bytes from offset within the record.
    bool writeRecord(int index, const char* bytes, int offset, int length);
    // Rearranges the whole records: record from[i] of before comes to position i (from is a
    // permutation of 0 to size - 1). Every record is read once and written once, following the
    // cycles of the permutation. False (with errorString()) when a write fails.
    bool permute(const std::vector<int>& from);

private:
    QFile file_;
    uchar* data_ = nullptr;
    qint64 size_ = 0;
    int count_ = 0;
    int whole_ = 0;      // records lying whole in the file
    QByteArray partial_; // the completed partial last record
    QString error_;
};

} // namespace velmora::assembly
