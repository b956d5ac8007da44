/*
 * Checks the draw step that builds a test from a pool. drawCount turns a count text into a number
 * of questions, drawFromPool takes that many candidates out of a shared pool vector, and drawFrom
 * maps one random value to a position. The pool is changed in place, so a second draw only sees
 * what the first one left. Scripted random values make the shuffled picks predictable, and a
 * seeded source covers the large case.
 */
#include "assembly/draw.h"
#include "fakes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace velmora::assembly {
namespace {

using testing::ScriptedRandom;

struct CountCase {
    const char* count;
    int candidates;
    int expected;
};

class DrawCountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(DrawCountTable, Count) {
    EXPECT_EQ(drawCount(QString::fromLatin1(GetParam().count), GetParam().candidates),
              GetParam().expected);
}

// Count text is trimmed and "all" is matched in any case. A number is capped at the candidate
// count. Text that is not a whole positive number, an empty count, or zero candidates all give 0.
INSTANTIATE_TEST_SUITE_P(Cases, DrawCountTable,
                         ::testing::Values(CountCase{"5", 12, 5}, CountCase{"50", 12, 12},
                                           CountCase{"all", 12, 12}, CountCase{"ALL", 12, 12},
                                           CountCase{" All ", 12, 12}, CountCase{" 5", 12, 5},
                                           CountCase{"five", 12, 0}, CountCase{"5x", 12, 0},
                                           CountCase{"", 12, 0}, CountCase{"-3", 12, 0},
                                           CountCase{"0", 12, 0}, CountCase{"3", 0, 0}));

// Pool entries 0 to n-1 in ascending order.
std::vector<PoolEntry> iota(int n) {
    std::vector<PoolEntry> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), PoolEntry{0});
    return v;
}

// Pool of 28: entries 0..27; "Math" are the entries 3, 5, 7, 9, 11, 13, 15, 17.
bool isMath(PoolEntry e) {
    return e >= 3 && e <= 17 && e % 2 == 1;
}

// Without shuffling, the first five Math entries in pool order are taken, and the callback hears
// the count before the draw. Afterwards the 23 entries left start with the non-candidates,
// followed by the unpicked 13, 15 and 17.
TEST(Draw, UnshuffledTakesTheFirstCandidatesAndCarriesTheRestInPoolOrder) {
    std::vector<PoolEntry> pool = iota(28);
    ScriptedRandom random({});
    int told = -1;
    const DrawResult first =
        drawFromPool(pool, isMath, QStringLiteral("5"), false, random, [&](int n) { told = n; });
    EXPECT_EQ(told, 5);
    EXPECT_EQ(first.drawn, (std::vector<PoolEntry>{3, 5, 7, 9, 11}));
    // Non-candidates first, then the Math questions not picked.
    std::vector<PoolEntry> expected;
    for (PoolEntry e = 0; e < 28; ++e)
        if (!isMath(e)) expected.push_back(e);
    for (PoolEntry e : {13u, 15u, 17u})
        expected.push_back(e);
    EXPECT_EQ(pool, expected);

    // The next line draws from the 23 not yet used, first the non-candidates.
    const DrawResult second = drawFromPool(
        pool, [](PoolEntry) { return true; }, QStringLiteral("3"), false, random);
    EXPECT_EQ(second.drawn, (std::vector<PoolEntry>{0, 1, 2}));
    EXPECT_EQ(pool.size(), 20u);
    // An unshuffled draw never advances the random source.
    EXPECT_EQ(random.advances, 0);
}

// The picks are consistent with floor(v * 10) + 1, where a 1-based position p selects entry p - 1.
// For example, 0.75 gives position 8, which is entry 7. A repeated position is drawn again, and
// the picks are then written in ascending pool order, not in the order they were picked.
TEST(Draw, ShuffledPicksAreDistinctAndWrittenInPoolOrder) {
    std::vector<PoolEntry> pool = iota(10);
    // C = 10: 0.75 -> position 8, 0.75 again (already taken) -> drawn again, 0.15 -> 2,
    // 0.95 -> 10.
    ScriptedRandom random({0.75, 0.75, 0.15, 0.95});
    const DrawResult result = drawFromPool(
        pool, [](PoolEntry) { return true; }, QStringLiteral("3"), true, random);
    EXPECT_EQ(result.drawn, (std::vector<PoolEntry>{1, 7, 9}));
    EXPECT_EQ(random.advances, 3); // once per pick, not per retry
    EXPECT_EQ(pool, (std::vector<PoolEntry>{0, 2, 3, 4, 5, 6, 8}));
}

// A count that is not a number draws nothing, even with three candidates present, and the pool
// keeps all six entries in order.
TEST(Draw, CountNotANumberDrawsNothingAndKeepsThePool) {
    std::vector<PoolEntry> pool = iota(6);
    ScriptedRandom random({});
    const DrawResult result = drawFromPool(
        pool, [](PoolEntry e) { return e > 2; }, QStringLiteral("many"), true, random);
    EXPECT_TRUE(result.drawn.empty());
    EXPECT_EQ(pool, (std::vector<PoolEntry>{0, 1, 2, 3, 4, 5}));
}

// With "all", the 100 even entries are drawn, written sorted, and the 100 odd entries stay in the
// pool, whatever the seed yields.
TEST(Draw, AllWithShuffleTakesEveryCandidate) {
    std::vector<PoolEntry> pool = iota(200);
    SeededRandomSource random(7);
    const DrawResult result = drawFromPool(
        pool, [](PoolEntry e) { return e % 2 == 0; }, QStringLiteral("all"), true, random);
    EXPECT_EQ(result.drawn.size(), 100u);
    EXPECT_TRUE(std::is_sorted(result.drawn.begin(), result.drawn.end()));
    EXPECT_EQ(pool.size(), 100u);
}

// The range is 1 to n: a value just below 1 gives 7, and 0 gives 1.
TEST(Draw, PickedNumberStaysWithinRange) {
    ScriptedRandom random({0.999999999, 0.0});
    EXPECT_EQ(drawFrom(random, 7), 7);
    EXPECT_EQ(drawFrom(random, 7), 1);
}

} // namespace
} // namespace velmora::assembly
