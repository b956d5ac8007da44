#pragma once
// The draw of one "USE" line over an abstract pool of record numbers: candidates are split off
// in pool order, n of them are picked (the first n, or at random when questions are shuffled),
// the picked ones leave the pool in pool order and the rest stay for the next line.

#include "assembly/random_source.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmora::assembly {

using PoolEntry = std::uint32_t; // 0-based record index of the pool file

// The number of candidates a count text draws: "ALL" (any case) and counts above the number of
// candidates take them all; a count that is not a number draws nothing.
int drawCount(const QString& countText, int candidates);

// n distinct positions among 0 to candidates - 1, as a mask. Unshuffled: the first n. Shuffled:
// for each pick the generator is advanced by the clock, then positions are drawn until one is
// new.
std::vector<bool> pickPositions(int candidates, int n, bool shuffle, RandomSource& random);

struct DrawResult {
    std::vector<PoolEntry> drawn; // in pool order
    int count = 0;                // n
};

// One draw: pool becomes the non-candidates followed by the candidates not picked, both in pool
// order. onCount is told n before the picks are made.
DrawResult drawFromPool(std::vector<PoolEntry>& pool,
                        const std::function<bool(PoolEntry)>& isCandidate, const QString& countText,
                        bool shuffle, RandomSource& random,
                        const std::function<void(int n)>& onCount = {});

} // namespace velmora::assembly
