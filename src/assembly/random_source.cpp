#include "assembly/random_source.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace velmora::assembly {
namespace {

double unitFrom(std::mt19937_64& engine) {
    // 53 random bits: uniform in [0, 1), never 1.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

} // namespace

int drawFrom(RandomSource& random, int count) {
    const int x = 1 + static_cast<int>(count * random.next());
    return std::clamp(x, 1, std::max(count, 1));
}

ClockRandomSource::ClockRandomSource()
    : engine_(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

double ClockRandomSource::next() {
    return unitFrom(engine_);
}

void ClockRandomSource::advanceByClock() {
    // The seconds of the time of day: local time differs from UTC by whole minutes, so the
    // seconds of the system clock are those of the local clock, without a time zone lookup per
    // draw.
    engine_.discard(static_cast<unsigned long long>(std::time(nullptr) % 60));
}

double SeededRandomSource::next() {
    return unitFrom(engine_);
}

} // namespace velmora::assembly
