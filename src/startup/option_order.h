#pragma once
// The random order in which scripts present their options: a permutation of 1 to 9 drawn once
// at start-up.

#include <array>
#include <functional>

namespace velmora {

using OptionOrder = std::array<int, 9>;

// For i = 1 to 9: draw slots (1 to 9) until a free one is found and put i there. random()
// returns a number in [0, 1).
OptionOrder drawOptionOrder(const std::function<double()>& random);

} // namespace velmora
