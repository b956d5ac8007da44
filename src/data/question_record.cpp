/*
 * Converts choice letters to indexes and back, shortens categories for display, and derives values
 * from QuestionRecord's text fields, where flags are the texts "1" and "0".
 */
#include "data/question_record.h"

namespace velmora::data {

int choiceIndex(QStringView letter) {
    // For example, "c" gives 2 after upper-casing, while "I" and "AB" give -1.
    if (letter.size() != 1) return -1;
    const char16_t c = letter[0].toUpper().unicode();
    return (c >= u'A' && c < u'A' + ChoiceCount) ? int(c - u'A') : -1;
}

QChar choiceLetter(int index) {
    return QChar(u'A' + index);
}

QString displayCategory(const QString& category) {
    const qsizetype marker = category.indexOf(QLatin1String("#HIDDEN"));
    if (marker < 0) return category;
    // The cut is clamped at 0, so a marker at position 0 or 1 gives the empty text. The marker
    // match is case-sensitive.
    return category.left(std::max<qsizetype>(0, marker - 2));
}

QString QuestionRecord::shortId() const {
    // The ID is padded before the right 6 characters are taken: "42" gives "000042", and "1234567"
    // gives "234567".
    const QString padded = QLatin1String("000000") + id();
    return padded.right(6);
}

QString QuestionRecord::internalStyle() const {
    const QString kind = answerKind();
    if (kind == QLatin1String("1")) return QString::fromLatin1(StyleMultipleChoice);
    if (kind == QLatin1String("2")) return QString::fromLatin1(StyleTrueFalse);
    if (kind == QLatin1String("3")) return QString::fromLatin1(StyleTyped);
    return QString::fromLatin1(StyleUnknown);
}

bool QuestionRecord::isCorrectChoice(int index) const {
    return text(QuestionField::CorrectFlag, index) == QLatin1String("1");
}

int QuestionRecord::scoreWeight() const {
    return static_cast<int>(leadingNumber(text(QuestionField::ScoreWeight)));
}

bool QuestionRecord::hasExhibit() const {
    const QString name = exhibit();
    // An empty name, or one ending in "NONE" in exactly that case (such as "FIG_NONE"), means no
    // exhibit.
    return !name.isEmpty() && name.right(4) != QLatin1String("NONE");
}

bool QuestionRecord::setCorrectChoice(int index, bool correct) {
    return setText(QuestionField::CorrectFlag, index, correct ? "1" : "0");
}

bool QuestionRecord::setScoreWeight(int weight) {
    return setText(QuestionField::ScoreWeight, QString::number(weight));
}

bool QuestionRecord::setAnsweredCorrectly(bool correct) {
    return setText(QuestionField::AnsweredCorrectly, correct ? "1" : "0");
}

} // namespace velmora::data
