#pragma once
// Files of fixed-length records without header, numbered from 1. Every operation opens the file,
// does its work and closes it again. These functions try once and report failure; the retrying
// forms the client uses are in question_file.h and retry.h.

#include <QByteArray>
#include <QString>
#include <optional>

namespace velmora::data {

// Records in a file of fileLength bytes: the length divided by the record length, rounded to
// the nearest whole number (a partial last record of more than half a record counts; exactly
// half rounds to the even count).
qint64 recordCountForLength(qint64 fileLength, int recordSize);

// Number of records of the file at path. A missing file counts 0 and is created empty; nullopt
// when the file cannot be created or examined (for example when the folder is missing or the
// path names a folder).
std::optional<qint64> tryCountRecords(const QString& path, int recordSize);

// Bytes of record number (0 reads record 1), always recordSize long: a partial record and a
// record past the end are completed with bytes 0. A missing file is created empty. nullopt when
// the file cannot be opened or read.
std::optional<QByteArray> tryReadRecord(const QString& path, int recordSize, qint64 number);

// Writes record number (1 or more) with bytes (recordSize long; shorter is completed with
// bytes 0). A file shorter than the record's start is first extended with bytes 0. False when
// the number is below 1 or the file cannot be written.
bool tryWriteRecord(const QString& path, int recordSize, qint64 number, QByteArrayView bytes);

} // namespace velmora::data
