#pragma once
// Generation: runs the rules of "RS.tmp" against the pool (a copy of the question data file in
// "Working.dat") and leaves the chosen questions, in pool order, in "ToUse.dat".

#include "assembly/candidate_filter.h"
#include "assembly/draw.h"
#include "assembly/progress.h"
#include "assembly/random_source.h"
#include "assembly/record_map.h"
#include "assembly/shuffling.h"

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

// The questions the rules chose, before they are written: the pool copy (mapped), the record
// numbers drawn (in the order drawn) and "ToUse.dat", created empty.
class GeneratedTest {
public:
    int count() const { return static_cast<int>(drawn_.size()); }
    // Question k (0 to count() - 1) as the pool copy holds it.
    QByteArrayView record(int k) const { return pool_.record(static_cast<int>(drawn_[k])); }
    // Writes "ToUse.dat" in one pass: position i receives question order.from[i], its choices
    // laid out as order says. On failure "ToUse.dat" is removed.
    std::optional<GenerationError> write(const TestOrder& order);

private:
    friend std::optional<GenerationError> generateTest(const GenerationSettings&,
                                                       PreparationProgress&, RandomSource&,
                                                       GeneratedTest&);
    RecordMap pool_;
    std::vector<PoolEntry> drawn_;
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
