#include "assembly/shuffling.h"

#include "assembly/answer_order.h"
#include "assembly/record_map.h"
#include "data/question_record.h"
#include "data/scramble.h"

#include <cstring>

namespace velmora::assembly {
namespace {

using data::QuestionField;
using data::QuestionRecord;

QByteArrayView fieldBytes(QByteArrayView record, QuestionField field, int element = 0) {
    const data::FieldSpec& place = QuestionRecord::layoutOf(field);
    return record.sliced(place.offset + qsizetype(element) * place.width, place.width);
}

char* fieldStart(char* record, QuestionField field, int element) {
    const data::FieldSpec& place = QuestionRecord::layoutOf(field);
    return record + place.offset + qsizetype(element) * place.width;
}

bool isEmptyChoice(const StoredChoice& slot) {
    return data::unscrambleFieldText(slot.choice).isEmpty();
}

StoredChoice emptyChoice() {
    const int width = QuestionRecord::layoutOf(QuestionField::Choice).width;
    const int flagWidth = QuestionRecord::layoutOf(QuestionField::CorrectFlag).width;
    QByteArray flag = data::scrambleFieldText(QStringLiteral("0")).value_or(QByteArray());
    flag = flag.leftJustified(flagWidth, ' ', true);
    return StoredChoice{QByteArray(width, ' '), flag};
}

bool isOn(const QString& mode, const char* word) {
    return mode.trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

void reorderStoredChoices(char* record, int order) {
    const QByteArrayView view(record, data::QuestionRecordSize);
    std::array<StoredChoice, kChoiceSlots> slots;
    for (int i = 0; i < kChoiceSlots; ++i) {
        slots[i].choice = fieldBytes(view, QuestionField::Choice, i).toByteArray();
        slots[i].flag = fieldBytes(view, QuestionField::CorrectFlag, i).toByteArray();
    }
    slots = applyChoiceOrder(slots, order);
    compactEmptyChoices(slots, isEmptyChoice, emptyChoice);
    for (int i = 0; i < kChoiceSlots; ++i) {
        std::memcpy(fieldStart(record, QuestionField::Choice, i), slots[i].choice.constData(),
                    static_cast<std::size_t>(slots[i].choice.size()));
        std::memcpy(fieldStart(record, QuestionField::CorrectFlag, i), slots[i].flag.constData(),
                    static_cast<std::size_t>(slots[i].flag.size()));
    }
}

bool allowsChoiceShuffle(QByteArrayView record) {
    if (record.size() < data::QuestionRecordSize) return false;
    return data::unscrambleFieldText(fieldBytes(record, QuestionField::ChoiceShuffle)) ==
               QLatin1String("1") &&
           data::unscrambleFieldText(fieldBytes(record, QuestionField::AnswerKind)) ==
               QLatin1String("1");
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
    for (int k = 0; k < n; ++k) {
        char* record = test.mutableRecord(k);
        if (record && allowsChoiceShuffle(test.record(k)))
            reorderStoredChoices(record, drawChoiceOrder(random));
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
    for (int k = 0; k < n; ++k) {
        random.advanceByClock();
        test.swapRecords(k, drawFrom(random, n) - 1);
        bar.show(k + 1);
    }
    return true;
}

} // namespace velmora::assembly
