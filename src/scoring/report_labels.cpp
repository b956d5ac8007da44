#include "scoring/report_labels.h"

#include "scoring/score_rules.h"

namespace velmora::scoring {

QString resultHeaderText(const QString& studentName) {
    return QStringLiteral("Test Results :  ") +
           (studentName.isEmpty() ? QStringLiteral("Student") : studentName);
}

QString myScoreText(float score) {
    return QStringLiteral("Your Score          ") + QString::number(integerPart(score));
}

QString passingScoreText(int passingScore) {
    return QStringLiteral("Passing score     ") + QString::number(passingScore);
}

QString reportInfoText(const QString& date, const QString& elapsed) {
    return QStringLiteral("Date :  ") + date + QStringLiteral("            Elapsed Time :  ") +
           elapsed;
}

QString reportDate(const QDate& date) {
    return date.toString(QStringLiteral("M/d/yyyy"));
}

double reportBarWidth(double value, int scoreSystem) {
    double width = value * 4.5;
    if (scoreSystem != 1000 && scoreSystem != 0)
        width *= static_cast<double>(roundHalfEven(1000.0 / scoreSystem));
    return width;
}

QString gradeLabelText(float score, int passingScore) {
    return gradeText(integerPart(score) >= passingScore);
}

} // namespace velmora::scoring
