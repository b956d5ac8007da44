#pragma once
// The lines of the review list: which questions it lists and what the second column says.

#include "data/question_state.h"

#include <QString>
#include <vector>

namespace velmora::delivery {

struct ReviewItem {
    int position = 0;
    QString label;  // "Question 3"
    QString detail; // "Selected: A C ", "Answer: Paris" or "Selected: N/A"
};

// Every marked question (every question when full), in record order. threeDigits: the number
// right-aligned in three digits with leading zeros (networked tests with shuffled order).
std::vector<ReviewItem> reviewItems(const data::QuestionStateTable& states, bool full,
                                    bool threeDigits = false);

QString reviewDetail(const data::QuestionStateRecord& state);

// The position named by an item's label ("Question 007" gives 7); 0 when there is none.
int reviewItemPosition(const QString& label);

// True when a position from 1 to upTo is marked.
bool anyMarked(const data::QuestionStateTable& states, int upTo);

} // namespace velmora::delivery
