/*
 * Turns weight levels, answer states and text fields into the score's numbers. Point values are
 * derived so that the levels' values of a test sum to its score system. The score itself is a
 * float sum of earned points. The displayed score, bar width, pass test and progressive percentage
 * are all derived from that sum. The pass test and the integer part compare a settled score, which
 * snaps values within ScoreSnapTolerance to the nearest whole number. The text parsers read only
 * leading ASCII digits.
 */
#include "scoring/score_rules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora::scoring {

namespace {

// Factors of the weight levels 1..9 relative to level 5.
constexpr std::array<float, MaxWeightLevel + 1> WeightFactors = {0.0f, 0.5f,  0.625f, 0.75f, 0.875f,
                                                                 1.0f, 1.25f, 1.5f,   1.75f, 2.0f};

// Shares of the partial-credit modes 1..6.
constexpr std::array<float, 7> PartialShares = {0.0f, 0.2f, 0.33f, 0.5f, 0.66f, 0.75f, 1.0f};

bool isLevel(int level) {
    return level >= 1 && level <= MaxWeightLevel;
}

// Leading whole number of a text: blanks skipped, optional sign, digits; nothing when none.
std::optional<long long> leadingWholeNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    long long value = 0;
    const qsizetype firstDigit = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128 && value < 1000000000000LL)
        value = value * 10 + (t[i++].unicode() - u'0');
    if (i == firstDigit) return std::nullopt;
    return negative ? -value : value;
}

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Leading decimal number of a text: blanks skipped, optional sign, digits, optional point and
// digits ("75.5 points" is 75.5); nothing when there is no digit.
std::optional<double> leadingDecimal(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = (t.startsWith(u'+') || t.startsWith(u'-')) ? 1 : 0;
    bool digits = false;
    for (; i < t.size() && isAsciiDigit(t[i]); ++i)
        digits = true;
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && isAsciiDigit(t[i]); ++i)
            digits = true;
    if (!digits) return std::nullopt;
    return QLocale::c().toDouble(t.left(i));
}

// An empty field gives the fallback. Text without a leading number gives 0, not the fallback:
// "abc" gives 0, while "" gives the fallback.
int numberOrDefault(const QString& text, int fallback) {
    if (text.trimmed().isEmpty()) return fallback;
    const auto n = leadingWholeNumber(text);
    if (!n) return 0;
    return static_cast<int>(std::clamp<long long>(*n, -2147483647LL, 2147483647LL));
}

} // namespace

float weightFactor(int level) {
    return isLevel(level) ? WeightFactors[level] : 0.0f;
}

float partialCreditShare(int mode) {
    return mode >= 1 && mode <= 6 ? PartialShares[static_cast<std::size_t>(mode)] : 0.0f;
}

float PointValueTable::value(int level) const {
    return isLevel(level) ? byLevel[level] : 0.0f;
}

// For example, levels {5, 5, 9} out of 100: units = 1000 + 1000 + 2000 = 4000, level 5 = 100 ×
// 1000 / 4000 = 25, and level 9 = 50. The three questions then sum to 100. When every level lies
// outside 1..9, units is 0 and the table stays all zero.
PointValueTable ComputePointValues(std::span<const int> weightLevels, int scoreSystem) {
    PointValueTable table;
    if (weightLevels.empty()) {
        for (int level = 1; level <= MaxWeightLevel; ++level)
            table.byLevel[level] = 1000.0f;
        return table;
    }
    double units = 0.0; // sum of 1000 x factor; exact in double for any realistic test
    for (int level : weightLevels)
        units += 1000.0 * weightFactor(level);
    if (units == 0.0) return table;
    const double system = scoreSystem == 0 ? 1000.0 : scoreSystem;
    const float level5 = static_cast<float>(system * 1000.0 / units);
    // The levels below 5 are steps of a quarter of level 1 (half of level 5), which keeps them
    // equal to the factors 0.625, 0.75 and 0.875 of WeightFactors.
    const float level1 = level5 / 2.0f;
    table.byLevel[1] = level1;
    table.byLevel[2] = level1 * 1.25f;
    table.byLevel[3] = level1 * 1.5f;
    table.byLevel[4] = level1 * 1.75f;
    table.byLevel[5] = level5;
    table.byLevel[6] = level5 * 1.25f;
    table.byLevel[7] = level5 * 1.5f;
    table.byLevel[8] = level5 * 1.75f;
    table.byLevel[9] = level5 * 2.0f;
    return table;
}

float earnedPoints(const ScoredQuestion& question) {
    switch (question.status) {
    case StatusCorrect:
        return question.points;
    case StatusPartial:
        return question.points * partialCreditShare(question.partialMode);
    default:
        return 0.0f;
    }
}

float RecomputeScore(std::span<const ScoredQuestion> questions) {
    float score = 0.0f;
    for (const ScoredQuestion& q : questions)
        score += earnedPoints(q);
    return score;
}

// An integer part of 0 stays 0, even when every question is correct. A perfect test whose float
// sum settles at 99 still shows scoreSystem.
int displayedScore(float score, std::span<const ScoredQuestion> questions, int scoreSystem) {
    const int shown = static_cast<int>(integerPart(score));
    if (shown == 0 || questions.empty()) return shown;
    for (const ScoredQuestion& q : questions)
        if (q.status != StatusCorrect) return shown;
    return scoreSystem;
}

QString scoreLabelText(int displayed, int scoreSystem) {
    return QStringLiteral("Score: ") + QString::number(displayed) + u'/' +
           QString::number(scoreSystem);
}

int scoreBarWidthTwips(int displayed, int scoreSystem) {
    if (scoreSystem == 0) return 0;
    // For example, 75 of 100 gives 997.5, which rounds half to even to 998.
    return static_cast<int>(roundHalfEven(displayed * 1330.0 / scoreSystem));
}

// Only questions with a non-zero viewCount count. For example, 2 correct of 3 viewed gives 66.67 +
// 0.1, which rounds to 67. With 1 of 8, 12.5 + 0.1 rounds to 13, so the added 0.1 tips exact
// halves upward.
int progressiveValue(std::span<const ScoredQuestion> questions) {
    int left = 0;
    int correct = 0;
    for (const ScoredQuestion& q : questions) {
        if (q.viewCount == 0) continue;
        ++left;
        if (q.status == StatusCorrect) ++correct;
    }
    const double percent = (left == 0 || correct == 0) ? 0.0 : 100.0 * correct / left;
    return static_cast<int>(roundHalfEven(percent + 0.1));
}

// For example, 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. The floor makes the remainder
// non-negative for negative values too.
long long roundHalfEven(double value) {
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5) return static_cast<long long>(down) + 1;
    if (rest < 0.5) return static_cast<long long>(down);
    const auto d = static_cast<long long>(down);
    return d % 2 == 0 ? d : d + 1;
}

double settledScore(float score) {
    const double value = score;
    const double whole = std::nearbyint(value);
    return std::fabs(value - whole) <= ScoreSnapTolerance ? whole : value;
}

long long integerPart(float score) {
    return static_cast<long long>(std::trunc(settledScore(score)));
}

bool isPassed(float score, double passingScore) {
    return settledScore(score) >= passingScore;
}

QString gradeText(bool passed) {
    return passed ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

int scoreSystemFromText(const QString& text) {
    return numberOrDefault(text, DefaultScoreSystem);
}

int passingScoreFromText(const QString& text) {
    return numberOrDefault(text, DefaultPassingScore);
}

double passingScoreValue(const QString& text) {
    if (text.trimmed().isEmpty()) return DefaultPassingScore;
    return leadingDecimal(text).value_or(0.0);
}

// Fifteen significant digits with 'g' drop trailing zeros, so 75.0 prints "75".
QString passingScoreString(double passingScore) {
    return QString::number(passingScore, 'g', 15);
}

} // namespace velmora::scoring
