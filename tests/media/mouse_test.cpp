// The mouse in both modes on the headless platform: clamping to the screen mode, the wheel
// rules, the buttons, re-acquiring after a failed reading, taking and releasing the device, and
// the pointer kept where the cursor is held.
#include "media/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "media/screen_mode.h"
#include "platform/headless_host.h"
#include "platform/messages.h"
#include "support/display_host.h"

namespace {

using test_support::DisplayHost;
namespace vk = platform::vk;

// One frame's outputs; -1 marks an output the reading left untouched.
struct Reading {
    int16_t x = -1, y = -1, wheel = -1;
    uint8_t left = 0xEE, right = 0xEE;
};

class MouseTest : public ::testing::Test {
  protected:
    MouseTest() : mouse(host.input()) { SetScreenMode(SCREEN_MODE_800X600); }
    ~MouseTest() override { SetScreenMode(SCREEN_MODE_640X480); }

    platform::HeadlessPlatform& inject() { return host.headless(); }
    Reading Read() {
        Reading r;
        mouse.UpdateMouseState(&r.x, &r.y, &r.wheel, &r.left, &r.right);
        return r;
    }

    DisplayHost host;
    DXC_dinput mouse;
};

TEST_F(MouseTest, AbsoluteModeClampsTheCursorToTheScreen) {
    struct Row {
        const char* name;
        int16_t mode;
        int cx, cy;
        int16_t x, y;
    };
    const Row rows[] = {
        {"800x600 below and left", SCREEN_MODE_800X600, -5, 650, 0, 599},
        {"800x600 inside", SCREEN_MODE_800X600, 400, 300, 400, 300},
        {"800x600 right edge", SCREEN_MODE_800X600, 800, 0, 799, 0},
        {"640x480", SCREEN_MODE_640X480, 700, 500, 639, 479},
        {"1024x768", SCREEN_MODE_1024X768, 2000, 767, 1023, 767},
        {"taken as 16 bits", SCREEN_MODE_800X600, 65536 + 10, 20, 10, 20},
    };
    ASSERT_TRUE(mouse.Init());
    for (const Row& row : rows) {
        SetScreenMode(row.mode);
        inject().InjectMouseMove(row.cx, row.cy);
        const Reading r = Read();
        EXPECT_EQ(r.x, row.x) << row.name;
        EXPECT_EQ(r.y, row.y) << row.name;
        EXPECT_EQ(mouse.x, row.x) << row.name;
        EXPECT_EQ(mouse.y, row.y) << row.name;
    }
}

TEST_F(MouseTest, AbsoluteModeButtonsAndWheel) {
    inject().InjectMouseMove(10, 10);
    ASSERT_TRUE(mouse.Init());
    inject().InjectMouseButton(vk::kLButton, true);
    inject().InjectWheel(1);
    Reading r = Read();
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.wheel, 120);
    // No consumer set it back: the next notch adds.
    inject().InjectMouseButton(vk::kLButton, false);
    inject().InjectMouseButton(vk::kRButton, true);
    inject().InjectWheel(1);
    r = Read();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 1);
    EXPECT_EQ(r.wheel, 240);
    // A frame without wheel movement leaves it.
    r = Read();
    EXPECT_EQ(r.wheel, 240);
    mouse.wheel = 0;
    inject().InjectWheel(-1);
    EXPECT_EQ(Read().wheel, -120);
}

TEST_F(MouseTest, AbsoluteModeReacquiresAfterAFailedReading) {
    // Before the cursor is known the position outputs stay as they were.
    ASSERT_TRUE(mouse.Init());
    Reading r = Read();
    EXPECT_EQ(r.x, -1);
    EXPECT_EQ(r.y, -1);
    EXPECT_EQ(r.wheel, 0);

    host.input().Unacquire();
    inject().InjectMouseMove(30, 40);
    r = Read();
    EXPECT_TRUE(host.input().IsAcquired());
    EXPECT_EQ(r.x, 30) << "the position comes from the cursor all the same";
    EXPECT_EQ(r.wheel, 0);
}

TEST_F(MouseTest, RelativeModeAccumulatesMovementAndClamps) {
    inject().InjectMouseMove(795, 100);
    ASSERT_TRUE(mouse.Init());
    EXPECT_EQ(mouse.x, 795) << "Init starts from the cursor";
    EXPECT_TRUE(host.input().IsAcquired()) << "Init's failed first reading acquires";
    mouse.absoluteCursor = 0;

    inject().InjectMouseMove(815, 100);  // +20
    Reading r = Read();
    EXPECT_EQ(r.x, 799);
    EXPECT_EQ(r.y, 100);
    // The clamp put the pointer at the edge with the cursor: the device's next -10 is measured
    // from there.
    inject().InjectMouseMove(789, 90);  // -10, -10
    r = Read();
    EXPECT_EQ(r.x, 789);
    EXPECT_EQ(r.y, 90);
    inject().InjectMouseMove(-400, 90);  // far past the left edge
    EXPECT_EQ(Read().x, 0);
}

TEST_F(MouseTest, RelativeModeButtonsAndWheel) {
    ASSERT_TRUE(mouse.Init());
    mouse.absoluteCursor = 0;
    inject().InjectMouseButton(vk::kRButton, true);
    inject().InjectWheel(1);
    Reading r = Read();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 0x80);
    EXPECT_EQ(r.wheel, 120);
    // Each reading's wheel replaces the value.
    inject().InjectWheel(1);
    EXPECT_EQ(Read().wheel, 120);
    EXPECT_EQ(Read().wheel, 120) << "no movement leaves it";
    inject().InjectWheel(-2);
    EXPECT_EQ(Read().wheel, -240);
}

TEST_F(MouseTest, RelativeModeFailedReadingLeavesTheOutputsAndReacquires) {
    inject().InjectMouseMove(100, 100);
    ASSERT_TRUE(mouse.Init());
    mouse.absoluteCursor = 0;
    host.input().Unacquire();
    const Reading r = Read();
    EXPECT_EQ(r.x, -1);
    EXPECT_EQ(r.y, -1);
    EXPECT_EQ(r.wheel, -1);
    EXPECT_EQ(r.left, 0xEE);
    EXPECT_EQ(r.right, 0xEE);
    EXPECT_TRUE(host.input().IsAcquired());
    EXPECT_EQ(mouse.x, 100);
}

TEST_F(MouseTest, SetAcquireTakesAndReleasesTheDevice) {
    mouse.SetAcquire(1);
    EXPECT_FALSE(host.input().IsAcquired()) << "no device before Init";
    ASSERT_TRUE(mouse.Init());
    mouse.SetAcquire(0);
    EXPECT_FALSE(host.input().IsAcquired());
    mouse.SetAcquire(1);
    EXPECT_TRUE(host.input().IsAcquired());

    // Taking the mouse drops what piled up in the device meanwhile; in relative mode the
    // pointer, gone elsewhere, comes back to the cursor.
    mouse.absoluteCursor = 0;
    mouse.x = 50;
    inject().InjectMouseMove(100, 0);
    mouse.SetAcquire(1);
    EXPECT_EQ(Read().x, 50);
    ASSERT_FALSE(inject().CursorWarps().empty());
    EXPECT_EQ(inject().CursorWarps().back(), (platform::CursorPoint{50, mouse.y}));
}

// The pointer follows the cursor wherever the game puts it or the clamp holds it, in both
// modes: each reading that leaves the cursor elsewhere than the pointer's own place asks for one
// warp there, and from then on the two move together.
TEST_F(MouseTest, ThePointerIsPutWhereTheCursorIsHeld) {
    struct Row {
        const char* name;
        uint8_t absolute;
        int fromX, fromY;  // the pointer, and the cursor with it, before
        int toX, toY;      // where the hand takes the pointer
        int16_t x, y;      // the cursor read
        bool warped;
    };
    const Row rows[] = {
        {"relative, inside", 0, 400, 300, 420, 310, 420, 310, false},
        {"relative, past the left edge", 0, 10, 300, -30, 300, 0, 300, true},
        {"relative, past the right edge", 0, 790, 300, 830, 300, 799, 300, true},
        {"relative, past the top edge", 0, 400, 5, 400, -20, 400, 0, true},
        {"relative, past the bottom edge", 0, 400, 590, 400, 640, 400, 599, true},
        {"absolute, inside", 1, 400, 300, 420, 310, 420, 310, false},
        {"absolute, below and left", 1, 10, 590, -5, 650, 0, 599, true},
        {"absolute, past the right edge", 1, 790, 10, 805, 10, 799, 10, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DisplayHost fresh;
        DXC_dinput cursor(fresh.input());
        fresh.headless().InjectMouseMove(row.fromX, row.fromY);
        ASSERT_TRUE(cursor.Init());
        cursor.absoluteCursor = row.absolute;
        fresh.headless().InjectMouseMove(row.toX, row.toY);
        Reading r;
        cursor.UpdateMouseState(&r.x, &r.y, &r.wheel, &r.left, &r.right);
        EXPECT_EQ(r.x, row.x);
        EXPECT_EQ(r.y, row.y);
        const std::vector<platform::CursorPoint>& warps = fresh.headless().CursorWarps();
        if (row.warped) {
            ASSERT_EQ(warps.size(), 1u);
            EXPECT_EQ(warps[0], (platform::CursorPoint{row.x, row.y}));
        } else {
            EXPECT_TRUE(warps.empty());
        }
        // From the cursor's place the pointer and the cursor move on together.
        const int nextX = row.x + (row.x < 400 ? 3 : -3);
        const int nextY = row.y + (row.y < 300 ? 4 : -4);
        fresh.headless().InjectMouseMove(nextX, nextY);
        cursor.UpdateMouseState(&r.x, &r.y, &r.wheel, &r.left, &r.right);
        EXPECT_EQ(r.x, nextX);
        EXPECT_EQ(r.y, nextY);
    }
}

// The main menu centres the cursor: the pointer goes there too, and the next readings start
// from there in both modes.
TEST_F(MouseTest, CentringTheCursorPutsThePointerThere) {
    for (const uint8_t absolute : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(absolute);
        DisplayHost fresh;
        DXC_dinput cursor(fresh.input());
        fresh.headless().InjectMouseMove(255, 92);
        ASSERT_TRUE(cursor.Init());
        cursor.absoluteCursor = absolute;
        cursor.PlaceCursor(400, 300);
        ASSERT_EQ(fresh.headless().CursorWarps().size(), 1u);
        EXPECT_EQ(fresh.headless().CursorWarps()[0], (platform::CursorPoint{400, 300}));
        Reading r;
        cursor.UpdateMouseState(&r.x, &r.y, &r.wheel, &r.left, &r.right);
        EXPECT_EQ(r.x, 400);
        EXPECT_EQ(r.y, 300);
        fresh.headless().InjectMouseMove(700, 550);
        cursor.UpdateMouseState(&r.x, &r.y, &r.wheel, &r.left, &r.right);
        EXPECT_EQ(r.x, 700) << "the lower right of the window is reached";
        EXPECT_EQ(r.y, 550);
        EXPECT_EQ(fresh.headless().CursorWarps().size(), 1u);
    }
}

}  // namespace

TEST(MouseTaps, APressAndReleaseBetweenTwoFramesShowHeldForOneFrame) {
    // A tap: both edges come before the frame reads the mouse. The frame that reads next sees
    // the button held, the one after sees it up, in both modes and for either button.
    struct Row {
        const char* name;
        uint8_t absolute;
        int key;
    };
    const Row rows[] = {
        {"absolute, left", 1, vk::kLButton},
        {"absolute, right", 1, vk::kRButton},
        {"relative, left", 0, vk::kLButton},
        {"relative, right", 0, vk::kRButton},
    };
    for (const Row& row : rows) {
        DisplayHost host;
        SetScreenMode(SCREEN_MODE_800X600);
        DXC_dinput mouse(host.input());
        mouse.absoluteCursor = row.absolute;
        host.headless().InjectMouseMove(100, 100);
        ASSERT_TRUE(mouse.Init());
        const auto read = [&] {
            Reading r;
            mouse.UpdateMouseState(&r.x, &r.y, &r.wheel, &r.left, &r.right);
            return row.key == vk::kLButton ? r.left : r.right;
        };
        EXPECT_EQ(read(), 0) << row.name;
        host.headless().InjectMouseButton(row.key, true);
        host.headless().InjectMouseButton(row.key, false);
        EXPECT_NE(read(), 0) << row.name << ": the tap's frame";
        EXPECT_TRUE(host.input().IsKeyDown(row.key)) << row.name << ": within the tap's frame";
        EXPECT_EQ(read(), 0) << row.name << ": the release's frame";
        EXPECT_FALSE(host.input().IsKeyDown(row.key)) << row.name;
        // A press still held is held in every frame, and up from the frame after its release.
        host.headless().InjectMouseButton(row.key, true);
        EXPECT_NE(read(), 0) << row.name;
        EXPECT_NE(read(), 0) << row.name;
        host.headless().InjectMouseButton(row.key, false);
        EXPECT_EQ(read(), 0) << row.name;
        SetScreenMode(SCREEN_MODE_640X480);
    }
}
