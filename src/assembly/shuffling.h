#pragma once
// Shuffling of the generated test in place: the choices of multiple-choice questions, then the
// order of the questions.

#include "assembly/progress.h"
#include "assembly/random_source.h"

#include <QByteArrayView>
#include <QString>

namespace velmora::assembly {

// Rearranges the choices of one stored question record (9188 bytes) by order (1 to 6) and moves
// empty choices to the end. Used for multiple-choice questions whose choice shuffle is "1".
void reorderStoredChoices(char* record, int order);

// True when the stored record is a multiple-choice question that allows choice shuffling.
bool allowsChoiceShuffle(QByteArrayView record);

// The session's QuestionShuffleMode "on" or "off" (any case) decides; any other value leaves it
// to the definition's ShuffleQuestions switch ("1").
bool shouldShuffleQuestions(const QString& questionShuffleMode,
                            const QString& definitionShuffleQuestions);

// Both return false with error set when the file cannot be opened.
bool shuffleAnswers(const QString& path, PreparationProgress& progress, RandomSource& random,
                    QString* error);
bool shuffleQuestions(const QString& path, PreparationProgress& progress, RandomSource& random,
                      QString* error);

} // namespace velmora::assembly
