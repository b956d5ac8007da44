#pragma once
// Judging a choice answer and the texts the feedback window shows.

#include <QString>
#include <array>

namespace velmora::delivery {

enum class AnswerStatus { Wrong = 0, Correct = 1, Partial = 2 };

inline constexpr int kChoices = 8; // A to H
using ChoiceFlags = std::array<bool, kChoices>;

// Correct when every correct choice and nothing else is ticked (so a question without a correct
// flag is correct with nothing ticked); wrong when a wrong choice or no correct one is ticked;
// otherwise partly correct.
AnswerStatus judgeChoices(const ChoiceFlags& correct, const ChoiceFlags& ticked);

// One line per correct choice in letter order: "(A) text" and a line break. choiceTexts are the
// resolved choice texts.
QString correctChoicesText(const ChoiceFlags& correct, const std::array<QString, kChoices>& texts);

// "You have answered correctly." (or incorrectly), the correct answer and the explanation.
QString feedbackText(bool correct, const QString& correctAnswer, const QString& explanation);

} // namespace velmora::delivery
