#pragma once
// The size check of a generated test: a test needs at least two questions. A retake of missed
// questions that ran out offers to reset the answered-correctly marks of the pool; any other test
// too small is refused. Both end the program. Preparation checks the generated test before it
// replaces the question data file, so a refused test leaves the pool where the next run finds
// it; the main question window checks the file it opens.

#include "assembly/preparation.h"

#include <functional>

namespace velmora::assembly {

inline constexpr int kMinimumTestQuestions = 2;

// True when the rules of the test (a script's rules, else the definition's custom rules) retake
// the questions not yet answered correctly ("<MISSED ONLY>").
bool isMissedOnlyRetake(const data::TestData& data);

// Ready when questions is at least two; otherwise the reset prompt of a missed-only retake (the
// reset done on "Yes", the busy pointer shown meanwhile) or the "Invalid Test" message is shown
// and the result is EndProgram.
PreparationResult checkGeneratedTestSize(data::TestData& data, int questions,
                                         const std::function<void(bool busy)>& busyPointer = {});

// Sets the answered-correctly mark of every record to "0" in the question data file (the pool
// the next run draws from) and in the pool copy "OrigQ.dat" where it exists. Files are never
// created; false when there is no pool file or one cannot be opened.
bool resetAnsweredCorrectlyMarks(const QString& testDataFolder);

} // namespace velmora::assembly
