/*
 * Keeps one expansion's text as passed characters, a gap of spaces, and the rest from the position
 * on. advance and skip copy characters from the rest's front to the passed end, while backUp and
 * replaceAt write into the end of the gap, and makeRoom grows the gap when it is too small. The
 * two ")" searches share checkedFrom_, firstClose_ and tailClean_. Every write at the rest's front
 * goes through written, and every move of the rest through makeRoom shifts them, which keeps the
 * cached answers true.
 */
#include "script/vmscript/scan_buffer.h"

#include <algorithm>

namespace velmora::script::vms {

ScanBuffer::ScanBuffer(QStringView text, QStringView suffix) {
    fill(text, suffix);
}

QStringView ScanBuffer::atPosition() const {
    if (atStart_) return {};
    return QStringView(buffer_).mid(front_);
}

QChar ScanBuffer::current() const {
    return atStart_ || restSize() == 0 ? QChar() : buffer_[front_];
}

bool ScanBuffer::startsWithAt(QStringView spelling, Qt::CaseSensitivity cs) const {
    return atPosition().startsWith(spelling, cs);
}

bool ScanBuffer::wholeTextStartsWith(QStringView spelling) const {
    // When the passed part alone is as long as the spelling, only it is compared; otherwise just
    // enough rest characters are added to reach the spelling's length.
    if (passedEnd_ >= spelling.size()) return passed().startsWith(spelling, Qt::CaseInsensitive);
    const QString head =
        passed() + QStringView(buffer_).mid(front_, spelling.size() - passedEnd_);
    return head.startsWith(spelling, Qt::CaseInsensitive);
}

QString ScanBuffer::wholeText() const {
    return passed() + QStringView(buffer_).mid(front_);
}

QString ScanBuffer::take() {
    // Closes the gap and leaves buffer_ moved-from with the position back at 0; passed "ab", a gap
    // of 64 and rest "cd" give "abcd".
    std::copy(buffer_.cbegin() + front_, buffer_.cend(), buffer_.begin() + passedEnd_);
    buffer_.truncate(passedEnd_ + restSize());
    passedEnd_ = front_ = 0;
    atStart_ = true;
    return std::move(buffer_);
}

bool ScanBuffer::advance() {
    if (position() >= length()) return false;
    // At position 0 the first character already sits at front_, so becoming position 1 moves
    // nothing.
    if (atStart_) {
        atStart_ = false;
        return true;
    }
    buffer_[passedEnd_++] = buffer_[front_++];
    return true;
}

void ScanBuffer::backUp() {
    if (atStart_) return;
    // From position 1 the position's character is already the rest's front, so only the flag
    // changes.
    if (passedEnd_ == 0) {
        atStart_ = true;
        return;
    }
    makeRoom(1);
    buffer_[--front_] = buffer_[--passedEnd_];
    written(front_ + 1);
}

void ScanBuffer::replaceAt(qsizetype n, QStringView value) {
    // The n characters are dropped by moving front_, clamped to the rest, and value is written
    // into the gap just before it; rest "$x)abc" with n 3 and value "42" becomes "42abc".
    front_ += std::min(n, restSize());
    makeRoom(value.size());
    front_ -= value.size();
    std::copy(value.begin(), value.end(), buffer_.begin() + front_);
    written(front_ + value.size());
}

void ScanBuffer::skip(qsizetype n) {
    n = std::min(n, restSize());
    if (n <= 0) return;
    // From position 0 the first skipped character becomes a position without being passed: skip(3)
    // leaves passedEnd_ 2 and position 3.
    if (atStart_) {
        atStart_ = false;
        --n;
    }
    std::copy(buffer_.cbegin() + front_, buffer_.cbegin() + front_ + n, buffer_.begin() + passedEnd_);
    passedEnd_ += n;
    front_ += n;
}

void ScanBuffer::resetTo(QStringView text) {
    fill(text, {});
    // fill leaves atStart_ alone; clearing it gives position 1.
    atStart_ = false;
}

void ScanBuffer::fill(QStringView text, QStringView suffix) {
    // Room in the gap for the values that replace tokens near the start.
    const qsizetype gap = 64 + (text.size() + suffix.size()) / 8;
    buffer_.clear();
    buffer_.reserve(gap + text.size() + suffix.size());
    buffer_.fill(QChar(u' '), gap);
    buffer_.append(text);
    buffer_.append(suffix);
    passedEnd_ = 0;
    front_ = gap;
    checkedFrom_ = front_;
    firstClose_ = -2;
    tailClean_ = buffer_.size();
}

// The rest moves so that the gap holds at least n characters.
void ScanBuffer::makeRoom(qsizetype n) {
    if (front_ - passedEnd_ >= n) return;
    // The gap grows to n or half the length, plus 64, so a run of small inserts does not
    // reallocate each time; length 1000 with n 10 gives 564.
    const qsizetype gap = std::max<qsizetype>(n, length() / 2) + 64;
    QString grown;
    grown.reserve(passedEnd_ + gap + restSize());
    grown.append(passed());
    grown.append(QString(gap, QChar(u' ')));
    grown.append(QStringView(buffer_).mid(front_));
    const qsizetype shift = passedEnd_ + gap - front_;
    buffer_ = std::move(grown);
    front_ += shift;
    // The cached indices move with the rest, and no bound may fall before the new front.
    checkedFrom_ = std::max<qsizetype>(checkedFrom_ + shift, front_);
    if (firstClose_ >= 0) firstClose_ += shift;
    tailClean_ = std::max<qsizetype>(tailClean_ + shift, front_);
}

// Characters up to end were written at the front of the rest: what the searches knew about
// them no longer holds.
void ScanBuffer::written(qsizetype end) {
    checkedFrom_ = std::max(checkedFrom_, end);
    tailClean_ = std::max(tailClean_, end);
    // A cached first ")" that now lies before checkedFrom_ no longer satisfies the rule and is
    // marked unknown.
    if (firstClose_ >= 0 && firstClose_ < checkedFrom_) firstClose_ = -2;
}

qsizetype ScanBuffer::firstCloseFromPosition() {
    if (atStart_) return -1;
    const bool known = firstClose_ != -2 && front_ >= checkedFrom_ &&
                       (firstClose_ == -1 || front_ <= firstClose_);
    if (!known) {
        // If only characters before checkedFrom_ were written since, only that stretch is
        // searched, and when it holds no ")" the earlier answer stands.
        const bool extend = firstClose_ != -2 && front_ < checkedFrom_;
        const qsizetype stop = extend ? checkedFrom_ : buffer_.size();
        const qsizetype found = QStringView(buffer_).first(stop).indexOf(u')', front_);
        if (found >= 0 || !extend) firstClose_ = found;
        checkedFrom_ = front_;
    }
    return firstClose_ < 0 ? -1 : firstClose_ - front_;
}

qsizetype ScanBuffer::lastCloseFromPosition() {
    if (atStart_) return -1;
    for (qsizetype i = tailClean_ - 1; i >= front_; --i) {
        if (buffer_[i] != u')') continue;
        // The ")" found stays inside the searched tail, so the next call finds it at once without
        // rereading what lies after it.
        tailClean_ = i + 1;
        return i - front_;
    }
    tailClean_ = front_;
    return -1;
}

} // namespace velmora::script::vms
