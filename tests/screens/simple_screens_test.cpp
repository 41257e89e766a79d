// The simple screens on a headless display with a fake clock: the time-outs and Esc rules of
// the connection screens, the connection-lost and message screens, and the drawing routines
// the screens are made of (title font placement, hidden frames, button hover edges).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "media/bitmap_font.h"
#include "media/screen_mode.h"
#include "platform/clock.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/messages.h"
#include "screens/screens.h"
#include "support/archive_fixture.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;
using test_support::EncodeArchive;
using test_support::EncodeIndexedBmp;
using test_support::EntrySpec;
using test_support::FrameSpec;

// One entry of `frames` frames, each the single white pixel of a 2 x 1 picture whose other
// pixel is the transparent magenta.
std::string OnePixelFrames(int frames) {
    const std::string bmp = EncodeIndexedBmp({{0, 1}}, 8, {{255, 0, 255}, {255, 255, 255}});
    return EncodeArchive(
        {EntrySpec{std::vector<FrameSpec>(static_cast<size_t>(frames), FrameSpec{1, 0, 1, 1, 0, 0}),
                   bmp}},
        false);
}

class ScreensTest : public ::testing::Test {
  protected:
    ScreensTest() : savedMode_(GetScreenMode()) {
        tree.Write("sprites/pixels.pak", OnePixelFrames(90));
        EXPECT_TRUE(game().display.Init(0, 1, 0));
        game().input.Init();
    }
    ~ScreensTest() override { SetScreenMode(savedMode_); }

    CGame& game() { return tree.game(); }
    platform::HeadlessPlatform& host() { return tree.host(); }
    // A sprite of n one-pixel frames in a slot.
    void PutPixelSprite(int slot) {
        game().LoadSpritePak("pixels", static_cast<int16_t>(slot), 1, false);
        ASSERT_NE(game().sprites[static_cast<size_t>(slot)], nullptr);
    }
    void EnterMode(int8_t mode) {
        game().frameTime = host().clock().NowMs();
        game().SetGameMode(mode);
    }
    // One frame after the clock moved on by ms; whether it presented a picture.
    bool FrameAfter(uint32_t ms) {
        host().fakeClock().Advance(ms);
        const int before = host().PresentCount();
        game().RunFrame();
        return host().PresentCount() > before;
    }
    uint16_t Pixel(int x, int y) const {
        const CGame& g = const_cast<ScreensTest*>(this)->game();
        return g.display.drawPixels[y * g.display.pitch + x];
    }

    ContentTree tree;

  private:
    int16_t savedMode_;
};

TEST_F(ScreensTest, EscLeavesTheConnectionScreensOnlyAfterTheirDelay) {
    struct Row {
        int8_t mode;
        uint32_t delay;
    };
    for (const Row row : {Row{MODE_CONNECTING, 1000}, Row{MODE_WAITING_RESPONSE, 7000}}) {
        SCOPED_TRACE(int{row.mode});
        EnterMode(row.mode);
        EXPECT_TRUE(FrameAfter(0));
        // Within the delay Esc is swallowed without a picture, and the screen stays.
        game().escapePressed = 1;
        EXPECT_FALSE(FrameAfter(row.delay));
        EXPECT_EQ(game().escapePressed, 0);
        EXPECT_EQ(game().gameMode, row.mode);
        EXPECT_TRUE(FrameAfter(0));
        game().escapePressed = 1;
        EXPECT_FALSE(FrameAfter(1));
        EXPECT_EQ(game().gameMode, MODE_MAIN_MENU);
        EXPECT_EQ(game().loginSocket, nullptr);
        EXPECT_EQ(game().gameSocket, nullptr);
    }
}

TEST_F(ScreensTest, ConnectingScreenDrawsTheFormOfItsBackgroundCodeDarkened) {
    PutPixelSprite(54);  // frame 1 of the account form is one white pixel
    for (const char* code : {"0", "5", ""}) {
        SCOPED_TRACE(code);
        std::strcpy(game().screenCode, code);
        EnterMode(MODE_CONNECTING);
        ASSERT_TRUE(FrameAfter(0));
        const uint16_t halfWhite = 0x7BEF;  // white with every component halved
        EXPECT_EQ(Pixel(168, 116), code[0] == '0' ? halfWhite : 0);
        EXPECT_EQ(game().connectingScreenShown, 0);
    }
}

TEST_F(ScreensTest, ConnectingScreenTurnsThePreviewEveryTenthOfASecond) {
    game().previewDirection = 8;
    game().previewFrame = 8;
    game().previewTick = 6;
    EnterMode(MODE_CONNECTING);
    FrameAfter(0);
    FrameAfter(99);
    EXPECT_EQ(game().previewTick, 6);
    FrameAfter(1);
    EXPECT_EQ(game().previewTick, 7);
    // The eighth tick turns the frame, past 8 the direction, past 8 back to 1.
    FrameAfter(100);
    EXPECT_EQ(game().previewTick, 0);
    EXPECT_EQ(game().previewFrame, 1);
    EXPECT_EQ(game().previewDirection, 1);
}

TEST_F(ScreensTest, TimedScreensReturnToTheMainMenu) {
    struct Row {
        const char* name;
        int8_t mode;
        int quickReturn;
        uint32_t stays;  // the last frame time, after entering, that keeps the screen
    };
    const Row rows[] = {
        {"message", MODE_MESSAGE, 0, 1500},
        {"connection lost", MODE_CONNECTION_LOST, 0, 5000},
        {"connection lost, quick return", MODE_CONNECTION_LOST, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game().quickReturnOnLost = row.quickReturn;
        EnterMode(row.mode);
        if (row.quickReturn != 0) {
            EXPECT_TRUE(FrameAfter(0));  // one frame is shown, then the main menu
            EXPECT_EQ(game().gameMode, MODE_MAIN_MENU);
            continue;
        }
        EXPECT_TRUE(FrameAfter(row.stays));
        EXPECT_EQ(game().gameMode, row.mode);
        FrameAfter(1);
        EXPECT_EQ(game().gameMode, MODE_MAIN_MENU);
    }
}

// The server's disconnect notice shortens only the connection-lost screen it leads to: a
// later loss of the connection shows the screen its whole time again.
TEST_F(ScreensTest, TheQuickReturnServesOneConnectionLoss) {
    screens::ReturnAtOnceWhenLost(game());
    EnterMode(MODE_CONNECTION_LOST);
    FrameAfter(0);
    EXPECT_EQ(game().gameMode, MODE_MAIN_MENU);
    EnterMode(MODE_CONNECTION_LOST);
    EXPECT_TRUE(FrameAfter(5000));
    EXPECT_EQ(game().gameMode, MODE_CONNECTION_LOST);
    FrameAfter(1);
    EXPECT_EQ(game().gameMode, MODE_MAIN_MENU);
}

TEST_F(ScreensTest, QuitScreenEndsAtOnceOnAClickOrAKey) {
    for (const std::string how : {"click", "enter", "escape"}) {
        SCOPED_TRACE(how);
        EnterMode(MODE_QUIT);
        EXPECT_TRUE(FrameAfter(0));
        if (how == "click") {
            host().InjectMouseMove(300, 200);
            host().InjectMouseButton(platform::vk::kLButton, true);
            EXPECT_TRUE(FrameAfter(0));
            host().InjectMouseButton(platform::vk::kLButton, false);
        } else {
            (how == "enter" ? game().enterPressed : game().escapePressed) = 1;
        }
        EXPECT_FALSE(FrameAfter(0));
        EXPECT_EQ(game().gameMode, MODE_TERMINATED);
        EXPECT_EQ(game().quitMouse, nullptr);
        host().events().DropIf([](const platform::Message&) { return true; });
    }
}

TEST_F(ScreensTest, TitleTextIsCentredByTheFontsWidths) {
    PutPixelSprite(SPRITE_FONT_TITLE);
    struct Row {
        const char* text;
        int left;
        int right;
        std::vector<int> xs;  // where the glyphs land
    };
    const Row rows[] = {
        {"AB", 0, 100, {34, 49}},   // widths 15 + 16: start (100 - 31) / 2
        {"A B", 0, 100, {32, 52}},  // a blank advances 5 and draws nothing
        {"WWWWWWWWWW", 50, 60, {-45, -25, -5, 15, 35, 55, 75, 95, 115, 135}},  // starts left
        {"", 0, 100, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        game().display.ClearDrawSurface();
        game().DrawCenteredTitle(row.left, row.right, 20, row.text, 0, 0, 0);
        std::vector<int> lit;
        for (int x = 0; x < 640; ++x) {
            if (Pixel(x, 20) != 0) lit.push_back(x);
        }
        std::vector<int> expected;
        for (const int x : row.xs) {
            if (x >= 0) expected.push_back(x);
        }
        EXPECT_EQ(lit, expected);
    }
}

TEST_F(ScreensTest, InterfaceSpriteSixtyOneNeverDrawsFramesOneAndThree) {
    PutPixelSprite(61);
    PutPixelSprite(60);
    CSprite& sprite61 = *game().sprites[61];
    for (int frame = 0; frame < 4; ++frame) {
        sprite61.drawnRect = {-1, -1, -1, -1};
        game().DrawInterfaceSprite(61, 10, 10, frame, 0, 0);
        EXPECT_EQ(sprite61.drawnRect.top != -1, frame == 0 || frame == 2) << frame;
    }
    game().sprites[60]->drawnRect = {-1, -1, -1, -1};
    game().DrawInterfaceSprite(60, 10, 10, 1, 0, 0);
    EXPECT_NE(game().sprites[60]->drawnRect.top, -1);
    game().DrawInterfaceSprite(-5, 10, 10, 0, 0, 0);  // no such slot: nothing happens
}

TEST_F(ScreensTest, ButtonsCountTheirRightAndBottomEdgesAsHovered) {
    PutPixelSprite(26007);
    PutPixelSprite(26008);
    PutPixelSprite(27060);
    PutPixelSprite(27061);
    struct Row {
        const char* name;
        bool wide;
        int mouseX;
        int mouseY;
        bool forced;
        bool hovered;
    };
    // Buttons at (100, 100) + (10, 5): 76 x 22 and 86 x 24.
    const Row rows[] = {
        {"on the bottom-right corner", false, 186, 127, false, true},
        {"one past the right edge", false, 187, 127, false, false},
        {"one past the bottom edge", false, 186, 128, false, false},
        {"on the top-left corner", false, 110, 105, false, true},
        {"wide, on its corner", true, 196, 129, false, true},
        {"wide, outside", true, 197, 129, false, false},
        {"wide, outside but forced", true, 300, 300, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSprite& plain = *game().sprites[row.wide ? 27060 : 26007];
        CSprite& lit = *game().sprites[row.wide ? 27061 : 26008];
        plain.drawnRect = lit.drawnRect = {-1, -1, -1, -1};
        if (row.wide) {
            game().DrawWideButton(100, 100, row.mouseX, row.mouseY, 10, 5, "OK", row.forced);
        } else {
            game().DrawButton(100, 100, row.mouseX, row.mouseY, 10, 5, "OK");
        }
        EXPECT_EQ(lit.drawnRect.top != -1, row.hovered);
        EXPECT_EQ(plain.drawnRect.top != -1, !row.hovered);
    }
}

TEST_F(ScreensTest, ItemSlotFrameLightensOnlyItsInside) {
    game().display.ClearDrawSurface();
    game().DrawItemSlotFrame(20, 30, 0, 0);
    const uint16_t inside = Pixel(21, 31);
    EXPECT_NE(inside, 0);
    EXPECT_EQ(Pixel(99, 143), inside);
    EXPECT_NE(Pixel(20, 30), inside);    // the frame line
    EXPECT_NE(Pixel(100, 144), inside);  // the right line is one pixel longer
    EXPECT_NE(Pixel(100, 144), 0);
    EXPECT_EQ(Pixel(101, 31), 0);
}

}  // namespace
