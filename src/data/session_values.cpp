/*
 * Implements the setters and tests of SessionValues. Property setters reduce a mode to one of two
 * fixed spellings, and command setters keep the trimmed text as given. The tests compare without
 * regard to letter case, so values from either setter are understood.
 */
#include "data/session_values.h"

#include "data/text_reference.h"

namespace velmora::data {

namespace {

bool equalsIgnoringCase(const QString& text, const char* word) {
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

void SessionValues::setRulesScriptCommand(const QString& rules) {
    rulesScript_ = trimBlanks(rules);
}

void SessionValues::setQuestionShuffleMode(const QString& mode) {
    questionShuffleMode_ = QLatin1String(equalsIgnoringCase(mode, "on") ? "ON" : "OFF");
}

// A command value such as "maybe" is kept as it is, so neither forcesQuestionShuffle nor
// preventsQuestionShuffle holds.
void SessionValues::setQuestionShuffleModeCommand(const QString& mode) {
    questionShuffleMode_ = trimBlanks(mode);
}

bool SessionValues::forcesQuestionShuffle() const {
    return equalsIgnoringCase(questionShuffleMode_, "on");
}

bool SessionValues::preventsQuestionShuffle() const {
    return equalsIgnoringCase(questionShuffleMode_, "off");
}

void SessionValues::setMultiOptionAnswerShuffleMode(const QString& mode) {
    multiOptionShuffleMode_ = QLatin1String(equalsIgnoringCase(mode, "on") ? "on" : "off");
}

void SessionValues::setMultiOptionAnswerShuffleModeCommand(const QString& mode) {
    multiOptionShuffleMode_ = trimBlanks(mode).toLower();
}

bool SessionValues::multiOptionShuffleOn() const {
    return equalsIgnoringCase(multiOptionShuffleMode_, "on");
}

void SessionValues::setReviewMode(const QString& mode) {
    // Any value but "full" in some case becomes "PARTIAL", and that includes empty text.
    reviewMode_ = QLatin1String(equalsIgnoringCase(mode, "full") ? "FULL" : "PARTIAL");
}

void SessionValues::setReviewModeCommand(const QString& mode) {
    reviewMode_ = trimBlanks(mode);
}

bool SessionValues::isFullReview() const {
    return equalsIgnoringCase(reviewMode_, "full");
}

} // namespace velmora::data
