#pragma once
// Test preparation of a stand-alone test: the rules (from the session, the definition's custom
// rules or its preset), generation, shuffling and finalising, with the script handlers around
// it. "Ending the program" is a result for the caller.

#include "assembly/progress.h"
#include "assembly/question_count.h"
#include "assembly/random_source.h"

#include <QString>
#include <optional>

namespace velmora::data {
class TestData;
}

namespace velmora::assembly {

enum class PreparationResult {
    Ready,      // the generated test is the question data file
    EndProgram, // the caller ends the program (a message has been shown)
};

// What preparation asks of the script engine and the windows. The defaults do nothing.
class PreparationHooks {
public:
    virtual ~PreparationHooks() = default;
    // QuillScript "onquestionquerystart", before anything else.
    virtual void onQuestionQueryStart() {}
    // The splash window a script may have shown is hidden.
    virtual void hideSplashWindow() {}
    // The question count window (frmNQuestions), modally; nullopt when it was closed without
    // an answer.
    virtual std::optional<QString> chooseQuestionCount(const QString& /*testTitle*/,
                                                       const QuestionCountChoice&) {
        return std::nullopt;
    }
    // QuillScript "onquestionqueryend", after finalising.
    virtual void onQuestionQueryEnd() {}
};

inline constexpr char kGenerationFailedTitle[] = "Test Generation Failed";

// Runs the whole preparation on the test data folder of data. On any failure the question data
// file is left as it was, the author is told why and the result is EndProgram.
PreparationResult prepareStandaloneTest(data::TestData& data, PreparationProgress& progress,
                                        PreparationHooks& hooks, RandomSource& random);
// The same with the clock-seeded random source.
PreparationResult prepareStandaloneTest(data::TestData& data, PreparationProgress& progress,
                                        PreparationHooks& hooks);

} // namespace velmora::assembly
