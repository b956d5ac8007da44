#pragma once
// The session-wide values scripts read and change through the object "Session". They live only
// in memory. Each value has two ways in: the script property (which normalises the value) and
// the VMScript command (which stores the already expanded text as described per setter).

#include <QString>
#include <array>

namespace velmora::data {

class SessionValues {
public:
    bool confirmExit() const { return confirmExit_; }
    void setConfirmExit(bool on) { confirmExit_ = on; }

    QString rulesScript() const { return rulesScript_; }
    void setRulesScript(const QString& rules) { rulesScript_ = rules; }
    void setRulesScriptCommand(const QString& rules); // trimmed

    QString questionShuffleMode() const { return questionShuffleMode_; }
    void setQuestionShuffleMode(const QString& mode);        // "on" in any case: "ON", else "OFF"
    void setQuestionShuffleModeCommand(const QString& mode); // trimmed, stored unchanged
    // "on" (any case) forces question shuffling, "off" (any case) prevents it; any other value
    // leaves it to the definition's switch.
    bool forcesQuestionShuffle() const;
    bool preventsQuestionShuffle() const;

    QString multiOptionAnswerShuffleMode() const { return multiOptionShuffleMode_; }
    void setMultiOptionAnswerShuffleMode(const QString& mode); // "on" any case: "on", else "off"
    void setMultiOptionAnswerShuffleModeCommand(const QString& mode); // trimmed, lower case
    bool multiOptionShuffleOn() const;
    // The random arrangement of 1 to 9 drawn at start-up; shuffled script options follow it.
    const std::array<int, 9>& optionOrder() const { return optionOrder_; }
    void setOptionOrder(const std::array<int, 9>& order) { optionOrder_ = order; }

    QString reviewMode() const { return reviewMode_; }
    void setReviewMode(const QString& mode);        // "full" any case: "FULL", else "PARTIAL"
    void setReviewModeCommand(const QString& mode); // trimmed
    bool isFullReview() const;                      // "full" in any case

    QString studentName() const { return studentName_; }
    QString studentPassword() const { return studentPassword_; }
    void setStudent(const QString& name, const QString& password) {
        studentName_ = name;
        studentPassword_ = password;
    }

private:
    bool confirmExit_ = true;
    QString rulesScript_;
    QString questionShuffleMode_;
    QString multiOptionShuffleMode_;
    std::array<int, 9> optionOrder_{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QString reviewMode_;
    QString studentName_;
    QString studentPassword_;
};

} // namespace velmora::data
