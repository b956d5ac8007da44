// The decisions of the picture windows without pixels: requests, grid snapping, the
// drag-and-drop result text and the hotspot selection.
#include "dialogs/picture_board.h"

#include <gtest/gtest.h>

namespace velmora::dialogs {
namespace {

struct SnapCase {
    // Each case gives the position, the grid, the background extent and the expected result, all
    // in twips.
    const char* what;
    int value, g, extent, expected;
};

// 1000 is 6 × 150 + 100, and 100 is more than 75, so it rounds up to 1050. 1125 leaves exactly 75
// and rounds down. Results stay between g and the last grid line at or before extent - 60: 6300
// goes to 5850, not 5940.
const SnapCase kSnapCases[] = {
    {"remainder 100 is more than half of 150: up", 1000, 150, 6000, 1050},
    {"remainder 60 is less than half: down", 960, 150, 6000, 900},
    {"a remainder of exactly half goes down", 1125, 150, 6000, 1050},
    {"on the grid stays", 900, 150, 6000, 900},
    {"left of the background stands at g", -400, 150, 6000, 150},
    {"between 0 and g stands at g", 30, 150, 6000, 150},
    {"beyond the width: last grid line before width - 60", 6300, 150, 6000, 5850},
    {"grid 1 (15 twips) rounds to the pixel", 1003, 15, 6000, 1005},
    {"grid 0: no rounding", 1003, 0, 6000, 1003},
    {"grid 0: left of the background stands at 0", -45, 0, 6000, 0},
    {"grid 0: beyond the width stands at width - 60", 6300, 0, 6000, 5940},
    {"a background smaller than the margin keeps 0", 200, 150, 30, 0},
};

TEST(PictureBoard, SnapsToTheGrid) {
    for (const SnapCase& c : kSnapCases)
        EXPECT_EQ(snapCoordinate(c.value, c.g, c.extent), c.expected) << c.what;
}

DragAndDropRequest threeObjects(int gridStep) {
    DragAndDropRequest request;
    request.background = "bg.png";
    request.gridStep = gridStep;
    request.objects = {{"a.png", {150, 150}, {1050, 300}},
                       {"b.png", {300, 150}, {1200, 300}},
                       {"c.png", {450, 150}, {1500, 600}}};
    return request;
}

TEST(PictureBoard, ResultNamesTheMisplacedObjects) {
    // With grid step 10, drops snap to multiples of 150 twips: (1000, 320) lands on the target
    // (1050, 300).
    DragAndDropBoard board(threeObjects(10), QSize(6000, 3000));
    // The result lists the index of each misplaced object, each followed by a space.
    EXPECT_EQ(board.result(), "[Incorrect Positions for Objects 0 1 2 ]") << "nothing moved";
    EXPECT_EQ(board.drop(1, {1190, 290}), QPoint(1200, 300));
    EXPECT_EQ(board.result(), "[Incorrect Positions for Objects 0 2 ]");
    board.drop(0, {1000, 320});
    board.drop(2, {1510, 580});
    EXPECT_EQ(board.result(), "Correct Positions");
    // Reset returns each object to its start.
    board.reset();
    EXPECT_EQ(board.position(2), QPoint(450, 150));
    EXPECT_EQ(board.result(), "[Incorrect Positions for Objects 0 1 2 ]");
}

TEST(PictureBoard, GridsOutsideTheUsefulRangeStillPlaceTheObject) {
    DragAndDropRequest request = threeObjects(-5);
    // A negative step turns the grid off.
    EXPECT_EQ(DragAndDropBoard(request, QSize(6000, 3000)).grid(), 0) << "negative: no grid";
    request.gridStep = 2'000'000'000;
    DragAndDropBoard huge(request, QSize(6000, 3000));
    // With a grid far wider than the background, the drop is kept at the origin.
    EXPECT_EQ(huge.drop(0, {1000, 1000}), QPoint(0, 0)) << "kept on the background";
}

TEST(PictureBoard, ATargetOffTheGridIsNeverReached) {
    DragAndDropRequest request = threeObjects(10);
    request.objects = {{"a.png", {150, 150}, {1000, 300}}};
    DragAndDropBoard board(request, QSize(6000, 3000));
    for (int x = 900; x <= 1100; x += 15) {
        board.drop(0, {x, 300});
        EXPECT_EQ(board.result(), "[Incorrect Positions for Objects 0 ]") << x;
    }
}

TEST(PictureBoard, ReadsTheRequests) {
    // Fields are split at commas and trimmed, and line endings are dropped; a missing or
    // non-numeric number reads as 0.
    const HotSpotRequest hot = parseHotSpotRequest(" map.png ,1500,750,600,450\r\n");
    EXPECT_EQ(hot.picture, "map.png");
    EXPECT_EQ(hot.area, QRect(1500, 750, 600, 450));
    EXPECT_EQ(parseHotSpotRequest("map.png,x,20").area, QRect(0, 20, 0, 0))
        << "a missing or non-numeric part is 0";

    // After the background and grid step, each object takes five fields: picture, start x and y,
    // target x and y.
    const DragAndDropRequest drag = parseDragAndDropRequest(
        "bg.png, 10, a.png,150,150,1050,300, b.png ,300,150,1200,300,c.png,1,2\n");
    EXPECT_EQ(drag.background, "bg.png");
    EXPECT_EQ(drag.gridStep, 10);
    ASSERT_EQ(drag.objects.size(), 2u) << "the unfinished third group makes no object";
    EXPECT_EQ(drag.objects[1].picture, "b.png");
    EXPECT_EQ(drag.objects[1].start, QPoint(300, 150));
    EXPECT_EQ(drag.objects[1].target, QPoint(1200, 300));

    QString nine = "bg.png,10";
    for (int i = 0; i < 9; ++i)
        nine += QString(",o%1.png,0,0,0,0").arg(i);
    EXPECT_EQ(parseDragAndDropRequest(nine).objects.size(), 8u) << "at most eight objects";
}

TEST(PictureBoard, HotSpotClickUndoClick) {
    // The area covers x 1500 to 2099 and y 750 to 1199, edges included. The first click selects
    // and sets the result, and the next click anywhere undoes the selection.
    HotSpotSelection selection(QRect(1500, 750, 600, 450));
    EXPECT_TRUE(selection.result().isEmpty());
    selection.click({1600, 800});
    EXPECT_TRUE(selection.selected());
    EXPECT_EQ(selection.result(), "On the Mark");
    EXPECT_EQ(selection.status(), "To undo selection, click anywhere on image.");
    selection.click({10, 10});
    EXPECT_FALSE(selection.selected()) << "the second click undoes";
    EXPECT_EQ(selection.status(), "Click proper area on image.");
    selection.click({2100, 800});
    EXPECT_EQ(selection.result(), "Off the Mark") << "the right edge is outside";
    selection.click({0, 0});
    selection.click({2099, 1199});
    EXPECT_EQ(selection.result(), "On the Mark") << "the last twip inside";
}

} // namespace
} // namespace velmora::dialogs
