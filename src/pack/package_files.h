#pragma once
// Reading a package's files truthfully: a name that is a folder, a pipe or device, a link loop or
// a link to nothing is reported with its reason instead of being read as empty (a pipe is never
// opened: reading one would wait for a writer). And the notes on files the client reads other
// than they look: a record file with a partial last record, a definition of the wrong size.

#include <QByteArray>
#include <QString>
#include <optional>

namespace velmora::pack {

struct FileRead {
    std::optional<QByteArray> bytes;
    QString reason; // why there are no bytes
};

FileRead readPackageFile(const QString& path);

// "" when the file of size bytes holds whole records; else what the client does with the rest.
QString partialRecordNote(qint64 size, int recordSize);

// "" when the test definition file has the record's size; else that it is truncated or
// oversized.
QString definitionSizeNote(qint64 size, int recordSize);

} // namespace velmora::pack
