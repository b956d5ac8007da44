#pragma once
// A question file mapped into memory: the pool and the generated test are worked on where they
// lie, without a copy of every record. Records are 9188 bytes; a partial last record (counted
// when it is more than half a record) reads as completed with bytes 0.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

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
