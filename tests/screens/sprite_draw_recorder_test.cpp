// The recorder of sprite draws: what the blitters and the slot-drawing helpers report to it,
// including frames a sprite does not hold and slots that hold no sprite.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game.h"
#include "media/bitmap_font.h"
#include "media/screen_mode.h"
#include "screens/screen_kit.h"
#include "support/screen_driver.h"
#include "support/sprite_draw_log.h"

namespace {

using test_support::ScreenDriver;
using test_support::SpriteDrawLog;

constexpr int kLoaded = 70;  // holds three one-pixel frames
constexpr int kEmpty = 54;

TEST(SpriteDrawRecorderTest, EachDrawIsReportedWithWhetherItsFrameExists) {
    ScreenDriver driver(SCREEN_MODE_640X480);
    CGame& game = driver.game();
    driver.PutPixelSprite(kLoaded, 3);
    ASSERT_EQ(game.sprites[kEmpty], nullptr);
    CSprite& sprite = *game.sprites[kLoaded];

    // The draw is kept as a function so that building the table draws nothing; it runs only once
    // the row's own log is listening.
    struct Row {
        const char* name;
        std::function<void()> draw;
        int slot;  // -1: the loaded sprite's own draw
        int frame;
        bool exists;
    };
    // A draw through a loaded sprite is reported with that sprite, even when a slot helper made
    // it, so those rows use -1. Only an empty slot is reported by its number. For the title font
    // the frame is the character code less 33, so 'A' gives 65 - 33 = 32.
    const Row rows[] = {
        {"keyed copy", [&] { sprite.Draw(10, 20, 2, 0); }, -1, 2, true},
        {"opaque copy", [&] { sprite.DrawOpaque(10, 20, 0, 0); }, -1, 0, true},
        {"colour shift", [&] { sprite.DrawColorShifted(10, 20, 1, 7, 0, 0, 0); }, -1, 1, true},
        {"shadow", [&] { sprite.DrawShadow(10, 20, 1, 0); }, -1, 1, true},
        {"window", [&] { sprite.DrawWindow(10, 20, 0, 0, 0, 0); }, -1, 0, true},
        {"frame past the last", [&] { sprite.Draw(10, 20, 3, 0); }, -1, 3, false},
        {"negative frame", [&] { sprite.DrawAdditive(10, 20, -1, 0); }, -1, -1, false},
        {"helper, frame past the last",
         [&] { screen_kit::DrawSpriteFrame(game, kLoaded, 10, 20, 7, 0); }, -1, 7, false},
        {"empty slot, frame helper",
         [&] { screen_kit::DrawSpriteFrame(game, kEmpty, 10, 20, 4, 0); }, kEmpty, 4, false},
        {"empty slot, interface sprite", [&] { game.DrawInterfaceSprite(kEmpty, 10, 20, 5, 1, 0); },
         kEmpty, 5, false},
        {"empty slot, interface image", [&] { game.DrawInterfaceImage(kEmpty, 10, 20, 0, 0, 0); },
         kEmpty, 0, false},
        {"empty title font", [&] { game.DrawCenteredTitle(0, 30, 20, "A", 0, 0, 0); },
         SPRITE_FONT_TITLE, 'A' - 33, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteDrawLog log;
        row.draw();
        // Exactly one report is required, and the test stops here otherwise, because the next line
        // reads the first entry.
        ASSERT_EQ(log.draws.size(), 1u);
        const SpriteDrawLog::Draw& draw = log.draws[0];
        if (row.slot < 0) {
            EXPECT_EQ(draw.sprite, &sprite);
            EXPECT_EQ(draw.name, "pixels3");
        } else {
            EXPECT_EQ(draw.sprite, nullptr);
            EXPECT_EQ(draw.slot, row.slot);
        }
        EXPECT_EQ(draw.frame, row.frame);
        EXPECT_EQ(draw.frameExists, row.exists);
        // The title is centred between its left and right limits, so its position is not the 10,
        // 20 passed by the other rows.
        if (row.slot != SPRITE_FONT_TITLE) {
            EXPECT_EQ(draw.x, 10);
            EXPECT_EQ(draw.y, 20);
        }
    }
    // Each log lived for one pass of the loop. Once the last is gone the recorder must be unset,
    // or later draws would report to a destroyed object.
    EXPECT_EQ(spriteDrawRecorder, nullptr);
}

TEST(SpriteDrawRecorderTest, FramesThatAreNeverShownAreNotReported) {
    ScreenDriver driver(SCREEN_MODE_640X480);
    SpriteDrawLog log;
    // Frames 1 and 3 of sprite 61 are never drawn, whether or not the slot holds a sprite.
    driver.game().DrawInterfaceSprite(61, 0, 0, 1, 0, 0);
    driver.game().DrawInterfaceSprite(61, 0, 0, 3, 0, 0);
    EXPECT_TRUE(log.draws.empty());
    // This test puts no sprite in slot 61, yet frame 2 is reported. The silence above therefore
    // comes from the frame numbers and not from an empty slot.
    driver.game().DrawInterfaceSprite(61, 0, 0, 2, 0, 0);
    EXPECT_EQ(log.draws.size(), 1u);
}

}  // namespace
