/*
 * Builds the score report's label strings and bar widths as plain values that a window only has to
 * place.
 */
#include "scoring/report_labels.h"

#include "scoring/score_rules.h"

#include <algorithm>

namespace velmora::scoring {

QString resultHeaderText(const QString& studentName) {
    return QStringLiteral("Test Results :  ") +
           (studentName.isEmpty() ? QStringLiteral("Student") : studentName);
}

QString myScoreText(float score) {
    // Only the integer part is shown, so 79.9 reads "79".
    return QStringLiteral("Your Score          ") + QString::number(integerPart(score));
}

QString passingScoreText(double passingScore) {
    return QStringLiteral("Passing score     ") + passingScoreString(passingScore);
}

QString reportInfoText(const QString& date, const QString& elapsed) {
    return QStringLiteral("Date :  ") + date + QStringLiteral("            Elapsed Time :  ") +
           elapsed;
}

QString reportDate(const QDate& date) {
    return date.toString(QStringLiteral("M/d/yyyy"));
}

double reportBarWidth(double value, int scoreSystem) {
    // Example: 750 on system 1000 gives 750*4500/1000 = 3375 twips. Values above the system clamp
    // to 4500 and negatives clamp to 0.
    const double system = scoreSystem == 0 ? 1000.0 : scoreSystem;
    return std::clamp(value * ReportBarFullWidth / system, 0.0, ReportBarFullWidth);
}

QString gradeLabelText(float score, double passingScore) {
    // The integer part is compared, so 69.9 against a passing score of 70 fails.
    return gradeText(integerPart(score) >= passingScore);
}

} // namespace velmora::scoring
