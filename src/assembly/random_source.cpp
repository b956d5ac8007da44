#include "assembly/random_source.h"

#include <QTime>
#include <algorithm>
#include <chrono>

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
    engine_.discard(QTime::currentTime().second());
}

double SeededRandomSource::next() {
    return unitFrom(engine_);
}

} // namespace velmora::assembly
