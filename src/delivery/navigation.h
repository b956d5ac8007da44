#pragma once
// The navigation state of the main window: the position on screen, the review target (the
// position picked in the review list) and the return position (where Next goes back to after a
// jump from the Review button).

namespace velmora::delivery {

class Navigation {
public:
    explicit Navigation(int count = 0) : count_(count) {}

    int count() const { return count_; }
    int position() const { return position_; }
    int reviewTarget() const { return reviewTarget_; }
    int returnPosition() const { return returnPosition_; }
    bool isLast() const { return position_ == count_; }
    bool returnPending() const { return returnPosition_ != 0; }

    void setPosition(int position) { position_ = position; }
    void setReviewTarget(int target) { reviewTarget_ = target; }
    void clearReviewTarget() { reviewTarget_ = 0; }

    // Next after the answer was judged: true when the test ends here (the last position, or the
    // question picked in the end review, which moves to the last position first). Otherwise the
    // position moves to the pending return position (consumed) or to the next one.
    bool next();
    // Back: forgets the return position; false on position 1 (nothing happens).
    bool back();
    // A pick in the review list opened by the Review button.
    void jumpFromReview(int target);
    // A pick in the review list of the end of the test: the target stays set, so that Next on
    // that question ends the test.
    void jumpFromEndReview(int target);

private:
    int count_ = 0;
    int position_ = 1;
    int reviewTarget_ = 0;
    int returnPosition_ = 0;
};

// Next's caption on a position just reached.
const char* nextCaption(bool last, bool fromReview);

} // namespace velmora::delivery
