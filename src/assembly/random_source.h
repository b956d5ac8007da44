#pragma once
// The one random source of test assembly (choice of questions, choice orders, question order).
// The client uses a generator seeded from the clock; tests pass a seeded or scripted source so
// that orders can be checked exactly.

#include <cstdint>
#include <random>

namespace velmora::assembly {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
    // Before each draw the generator is advanced by as many numbers as the clock's seconds.
    virtual void advanceByClock() = 0;
};

// 1 + Int(count × random), kept within 1 to count (count ≥ 1).
int drawFrom(RandomSource& random, int count);

// Seeded from the clock at construction; advancing discards the seconds of the time of day.
class ClockRandomSource final : public RandomSource {
public:
    ClockRandomSource();
    double next() override;
    void advanceByClock() override;

private:
    std::mt19937_64 engine_;
};

// Fixed seed, and advancing does nothing: the same seed gives the same orders.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : engine_(seed) {}
    double next() override;
    void advanceByClock() override {}

private:
    std::mt19937_64 engine_;
};

} // namespace velmora::assembly
