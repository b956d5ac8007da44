#pragma once
// The content of the question count window (frmNQuestions), without widgets: the total, the
// explanatory text, the list entries and the meaning of the chosen entry.

#include <QString>
#include <QStringList>

namespace velmora::assembly {

struct QuestionCountChoice {
    QString totalText; // as shown in the message
    int total = 0;     // as a number

    // total: the definition's question count; "0" or "ALL" (trimmed, any case) stand for the
    // number of records of the pool.
    static QuestionCountChoice from(const QString& definitionCount, int poolRecords);

    QString message() const;
    // "All", then " 1" to " total".
    QStringList entries() const;
    // The window's answer for a chosen entry: "All" (trimmed, any case) is the total as a
    // number, anything else the entry as it stands.
    QString resultFor(const QString& entry) const;
};

} // namespace velmora::assembly
