// The world state of the game object: the player's commands, the scene around the player, the
// player's own character values, and the owned map, effects and floating texts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/game_records.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

// One rain drop or snow flake, in map pixels.
struct CWeatherParticle {
    int16_t x = 0;
    int16_t y = 0;
    int16_t landX = 0;  // screen x where a flake settled; 0 while it falls
    int8_t stage = 0;   // negative: waiting to start; counts up once per step
};

struct WorldState {
    // ---- Commands and mouse input ----
    int32_t autoAttack = 0;
    uint32_t commandLockTime = 0;
    int32_t commandReady = 0;
    int32_t worldEntryFlag = 0;
    int8_t currentCommand = MOTION_STOP;  // a motion code
    uint8_t unconfirmedCommands = 0;
    int32_t targeting = 0;
    int32_t pendingTarget = 0;
    int32_t combatMode = 0;
    int32_t runMode = 0;
    int32_t mousePressState = 0;
    uint32_t lastClickTime = 0;
    int32_t dragKind = 0;
    int32_t skillInUse = 0;
    int32_t itemUseInProgress = 0;
    int32_t skillInUseIndex = 0;
    int32_t lagStrikes = 0;
    int32_t critCount = 0;
    int32_t attackSkillFlag = 0;
    int32_t pathRetry = 0;
    int32_t blockedCellX = 0;
    int32_t blockedCellY = 0;
    int32_t messagesBlocked = 0;
    int32_t helpDialogPending = 0;

    // ---- Map and camera ----
    char mapDisplayName[32] = {};
    int32_t mapIndex = -1;   // guide-map number of the map, -1 none
    int16_t mapOriginX = 0;  // origin of the last cell snapshot
    int16_t mapOriginY = 0;
    int32_t viewX = 0;  // map pixel at the screen's top-left corner
    int32_t viewY = 0;
    int32_t viewTargetX = 0;  // where the camera moves to
    int32_t viewTargetY = 0;
    uint32_t drawTime = 0;    // the clock of the in-world frame's animation
    int32_t cursorBlink = 0;  // the in-world cursor kind

    // ---- Look copied from another occupant (illusion) ----
    char lookName[12] = {};
    int16_t lookAppearance[4] = {};
    int32_t lookStatus = 0;
    int32_t lookColourA = 0;
    int32_t lookColourB = 0;

    // ---- Scene ----
    int32_t groundCacheX = 0;
    int32_t groundCacheY = 0;
    uint8_t weather = 0;
    int32_t weatherActive = 0;
    uint32_t weatherStepTime = 0;
    CWeatherParticle weatherParticles[600] = {};
    uint32_t objectLayerTime = 0;
    int32_t glarePulse = 0;
    int32_t glarePulseRising = 0;
    int32_t glarePulse3 = 0;
    int32_t glarePulse3Rising = 0;
    int32_t isNight = 0;
    int8_t mapEnvironment = 0;  // weather kind last set
    int32_t onFightMap = 0;
    int32_t illusionActive = 0;
    int32_t illusionOwnerType = 0;
    int32_t observing = 0;
    int32_t knockbackDirection = 0;
    int32_t knockbackDamage = 0;
    int32_t mapDataFlag = 0;
    int32_t playerAdminByte = 0;
    int32_t lookObjectId = 0;
    // Event portals: map code and cell; x -1 = none.
    char portalMaps[100][10] = {};
    int32_t portalX[100] = {};
    int32_t portalY[100] = {};

    // ---- Owned ----
    std::unique_ptr<CMapData> mapData;
    std::array<std::unique_ptr<CEffect>, 300> effects;
    std::array<std::unique_ptr<CMsg>, 500> floatingTexts;

    // Empties the commands, the scene and the owned effects and texts of the previous
    // character; now is the clock when the next one enters.
    void ResetWorldForNewCharacter(uint32_t now);
};
