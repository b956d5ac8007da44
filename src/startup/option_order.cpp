/*
 * Fills the option order by redrawing a slot until a free one turns up.
 */
#include "option_order.h"

#include <algorithm>

namespace velmora {

OptionOrder drawOptionOrder(const std::function<double()>& random) {
    OptionOrder order{};
    std::array<bool, 9> taken{};
    for (int i = 1; i <= 9; ++i) {
        int slot = 0;
        do {
            // The clamp keeps a result of 1 or more inside 0 to 8; 0.55 gives slot 4.
            slot = std::clamp(static_cast<int>(9 * random()), 0, 8);
        } while (taken[slot]);
        taken[slot] = true;
        order[slot] = i;
    }
    return order;
}

} // namespace velmora
