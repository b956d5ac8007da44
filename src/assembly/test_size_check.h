#pragma once
// The check the main question window makes when it opens: a generated test needs at least two
// questions. A retake of missed questions that ran out offers to reset the answered-correctly
// marks of the pool; any other test too small is refused. Both end the program.

#include "assembly/preparation.h"

namespace velmora::assembly {

inline constexpr int kMinimumTestQuestions = 2;

// Ready when the question data file of data holds at least two questions; otherwise the prompt
// or message is shown (the pool reset done on "Yes") and the result is EndProgram.
PreparationResult checkGeneratedTestSize(data::TestData& data, PreparationProgress& progress);

// Sets the answered-correctly mark of every record of "OrigQ.dat" to "0"; false when the file
// cannot be opened.
bool resetAnsweredCorrectlyMarks(const QString& testDataFolder);

} // namespace velmora::assembly
