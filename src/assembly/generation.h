#pragma once
// Generation: runs the rules of "RS.tmp" against the pool (a copy of the question data file in
// "Working.dat") and leaves the chosen questions, in pool order, in "ToUse.dat".

#include "assembly/candidate_filter.h"
#include "assembly/progress.h"
#include "assembly/random_source.h"

#include <QString>
#include <optional>

namespace velmora::assembly {

inline constexpr char kRulesFileName[] = "RS.tmp";

// Why generation stopped. lineNumber is 1-based; 0 when no rule line is at fault.
struct GenerationError {
    int lineNumber = 0;
    QString line;
    QString reason;

    // The text shown to the test author.
    QString message() const;
};

struct GenerationSettings {
    QString testDataFolder;   // ends with "/"
    bool shuffleDraw = false; // the definition's ShuffleQuestions is "1"
    TextResolver resolveText; // question text references
    bool textsParsed = true;  // the script's text parse is on (resolveText may change any text)
};

// Writes text followed by CR LF to "RS.tmp" (replacing it); false when it cannot be written.
bool writeRulesFile(const QString& testDataFolder, const QString& rulesText);

// nullopt on success. On failure "ToUse.dat" does not exist afterwards and the question data
// file is untouched.
std::optional<GenerationError> generateTest(const GenerationSettings& settings,
                                            PreparationProgress& progress, RandomSource& random);

} // namespace velmora::assembly
