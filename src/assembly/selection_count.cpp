/*
 * Counts how many pool records a rules text selects by replaying its lines the way generation
 * does, but with a random source that always returns 0.0 and never advances, so candidates are
 * taken in pool order. Every line updates one Criteria value. Each USE line builds a filter from
 * the criteria as they stand at that moment and draws from the one pool that all draws share. The
 * first faulting line ends the count and is reported with its 1-based number.
 */
#include "assembly/selection_count.h"

#include "assembly/draw.h"
#include "assembly/presets.h"
#include "assembly/rules.h"

#include <numeric>

namespace velmora::assembly {
namespace {

// Candidates are taken in pool order: the random source is never asked.
class NoRandom final : public RandomSource {
public:
    double next() override { return 0.0; }
    void advanceByClock() override {}
};

} // namespace

SelectionCount countSelection(const QString& rulesText, const std::vector<QByteArrayView>& records,
                              const TextResolver& resolveText) {
    SelectionCount result;
    std::vector<PoolEntry> pool(records.size());
    // Pool entries are indices into records, so the filter can look up records[entry]; three
    // records give the pool {0, 1, 2}.
    std::iota(pool.begin(), pool.end(), PoolEntry{0});
    Criteria criteria;
    NoRandom random;
    const QStringList lines = splitRuleLines(rulesText);
    for (qsizetype j = 0; j < lines.size(); ++j) {
        const RuleEffect effect = applyRuleLine(lines[j], criteria);
        if (const auto* fault = std::get_if<RuleFault>(&effect)) {
            result.error = GenerationError{int(j + 1), lines[j].trimmed(), fault->reason};
            return result;
        }
        const auto* use = std::get_if<RuleUse>(&effect);
        if (!use) continue;
        // The filter is rebuilt at each USE, so it sees every criterion changed by the lines
        // before it, including a RULE reset.
        const CandidateFilter filter(criteria, resolveText);
        const auto isCandidate = [&](PoolEntry entry) { return filter(records[entry]); };
        result.selected += drawFromPool(pool, isCandidate, use->count, false, random).count;
    }
    return result;
}

std::optional<QString> presetRulesFor(const QString& preset, const QString& definitionCount,
                                      int poolRecords) {
    const std::optional<QString> line = presetRuleLine(preset);
    if (!line) return std::nullopt;
    // No student count is given here (nullopt), so the count comes from the definition count and
    // the pool size alone.
    return presetRulesText(*line, presetCount(definitionCount, std::nullopt, poolRecords));
}

} // namespace velmora::assembly
