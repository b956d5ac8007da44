#pragma once
// How many questions the selection rules or the preset of a test draw from its pool: the rules
// language run over the source model, without drawing at random (the count does not depend on
// which questions are drawn).

#include "pack/source_model.h"

#include <functional>
#include <optional>

namespace velmora::pack {

// Rules lines for a preset (nothing when the preset begins with none of the known texts).
// count is the rules' "use" value.
std::optional<QString> presetRules(const QString& preset, const QString& count);

// The rules text the test runs: the custom rules when the switch is "1", else the preset's.
std::optional<QString> effectiveRules(const TestSource& test);

struct SelectionCount {
    int selected = 0;
    QString error; // a rule that stops generation (a weight that is not a digit)
};

// Content of a "\\file:" text, or nothing when missing.
using FileText = std::function<std::optional<QString>(const QString& name)>;

SelectionCount countSelection(const QString& rules, const std::vector<QuestionSource>& pool,
                              const FileText& fileText);

} // namespace velmora::pack
