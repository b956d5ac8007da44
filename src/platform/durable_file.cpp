/*
 * Replaces a file's contents through a temporary file beside it. writeTemporary writes and flushes
 * the temporary, replaceFileDurably renames it over the target and then flushes the folder with
 * syncFolder. Descriptor closes every descriptor opened here on each return path, so no early
 * return leaks one.
 */
#include "platform/durable_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velmora {
namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Clears fd_ first, so the destructor will not close the descriptor a second time; the result
    // reports whether close itself failed.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may store fewer bytes than asked, so the loop advances by what was written until
        // nothing is left.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        // A write interrupted by a signal is retried; any other error, or a write of zero bytes,
        // fails the whole copy.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

bool writeTemporary(const QByteArray& name, const QByteArray& bytes) {
    // O_TRUNC discards a temporary left over from an earlier failed attempt.
    Descriptor file(::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) return false;
    // fsync comes before close so the bytes are on the disk before the rename can expose them.
    return writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.close();
}

} // namespace

bool syncFolder(const QString& folder) {
    // An empty folder name means the current folder.
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    Descriptor dir(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

bool replaceFileDurably(const QString& path, const QByteArray& bytes,
                        const QString& temporarySuffix) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = QFile::encodeName(path + temporarySuffix);
    // rename returns nonzero on failure; on either failure the temporary is removed and the target
    // keeps its old contents.
    if (!writeTemporary(temporary, bytes) || ::rename(temporary.constData(), target.constData())) {
        ::unlink(temporary.constData());
        return false;
    }
    // The new file is complete on disk; a folder that cannot be flushed only loses durability.
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

} // namespace velmora
