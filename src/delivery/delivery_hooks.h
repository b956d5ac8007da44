#pragma once
// What later components plug into the main question window: the score (point values, the
// recomputation after every judgement and the running score display), the rest of the end
// routine (clock, score report, student log, "onend", closing), printing and the networked
// test's synchronisation and position map. Every hook may be empty.

#include <QString>
#include <functional>

namespace velmora::delivery {

class frmMain;

struct ScoreDisplay {
    QString label;         // lblScore, "Score: D/S"
    int barWidthTwips = 0; // ScoreBarData
};

struct DeliveryHooks {
    // Point values of every question from its weight (when the window opens).
    std::function<void()> computePointValues;
    // RecomputeScore over all answer statuses; returns what the score panel shows.
    std::function<ScoreDisplay()> recomputeScore;
    // The end routine after its review step; empty: "onend" runs and the window closes.
    std::function<void(frmMain&)> endRoutine;
    // Prints the question on screen; false when no printer is installed.
    std::function<bool(frmMain&)> printQuestion;
    // Networked tests: synchronise progress with the server (doNetStuff); position is the
    // question the student is on (for Next and Back, the one being moved to).
    std::function<void(int position)> synchronize;
    // Writes the student log (doSaveLog), retrying until it is written.
    std::function<void()> saveLog;
    // Writes the student log once, quietly, after every saved or judged answer, so that a crash
    // keeps them; a failure waits for the next answer or the end of the test.
    std::function<void()> keepAnswers;
    // Networked tests: the record number of a position; empty: the position itself.
    std::function<int(int position)> recordOfPosition;
    // Networked tests: the answered-correctly mark is not written back.
    bool networked = false;
    // Networked tests with shuffled order list "Question 007".
    bool threeDigitReviewNumbers = false;
};

} // namespace velmora::delivery
