// The in-world frame, headless at 1024 x 768: the world's layers in their order, no drawing and
// no flip while nothing moves, and the command state back when the player's step ends.
#include "core/world_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "kit/dialog_ids.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "net/notify_dispatch.h"
#include "platform/clock.h"
#include "platform/headless_host.h"
#include "platform/surface.h"
#include "support/headless_client.h"
#include "support/sprite_draw_log.h"
#include "support/world_window.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"

namespace {

using test_support::RecordedSprite;

class NameLog final : public SpriteDrawRecorder {
  public:
    NameLog() : previous_(spriteDrawRecorder) { spriteDrawRecorder = this; }
    ~NameLog() override { spriteDrawRecorder = previous_; }
    NameLog(const NameLog&) = delete;
    NameLog& operator=(const NameLog&) = delete;
    void Record(const SpriteDrawRecord& draw) override { names.push_back(draw.name); }
    int FirstOf(const std::string& name) const {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
    std::vector<std::string> names;

  private:
    SpriteDrawRecorder* previous_;
};

// The player stands at window column 19, row 17; the view puts window cell (0, 0) at the
// screen's top-left corner.
class WorldFrameTest : public ::testing::Test {
  protected:
    static constexpr int16_t kPivotX = 100;
    static constexpr int16_t kPivotY = 200;
    static constexpr int kPlayerX = kPivotX + 19;
    static constexpr int kPlayerY = kPivotY + 17;

    WorldFrameTest() : game(std::make_unique<CGame>(client.host())) {
        EXPECT_TRUE(game->display.Init(0, 0, 1));
        test_support::MakeWindowedMap(*game, kPivotX, kPivotY);
        game->backgroundDirty = 1;  // as world entry leaves it
        test_support::EnterWorldAtWindow(*game, kPivotX, kPivotY, Now());
    }
    ~WorldFrameTest() override { SetScreenMode(savedMode_); }

    CMapData& map() { return *game->mapData; }
    uint32_t Now() { return client.host().clock().NowMs(); }
    void Advance(uint32_t ms) { client.host().fakeClock().Advance(ms); }
    int Presents() { return client.host().PresentCount(); }

    test_support::HeadlessClient client;
    std::unique_ptr<CGame> game;

  private:
    const int16_t savedMode_ = GetScreenMode();
};

TEST_F(WorldFrameTest, TheWorldLayersRunInOrder) {
    game->tileSprites[1] = RecordedSprite("ground", game->display);
    map().staticCells[110][210].tileSprite = 1;
    game->tileSprites[5] = RecordedSprite("rock", game->display);
    map().staticCells[110][210].objectSprite = 5;
    game->sprites[0] = RecordedSprite("cursor", game->display);
    // A ground mark (glow pass, effect sprite 24) and a hit spark (effect layer, sprite 8).
    game->effectSprites[24] = RecordedSprite("mark", game->display);
    game->effectSprites[8] = RecordedSprite("spark", game->display);
    for (const auto& [slot, type] : {std::pair{0, 52}, std::pair{1, 1}}) {
        auto effect = std::make_unique<CEffect>();
        effect->type = static_cast<int16_t>(type);
        effect->frame = 0;
        effect->posX = 32 * 110;
        effect->posY = 32 * 210;
        effect->lastFrameTime = Now();
        game->effects[static_cast<size_t>(slot)] = std::move(effect);
    }
    const int presents = Presents();
    NameLog log;
    ScreenInWorld(*game);

    const int ground = log.FirstOf("ground");
    const int mark = log.FirstOf("mark");
    const int rock = log.FirstOf("rock");
    const int spark = log.FirstOf("spark");
    const int cursor = log.FirstOf("cursor");
    ASSERT_GE(ground, 0);
    EXPECT_LT(ground, mark);
    EXPECT_LT(mark, rock);
    EXPECT_LT(rock, spark);
    EXPECT_LT(spark, cursor);
    EXPECT_EQ(Presents(), presents + 1);
    EXPECT_EQ(game->screenFrame, 1);
    EXPECT_EQ(game->drawTime, Now());
}

TEST_F(WorldFrameTest, AnIdleWorldIsNeitherDrawnNorFlipped) {
    game->tileSprites[5] = RecordedSprite("rock", game->display);
    map().staticCells[110][210].objectSprite = 5;
    ScreenInWorld(*game);  // the first frame always draws
    ASSERT_EQ(game->worldRedraw, 0) << "nothing moved at the same time";

    const int presents = Presents();
    NameLog log;
    ScreenInWorld(*game);
    EXPECT_EQ(log.FirstOf("rock"), -1);
    EXPECT_EQ(Presents(), presents);

    // Time moves on: the standing player breathes, and a redraw follows.
    Advance(41);
    ScreenInWorld(*game);
    EXPECT_NE(game->worldRedraw, 0);
    ScreenInWorld(*game);
    EXPECT_GE(log.FirstOf("rock"), 0);
    EXPECT_EQ(Presents(), presents + 1);
}

// A motion unlock pending while the world stands still: the loop rests no longer than until it
// is due, so it is applied 50 ms after its notice, as the loop would run the frames.
TEST_F(WorldFrameTest, AStillWorldRestsNoLongerThanItsNextMotionUnlock) {
    ScreenInWorld(*game);
    Advance(10);
    ScheduleMotionUnlock(*game, Now());
    const uint32_t due = Now() + kMotionUnlockDelayMs;
    // The pass that applies it may send a command at once and take the lock again: the unlock
    // shows as the pending one gone.
    for (int pass = 0; pass < 200 && game->motionUnlockCount != 0; ++pass) {
        game->frameMayRest = 0;
        ScreenInWorld(*game);
        if (game->motionUnlockCount == 0) break;  // applied by this pass
        if (game->frameMayRest == 0) {
            Advance(1);
            continue;
        }
        ASSERT_LE(static_cast<int32_t>(game->frameRestUntil - due), 0) << "pass " << pass;
        client.host().fakeClock().Set(game->frameRestUntil);
    }
    EXPECT_EQ(game->motionUnlockCount, 0);
    EXPECT_EQ(Now(), due);
}

// A mouse that cannot be read (the device lost with the focus) reports nothing new in relative
// mode: the cursor stays where the last reading left it, not at the screen's corner.
TEST_F(WorldFrameTest, AnUnreadableRelativeMouseLeavesTheCursorWhereItWas) {
    game->sprites[0] = RecordedSprite("cursor", game->display);
    game->input.absoluteCursor = 0;
    ASSERT_TRUE(game->input.Init());
    game->input.PlaceCursor(300, 200);
    test_support::SpriteDrawLog log;
    ScreenInWorld(*game);
    client.host().input().Unacquire();
    Advance(16);
    ScreenInWorld(*game);

    std::vector<std::pair<int, int>> cursors;
    for (const auto& draw : log.draws) {
        if (draw.name == "cursor") cursors.emplace_back(draw.x, draw.y);
    }
    const std::vector<std::pair<int, int>> expected = {{300, 200}, {300, 200}};
    EXPECT_EQ(cursors, expected);
}

// The front-end screens read the mouse every frame but have no use for the wheel: turns made
// there must not scroll a dialog on the first frame in the world.
TEST_F(WorldFrameTest, AWheelTurnedBeforeTheWorldDoesNotScrollItsDialogs) {
    ASSERT_TRUE(game->input.Init());
    game->OpenDialogBox(DLG_CHAT_HISTORY, 0, 0, 0, nullptr);
    game->dialogs[DLG_CHAT_HISTORY].view = 0;
    client.host().InjectWheel(2);
    int16_t x = 0, y = 0, wheel = 0;
    uint8_t left = 0, right = 0;
    game->input.UpdateMouseState(&x, &y, &wheel, &left, &right);  // a front-end screen's reading
    ASSERT_EQ(game->screenFrame, 0);
    ScreenInWorld(*game);
    EXPECT_EQ(game->dialogs[DLG_CHAT_HISTORY].view, 0);

    // A turn made in the world still scrolls the list.
    client.host().InjectWheel(2);
    RequestWorldRedraw(*game);
    ScreenInWorld(*game);
    EXPECT_GT(game->dialogs[DLG_CHAT_HISTORY].view, 0);
}

TEST_F(WorldFrameTest, TheCommandStateReturnsWhenThePlayersStepEnds) {
    CTile& player = map().cells[19][17];
    player.ownerMotion = MOTION_MOVE;
    player.ownerFrame = 6;
    player.frameToggle = 1;
    player.ownerFrameTime = Now();
    game->commandReady = 0;
    game->commandLockTime = 1234;
    ScreenInWorld(*game);
    int32_t previousView = game->viewX;

    std::vector<int32_t> reports;
    for (int i = 0; i < 6 && game->commandReady == 0; ++i) {
        Advance(100);
        ScreenInWorld(*game);
        reports.push_back(game->worldRedraw);
        if (game->worldRedraw != 2) {
            EXPECT_EQ(game->commandReady, 0) << "frame " << i;
        }
    }
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 2);
    EXPECT_EQ(game->commandReady, 1);
    EXPECT_EQ(game->commandLockTime, 0u);
    EXPECT_EQ(player.ownerMotion, MOTION_STOP);
    // The object layer aimed the camera at the player; every frame whose animation moved the
    // player took a camera step toward it.
    EXPECT_EQ(game->viewTargetX, 32 * kPlayerX - 512);
    EXPECT_EQ(game->viewTargetY, 32 * kPlayerY - 416);
    EXPECT_NE(game->viewX, previousView);
}

// An event portal shows while its cell is one of the cells the screen shows, at every screen
// size: the last column and row of the view are the screen's width and height in cells from the
// view's corner (20 and 15 at 640 x 480), and the portal is drawn 3 cells left and 69 pixels up.
TEST_F(WorldFrameTest, EventPortalsShowAcrossTheWholeView) {
    struct Case {
        const char* name;
        int16_t mode;
        int column;  // from the view's left column
        int row;     // from the view's top row
        bool shown;
    };
    const Case cases[] = {
        {"640 x 480, its last cell", SCREEN_MODE_640X480, 20, 15, true},
        {"640 x 480, right of it", SCREEN_MODE_640X480, 21, 0, false},
        {"640 x 480, below it", SCREEN_MODE_640X480, 0, 16, false},
        {"800 x 600, its last cell", SCREEN_MODE_800X600, 25, 18, true},
        {"800 x 600, right of it", SCREEN_MODE_800X600, 26, 0, false},
        {"1024 x 768, its last cell", SCREEN_MODE_1024X768, 32, 24, true},
        {"1024 x 768, below it", SCREEN_MODE_1024X768, 0, 25, false},
        {"left of the view", SCREEN_MODE_1024X768, -1, 0, false},
    };
    game->effectSprites[101] = RecordedSprite("portal", game->display);
    std::strcpy(game->mapName, "evento13");
    for (int i = 0; i < 100; ++i) game->portalX[i] = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreenMode(c.mode);
        game->portalX[7] = kPivotX + c.column;
        game->portalY[7] = kPivotY + c.row;
        std::strcpy(game->portalMaps[7], "evento13");
        test_support::SpriteDrawLog log;
        ScreenInWorld(*game);
        std::vector<test_support::SpriteDrawLog::Draw> portals;
        for (const auto& draw : log.draws) {
            if (draw.name == "portal") portals.push_back(draw);
        }
        ASSERT_EQ(portals.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(portals[0].x, 32 * (c.column - 3));
            EXPECT_EQ(portals[0].y, 32 * c.row - 69);
        }
    }
}

}  // namespace

// The storm: the strikes' thin bolts come down from the top of the screen in the frames of a
// flash while heavy rain falls on the storm's map, and in no other frame; nothing else of this
// bare world draws into the rows above the highest strike point.
TEST_F(WorldFrameTest, LightningStrikesTheStormMapInItsFlashes) {
    struct Case {
        const char* name;
        const char* map;
        uint8_t weather;
        uint32_t sinceFlash;  // ms into the 4-second period
        bool strikes;
    };
    const Case cases[] = {
        {"a flash in heavy rain", "middleland", 3, 0, true},
        {"its last frame", "middleland", 3, 199, true},
        {"between flashes", "middleland", 3, 200, false},
        {"light rain", "middleland", 2, 0, false},
        {"snow", "middleland", 6, 0, false},
        {"another map", "aresden", 3, 0, false},
    };
    int highest = 600;
    for (const StrikePoint& point : kLightningStrikePoints) highest = std::min(highest, point.y);
    for (int i = 0; i < 10; ++i) ScreenInWorld(*game);  // past the fade-in
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::strcpy(game->mapName, c.map);
        game->weather = c.weather;
        Advance((kStormFlashPeriodMs - Now() % kStormFlashPeriodMs + c.sinceFlash) %
                kStormFlashPeriodMs);
        game->worldRedraw = 1;
        platform::Surface& surface = *game->display.drawSurface;
        surface.Fill(0);
        ScreenInWorld(*game);
        ASSERT_EQ(game->drawTime % kStormFlashPeriodMs, c.sinceFlash);
        int lit = 0;
        for (int y = 0; y < highest; ++y) {
            for (int x = 0; x < 800; ++x) lit += surface.Pixels()[y * surface.Pitch() + x] != 0;
        }
        // 34 points, six bolts each, every bolt crossing these rows.
        if (c.strikes) {
            EXPECT_GT(lit, 34 * highest) << lit;
        } else {
            EXPECT_EQ(lit, 0);
        }
    }
}
