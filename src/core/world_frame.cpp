// ScreenInWorld: the frame of the world. It draws the world's layers and flips only when the
// last animation pass moved something; every frame it animates and moves the camera.
#include "core/world_frame.h"

#include <algorithm>
#include <cstdint>

#include "core/game.h"
#include "media/display.h"
#include "media/screen_mode.h"

namespace {

constexpr int kCell = 32;
// The frame counter of a mode stops here: only its first frames are told apart.
constexpr uint8_t kLastCountedFrame = 20;
// The first frames of the world fade in: darkened once while below the first value, twice
// while below the second.
constexpr uint8_t kFadeFrames = 6;
constexpr uint8_t kDarkFadeFrames = 2;
// Where the floating texts may stand: from a little left of the screen.
constexpr int kTextsLeft = -100;

// Animate's report that the player's motion ended.
constexpr int32_t kPlayerMotionEnded = 2;

// The view against the window: the window cell under the screen's top-left corner and the
// pixel offset within it, by truncating division (negative left of or above the pivot).
struct ViewOrigin {
    int16_t tileX;
    int16_t pixelX;
    int16_t tileY;
    int16_t pixelY;
};

ViewOrigin ViewOriginOf(const CGame& game) {
    const CMapData& map = *game.mapData;
    const int64_t dx = int64_t{game.viewX} - int64_t{kCell} * map.pivotX;
    const int64_t dy = int64_t{game.viewY} - int64_t{kCell} * map.pivotY;
    return {static_cast<int16_t>(dx / kCell), static_cast<int16_t>(dx % kCell),
            static_cast<int16_t>(dy / kCell), static_cast<int16_t>(dy % kCell)};
}

struct Mouse {
    int16_t x = 0;
    int16_t y = 0;
    int16_t wheel = 0;
    uint8_t left = 0;
    uint8_t right = 0;
};

struct MapCell {
    int16_t x;
    int16_t y;
};

// The map cell under the mouse, dividing toward zero as the command processor expects.
MapCell CellUnderMouse(const CGame& game, const Mouse& mouse) {
    const int64_t x = (int64_t{game.viewX} + mouse.x - 17) / kCell + 1;
    const int64_t y = (int64_t{game.viewY} + mouse.y - 17) / kCell + 1;
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// The world's layers from the ground up; UpdateWeather steps the particles it just drew.
void DrawWorld(CGame& game, const Mouse& mouse, int width, int height) {
    const ViewOrigin o = ViewOriginOf(game);
    game.DrawGroundTiles(o.tileX, o.pixelX, o.tileY, o.pixelY);
    game.DrawEffectGlow();
    game.DrawWorldObjects(game.mapData->pivotX, game.mapData->pivotY, o.tileX, o.tileY, o.pixelX,
                          o.pixelY, mouse.x, mouse.y);
    game.DrawEffectLayer();
    game.DrawWeather();
    game.DrawFloatingTexts(kTextsLeft, 0, width, height);
    game.UpdateWeather();
}

void DrawCursor(CGame& game, const Mouse& mouse) {
    if (game.observing == 1) {
        static constexpr int kCross[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : kCross) {
            game.display.PutPixel(mouse.x + d[0], mouse.y + d[1], 255, 255, 255);
        }
        return;
    }
    if (CSprite* const cursor = game.sprites[0].get()) {
        cursor->Draw(mouse.x, mouse.y, game.cursorBlink, game.drawTime);
    }
}

}  // namespace

void ScreenInWorld(CGame& game) {
    if (game.screenFrame == 0) {
        game.display.ClearDrawSurface();
        // placeholder: the timer stamps of the tick and the countdowns are re-based here to now.
        // A new entry draws its first frame whatever the last world's animation reported.
        game.worldRedraw = -1;
        if (game.musicOn != 0) game.PlayMapMusic();
    }
    game.screenFrame =
        std::min<uint8_t>(static_cast<uint8_t>(game.screenFrame + 1), kLastCountedFrame);
    // placeholder: the Deathmatch top list closes off the map "dm" and without Shift.

    Mouse mouse;
    game.input.UpdateMouseState(&mouse.x, &mouse.y, &mouse.wheel, &mouse.left, &mouse.right);
    game.drawTime = game.host.clock().NowMs();
    // placeholder: the Enter key's outcomes (guild name, quantity or price, chat), some of which
    // end the frame; the market place dialog closes off the market maps.

    int width = 800;
    int height = 600;
    GetScreenModeSize(GetScreenMode(), &width, &height);
    const bool drawn = game.worldRedraw != 0 && game.mapData != nullptr;
    if (drawn) DrawWorld(game, mouse, width, height);
    // placeholder: map decorations, event portals, the dialogs, the hunt bag watch, the chat
    // line, event lines and dragged items, the ground-item tooltip, the map-25 sparks, the look
    // of the map "dm", the head-up texts, banner, countdowns, automatic screenshot and notices.

    // The fade-in of the first frames.
    if (game.screenFrame < kFadeFrames) {
        game.display.ShadeBox(0, 0, width - 1, height - 1, SHADE_HALF);
    }
    if (game.screenFrame < kDarkFadeFrames) {
        game.display.ShadeBox(0, 0, width - 1, height - 1, SHADE_HALF);
    }
    DrawCursor(game, mouse);
    // placeholder: the frame rate, the change-city countdown, the once-a-second duties, the net
    // graph, quest tracker and event status line.
    if (drawn && game.display.Flip() == platform::kErrSurfaceLost) game.RestoreSprites();

    if (game.mapData != nullptr) game.worldRedraw = game.mapData->Animate(game.playerName);
    if (game.UpdateEffects() == 1 && game.worldRedraw == 0) {
        game.worldRedraw = -1;
    } else if (game.worldRedraw == kPlayerMotionEnded) {
        // The player may send the next step.
        game.commandReady = 1;
        game.commandLockTime = 0;
    }
    const MapCell under = CellUnderMouse(game, mouse);
    game.ProcessCommand(mouse.x, mouse.y, under.x, under.y, mouse.left, mouse.right);
    if (game.worldRedraw > 0) game.UpdateCamera();
    // placeholder: the observer's camera step every 25 ms, and the glare pulses.
}
