/*
 * Tests the fixed 15-twips-per-pixel scale, rounded half away from zero: 2745 → 183, 7 → 0 (0.47),
 * 8 → 1 (0.53), -8 → -1. Colours pack red into the low byte and blue into the third, so
 * rgbValue(0, 0, 255) is 0xFF0000 and converts back to the same QColor.
 */
#include "platform/twips.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Twips, RoundToTheNearestPixel) {
    EXPECT_EQ(twipsToPixels(2745), 183);
    EXPECT_EQ(twipsToPixels(720), 48);
    EXPECT_EQ(twipsToPixels(165), 11);
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1);
    EXPECT_EQ(twipsToPixels(-8), -1);
    EXPECT_EQ(pixelsToTwips(183), 2745);
}

TEST(Colours, RedIsTheLowByte) {
    EXPECT_EQ(rgbValue(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(rgbValue(0, 0, 255), 0xFF0000u);
    const QColor c = colorFromRgbValue(rgbValue(12, 34, 56));
    EXPECT_EQ(c, QColor(12, 34, 56));
    EXPECT_EQ(rgbValueOf(c), rgbValue(12, 34, 56));
}

} // namespace
} // namespace velmora
