// A game in the world on a map whose window starts at a known pivot, for the tests of the frame
// and the layers drawn over the map.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "core/game.h"
#include "core/game_modes.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace test_support {

// Gives the game an empty map of 300 x 300 cells whose window starts at map cell (pivotX,
// pivotY).
inline CMapData& MakeWindowedMap(CGame& game, int16_t pivotX, int16_t pivotY) {
    game.mapData = std::make_unique<CMapData>(game);
    CMapData& map = *game.mapData;
    map.Reset();
    map.SetWindow(pivotX, pivotY);
    map.mapSizeX = 300;
    map.mapSizeY = 300;
    return map;
}

// Enters the world on that map, its origin and the view at the window's corner: the player
// "Aldric", object 7, stands facing 3 in window cell (19, 17) since now, and no countdown runs
// (as the reset before entering the world leaves them).
inline void EnterWorldAtWindow(CGame& game, int16_t pivotX, int16_t pivotY, uint32_t now) {
    game.mapOriginX = pivotX;
    game.mapOriginY = pivotY;
    std::strcpy(game.playerName, "Aldric");
    game.playerX = pivotX + 19;
    game.playerY = pivotY + 17;
    game.viewX = 32 * pivotX;
    game.viewY = 32 * pivotY;
    game.appActive = 1;
    game.logoutCountdown = 255;
    game.changeCityCountdown = 255;
    game.SetGameMode(MODE_IN_WORLD);
    CTile& player = game.mapData->cells[19][17];
    player.ownerType = 1;
    player.ownerId = 7;
    player.ownerDirection = 3;
    player.ownerMotion = MOTION_STOP;
    std::strcpy(player.ownerName, "Aldric");
    player.ownerFrameTime = now;
}

}  // namespace test_support
