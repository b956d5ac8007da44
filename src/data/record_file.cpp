/*
 * Reads and writes fixed-length records of a headerless file, and each call opens the file and
 * closes it again, so no handle is kept between operations. Counting and reading go through
 * openForReading, which first creates a missing file empty and then opens it read-only; writing
 * opens the file read-write directly. The count rounds a partial last record as
 * recordCountForLength does. Bytes of a read that lie past the end come back as zeros.
 */
#include "data/record_file.h"

#include <QFile>
#include <QFileInfo>

namespace velmora::data {

namespace {

// Opens path for reading; a missing file is created empty first.
bool openForReading(QFile& file) {
    const QFileInfo info(file.fileName());
    // A path naming a folder or anything else that is not a regular file fails here instead of
    // being opened.
    if (info.exists() && !info.isFile()) return false;
    if (!info.exists()) {
        QFile create(file.fileName());
        // NewOnly makes creation fail if the file appeared after the exists check; reading is then
        // not attempted.
        if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
        create.close();
    }
    return file.open(QIODevice::ReadOnly);
}

} // namespace

qint64 recordCountForLength(qint64 fileLength, int recordSize) {
    if (fileLength <= 0 || recordSize <= 0) return 0;
    const qint64 whole = fileLength / recordSize;
    const qint64 rest = fileLength % recordSize;
    // With recordSize 10: length 36 has rest 6 and gives 4; length 34 gives 3; length 35 has rest
    // exactly 5, so whole 3 (odd) gives 4, while length 25 keeps whole 2 (even).
    if (2 * rest > recordSize) return whole + 1;
    if (2 * rest == recordSize) return whole + (whole % 2);
    return whole;
}

std::optional<qint64> tryCountRecords(const QString& path, int recordSize) {
    QFile file(path);
    if (!openForReading(file)) return std::nullopt;
    return recordCountForLength(file.size(), recordSize);
}

std::optional<QByteArray> tryReadRecord(const QString& path, int recordSize, qint64 number) {
    if (recordSize <= 0) return std::nullopt;
    QFile file(path);
    if (!openForReading(file)) return std::nullopt;
    // Numbers 0 and below read record 1; record 3 of size 10 starts at byte 20.
    const qint64 start = (std::max<qint64>(number, 1) - 1) * recordSize;
    QByteArray bytes(recordSize, '\0');
    // A record lying wholly past the end reads as all zeros without seeking; a short read keeps
    // the zeros of the buffer's filled tail.
    if (start >= file.size()) return bytes;
    if (!file.seek(start)) return std::nullopt;
    const qint64 got = file.read(bytes.data(), recordSize);
    if (got < 0) return std::nullopt;
    return bytes;
}

bool tryWriteRecord(const QString& path, int recordSize, qint64 number, QByteArrayView bytes) {
    if (number < 1 || recordSize <= 0) return false;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    const qint64 start = (number - 1) * recordSize;
    // Writing record 5 of size 10 to a 12-byte file first resizes it to 40 bytes, with the gap
    // filled with zeros.
    if (file.size() < start && !file.resize(start)) return false;
    QByteArray record(recordSize, '\0');
    // Input longer than recordSize is cut off; shorter input leaves trailing zeros.
    std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), recordSize), record.data());
    if (!file.seek(start)) return false;
    if (file.write(record) != recordSize) return false;
    return file.flush();
}

} // namespace velmora::data
