/*
 * Turns a path into bytes or into a reason they cannot be had. The file's status is checked before
 * opening, so folders, pipes, sockets, devices, link loops and dangling links each get their own
 * message, and only a regular file is opened and read whole. Two helpers word the notes for a
 * record file whose size is not a multiple of its record size, and for a definition whose size
 * differs from its record.
 */
#include "pack/package_files.h"

#include "data/record_file.h"

#include <QFile>
#include <filesystem>

namespace velmora::pack {
namespace {

namespace fs = std::filesystem;

// Why path cannot be read as a regular file, or "" when it can be opened.
QString notAFileReason(const QString& path) {
    // fs::status follows links, so a dangling link shows as not_found and a loop as an error code;
    // the error_code overload reports these instead of throwing.
    std::error_code ec;
    const fs::file_status status = fs::status(fs::path(QFile::encodeName(path).toStdString()), ec);
    if (ec == std::errc::too_many_symbolic_link_levels) return QStringLiteral("is a link loop");
    // Tested before the general error so a missing target gets its own wording.
    if (status.type() == fs::file_type::not_found)
        return QStringLiteral("is a link to a file that does not exist");
    if (ec) return QString::fromStdString(ec.message());
    if (status.type() == fs::file_type::directory) return QStringLiteral("is a folder, not a file");
    // Anything that is not regular is refused here, so it is never opened.
    if (status.type() != fs::file_type::regular)
        return QStringLiteral("is not a regular file (a pipe, socket or device)");
    return {};
}

} // namespace

FileRead readPackageFile(const QString& path) {
    if (QString reason = notAFileReason(path); !reason.isEmpty()) return {std::nullopt, reason};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot be read (%1)").arg(file.errorString())};
    return {file.readAll(), {}};
}

// recordSize must be above 0. Example: size 250 with recordSize 100 leaves rest 50; the note then
// tells whether recordCountForLength counts that third record (3 > 2) or drops it.
QString partialRecordNote(qint64 size, int recordSize) {
    const qint64 rest = size % recordSize;
    if (rest == 0) return {};
    const bool counted = data::recordCountForLength(size, recordSize) > size / recordSize;
    return QStringLiteral("the last record is partial (%1 of %2 bytes); the client %3")
        .arg(rest)
        .arg(recordSize)
        .arg(counted ? QStringLiteral("reads it completed with zero bytes")
                     : QStringLiteral("leaves it out"));
}

// Only the exact size gives no note: with recordSize 100, a size of 90 is truncated and 110 is
// oversized.
QString definitionSizeNote(qint64 size, int recordSize) {
    if (size < recordSize)
        return QStringLiteral("the test definition is truncated: %1 of %2 bytes")
            .arg(size)
            .arg(recordSize);
    if (size > recordSize)
        return QStringLiteral("the test definition is oversized: %1 bytes where it has %2; the "
                              "rest is not read")
            .arg(size)
            .arg(recordSize);
    return {};
}

} // namespace velmora::pack
