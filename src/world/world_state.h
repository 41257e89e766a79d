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

    // ---- Scene ----
    int32_t groundCacheX = 0;
    int32_t groundCacheY = 0;
    uint8_t weather = 0;
    int32_t weatherActive = 0;
    uint32_t weatherStepTime = 0;
    uint32_t objectLayerTime = 0;
    int32_t glarePulse = 0;
    int32_t glarePulseRising = 0;
    int32_t glarePulse3 = 0;
    int32_t glarePulse3Rising = 0;
    int32_t isNight = 0;
    int32_t mapEnvironment = 0;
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
