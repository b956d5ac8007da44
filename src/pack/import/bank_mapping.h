#pragma once
// A bank question mapped to the nearest answer kind of the client:
//
//   multiple choice, one right answer      multiple-choice, that choice correct
//   multiple choice, several right answers multiple-choice, those choices correct, partial
//                                           credit 3 (half the points for a part)
//   true/false                             true-false, choices "True" and "False"
//   short answer                           typed: one key line per fully right answer
//   numerical                              typed: the numbers of each range as alternatives
//   matching (at most 5 items)             typed with drop-down lists: the key's first line is
//                                           the matches in item order, the question's script
//                                           shows the items and fills the lists
//   missing word                           as its answers' kind, the blank shown as "_____"
//   essay, description, other kinds        left out
//
// Whatever the client cannot express (partial credit of one answer, unequal credits, more
// than 8 choices, extra matches, a range too wide to list, a grade that is not 0 to 9) is
// changed with a warning that names the question and the change; a question left out gets a
// warning too. Feedback goes into the explanation: the general feedback, then one line per
// answer that has feedback.

#include "pack/import/bank.h"
#include "pack/source_model.h"

#include <optional>

namespace velmora::pack {

// number is the question's place in the bank, which also becomes its ID.
std::optional<QuestionSource> mapBankQuestion(const BankQuestion& q, int number,
                                              const QString& file, Findings& warnings);

// The category of a bank's category path: "$course$/top/Maths/Algebra" → "Algebra".
QString categoryName(const QString& path);

// A finding about a bank question: its file, line, number (also its ID) and title.
Finding bankFinding(const QString& file, const BankQuestion& q, int number,
                    const QString& message);

} // namespace velmora::pack
