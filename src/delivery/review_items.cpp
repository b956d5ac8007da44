/*
 * Builds the review list lines from the question state table. Each position from 1 to the table's
 * size is looked up, kept only when marked unless full is set, labelled, and given a detail from
 * its ticks or typed answer. reviewItemPosition reads the number back from a label.
 */
#include "delivery/review_items.h"

#include "delivery/typed_answer.h"

namespace velmora::delivery {

QString reviewDetail(const data::QuestionStateRecord& state) {
    QString letters;
    for (int i = 0; i < 8; ++i)
        if (state.isSelected(i)) letters += QChar(u'A' + i) + QStringLiteral(" ");
    if (!letters.isEmpty()) return QStringLiteral("Selected: ") + letters;
    // Ticked choices take precedence; a typed answer shows only when nothing is ticked.
    if (!state.typedAnswerIsUnset())
        return QStringLiteral("Answer: ") + trimBlanks(state.typedAnswer());
    return QStringLiteral("Selected: N/A");
}

std::vector<ReviewItem> reviewItems(const data::QuestionStateTable& states, bool full,
                                    bool threeDigits) {
    std::vector<ReviewItem> items;
    for (int n = 1; n <= states.size(); ++n) {
        const data::QuestionStateRecord* state = states.find(n);
        if (!full && !state->marked()) continue;
        const QString number =
            threeDigits ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : QString::number(n);
        items.push_back({n, QStringLiteral("Question ") + number, reviewDetail(*state)});
    }
    return items;
}

int reviewItemPosition(const QString& label) {
    const QString prefix = QStringLiteral("Question ");
    if (!label.startsWith(prefix)) return 0;
    // toInt gives 0 for text that is not a number, the same as a label without the prefix.
    return label.mid(prefix.size()).trimmed().toInt();
}

bool anyMarked(const data::QuestionStateTable& states, int upTo) {
    for (int n = 1; n <= upTo; ++n) {
        const data::QuestionStateRecord* state = states.find(n);
        // A position without a record counts as unmarked.
        if (state && state->marked()) return true;
    }
    return false;
}

} // namespace velmora::delivery
