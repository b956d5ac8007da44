#include "assembly/shuffling.h"
#include "data/scramble.h"

#include <gtest/gtest.h>

namespace velmora::assembly {
namespace {

// The layout as the compaction gives it when it is run slot by slot, every empty choice it makes
// drawing its flag there and then.
ChoiceLayout slotBySlot(std::uint8_t emptyChoices, int order) {
    ChoiceLayout slots;
    for (int i = 0; i < kChoiceSlots; ++i) {
        slots[std::size_t(i)].from = std::int8_t(i);
        slots[std::size_t(i)].empty = (emptyChoices >> i) & 1u;
    }
    slots = applyChoiceOrder(slots, order);
    static const data::FixedFieldScramble zero("0");
    compactEmptyChoices(
        slots, [](const SlotSource& slot) { return slot.empty; },
        [] {
            SlotSource slot;
            slot.flag.fill(' ');
            const QByteArrayView flag = zero.draw();
            std::copy_n(flag.data(), std::min<qsizetype>(flag.size(), kStoredFlagWidth),
                        slot.flag.begin());
            return slot;
        });
    return slots;
}

bool sameSlot(const SlotSource& a, const SlotSource& b) {
    return a.from == b.from && a.empty == b.empty && (a.from >= 0 || a.flag == b.flag);
}

// The worked-out compaction gives every pattern of empty choices and every order the layout and
// the flags of the slot-by-slot one, and leaves the scramble generator where that one does.
TEST(ChoiceLayout, EveryPatternAndOrderAsTheSlotBySlotCompaction) {
    for (int order = 1; order <= kChoiceOrders; ++order) {
        for (unsigned empty = 0; empty < 256; ++empty) {
            data::seedScrambleRandom(empty * 7 + unsigned(order));
            const ChoiceLayout expected = slotBySlot(std::uint8_t(empty), order);
            const int nextExpected = data::scrambleRandom().below(1000);
            data::seedScrambleRandom(empty * 7 + unsigned(order));
            const ChoiceLayout laidOut = layOutChoices(std::uint8_t(empty), order);
            EXPECT_EQ(data::scrambleRandom().below(1000), nextExpected) << empty << " " << order;
            for (std::size_t s = 0; s < laidOut.size(); ++s)
                EXPECT_TRUE(sameSlot(laidOut[s], expected[s])) << empty << " " << order << " " << s;
        }
    }
}

} // namespace
} // namespace velmora::assembly
