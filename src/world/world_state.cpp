// The world state's reset for a new character.
#include "world/world_state.h"

#include <cstring>

#include "world/effect.h"

void WorldState::ResetWorldForNewCharacter(uint32_t now) {
    // Commands and mouse input.
    autoAttack = 0;
    commandLockTime = 0;
    worldEntryFlag = 0;
    currentCommand = MOTION_STOP;
    unconfirmedCommands = 0;
    targeting = 0;
    pendingTarget = -1;
    combatMode = 0;
    runMode = 0;
    mousePressState = 0;
    lastClickTime = 0;
    skillInUse = 0;
    itemUseInProgress = 0;
    skillInUseIndex = -1;
    lagStrikes = 0;
    critCount = 0;
    attackSkillFlag = 0;
    pathRetry = 0;
    blockedCellX = -1;
    blockedCellY = -1;
    messagesBlocked = 0;
    helpDialogPending = 0;

    // Scene.
    groundCacheX = 0;
    groundCacheY = 0;
    weather = 0;
    weatherActive = 0;
    weatherStepTime = 0;
    // The particles of the last weather; the next weather lays them out anew, but nothing of
    // the last session is kept.
    for (CWeatherParticle& particle : weatherParticles) particle = {};
    objectLayerTime = now;
    glarePulse = 0;
    glarePulseRising = 0;
    glarePulse3 = 0;
    glarePulse3Rising = 0;
    isNight = 0;
    mapEnvironment = 0;
    onFightMap = 0;
    illusionActive = 0;
    illusionOwnerType = 0;
    observing = 0;
    knockbackDirection = 0;
    knockbackDamage = 0;
    mapDataFlag = 0;
    playerAdminByte = 0;
    lookObjectId = 0;
    // The body last picked under the mouse: a crystal hovered before the next character picks
    // anything would otherwise redraw it, highlighted, in the new session.
    focusRecord = {};
    std::memset(portalMaps, 0, sizeof(portalMaps));
    for (int32_t& x : portalX) x = -1;
    for (int32_t& y : portalY) y = -1;

    for (auto& effect : effects) effect.reset();
    for (auto& text : floatingTexts) text.reset();
}
