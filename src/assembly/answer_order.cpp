/*
 * Draws a choice order from 1 to kChoiceOrders after a clock advance of the generator.
 */
#include "assembly/answer_order.h"

#include <algorithm>

namespace velmora::assembly {

int drawChoiceOrder(RandomSource& random) {
    random.advanceByClock();
    return std::clamp(static_cast<int>(kChoiceOrders * random.next()) + 1, 1, kChoiceOrders);
}

} // namespace velmora::assembly
