#pragma once
// How many questions a rules text draws from a pool, without drawing at random: the same rule
// lines, criteria and draws as generation, taking candidates in pool order (the number drawn
// does not depend on which questions are drawn). The authoring tool's check counts with this,
// so it and the client agree on every selection.

#include "assembly/candidate_filter.h"
#include "assembly/generation.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace velmora::assembly {

struct SelectionCount {
    int selected = 0;
    std::optional<GenerationError> error; // the rule line that stops generation
};

// records: the question records of the pool, in file order.
SelectionCount countSelection(const QString& rulesText, const std::vector<QByteArrayView>& records,
                              const TextResolver& resolveText);

// The rules text of a preset as the client writes it when no student chooses the count;
// nothing when the preset is not a known preset.
std::optional<QString> presetRulesFor(const QString& preset, const QString& definitionCount,
                                      int poolRecords);

} // namespace velmora::assembly
