#pragma once
// The label texts and bar widths of the score report window, without widgets.

#include <QDate>
#include <QString>

namespace velmora::scoring {

// "Test Results :  " + name ("Student" when empty).
QString resultHeaderText(const QString& studentName);
// "Your Score          " + integer part of the score.
QString myScoreText(float score);
// "Passing score     " + passing score.
QString passingScoreText(double passingScore);
// "Date :  " + date + "            Elapsed Time :  " + elapsed.
QString reportInfoText(const QString& date, const QString& elapsed);
// The system date as the report shows it (month/day/year without leading zeros).
QString reportDate(const QDate& date);
// The score bars are 4500 twips at full score.
inline constexpr double ReportBarFullWidth = 4500.0;
// Width of a score bar in twips: value / scoreSystem of the full width (0 counts as 1000), held
// between 0 and the full width, so a full score fills the bar for every score system.
double reportBarWidth(double value, int scoreSystem);
// The grade label: "FAIL" when the integer part of the score is below the passing score.
QString gradeLabelText(float score, double passingScore);
// Caption of the summary box when the summary is too large for it.
inline constexpr char SummaryTooLarge[] =
    "Test Summary is too large to display here. Use the Print functions to view.";
// The most characters the plain summary box holds.
inline constexpr int SummaryTextLimit = 65535;

} // namespace velmora::scoring
