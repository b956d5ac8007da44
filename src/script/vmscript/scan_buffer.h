#pragma once
// The working text of one expansion, kept in one gap buffer: the characters before the scan
// position (already passed), a gap, and the characters from the scan position on. Values are
// inserted and tokens removed only at the scan position, so the passed part only grows at its
// end and the rest only changes at its front: both are cheap, and a whole expansion stays
// linear in the length of its text with a single allocation for it.
//
// Positions are 1-based as the scan counts them: position p is the p-th character; position 0
// stands before the first character.

#include <QString>
#include <QStringView>

namespace velmora::script::vms {

class ScanBuffer {
public:
    // The text followed by suffix; the position is 0.
    ScanBuffer(QStringView text, QStringView suffix);

    qsizetype position() const { return passedEnd_ + (atStart_ ? 0 : 1); }
    qsizetype length() const { return passedEnd_ + restSize(); }
    // The text from the position on (empty at position 0).
    QStringView atPosition() const;
    QChar current() const; // the character at the position, or a null character
    bool startsWithAt(QStringView spelling, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // The spelling as it is written at the position (the same length).
    QString writtenAt(qsizetype length) const { return atPosition().left(length).toString(); }
    bool wholeTextStartsWith(QStringView spelling) const;
    QString wholeText() const;
    // The whole text, leaving the buffer empty.
    QString take();

    // The next character becomes the position (false when the position is the last character).
    bool advance();
    // The position moves back by one character (to 0 at the first).
    void backUp();
    // The n characters from the position on are replaced by value; the position stays.
    void replaceAt(qsizetype n, QStringView value);
    // The position moves forward over n characters (n may be 0).
    void skip(qsizetype n);
    // The whole text is replaced; the position becomes 1.
    void resetTo(QStringView text);

    // Offset from the position of the first ")" at or after it, or -1.
    qsizetype firstCloseFromPosition();
    // Offset from the position of the last ")" of the text, or -1 when it is not at or after
    // the position.
    qsizetype lastCloseFromPosition();

private:
    qsizetype restSize() const { return buffer_.size() - front_; }
    QStringView passed() const { return QStringView(buffer_).first(passedEnd_); }
    void fill(QStringView text, QStringView suffix);
    void makeRoom(qsizetype n);
    void written(qsizetype end);

    QString buffer_;         // passed characters, gap, rest
    qsizetype passedEnd_ = 0; // buffer_[0, passedEnd_) are the passed characters
    qsizetype front_ = 0;     // buffer_[front_, end) are the characters from the position on
    bool atStart_ = true;     // position 0
    // buffer_[checkedFrom_, firstClose_) holds no ")" and buffer_[firstClose_] is one (-1: none
    // up to the end; -2: not known); buffer_[tailClean_, end) holds no ")". The searches never
    // read a stretch twice.
    qsizetype checkedFrom_ = 0;
    qsizetype firstClose_ = -2;
    qsizetype tailClean_ = 0;
};

} // namespace velmora::script::vms
