/*
 * Text and statistics helpers shared by the summary and the printed reports; they read only
 * ReportQuestion values and touch no files.
 */
#include "scoring/report_data.h"

#include <QHash>

namespace velmora::scoring {

namespace {

QString letterTag(int index) {
    // Index 0 gives "(A) " and index 7 gives "(H) ".
    return QStringLiteral("(") + QChar(u'A' + index) + QStringLiteral(") ");
}

QString lettersWhere(const std::array<bool, ReportChoiceCount>& flags) {
    QString text;
    for (int i = 0; i < ReportChoiceCount; ++i)
        if (flags[i]) text += letterTag(i);
    return text;
}

} // namespace

bool listedInStudyAid(const ReportQuestion& question) {
    return question.score.status != StatusCorrect && question.weightText != QLatin1String("0");
}

std::vector<CategoryStat> categoryStatistics(const std::vector<ReportQuestion>& questions) {
    std::vector<CategoryStat> stats;
    QHash<QString, std::size_t> index;
    for (const ReportQuestion& q : questions) {
        // The hash maps each category to its slot in stats, so a category keeps the place of its
        // first question and later questions add to that slot.
        auto it = index.constFind(q.category);
        if (it == index.constEnd()) {
            it = index.insert(q.category, stats.size());
            stats.push_back(CategoryStat{q.category});
        }
        CategoryStat& stat = stats[*it];
        ++stat.questions;
        if (q.score.status == StatusCorrect) ++stat.correct;
        // Earned points are added for every question, not only correct ones, so partial credit
        // counts toward the category.
        stat.points += earnedPoints(q.score);
    }
    return stats;
}

QString answerKeyForDisplay(const QString& key) {
    const qsizetype marker = key.indexOf(QLatin1String("#HIDDEN"), 0, Qt::CaseInsensitive);
    if (marker < 0) return key;
    // Example: in "cat, #HIDDEN x" the marker is at 5, so left(3) gives "cat". A marker at
    // position 0 or 1 gives an empty string through the max with 0.
    return key.left(std::max<qsizetype>(0, marker - 2));
}

QString studentChoiceText(const ReportQuestion& question) {
    if (!question.typedAnswer) return lettersWhere(question.selected);
    // The stored typed answer is trimmed before quoting.
    const QString typed = question.studentTyped ? question.studentTyped->trimmed()
                                                : QString::fromLatin1(NoAnswerGiven);
    return u'"' + typed + u'"';
}

QString correctLettersText(const ReportQuestion& question) {
    return lettersWhere(question.correct);
}

} // namespace velmora::scoring
