#pragma once
// Choice orders of a shuffled multiple-choice question and the compaction of empty choices.
// A slot is whatever carries one choice together with its correct flag, so the flag always
// moves with its choice.

#include "assembly/random_source.h"

#include <array>
#include <string_view>

namespace velmora::assembly {

inline constexpr int kChoiceSlots = 8;  // A to H
inline constexpr int kChoiceOrders = 6; // orders 1 to 6

// For each order, the old choice letter each new slot A to H receives.
inline constexpr std::array<std::string_view, kChoiceOrders> kChoiceOrderTable = {
    "ABCDEFGH", // 1: unchanged
    "BDCEHAGF", // 2
    "HAGBFCED", // 3
    "BFAGHDCE", // 4
    "CDABGHEF", // 5
    "FEBGADHC", // 6
};

// Advance the generator by the clock, then order = Int(6 × random) + 1.
int drawChoiceOrder(RandomSource& random);

// New slots by order (1 to 6; any other order leaves the slots as they are).
template <typename Slot>
std::array<Slot, kChoiceSlots> applyChoiceOrder(const std::array<Slot, kChoiceSlots>& old,
                                                int order) {
    if (order < 1 || order > kChoiceOrders) return old;
    std::array<Slot, kChoiceSlots> result;
    const std::string_view letters = kChoiceOrderTable[static_cast<std::size_t>(order - 1)];
    for (std::size_t s = 0; s < result.size(); ++s)
        result[s] = old[static_cast<std::size_t>(letters[s] - 'A')];
    return result;
}

// Seven times over, for slot G down to A: an empty slot takes the choice and flag of the slot
// after it, which becomes empty (makeEmpty gives an empty choice with the flag "0").
template <typename Slot, typename IsEmpty, typename MakeEmpty>
void compactEmptyChoices(std::array<Slot, kChoiceSlots>& slots, IsEmpty isEmpty,
                         MakeEmpty makeEmpty) {
    for (int pass = 0; pass < kChoiceSlots - 1; ++pass) {
        for (int s = kChoiceSlots - 2; s >= 0; --s) {
            const auto i = static_cast<std::size_t>(s);
            if (!isEmpty(slots[i])) continue;
            slots[i] = slots[i + 1];
            slots[i + 1] = makeEmpty();
        }
    }
}

} // namespace velmora::assembly
