// Click rectangles: slot order, strict insideness, and the press, drag and click rules.
#include "media/mouse_interface.h"

#include <gtest/gtest.h>

namespace {

// Five rectangles side by side: slot n covers x 100n..100n+50, y 0..50.
class MouseInterfaceTest : public ::testing::Test {
  protected:
    // Starting at n = 1 makes n equal to the slot number, since slot 0 stays unused. A point at x
    // 325 is thus inside slot 3, and 375 is in the gap after it.
    MouseInterfaceTest() {
        for (int n = 1; n <= 5; ++n) rects.AddRect(100 * n, 0, 100 * n + 50, 50);
    }
    // One frame: the slot and the result.
    std::pair<int, int> Frame(int x, int y, int down) {
        // Starts at -1 so that the expected 0 for a miss proves GetStatus wrote the result.
        int result = -1;
        const int slot = rects.GetStatus(x, y, down, &result);
        return {slot, result};
    }

    // The press is remembered here between frames, so the order of Frame calls within a test
    // matters. The fixture is built anew for every test, so no press carries over.
    CMouseInterface rects;
};

using Status = std::pair<int, int>;

TEST_F(MouseInterfaceTest, OnlyPointsStrictlyInsideCount) {
    struct Row {
        const char* name;
        int x, y;
        Status status;
    };
    const Row rows[] = {
        {"left edge", 300, 25, {0, 0}},
        {"one inside the left edge", 301, 25, {3, MOUSE_RECT_PRESSED}},
        {"right edge", 350, 25, {0, 0}},
        {"top edge", 325, 0, {0, 0}},
        {"bottom edge", 325, 50, {0, 0}},
        {"one inside the bottom edge", 325, 49, {3, MOUSE_RECT_PRESSED}},
        {"between rectangles", 375, 25, {0, 0}},
    };
    // The rows share one object and the button is down throughout. A press from an earlier row may
    // remain, but it does not change what a miss reports.
    for (const Row& row : rows) EXPECT_EQ(Frame(row.x, row.y, 1), row.status) << row.name;
}

TEST_F(MouseInterfaceTest, PressAndReleaseInTheSameRectangleIsAClick) {
    EXPECT_EQ(Frame(325, 25, 1), Status(3, MOUSE_RECT_PRESSED));
    EXPECT_EQ(Frame(326, 25, 1), Status(3, MOUSE_RECT_PRESSED)) << "every held frame";
    EXPECT_EQ(rects.pressedIndex, 3);
    // The release must come in a frame whose point is still inside the pressed rectangle; that
    // frame reports the click and clears pressedIndex.
    EXPECT_EQ(Frame(326, 25, 0), Status(3, MOUSE_RECT_CLICKED));
    EXPECT_EQ(rects.pressedIndex, 0);
    EXPECT_EQ(Frame(326, 25, 0), Status(0, 0)) << "one click per release";
}

TEST_F(MouseInterfaceTest, DraggingMovesThePressToTheRectangleUnderTheCursor) {
    EXPECT_EQ(Frame(325, 25, 1), Status(3, MOUSE_RECT_PRESSED));
    EXPECT_EQ(Frame(375, 25, 1), Status(0, 0)) << "between rectangles: the press stays";
    EXPECT_EQ(rects.pressedIndex, 3);
    // The press passes from slot 3 to slot 5 while the button is held, so the release clicks 5,
    // although the button first went down in 3.
    EXPECT_EQ(Frame(525, 25, 1), Status(5, MOUSE_RECT_PRESSED));
    EXPECT_EQ(Frame(525, 25, 0), Status(5, MOUSE_RECT_CLICKED));
}

TEST_F(MouseInterfaceTest, ReleaseOutsideCancelsThePress) {
    EXPECT_EQ(Frame(325, 25, 1), Status(3, MOUSE_RECT_PRESSED));
    EXPECT_EQ(Frame(375, 25, 0), Status(0, 0));
    // The cleared index is what keeps the next frame, back inside slot 3, from counting as a
    // click.
    EXPECT_EQ(rects.pressedIndex, 0);
    EXPECT_EQ(Frame(325, 25, 0), Status(0, 0)) << "moving back with the button up: no click";
}

TEST(MouseInterfaceSlotsTest, SlotsFollowTheOrderOfAddingAndStopAtTwentyNine) {
    CMouseInterface rects;
    // The rectangle made with n lands in slot n + 1, so n = 28 with left edge 280 fills slot 29,
    // and n = 29 finds no slot.
    for (int n = 0; n < 30; ++n) rects.AddRect(10 * n, 0, 10 * n + 10, 10);
    EXPECT_EQ(rects.rects[0], nullptr) << "slot 0 is never used";
    ASSERT_NE(rects.rects[1], nullptr);
    EXPECT_EQ(rects.rects[1]->left, 0) << "the first rectangle is slot 1";
    ASSERT_NE(rects.rects[29], nullptr);
    EXPECT_EQ(rects.rects[29]->left, 280);
    // The thirtieth (x 290..300) was not added.
    int result = -1;
    EXPECT_EQ(rects.GetStatus(295, 5, 1, &result), 0);
    EXPECT_EQ(result, 0);
    // The extra AddRect left the last slot as it was: x 285 still hits slot 29.
    EXPECT_EQ(rects.GetStatus(285, 5, 1, &result), 29);
}

}  // namespace
