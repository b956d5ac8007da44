/*
 * Splits a pool into candidates and the rest, works out how many to draw and picks them, in order
 * or at random. The picked candidates are returned in pool order, and the pool keeps everything
 * else.
 */
#include "assembly/draw.h"

#include "data/field_record.h"

#include <algorithm>

namespace velmora::assembly {

int drawCount(const QString& countText, int candidates) {
    const QString count = countText.trimmed();
    if (count.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) return candidates;
    // Anything other than "ALL" or a decimal number draws nothing.
    if (!data::isDecimalNumber(count)) return 0;
    const long long n = data::leadingNumber(count);
    // "12" with 5 candidates draws 5; a negative count draws 0.
    return static_cast<int>(std::clamp<long long>(n, 0, candidates));
}

std::vector<bool> pickPositions(int candidates, int n, bool shuffle, RandomSource& random) {
    std::vector<bool> picked(static_cast<std::size_t>(std::max(candidates, 0)), false);
    // n is clamped so the random loop below can always find a free position.
    n = std::clamp(n, 0, std::max(candidates, 0));
    if (!shuffle) {
        std::fill_n(picked.begin(), n, true);
        return picked;
    }
    for (int k = 0; k < n; ++k) {
        random.advanceByClock();
        int x;
        do {
            // Draws repeat until an unpicked position turns up, so later picks may take several
            // tries.
            x = drawFrom(random, candidates) - 1;
        } while (picked[static_cast<std::size_t>(x)]);
        picked[static_cast<std::size_t>(x)] = true;
    }
    return picked;
}

DrawResult drawFromPool(std::vector<PoolEntry>& pool,
                        const std::function<bool(PoolEntry)>& isCandidate, const QString& countText,
                        bool shuffle, RandomSource& random,
                        const std::function<void(int n)>& onCount) {
    std::vector<PoolEntry> rest;
    std::vector<PoolEntry> candidates;
    rest.reserve(pool.size());
    for (PoolEntry entry : pool)
        (isCandidate(entry) ? candidates : rest).push_back(entry);

    DrawResult result;
    result.count = drawCount(countText, static_cast<int>(candidates.size()));
    if (onCount) onCount(result.count);
    const std::vector<bool> picked =
        pickPositions(static_cast<int>(candidates.size()), result.count, shuffle, random);

    result.drawn.reserve(static_cast<std::size_t>(result.count));
    for (std::size_t i = 0; i < candidates.size(); ++i)
        (picked[i] ? result.drawn : rest).push_back(candidates[i]);
    // The pool becomes the non-candidates followed by the unpicked candidates.
    pool = std::move(rest);
    return result;
}

} // namespace velmora::assembly
