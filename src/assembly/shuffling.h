#pragma once
// Shuffling of the generated test: the choices of multiple-choice questions, then the order of
// the questions. Both are drawn first, question by question in the order the rules chose them,
// into a TestOrder; the generated test is then written once in its final order (generation.h).

#include "assembly/answer_order.h"
#include "assembly/progress.h"
#include "assembly/random_source.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmora::assembly {

inline constexpr int kStoredFlagWidth = 4; // bytes of a stored correct flag
// The correct flags and the choices of a stored question record lie in its first 3573 bytes.
inline constexpr qsizetype kLayoutSourceBytes = 3573;

// One choice slot of a reordered question: the old slot whose choice and flag it receives, or
// (from -1) an empty choice with its own freshly scrambled flag "0".
struct SlotSource {
    std::int8_t from = -1;
    bool empty = true;
    std::array<char, kStoredFlagWidth> flag{};
};
using ChoiceLayout = std::array<SlotSource, kChoiceSlots>;

// What choice shuffling needs of a stored question record (9188 bytes): whether it allows it and
// which of its choices are empty (bit i for choice i).
struct ChoiceFacts {
    bool allowsShuffle = false;
    std::uint8_t emptyChoices = 0;
};
static_assert(kChoiceSlots <= 8);
ChoiceFacts choiceFacts(QByteArrayView record);

// The slots of a question with the given empty choices after order (1 to 6), with the empty
// choices moved to the end. The flags of the empty choices are drawn here, in the order the
// compaction makes them.
ChoiceLayout layOutChoices(std::uint8_t emptyChoices, int order);
// Writes the choices and flags of layout into record, taking them from original (the record as
// it was stored, or at least its first kLayoutSourceBytes; record may be a copy of it).
void applyChoiceLayout(char* record, QByteArrayView original, const ChoiceLayout& layout);

// True when the stored record is a multiple-choice question that allows choice shuffling.
bool allowsChoiceShuffle(QByteArrayView record);

// The session's QuestionShuffleMode "on" or "off" (any case) decides; any other value leaves it
// to the definition's ShuffleQuestions switch ("1").
bool shouldShuffleQuestions(const QString& questionShuffleMode,
                            const QString& definitionShuffleQuestions);

// How the generated test is written: position i of the file receives question from[i] (in the
// order the rules chose them), its choices laid out by layouts[layoutOf[k]] when layoutOf[k] is
// not -1.
struct TestOrder {
    std::vector<int> from;
    std::vector<int> layoutOf;
    std::vector<ChoiceLayout> layouts;

    // n questions in the order chosen, choices as stored.
    static TestOrder unchanged(int n);
};

// Shuffle answers ("Shuffling Answers"): for every question k of the n questions given by facts,
// a choice order when it allows choice shuffling.
void shuffleAnswers(const std::function<ChoiceFacts(int k)>& facts, PreparationProgress& progress,
                    RandomSource& random, TestOrder& order);
// Shuffle questions ("Shuffling Questions"): for every position k a swap with a position drawn at
// random.
void shuffleQuestions(PreparationProgress& progress, RandomSource& random, TestOrder& order);

} // namespace velmora::assembly
