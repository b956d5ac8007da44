/*
 * Builds the content of the question count window from the definition's count. The total becomes
 * both the figure in the message and the length of the entry list, and a chosen entry is mapped
 * back into the count text that preparation uses.
 */
#include "assembly/question_count.h"

#include "data/field_record.h"

#include <algorithm>

namespace velmora::assembly {
namespace {

bool isAll(const QString& text) {
    return text.trimmed().compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
}

} // namespace

QuestionCountChoice QuestionCountChoice::from(const QString& definitionCount, int poolRecords) {
    QuestionCountChoice choice;
    const QString count = definitionCount.trimmed();
    // "0" or "ALL" stand for the whole pool, as both the number and the text shown.
    if (count == QLatin1String("0") || isAll(count)) {
        choice.total = poolRecords;
        choice.totalText = QString::number(poolRecords);
    } else {
        // The leading number is clamped to 0 to 1,000,000 because entries() makes one list entry
        // per question; the text is shown as written.
        choice.total =
            static_cast<int>(std::clamp<long long>(data::leadingNumber(count), 0, 1'000'000));
        choice.totalText = count;
    }
    return choice;
}

QString QuestionCountChoice::message() const {
    return QLatin1String("This test has a total of ") + totalText +
           QLatin1String(" questions available. ") +
           QLatin1String("Please select from the selector box how many of these ") +
           QLatin1String("questions you would like to take during this session.");
}

QStringList QuestionCountChoice::entries() const {
    QStringList list;
    list.reserve(total + 1);
    list.append(QStringLiteral("All"));
    for (int i = 1; i <= total; ++i)
        list.append(QLatin1Char(' ') + QString::number(i));
    return list;
}

QString QuestionCountChoice::resultFor(const QString& entry) const {
    return isAll(entry) ? QString::number(total) : entry;
}

} // namespace velmora::assembly
