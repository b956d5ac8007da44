/*
 * Plans and writes the reordering of a question's choices and the shuffled order of a test's
 * questions. layOutChoices applies a drawn order to the slots, then looks up the precomputed
 * compaction for the resulting pattern of empty slots, and draws one scrambled "0" flag for each
 * empty choice that compaction makes. applyChoiceLayout later copies choices and flags from the
 * original record according to that plan. shuffleAnswers stores one layout per question that
 * allows shuffling in a TestOrder, and shuffleQuestions permutes its from vector; both take their
 * random draws in a fixed order, question by question.
 */
#include "assembly/shuffling.h"

#include "data/question_record.h"
#include "data/scramble.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

namespace velmora::assembly {
namespace {

using data::QuestionField;
using data::QuestionRecord;

constexpr const data::FieldSpec& kChoice = data::QuestionLayout[int(QuestionField::Choice)];
constexpr const data::FieldSpec& kFlag = data::QuestionLayout[int(QuestionField::CorrectFlag)];
// These checks ensure applyChoiceLayout reads only the first kLayoutSourceBytes of the original:
// the choice slots end exactly at that byte, and the flag slots end no later.
static_assert(kFlag.width == kStoredFlagWidth);
static_assert(kFlag.offset + kChoiceSlots * kFlag.width <= kLayoutSourceBytes &&
              kChoice.offset + kChoiceSlots * kChoice.width == kLayoutSourceBytes);

QByteArrayView fieldBytes(QByteArrayView record, QuestionField field) {
    const data::FieldSpec& place = QuestionRecord::layoutOf(field);
    return record.sliced(place.offset, place.width);
}

// Element i of a repeated field starts at offset + i × width; choice 2, for example, starts two
// choice widths after the first choice.
QByteArrayView elementBytes(QByteArrayView record, const data::FieldSpec& place, int element) {
    return record.sliced(place.offset + qsizetype(element) * place.width, place.width);
}

char* elementStart(char* record, const data::FieldSpec& place, int element) {
    return record + place.offset + qsizetype(element) * place.width;
}

// The flag "0" an empty choice receives, scrambled anew for every empty choice made.
const data::FixedFieldScramble& zeroFlag() {
    static const data::FixedFieldScramble zero("0");
    return zero;
}

SlotSource emptySlotWith(QByteArrayView flag) {
    SlotSource slot;
    slot.flag.fill(' ');
    // At most the flag width is copied; a shorter draw leaves the remaining bytes as the blanks
    // set just above.
    std::memcpy(slot.flag.data(), flag.data(), std::min<std::size_t>(flag.size(), kFlag.width));
    return slot;
}

// How the compaction of empty choices comes out for one pattern of empty slots (bit s for slot
// s): the slot each final slot takes, or (-1 - d) the empty choice made d-th; and how many empty
// choices it makes in all (each one draws its flag, kept or not).
struct Compaction {
    std::array<std::int8_t, kChoiceSlots> from{};
    int made = 0;
};

// Runs the shared compaction on placeholders that carry their original slot number. Each empty
// choice the maker creates is numbered -1 - d, so the first is -1 and the second -2. Reading the
// placeholders back afterwards tells where every final slot comes from.
Compaction compactionOf(unsigned emptySlots) {
    struct Tracked {
        std::int8_t from;
        bool empty;
    };
    std::array<Tracked, kChoiceSlots> slots;
    for (int s = 0; s < kChoiceSlots; ++s)
        slots[std::size_t(s)] = {std::int8_t(s), bool((emptySlots >> s) & 1u)};
    Compaction result;
    compactEmptyChoices(
        slots, [](const Tracked& slot) { return slot.empty; },
        [&result] {
            // The post-increment counts every choice the maker creates, including ones the
            // compaction later drops, so made equals the number of flag draws layOutChoices must
            // take.
            return Tracked{std::int8_t(-1 - result.made++), true};
        });
    for (std::size_t s = 0; s < slots.size(); ++s)
        result.from[s] = slots[s].from;
    return result;
}

// The compactions of every pattern, worked out once.
const Compaction& compaction(unsigned emptySlots) {
    // The 2^kChoiceSlots patterns are worked out on the first call only; emptySlots must be below
    // 1 << kChoiceSlots.
    static const auto table = [] {
        std::array<Compaction, 1u << kChoiceSlots> all;
        for (unsigned mask = 0; mask < all.size(); ++mask)
            all[mask] = compactionOf(mask);
        return all;
    }();
    return table[emptySlots];
}

bool decodesToOne(QByteArrayView record, QuestionField field) {
    // The decode buffer is per thread, so concurrent callers do not share it.
    thread_local std::string decoded; // reused from record to record
    return data::unscrambleFieldInto(fieldBytes(record, field), decoded) == "1";
}

bool isOn(const QString& mode, const char* word) {
    return mode.trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

ChoiceFacts choiceFacts(QByteArrayView record) {
    ChoiceFacts facts;
    facts.allowsShuffle = allowsChoiceShuffle(record);
    // A record that does not allow shuffling keeps emptyChoices at 0, and its choices are not
    // inspected.
    if (!facts.allowsShuffle) return facts;
    for (int i = 0; i < kChoiceSlots; ++i)
        if (data::unscramblesToEmpty(elementBytes(record, kChoice, i)))
            facts.emptyChoices |= std::uint8_t(1u << i);
    return facts;
}

ChoiceLayout layOutChoices(std::uint8_t emptyChoices, int order) {
    ChoiceLayout slots;
    for (int i = 0; i < kChoiceSlots; ++i) {
        slots[i].from = static_cast<std::int8_t>(i);
        slots[i].empty = (emptyChoices >> i) & 1u;
    }
    // The order is applied before the empty slots are collected, so the compaction works on the
    // reordered positions.
    slots = applyChoiceOrder(slots, order);
    unsigned emptySlots = 0;
    for (int s = 0; s < kChoiceSlots; ++s)
        emptySlots |= unsigned(slots[std::size_t(s)].empty) << s;
    const Compaction& plan = compaction(emptySlots);
    // Every empty choice the compaction makes draws its flag, in order, whether it stays or not.
    constexpr int kMostMade = kChoiceSlots * (kChoiceSlots - 1);
    // This holds up to kChoiceSlots × (kChoiceSlots - 1) flags; plan.made must not exceed that.
    std::array<QByteArrayView, kMostMade> flags;
    for (int d = 0; d < plan.made; ++d)
        flags[std::size_t(d)] = zeroFlag().draw();
    ChoiceLayout laidOut;
    for (std::size_t s = 0; s < laidOut.size(); ++s) {
        const int from = plan.from[s];
        laidOut[s] =
            from >= 0 ? slots[std::size_t(from)] : emptySlotWith(flags[std::size_t(-1 - from)]);
    }
    return laidOut;
}

void applyChoiceLayout(char* record, QByteArrayView original, const ChoiceLayout& layout) {
    for (int i = 0; i < kChoiceSlots; ++i) {
        const SlotSource& slot = layout[static_cast<std::size_t>(i)];
        char* choice = elementStart(record, kChoice, i);
        char* flag = elementStart(record, kFlag, i);
        // A made empty choice is blanked and given its own drawn flag; any slot that comes from
        // the original, empty or not, copies that slot's bytes.
        if (slot.from < 0) {
            std::memset(choice, ' ', kChoice.width);
            std::memcpy(flag, slot.flag.data(), kFlag.width);
            continue;
        }
        std::memcpy(choice, elementBytes(original, kChoice, slot.from).data(), kChoice.width);
        std::memcpy(flag, elementBytes(original, kFlag, slot.from).data(), kFlag.width);
    }
}

bool allowsChoiceShuffle(QByteArrayView record) {
    // A record too short to hold the fields is refused before any field is sliced.
    if (record.size() < data::QuestionRecordSize) return false;
    // The field texts are compared with "1" in their single-byte form, which is the same text.
    return decodesToOne(record, QuestionField::ChoiceShuffle) &&
           decodesToOne(record, QuestionField::AnswerKind);
}

bool shouldShuffleQuestions(const QString& questionShuffleMode,
                            const QString& definitionShuffleQuestions) {
    // The mode is trimmed and compared without regard to case, so " ON " turns shuffling on.
    if (isOn(questionShuffleMode, "on")) return true;
    if (isOn(questionShuffleMode, "off")) return false;
    // Only the exact text "1" counts; " 1" or "true" leave the questions unshuffled.
    return definitionShuffleQuestions == QLatin1String("1");
}

TestOrder TestOrder::unchanged(int n) {
    TestOrder order;
    // A negative n gives an empty order instead of a huge resize.
    order.from.resize(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(order.from.begin(), order.from.end(), 0);
    // -1 for every question means all choices are written as stored.
    order.layoutOf.assign(order.from.size(), -1);
    return order;
}

void shuffleAnswers(const std::function<ChoiceFacts(int k)>& facts, PreparationProgress& progress,
                    RandomSource& random, TestOrder& order) {
    progress.setStatus(QStringLiteral("Shuffling Answers"));
    const int n = static_cast<int>(order.from.size());
    order.layouts.reserve(order.from.size());
    StepBar bar(progress);
    bar.setMaximum(n + 2);
    bar.show(1);
    for (int k = 0; k < n; ++k) {
        const ChoiceFacts question = facts(k);
        if (question.allowsShuffle) {
            const ChoiceLayout layout =
                layOutChoices(question.emptyChoices, drawChoiceOrder(random));
            // Only questions that allow shuffling get a layout, so layouts can be shorter than
            // from and is indexed through layoutOf.
            order.layoutOf[std::size_t(k)] = static_cast<int>(order.layouts.size());
            order.layouts.push_back(layout);
        }
        bar.show(k + 1);
    }
}

void shuffleQuestions(PreparationProgress& progress, RandomSource& random, TestOrder& order) {
    progress.setStatus(QStringLiteral("Shuffling Questions"));
    const int n = static_cast<int>(order.from.size());
    StepBar bar(progress);
    bar.setRange(1, n + 2);
    for (int k = 0; k < n; ++k) {
        random.advanceByClock();
        // drawFrom must return 1 to n, which makes j 0 to n - 1. The clock advance comes before
        // every draw.
        const int j = drawFrom(random, n) - 1;
        // Each position is swapped once as k, but it may be moved again when a later k draws it as
        // j.
        std::swap(order.from[std::size_t(k)], order.from[std::size_t(j)]);
        bar.show(k + 1);
    }
}

} // namespace velmora::assembly
