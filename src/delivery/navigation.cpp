/*
 * Moves the question position for Next and Back, using the review target and the one-shot return
 * position that the two jump methods set; next() reports whether the test ends.
 */
#include "delivery/navigation.h"

namespace velmora::delivery {

bool Navigation::next() {
    if (isLast()) return true;
    // On the question picked in the end review, Next jumps to count_, so isLast() holds
    // afterwards.
    if (position_ == reviewTarget_) {
        position_ = count_;
        return true;
    }
    if (returnPosition_ != 0) {
        position_ = returnPosition_;
        returnPosition_ = 0;
    } else {
        ++position_;
    }
    return false;
}

bool Navigation::back() {
    returnPosition_ = 0;
    if (position_ <= 1) return false;
    --position_;
    return true;
}

void Navigation::jumpFromReview(int target) {
    returnPosition_ = position_;
    position_ = target;
    reviewTarget_ = 0;
}

void Navigation::jumpFromEndReview(int target) {
    position_ = target;
    reviewTarget_ = target;
}

const char* nextCaption(bool last, bool fromReview) {
    if (fromReview) return "Submit";
    return last ? "Finish" : "Next >";
}

} // namespace velmora::delivery
