#pragma once
// Generation: runs the rules of "RS.tmp" against the pool (a copy of the question data file in
// "Working.dat") and leaves the chosen questions, in pool order, in "ToUse.dat".

#include "assembly/candidate_filter.h"
#include "assembly/draw.h"
#include "assembly/progress.h"
#include "assembly/random_source.h"
#include "assembly/shuffling.h"
#include "data/question_record.h"
#include "data/record_reader.h"

#include <QFile>
#include <QString>
#include <optional>
#include <vector>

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

// The questions the rules chose, before they are written: the pool copy (open for reading), the
// record numbers drawn (in the order drawn) with what choice shuffling needs of each, and
// "ToUse.dat", created empty.
class GeneratedTest {
public:
    int count() const { return static_cast<int>(drawn_.size()); }
    // Question k (0 to count() - 1): whether it allows choice shuffling, its empty choices.
    ChoiceFacts facts(int k) const { return facts_[drawn_[std::size_t(k)]]; }
    // Writes "ToUse.dat" in one pass: position i receives question order.from[i], its choices
    // laid out as order says. On failure "ToUse.dat" is removed.
    std::optional<GenerationError> write(const TestOrder& order);

private:
    friend std::optional<GenerationError>
    generateTest(const GenerationSettings&, PreparationProgress&, RandomSource&, GeneratedTest&);
    data::RecordReader pool_{data::QuestionRecordSize};
    std::vector<PoolEntry> drawn_;
    std::vector<ChoiceFacts> facts_; // by pool record, known for every candidate of a draw
    QFile out_;
};

// Runs the rules into test. nullopt on success. On failure "ToUse.dat" does not exist afterwards
// and the question data file is untouched.
std::optional<GenerationError> generateTest(const GenerationSettings& settings,
                                            PreparationProgress& progress, RandomSource& random,
                                            GeneratedTest& test);
// The same, with the chosen questions written to "ToUse.dat" in the order drawn.
std::optional<GenerationError> generateTest(const GenerationSettings& settings,
                                            PreparationProgress& progress, RandomSource& random);

} // namespace velmora::assembly
