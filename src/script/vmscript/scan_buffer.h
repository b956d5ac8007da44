#pragma once
// The working text of one expansion: the characters before the scan position (already passed)
// and the characters from the scan position on. Values are inserted and tokens removed only at
// the scan position, so the passed part only grows at its end and the rest only changes at its
// front: both are cheap, and a whole expansion stays linear in the length of its text.
//
// Positions are 1-based as the scan counts them: position p is the p-th character; position 0
// stands before the first character.

#include <QString>
#include <QStringView>

namespace velmora::script::vms {

class ScanBuffer {
public:
    explicit ScanBuffer(const QString& text);

    qsizetype position() const { return passed_.size() + (atStart_ ? 0 : 1); }
    qsizetype length() const { return passed_.size() + restSize(); }
    // The text from the position on (empty at position 0 before the first advance).
    QStringView atPosition() const;
    QChar current() const; // the character at the position, or a null character
    bool startsWithAt(QStringView spelling, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // The spelling as it is written at the position (the same length).
    QString writtenAt(qsizetype length) const { return atPosition().left(length).toString(); }
    bool wholeTextStartsWith(QStringView spelling) const;
    QString wholeText() const;

    // The next character becomes the position (false when the position is the last character).
    bool advance();
    // The position moves back by one character (to 0 at the first).
    void backUp();
    // The n characters from the position on are replaced by value; the position stays.
    void replaceAt(qsizetype n, QStringView value);
    // The position moves forward over n characters (n may be 0).
    void skip(qsizetype n);
    // The whole text is replaced; the position becomes 1.
    void resetTo(const QString& text);

    // Offset from the position of the first ")" at or after it, or -1.
    qsizetype firstCloseFromPosition();
    // Offset from the position of the last ")" of the text, or -1 when it is not at or after
    // the position.
    qsizetype lastCloseFromPosition();

private:
    qsizetype restSize() const { return rest_.size() - front_; }
    void makeRoom(qsizetype n);

    QString passed_;     // characters before the position
    QString rest_;       // rest_[front_..] are the characters from the position on
    qsizetype front_ = 0;
    bool atStart_ = true; // position 0
    // rest_[noCloseFrom_..] holds no ")" below firstClose_ (or none at all when -1), and
    // rest_[tailClean_..] holds no ")" at all: the searches never read a stretch twice.
    qsizetype checkedFrom_ = 0;
    qsizetype firstClose_ = -1;
    qsizetype tailClean_ = 0;
};

} // namespace velmora::script::vms
