/*
 * Joins only the parts that are set: file "Test.dat", question 4 and no line give "Test.dat:
 * question 4: message", and a finding with none of them is the message alone.
 */
#include "pack/diagnostics.h"

namespace velmora::pack {

QString Finding::format() const {
    QString out = file;
    if (line > 0) out += QLatin1Char(':') + QString::number(line);
    if (!out.isEmpty()) out += QStringLiteral(": ");
    if (question > 0) {
        out += QStringLiteral("question ") + QString::number(question);
        if (!questionId.isEmpty()) out += QStringLiteral(" (ID ") + questionId + QLatin1Char(')');
        out += QStringLiteral(": ");
    }
    return out + message;
}

} // namespace velmora::pack
