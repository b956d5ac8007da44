/*
 * Judges a choice answer by counting flags and builds the feedback texts from fixed English
 * strings with CR LF line breaks.
 */
#include "delivery/judging.h"

namespace velmora::delivery {

AnswerStatus judgeChoices(const ChoiceFlags& correct, const ChoiceFlags& ticked) {
    int c = 0, r = 0, w = 0;
    for (int i = 0; i < kChoices; ++i) {
        if (correct[i]) ++c;
        // r counts ticked correct choices and w ticked wrong ones.
        if (ticked[i]) ++(correct[i] ? r : w);
    }
    if (r == c && w == 0) return AnswerStatus::Correct;
    // With A and C correct, ticking A alone gives r 1 of c 2 and w 0, so Partial; ticking A and B
    // gives w 1, so Wrong; ticking nothing is Wrong unless c is 0.
    if (w > 0 || r == 0) return AnswerStatus::Wrong;
    return AnswerStatus::Partial;
}

QString correctChoicesText(const ChoiceFlags& correct, const std::array<QString, kChoices>& texts) {
    QString result;
    for (int i = 0; i < kChoices; ++i)
        if (correct[i])
            result += QStringLiteral("(") + QChar(u'A' + i) + QStringLiteral(") ") + texts[i] +
                      QStringLiteral("\r\n");
    return result;
}

QString feedbackText(bool correct, const QString& correctAnswer, const QString& explanation) {
    const QString first = correct ? QStringLiteral("You have answered correctly.")
                                  : QStringLiteral("You have answered incorrectly.");
    return first + QStringLiteral("\r\n\r\nThe correct answer(s) are:\r\n\r\n") + correctAnswer +
           QStringLiteral("\r\n") + explanation;
}

} // namespace velmora::delivery
