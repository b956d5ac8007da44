#pragma once
// The score of the running test: the point value table (fixed when the main window opens), the
// single-precision score recomputed after every judgement, and the score object scripts see.

#include "scoring/score_rules.h"

#include <QString>
#include <vector>

namespace velmora::data {
class TestData;
class QuestionStateTable;
} // namespace velmora::data

namespace velmora::scoring {

// What the main window shows after a judgement.
struct RealTimeScore {
    int displayed = 0;
    QString labelText;     // lblScore: "Score: D/S"
    int barWidthTwips = 0; // ScoreBarData width
};

class ScoreKeeper {
public:
    // Installs itself as the point value source of data (clsQuestion.GetPointValue).
    explicit ScoreKeeper(data::TestData& data);
    ~ScoreKeeper();
    ScoreKeeper(const ScoreKeeper&) = delete;
    ScoreKeeper& operator=(const ScoreKeeper&) = delete;

    // Fills the point value table from the weights of the question file and the score system,
    // then the points field of every question state. Run once when the main window opens, after
    // the question state table was created.
    void ComputePointValues();
    // Sums the score over the question states (after every judgement).
    void RecomputeScore();

    float score() const { return score_; }
    void setScore(float score) { score_ = score; }
    int scoreSystem() const;
    int passingScore() const;         // the whole number scripts read
    double passingScoreValue() const; // with its fraction: the pass rule and the report
    float pointValueOfLevel(int level) const { return table_.value(level); }
    // The point value of question number's weight level (reads its record).
    float pointValueOfQuestion(int number) const;

    RealTimeScore realTime() const;
    int progressive() const;
    bool passed() const { return isPassed(score_, passingScoreValue()); }

    // The question states as the score rules see them.
    std::vector<ScoredQuestion> scoredQuestions() const;

    data::TestData& testData() const { return data_; }

private:
    data::TestData& data_;
    PointValueTable table_;
    float score_ = 0.0f;
};

// ScoredQuestion of every record of a state table, in position order.
std::vector<ScoredQuestion> scoredQuestions(const data::QuestionStateTable& states);

// The score object of the scripts (clsScore).
class clsScore {
public:
    explicit clsScore(const ScoreKeeper& keeper) : keeper_(keeper) {}
    double GetDecimalValue() const { return keeper_.score(); }
    long long GetRoundedValue() const { return roundHalfEven(keeper_.score()); }
    int GetProgressiveValue() const { return keeper_.progressive(); }
    int GetScoreSystem() const { return keeper_.scoreSystem(); }
    int GetPassingScore() const { return keeper_.passingScore(); }

private:
    const ScoreKeeper& keeper_;
};

// The score keeper of the running test, or nullptr (set by whoever creates it).
ScoreKeeper* currentScoreKeeper();
void setCurrentScoreKeeper(ScoreKeeper* keeper);

} // namespace velmora::scoring
