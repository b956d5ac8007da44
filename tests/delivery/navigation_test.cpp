/*
 * Checks the position logic of Navigation on its own. Positions start at 1, next() returns true
 * where the test ends, and jumps from the review and end-review lists change where the following
 * next() goes.
 */
#include "delivery/navigation.h"

#include <gtest/gtest.h>

namespace {

using velmora::delivery::Navigation;

// From 7, a review jump goes to 3; next() then returns to 7 without ending, and the following
// next() moves to 8.
TEST(Navigation, ReviewJumpReturnsToWhereItCameFrom) {
    Navigation nav(8);
    nav.setPosition(7);
    nav.jumpFromReview(3);
    EXPECT_EQ(nav.position(), 3);
    EXPECT_FALSE(nav.next());
    EXPECT_EQ(nav.position(), 7);
    EXPECT_FALSE(nav.next());
    EXPECT_EQ(nav.position(), 8);
}

// back() after a jump moves to 2 and drops the return, so next() goes to 3 rather than 7.
TEST(Navigation, BackForgetsTheReturnPosition) {
    Navigation nav(8);
    nav.setPosition(7);
    nav.jumpFromReview(3);
    EXPECT_TRUE(nav.back());
    EXPECT_EQ(nav.position(), 2);
    EXPECT_FALSE(nav.next());
    EXPECT_EQ(nav.position(), 3);
}

TEST(Navigation, BackOnTheFirstPositionDoesNothing) {
    Navigation nav(3);
    EXPECT_FALSE(nav.back());
    EXPECT_EQ(nav.position(), 1);
}

// After a jump from the end review, next() ends the test and puts the position back to 5.
TEST(Navigation, EndReviewPickEndsTheTestOnNext) {
    Navigation nav(5);
    nav.setPosition(5);
    nav.jumpFromEndReview(2);
    EXPECT_TRUE(nav.next());
    EXPECT_EQ(nav.position(), 5);
}

// With two positions, the first next() reaches the last one and the second returns true.
TEST(Navigation, LastPositionEnds) {
    Navigation nav(2);
    EXPECT_FALSE(nav.next());
    EXPECT_TRUE(nav.isLast());
    EXPECT_TRUE(nav.next());
}

} // namespace
