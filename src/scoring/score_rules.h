#pragma once
// The rules of the score: point values of the weight levels, the score itself, the running score
// display of the main window, the progressive percentage and the pass rule. Plain values in,
// plain values out; every number that the student sees is a 32-bit float as the test stores it.

#include <QString>
#include <array>
#include <span>

namespace velmora::scoring {

inline constexpr int MaxWeightLevel = 9;
inline constexpr int DefaultScoreSystem = 100;
inline constexpr int DefaultPassingScore = 75;

// Factor of a weight level relative to level 5; 0 for levels outside 1..9.
float weightFactor(int level);
// Share of the point value that a partly correct answer earns, by partial-credit mode 1..6.
float partialCreditShare(int mode);

// Points of each weight level; index 0 (and anything outside 1..9) is worth 0.
struct PointValueTable {
    std::array<float, MaxWeightLevel + 1> byLevel{};
    float value(int level) const;
};

// Point values of the levels for a test whose questions have these weight levels, scored out of
// scoreSystem points (0 counts as 1000). Without questions every level is worth 1000.
PointValueTable ComputePointValues(std::span<const int> weightLevels, int scoreSystem);

// Answer status of a question state.
enum AnswerStatus { StatusWrong = 0, StatusCorrect = 1, StatusPartial = 2 };

// What the score needs to know of one question state.
struct ScoredQuestion {
    int status = StatusWrong;
    float points = 0.0f;
    int partialMode = 0; // the stored partial-credit mode read as a whole number
    int viewCount = 0;
};

// Points one question contributes: its points when correct, the partial share when partly correct.
float earnedPoints(const ScoredQuestion& question);
// The sum of earnedPoints over every question, added in position order in single precision.
float RecomputeScore(std::span<const ScoredQuestion> questions);

// The score shown in the main window: the integer part of the score, or scoreSystem when every
// question is correct (so float rounding never shows 99 of 100 for a perfect test).
int displayedScore(float score, std::span<const ScoredQuestion> questions, int scoreSystem);
// "Score: " + displayed + "/" + scoreSystem.
QString scoreLabelText(int displayed, int scoreSystem);
// Width of the bar ScoreBarData in twips: displayed x 1330 / scoreSystem (the frame is 1365).
int scoreBarWidthTwips(int displayed, int scoreSystem);

// Percentage correct among the questions left at least once, plus 0.1, rounded half to even.
int progressiveValue(std::span<const ScoredQuestion> questions);

// Rounding of the score to a whole number: halves go to the even neighbour.
long long roundHalfEven(double value);

// A single-precision sum lands a hair beside the whole number it stands for (six questions of
// 16.666666 points add up to 99.99999): a score this close to a whole number counts as that number
// wherever it is compared or cut. The stored score keeps its value.
inline constexpr double ScoreSnapTolerance = 0.0005;
double settledScore(float score);
// Integer part of the settled score (towards zero), as every label shows it.
long long integerPart(float score);

// The test is passed when the settled score reaches the passing score.
bool isPassed(float score, double passingScore);
// The grade the score report shows: "FAIL" when the integer part is below the passing score.
QString gradeText(bool passed);

// Score system and passing score from their text fields: the leading number; an empty field
// gives the default. passingScoreFromText is the whole number scripts read; passingScoreValue
// keeps a fraction ("75.5"), which the pass rule and the report use.
int scoreSystemFromText(const QString& text);
int passingScoreFromText(const QString& text);
double passingScoreValue(const QString& text);
// A passing score as the report prints it: "75", "75.5".
QString passingScoreString(double passingScore);

} // namespace velmora::scoring
