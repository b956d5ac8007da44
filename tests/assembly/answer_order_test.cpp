/*
 * Checks that applyChoiceOrder moves the eight answer slots by one of six fixed orders, that
 * compactEmptyChoices then closes the gaps left by empty slots, and that drawChoiceOrder picks an
 * order from 1 to 6. The helpers build slots from letter strings, run both steps in that sequence,
 * and read the result back as an eight-character string. Every correct flag must move with its
 * choice, so each expected string can be checked by hand.
 */
#include "assembly/answer_order.h"
#include "fakes.h"

#include <gtest/gtest.h>
#include <string>

namespace velmora::assembly {
namespace {

// A slot in the tests: the old letter of the choice (or '-' for an empty one) and its flag.
struct Slot {
    char letter = '-';
    bool correct = false;
};

// A letter found in filled keeps that letter and any other slot stays '-'. The flag is set from
// correct, whether or not the slot is filled. For example, slotsFrom("AC", "B") gives A, -, C, -,
// -, -, -, - with only slot B flagged.
std::array<Slot, kChoiceSlots> slotsFrom(const std::string& filled, const std::string& correct) {
    std::array<Slot, kChoiceSlots> slots;
    for (int i = 0; i < kChoiceSlots; ++i) {
        const char letter = static_cast<char>('A' + i);
        if (filled.find(letter) != std::string::npos) slots[i].letter = letter;
        slots[i].correct = correct.find(letter) != std::string::npos;
    }
    return slots;
}

// Old choice C is always the one correct choice here. The order is applied first and compaction
// second, so slots left empty by the order are pushed behind the filled ones. When correctSlots is
// given, it receives the new letters of the slots that still carry the flag.
std::string shuffled(const std::string& filled, int order, std::string* correctSlots = nullptr) {
    // Slot i of the result holds the old choice named by the expected string. With order 2, slot A
    // gets old B and slot B gets old D.
    auto slots = applyChoiceOrder(slotsFrom(filled, "C"), order);
    compactEmptyChoices(
        slots, [](const Slot& s) { return s.letter == '-'; }, [] { return Slot{}; });
    std::string letters;
    for (int i = 0; i < kChoiceSlots; ++i) {
        letters += slots[i].letter;
        if (correctSlots && slots[i].correct) *correctSlots += static_cast<char>('A' + i);
    }
    return letters;
}

struct OrderCase {
    int order;
    const char* filled;
    const char* result;
};

class ChoiceOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ChoiceOrders, ReorderThenMoveEmptyChoicesToTheEnd) {
    EXPECT_EQ(shuffled(GetParam().filled, GetParam().order), GetParam().result);
}

// The four-choice rows are the eight-choice rows with E to H removed and '-' added at the end. For
// example, order 3 gives HAGBFCED, and dropping E to H leaves ABCD, so the result is "ABCD----".
INSTANTIATE_TEST_SUITE_P(
    SixOrders, ChoiceOrders,
    ::testing::Values(OrderCase{1, "ABCDEFGH", "ABCDEFGH"}, OrderCase{2, "ABCDEFGH", "BDCEHAGF"},
                      OrderCase{3, "ABCDEFGH", "HAGBFCED"}, OrderCase{4, "ABCDEFGH", "BFAGHDCE"},
                      OrderCase{5, "ABCDEFGH", "CDABGHEF"}, OrderCase{6, "ABCDEFGH", "FEBGADHC"},
                      // four choices: empty ones go behind, the others keep their order
                      OrderCase{1, "ABCD", "ABCD----"}, OrderCase{2, "ABCD", "BDCA----"},
                      OrderCase{3, "ABCD", "ABCD----"}, OrderCase{4, "ABCD", "BADC----"},
                      OrderCase{5, "ABCD", "CDAB----"}, OrderCase{6, "ABCD", "BADC----"},
                      // a gap is closed even with the unchanged order
                      OrderCase{1, "ACEH", "ACEH----"}, OrderCase{2, "AB", "BA------"}));

TEST(ChoiceOrders, FlagsTravelWithTheirChoices) {
    std::string correct;
    EXPECT_EQ(shuffled("ABCDEFGH", 3, &correct), "HAGBFCED");
    EXPECT_EQ(correct, "F"); // old C is the only correct choice and lands in slot F
}

// Compaction alone, with no reordering. C moves up into the slot of the empty but flagged B and
// keeps its own false flag. The freed slot is refilled by the blank factory, so B's flag is not
// kept anywhere.
TEST(ChoiceOrders, EmptySlotsThatMoveLoseTheirFlag) {
    auto slots = slotsFrom("AC", "B"); // B is empty but flagged
    compactEmptyChoices(
        slots, [](const Slot& s) { return s.letter == '-'; }, [] { return Slot{}; });
    EXPECT_EQ(slots[0].letter, 'A');
    EXPECT_EQ(slots[1].letter, 'C');
    EXPECT_FALSE(slots[1].correct);
    EXPECT_FALSE(slots[2].correct);
}

// The scripted values fit floor(v * 6) + 1. For example, 0.17 * 6 = 1.02 gives 2 and 0.9999999 * 6
// = 5.9999994 gives 6. The source is advanced by the clock once for each draw.
TEST(ChoiceOrders, DrawAdvancesByTheClockAndCoversOneToSix) {
    testing::ScriptedRandom random({0.0, 0.17, 0.5, 0.9999999});
    EXPECT_EQ(drawChoiceOrder(random), 1);
    EXPECT_EQ(drawChoiceOrder(random), 2);
    EXPECT_EQ(drawChoiceOrder(random), 4);
    EXPECT_EQ(drawChoiceOrder(random), 6);
    EXPECT_EQ(random.advances, 4);
}

} // namespace
} // namespace velmora::assembly
