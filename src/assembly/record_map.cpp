#include "assembly/record_map.h"

#include "data/question_record.h"
#include "data/record_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velmora::assembly {

namespace {
constexpr int kSize = data::QuestionRecordSize;
}

RecordMap::~RecordMap() {
    close();
}

bool RecordMap::open(const QString& path, Mode mode) {
    close();
    file_.setFileName(path);
    if (!file_.open(mode == Mode::Read ? QIODevice::ReadOnly
                                       : QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        error_ = file_.errorString();
        return false;
    }
    size_ = file_.size();
    count_ = static_cast<int>(data::recordCountForLength(size_, kSize));
    whole_ = static_cast<int>(std::min<qint64>(count_, size_ / kSize));
    if (size_ > 0) {
        data_ = file_.map(0, size_);
        if (!data_) {
            error_ = file_.errorString();
            close();
            return false;
        }
    }
    if (count_ > whole_) {
        partial_ = QByteArray(kSize, '\0');
        const qint64 start = qint64(whole_) * kSize;
        std::memcpy(partial_.data(), data_ + start, static_cast<std::size_t>(size_ - start));
    }
    return true;
}

void RecordMap::close() {
    if (data_) file_.unmap(data_);
    data_ = nullptr;
    if (file_.isOpen()) file_.close();
    size_ = 0;
    count_ = whole_ = 0;
    partial_.clear();
}

QByteArrayView RecordMap::record(int index) const {
    if (index < 0 || index >= count_) return {};
    if (index >= whole_) return QByteArrayView(partial_);
    return QByteArrayView(reinterpret_cast<const char*>(data_) + qint64(index) * kSize, kSize);
}

char* RecordMap::mutableRecord(int index) {
    if (index < 0 || index >= whole_) return nullptr;
    return reinterpret_cast<char*>(data_) + qint64(index) * kSize;
}

void RecordMap::swapRecords(int a, int b) {
    char* first = mutableRecord(a);
    char* second = mutableRecord(b);
    if (!first || !second || first == second) return;
    std::array<char, kSize> held;
    std::memcpy(held.data(), first, kSize);
    std::memcpy(first, second, kSize);
    std::memcpy(second, held.data(), kSize);
}

} // namespace velmora::assembly
