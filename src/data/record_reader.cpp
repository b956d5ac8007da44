/*
 * Reads a fixed-length record file through one POSIX descriptor, which open keeps until close or
 * destruction. Reads use positioned pread calls, so no shared file offset matters between them.
 * open stores the size and derives count_ (rounded as recordCountForLength rounds) and whole_
 * (records lying entirely in the file). read checks a range against count_ and hands it to
 * readBytes, which zero-fills whatever lies past the end. forEach walks all records in pieces of
 * pieceRecords_ through the reused buffer_, so each view it passes on lasts only until the next
 * piece is read.
 */
#include "data/record_reader.h"

#include "data/record_file.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::data {
namespace {

// About half a megabyte a piece: few calls for a large file, a buffer small enough to stay warm.
constexpr qint64 kPieceBytes = 512 * 1024;

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

RecordReader::RecordReader(int recordSize)
    : recordSize_(std::max(recordSize, 1)),
      pieceRecords_(std::max<qint64>(1, kPieceBytes / recordSize_)) {}

RecordReader::~RecordReader() {
    close();
}

bool RecordReader::open(const QString& path) {
    // Reopening releases any descriptor held so far and resets the counts.
    close();
    path_ = path;
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        error_ = systemError(errno);
        // close sets fd_ to -1, so later reads are refused by read's range check rather than using
        // a failed descriptor.
        close();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error_ = QStringLiteral("not a file");
        close();
        return false;
    }
    size_ = info.st_size;
    count_ = recordCountForLength(size_, recordSize_);
    // Size 35 with record size 10 gives count 4 but only 3 whole records; size 34 gives 3 and 3.
    whole_ = std::min<qint64>(count_, size_ / recordSize_);
    return true;
}

void RecordReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = count_ = whole_ = 0;
}

bool RecordReader::readBytes(qint64 offset, qint64 length, char* out) {
    // The bytes past the end of the file (of a partial last record) read as 0.
    const qint64 present = std::clamp<qint64>(size_ - offset, 0, length);
    // With size 35, offset 30 and length 10, present is 5: bytes 5 to 9 of out are zeroed and only
    // 5 bytes are read.
    std::memset(out + present, 0, static_cast<std::size_t>(length - present));
    qint64 done = 0;
    while (done < present) {
        const ssize_t got = ::pread(fd_, out + done, static_cast<std::size_t>(present - done),
                                    off_t(offset + done));
        // A read interrupted by a signal is retried at the same position.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // pread returning 0 before present bytes means the file shrank since open measured it.
            error_ = got < 0 ? systemError(errno) : QStringLiteral("the file became shorter");
            return false;
        }
        done += got;
    }
    return true;
}

bool RecordReader::read(qint64 first, qint64 n, char* out) {
    // first + n must stay within count_, which includes the zero-completed partial last record.
    if (fd_ < 0 || first < 0 || n < 0 || first + n > count_) {
        error_ = QStringLiteral("no such record");
        return false;
    }
    return readBytes(first * recordSize_, n * recordSize_, out);
}

bool RecordReader::forEach(const std::function<void(qint64, QByteArrayView)>& visit) {
    buffer_.resize(static_cast<std::size_t>(pieceRecords_ * recordSize_));
    for (qint64 first = 0; first < count_; first += pieceRecords_) {
        const qint64 n = std::min(pieceRecords_, count_ - first);
        if (!read(first, n, buffer_.data())) return false;
        for (qint64 i = 0; i < n; ++i)
            visit(first + i, QByteArrayView(buffer_.data() + i * recordSize_, recordSize_));
    }
    return true;
}

} // namespace velmora::data
