#include "assembly/shuffling.h"

#include "assembly/answer_order.h"
#include "assembly/record_map.h"
#include "data/question_record.h"
#include "data/scramble.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

namespace velmora::assembly {
namespace {

using data::QuestionField;
using data::QuestionRecord;

constexpr const data::FieldSpec& kChoice = data::QuestionLayout[int(QuestionField::Choice)];
constexpr const data::FieldSpec& kFlag = data::QuestionLayout[int(QuestionField::CorrectFlag)];

// One choice slot in its stored (scrambled) form, with its correct flag: 409 bytes moved as
// they are, and whether the choice decodes to empty (worked out once, carried with the slot).
struct StoredChoice {
    std::array<char, kChoice.width> choice;
    std::array<char, kFlag.width> flag;
    bool empty = true;
};

// The bytes of the record the choice shuffle may change: the flags up to the last choice.
constexpr int kShuffledStart = std::min(kChoice.offset, kFlag.offset);
constexpr int kShuffledEnd = std::max(kChoice.offset + kChoice.count * kChoice.width,
                                      kFlag.offset + kFlag.count * kFlag.width);

QByteArrayView fieldBytes(QByteArrayView record, QuestionField field) {
    const data::FieldSpec& place = QuestionRecord::layoutOf(field);
    return record.sliced(place.offset, place.width);
}

char* fieldStart(char* record, const data::FieldSpec& place, int element) {
    return record + place.offset + qsizetype(element) * place.width;
}

bool isEmptyChoice(const StoredChoice& slot) {
    return slot.empty;
}

// An empty choice with the flag "0", scrambled anew every time as the record setter would.
StoredChoice emptyChoice() {
    static const data::FixedFieldScramble zero("0");
    StoredChoice slot;
    slot.choice.fill(' ');
    slot.flag.fill(' ');
    const QByteArrayView flag = zero.draw();
    std::memcpy(slot.flag.data(), flag.data(), std::min<std::size_t>(flag.size(), kFlag.width));
    return slot;
}

bool decodesToOne(QByteArrayView record, QuestionField field) {
    return data::unscrambleField(fieldBytes(record, field)) == "1";
}

bool isOn(const QString& mode, const char* word) {
    return mode.trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

void reorderStoredChoices(char* record, int order) {
    std::array<StoredChoice, kChoiceSlots> slots;
    for (int i = 0; i < kChoiceSlots; ++i) {
        std::memcpy(slots[i].choice.data(), fieldStart(record, kChoice, i), kChoice.width);
        std::memcpy(slots[i].flag.data(), fieldStart(record, kFlag, i), kFlag.width);
        slots[i].empty = data::unscramblesToEmpty(
            QByteArrayView(slots[i].choice.data(), slots[i].choice.size()));
    }
    slots = applyChoiceOrder(slots, order);
    compactEmptyChoices(slots, isEmptyChoice, emptyChoice);
    for (int i = 0; i < kChoiceSlots; ++i) {
        std::memcpy(fieldStart(record, kChoice, i), slots[i].choice.data(), kChoice.width);
        std::memcpy(fieldStart(record, kFlag, i), slots[i].flag.data(), kFlag.width);
    }
}

bool allowsChoiceShuffle(QByteArrayView record) {
    if (record.size() < data::QuestionRecordSize) return false;
    // The field texts are compared with "1" in their single-byte form, which is the same text.
    return decodesToOne(record, QuestionField::ChoiceShuffle) &&
           decodesToOne(record, QuestionField::AnswerKind);
}

bool shouldShuffleQuestions(const QString& questionShuffleMode,
                            const QString& definitionShuffleQuestions) {
    if (isOn(questionShuffleMode, "on")) return true;
    if (isOn(questionShuffleMode, "off")) return false;
    return definitionShuffleQuestions == QLatin1String("1");
}

bool shuffleAnswers(const QString& path, PreparationProgress& progress, RandomSource& random,
                    QString* error) {
    progress.setStatus(QStringLiteral("Shuffling Answers"));
    RecordMap test;
    if (!test.open(path, RecordMap::Mode::ReadWrite)) {
        *error = test.errorString();
        return false;
    }
    const int n = test.count();
    StepBar bar(progress);
    bar.setMaximum(n + 2);
    bar.show(1);
    std::array<char, data::QuestionRecordSize> shuffled;
    for (int k = 0; k < n; ++k) {
        const QByteArrayView record = test.record(k);
        if (test.isWhole(k) && allowsChoiceShuffle(record)) {
            std::memcpy(shuffled.data(), record.data(), shuffled.size());
            reorderStoredChoices(shuffled.data(), drawChoiceOrder(random));
            const char* changed = shuffled.data() + kShuffledStart;
            const int length = kShuffledEnd - kShuffledStart;
            if (std::memcmp(changed, record.data() + kShuffledStart, length) != 0 &&
                !test.writeRecord(k, changed, kShuffledStart, length)) {
                *error = test.errorString();
                return false;
            }
        }
        bar.show(k + 1);
    }
    return true;
}

bool shuffleQuestions(const QString& path, PreparationProgress& progress, RandomSource& random,
                      QString* error) {
    progress.setStatus(QStringLiteral("Shuffling Questions"));
    RecordMap test;
    if (!test.open(path, RecordMap::Mode::ReadWrite)) {
        *error = test.errorString();
        return false;
    }
    const int n = test.count();
    StepBar bar(progress);
    bar.setRange(1, n + 2);
    // The swaps are drawn first, on record numbers (a swap with the partial last record does
    // nothing); then every record moves once to where the swaps take it.
    std::vector<int> from(static_cast<std::size_t>(n));
    std::iota(from.begin(), from.end(), 0);
    for (int k = 0; k < n; ++k) {
        random.advanceByClock();
        const int j = drawFrom(random, n) - 1;
        if (test.isWhole(k) && test.isWhole(j))
            std::swap(from[std::size_t(k)], from[std::size_t(j)]);
        bar.show(k + 1);
    }
    if (!test.permute(from)) {
        *error = test.errorString();
        return false;
    }
    return true;
}

} // namespace velmora::assembly
