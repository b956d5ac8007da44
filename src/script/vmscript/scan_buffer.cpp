#include "script/vmscript/scan_buffer.h"

#include <algorithm>

namespace velmora::script::vms {

ScanBuffer::ScanBuffer(const QString& text) {
    resetTo(text);
    atStart_ = true;
}

QStringView ScanBuffer::atPosition() const {
    if (atStart_) return {};
    return QStringView(rest_).mid(front_);
}

QChar ScanBuffer::current() const {
    return atStart_ || restSize() == 0 ? QChar() : rest_[front_];
}

bool ScanBuffer::startsWithAt(QStringView spelling, Qt::CaseSensitivity cs) const {
    return atPosition().startsWith(spelling, cs);
}

bool ScanBuffer::wholeTextStartsWith(QStringView spelling) const {
    if (passed_.size() >= spelling.size())
        return QStringView(passed_).startsWith(spelling, Qt::CaseInsensitive);
    const QString head = passed_ + QStringView(rest_).mid(front_, spelling.size() - passed_.size());
    return head.startsWith(spelling, Qt::CaseInsensitive);
}

QString ScanBuffer::wholeText() const {
    return passed_ + QStringView(rest_).mid(front_);
}

bool ScanBuffer::advance() {
    if (position() >= length()) return false;
    if (atStart_) {
        atStart_ = false;
        return true;
    }
    passed_.append(rest_[front_]);
    ++front_;
    return true;
}

void ScanBuffer::backUp() {
    if (atStart_) return;
    if (passed_.isEmpty()) {
        atStart_ = true;
        return;
    }
    makeRoom(1);
    rest_[--front_] = passed_.back();
    passed_.chop(1);
    checkedFrom_ = std::max(checkedFrom_, front_ + 1);
    tailClean_ = std::max(tailClean_, front_ + 1);
    if (firstClose_ >= 0 && firstClose_ < checkedFrom_) firstClose_ = -2;
}

void ScanBuffer::replaceAt(qsizetype n, QStringView value) {
    front_ += std::min(n, restSize());
    makeRoom(value.size());
    front_ -= value.size();
    std::copy(value.begin(), value.end(), rest_.begin() + front_);
    const qsizetype written = front_ + value.size();
    checkedFrom_ = std::max(checkedFrom_, written);
    tailClean_ = std::max(tailClean_, written);
    if (firstClose_ >= 0 && firstClose_ < checkedFrom_) firstClose_ = -2;
}

void ScanBuffer::skip(qsizetype n) {
    n = std::min(n, restSize());
    if (n <= 0) return;
    if (atStart_) {
        atStart_ = false;
        --n;
    }
    passed_.append(QStringView(rest_).mid(front_, n));
    front_ += n;
}

void ScanBuffer::resetTo(const QString& text) {
    passed_.clear();
    rest_ = text;
    front_ = 0;
    atStart_ = false;
    checkedFrom_ = 0;
    firstClose_ = -2;
    tailClean_ = rest_.size();
}

void ScanBuffer::makeRoom(qsizetype n) {
    if (front_ >= n) return;
    const qsizetype headroom = std::max<qsizetype>(n, restSize()) + 16;
    const qsizetype shift = headroom - front_;
    QString grown(headroom, QChar(u' '));
    grown.append(QStringView(rest_).mid(front_));
    rest_ = std::move(grown);
    front_ = headroom;
    checkedFrom_ = std::max<qsizetype>(checkedFrom_ + shift, front_);
    if (firstClose_ >= 0) firstClose_ += shift;
    tailClean_ = std::max<qsizetype>(tailClean_ + shift, front_);
}

qsizetype ScanBuffer::firstCloseFromPosition() {
    if (atStart_) return -1;
    const bool known = firstClose_ != -2 && front_ >= checkedFrom_ &&
                       (firstClose_ == -1 || front_ <= firstClose_);
    if (!known) {
        const bool extend = firstClose_ != -2 && front_ < checkedFrom_;
        const qsizetype stop = extend ? checkedFrom_ : rest_.size();
        const qsizetype found = QStringView(rest_).first(stop).indexOf(u')', front_);
        if (found >= 0 || !extend) firstClose_ = found;
        checkedFrom_ = front_;
    }
    return firstClose_ < 0 ? -1 : firstClose_ - front_;
}

qsizetype ScanBuffer::lastCloseFromPosition() {
    if (atStart_) return -1;
    for (qsizetype i = tailClean_ - 1; i >= front_; --i) {
        if (rest_[i] != u')') continue;
        tailClean_ = i + 1;
        return i - front_;
    }
    tailClean_ = front_;
    return -1;
}

} // namespace velmora::script::vms
