/*
 * Keeps the running test's score. ComputePointValues builds a point table from the question
 * weights and the score system and writes each question's points into its state. RecomputeScore
 * then sums the states into a single-precision score. The constructor installs a callback on the
 * test data that returns a question's point value, and the destructor removes it. One process-wide
 * pointer names the current keeper.
 */
#include "scoring/score_keeper.h"

#include "data/question_file.h"
#include "data/test_data.h"

namespace velmora::scoring {

namespace {
// Set by setCurrentScoreKeeper. A destroyed keeper clears it only if it is the current one.
ScoreKeeper* gCurrent = nullptr;
} // namespace

ScoreKeeper* currentScoreKeeper() {
    return gCurrent;
}
void setCurrentScoreKeeper(ScoreKeeper* keeper) {
    gCurrent = keeper;
}

std::vector<ScoredQuestion> scoredQuestions(const data::QuestionStateTable& states) {
    std::vector<ScoredQuestion> scored;
    scored.reserve(static_cast<std::size_t>(states.size()));
    // Visits positions 1 to size() in order. The partial-credit mode text becomes its leading
    // number.
    for (int i = 1; i <= states.size(); ++i) {
        const data::QuestionStateRecord* r = states.find(i);
        scored.push_back({r->answerStatus(), r->points(),
                          static_cast<int>(data::leadingNumber(r->partialCreditMode())),
                          r->viewCount()});
    }
    return scored;
}

ScoreKeeper::ScoreKeeper(data::TestData& data) : data_(data) {
    // The callback captures this, which is why the destructor resets it.
    data_.pointValue = [this](int number) { return double(pointValueOfQuestion(number)); };
}

ScoreKeeper::~ScoreKeeper() {
    data_.pointValue = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

int ScoreKeeper::scoreSystem() const {
    return scoreSystemFromText(data_.definition().text(data::DefinitionField::ScoreSystem));
}

int ScoreKeeper::passingScore() const {
    return passingScoreFromText(data_.definition().text(data::DefinitionField::PassingScore));
}

double ScoreKeeper::passingScoreValue() const {
    return scoring::passingScoreValue(data_.definition().text(data::DefinitionField::PassingScore));
}

void ScoreKeeper::ComputePointValues() {
    // The levels are in question order. The loop stops at the smaller of the state count and the
    // weight count, so any extra states keep their old points.
    const std::vector<int> levels = data::readQuestionWeights(data_.folder());
    const int count = static_cast<int>(levels.size());
    table_ = scoring::ComputePointValues(levels, scoreSystem());
    data::QuestionStateTable& states = data_.questionStates();
    for (int n = 1; n <= states.size() && n <= count; ++n)
        states.find(n)->setPoints(table_.value(levels[static_cast<std::size_t>(n - 1)]));
}

void ScoreKeeper::RecomputeScore() {
    score_ = scoring::RecomputeScore(scoredQuestions());
}

float ScoreKeeper::pointValueOfQuestion(int number) const {
    // Reads the record on every call. Until ComputePointValues has run, it uses the
    // default-constructed table.
    return table_.value(data::readQuestionRecord(data_.folder(), number).scoreWeight());
}

std::vector<ScoredQuestion> ScoreKeeper::scoredQuestions() const {
    return scoring::scoredQuestions(data_.questionStates());
}

RealTimeScore ScoreKeeper::realTime() const {
    RealTimeScore shown;
    const int system = scoreSystem();
    shown.displayed = displayedScore(score_, scoredQuestions(), system);
    shown.labelText = scoreLabelText(shown.displayed, system);
    shown.barWidthTwips = scoreBarWidthTwips(shown.displayed, system);
    return shown;
}

int ScoreKeeper::progressive() const {
    return progressiveValue(scoredQuestions());
}

} // namespace velmora::scoring
