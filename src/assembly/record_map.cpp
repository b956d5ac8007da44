/*
 * Opens a question file with QFile and maps the whole of it with mmap, shared, read-only or
 * read-write. Whole records are read and written in place. A trailing partial record is copied
 * into a buffer padded with zero bytes. close unmaps the file and resets every field except the
 * error text; open calls close first, so one map can be reopened.
 */
#include "assembly/record_map.h"

#include "data/question_record.h"
#include "data/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace velmora::assembly {

// The map and the data layer must agree on the record size.
static_assert(RecordMap::kSize == data::QuestionRecordSize);

RecordMap::~RecordMap() {
    close();
}

bool RecordMap::open(const QString& path, Mode mode) {
    close();
    file_.setFileName(path);
    // ExistingOnly makes a missing file an error in ReadWrite mode, rather than creating it empty.
    if (!file_.open(mode == Mode::Read ? QIODevice::ReadOnly
                                       : QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        error_ = file_.errorString();
        return false;
    }
    size_ = file_.size();
    count_ = static_cast<int>(data::recordCountForLength(size_, kSize));
    // For a file of 2 × 9188 + 5000 bytes, whole_ is 2 and count_ is 3, because 5000 is more than
    // half a record.
    whole_ = static_cast<int>(std::min<qint64>(count_, size_ / kSize));
    // An empty file is not mapped: data_ stays null and there are no records.
    if (size_ > 0) {
        // The pages are mapped all at once (the file is usually read whole), not by a fault on
        // every first touch.
        const int protection = mode == Mode::Read ? PROT_READ : PROT_READ | PROT_WRITE;
        void* mapped = ::mmap(nullptr, std::size_t(size_), protection, MAP_SHARED | MAP_POPULATE,
                              file_.handle(), 0);
        if (mapped == MAP_FAILED) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            close();
            return false;
        }
        data_ = static_cast<uchar*>(mapped);
    }
    if (count_ > whole_) {
        partial_ = QByteArray(kSize, '\0');
        const qint64 start = qint64(whole_) * kSize;
        // Only the bytes present in the file are copied; the rest of the buffer stays 0.
        std::memcpy(partial_.data(), data_ + start, static_cast<std::size_t>(size_ - start));
    }
    return true;
}

void RecordMap::close() {
    // The mapping is MAP_SHARED, so writes through mutableRecord reach the file.
    if (data_) ::munmap(data_, std::size_t(size_));
    data_ = nullptr;
    if (file_.isOpen()) file_.close();
    size_ = 0;
    count_ = whole_ = 0;
    partial_.clear();
}

QByteArrayView RecordMap::record(int index) const {
    if (index < 0 || index >= count_) return {};
    // The partial record is served from the copy, so changes never reach the file, and
    // mutableRecord refuses it.
    if (index >= whole_) return QByteArrayView(partial_);
    return QByteArrayView(reinterpret_cast<const char*>(data_) + qint64(index) * kSize, kSize);
}

char* RecordMap::mutableRecord(int index) {
    if (index < 0 || index >= whole_) return nullptr;
    return reinterpret_cast<char*>(data_) + qint64(index) * kSize;
}

} // namespace velmora::assembly
