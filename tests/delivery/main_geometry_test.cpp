/*
 * Checks the main window's design table and the MainGeometry layout rules in twips, without
 * building a window. A MainGeometry starts at the design places. resize() recomputes each control
 * from the inner width and height, with the flag passed as the third argument changing where Help
 * sits. The grip helpers accept or refuse a dragged size. Each rule is checked with concrete
 * numbers.
 */
#include "delivery/main_design.h"
#include "delivery/main_geometry.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace velmora::delivery;

TEST(MainDesign, EveryControlNameIsUniqueAndItsContainerExists) {
    std::set<QString> names;
    for (const ControlDesign& c : mainControls())
        EXPECT_TRUE(names.insert(c.name).second);
    for (const ControlDesign& c : mainControls()) {
        // All names go into the set before any parent is checked, so a parent may be listed after
        // its child in the table. An empty parent string marks a control with no container in the
        // table.
        if (*c.parent) {
            EXPECT_TRUE(names.count(c.parent)) << c.name;
        }
    }
}

TEST(MainGeometry, ResizeAtTheDesignSizeKeepsTheDesign) {
    MainGeometry g;
    const MainGeometry design;
    // Resizing to exactly kMainInnerWidth by kMainInnerHeight must give, for every control, the
    // same rectangle as a default-constructed geometry.
    g.resize(kMainInnerWidth, kMainInnerHeight, true);
    for (const ControlDesign& c : mainControls())
        EXPECT_EQ(g.at(c.name), design.at(c.name)) << c.name;
}

TEST(MainGeometry, ResizeRules) {
    MainGeometry g;
    // At 12000 by 8000 the rules work out as follows. picMainBack is 11730 wide and 6750 high. The
    // picQScroll viewport is 11475 by 5910, and Scroll1 ends at 11460. The top-row and bottom-row
    // buttons each hang leftwards from a right edge, with fixed gaps between them.
    g.resize(12000, 8000, true);
    EXPECT_EQ(g.at("picScoreBack").left, 12000 - 3420);
    EXPECT_EQ(g.at("picMainBack").width, 12000 - 270);
    EXPECT_EQ(g.at("picMainBack").height, 8000 - 150 - 600 - 500);
    const TwipsRect viewport = g.at("picQScroll");
    EXPECT_EQ(viewport.width, 12000 - 270 - 255);
    EXPECT_EQ(viewport.height, 8000 - 150 - 600 - 500 - 480 - 360);
    EXPECT_EQ(g.at("picQuestionArea").width, viewport.width);
    EXPECT_EQ(g.at("Scroll1").right(), viewport.width - 15);
    EXPECT_EQ(g.at("Scroll1").height, viewport.height - 30);
    EXPECT_EQ(g.at("cmdPrint").right(), viewport.right());
    EXPECT_EQ(g.at("cmdHelp").right(), g.at("cmdPrint").left - 30);
    EXPECT_EQ(g.at("lblTextSize").right(), g.at("cmdHelp").left - 120);
    EXPECT_EQ(g.at("scrTextSize").right(), g.at("lblTextSize").left - 60);
    // The prompt sits 430 twips above the bottom of picMainBack, so it follows the height change
    // rather than keeping a fixed top.
    EXPECT_EQ(g.at("lblQuestionPrompt").top, g.at("picMainBack").height - 430);
    EXPECT_EQ(g.at("cmdExit").right(), 12000 - 120);
    EXPECT_EQ(g.at("cmdNext").right(), g.at("cmdExit").left - 360);
    EXPECT_EQ(g.at("cmdBack").right(), g.at("cmdNext").left - 90);
    EXPECT_EQ(g.at("cmdShowAnswers").right(), g.at("cmdBack").left - 90);
    EXPECT_EQ(g.at("cmdExplanation").right(), g.at("cmdShowAnswers").left - 90);
    EXPECT_EQ(g.at("cmdNext").top, g.at("picMainBack").bottom() + 150);
    EXPECT_EQ(g.at("lblSizeHandle").right(), 12000);
    EXPECT_EQ(g.at("lblSizeHandle").bottom(), 8000);
}

TEST(MainGeometry, HelpTakesTheRightEdgeWithoutPrint) {
    MainGeometry g;
    // With false as the third argument, Help takes the right edge of picQScroll, the place that
    // cmdPrint holds when the flag is true.
    g.resize(kMainInnerWidth, kMainInnerHeight, false);
    EXPECT_EQ(g.at("cmdHelp").right(), g.at("picQScroll").right());
}

TEST(MainGeometry, GripLimitsAreStrict) {
    // Here the result is the sum 100 + 15 + 255 + 8580 = 8950: the first argument, 15, the third
    // argument and the second.
    EXPECT_EQ(gripDragWidth(100, 8580, 255), 100 + 15 + 255 + 8580);
    // A width of exactly 3750 is refused and 3751 is accepted, and exactly 15375 is refused, so
    // both bounds are exclusive. For height, passing 11264 is accepted and 11265 is refused.
    EXPECT_FALSE(gripDragWidth(3750 - 15 - 255 - 0, 0, 255));
    EXPECT_TRUE(gripDragWidth(3751 - 15 - 255, 0, 255));
    EXPECT_FALSE(gripDragWidth(15375 - 270, 0, 255));
    EXPECT_FALSE(gripDragHeight(11535 - 270, 0, 255));
    EXPECT_TRUE(gripDragHeight(11534 - 270, 0, 255));
}

} // namespace
