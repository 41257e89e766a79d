// The world state of the game object: the player's commands, the scene around the player, the
// player's own character values, and the owned map, effects and floating texts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "actors/actors_state.h"
#include "data/game_records.h"
#include "platform/surface.h"
#include "world/motion_codes.h"

class CEffect;
class CMapData;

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
    int8_t viewStepX = 0;  // the camera's current step per frame
    int8_t viewStepY = 0;
    uint32_t drawTime = 0;    // the clock of the in-world frame's animation
    int32_t cursorBlink = 0;  // the in-world cursor kind

    // ---- Look copied from another occupant (illusion) ----
    char lookName[12] = {};
    int16_t lookAppearance[4] = {};
    int32_t lookStatus = 0;
    int32_t lookColourA = 0;
    int32_t lookColourB = 0;

    // ---- Scene ----
    // The map cell of the ground cache's first column and row when it was last drawn.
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

    // ==== Object layer and the in-world frame (world/object_layer.cpp, core/world_frame.cpp) ====
    // The owner or corpse last picked under the mouse. It lives across frames: a pass that picks
    // nothing leaves it, and the highlighted redraw of a later focus without an owner (a mine,
    // a crystal) draws what it still holds. It is the whole drawing record as the normal pass's
    // call left it (the frame and body rectangle it wrote included), and where it was drawn.
    struct FocusRecord {
        int16_t screenX = 0;
        int16_t screenY = 0;
        DrawingLook look;  // motion MOTION_CORPSE_HIGHLIGHT for a corpse
    };
    FocusRecord focusRecord;
    // The focused map cell (0, 0: nothing focused) and name, which the commands and dialogs read.
    int16_t focusX = 0;
    int16_t focusY = 0;
    char focusName[12] = {};
    // The player's body on the screen as this pass drew it; the trees in front of it turn
    // see-through.
    platform::Rect playerBodyRect{-1, -1, -1, -1};
    // The blink of the cursor over a ground item: phase 1 or 2, toggled every 200 ms.
    int16_t groundItemBlinkPhase = 1;
    uint32_t groundItemBlinkTime = 0;
    bool groundItemBlinkTimeSet = false;
    // The lights in the trees on a snowy night: a frame counter over 0..76 and the 100 offsets
    // from a tree's cell centre, laid out anew each time the counter comes round.
    static constexpr int kTreeLights = 100;
    int16_t treeLightCounter = 76;
    int16_t treeLightX[kTreeLights] = {};
    int16_t treeLightY[kTreeLights] = {};
    // What the last animation pass reported: 0 nothing moved (the next frame skips the drawing
    // and the flip), 1 the player's frame advanced, 2 the player's motion ended, -1 others moved
    // or a redraw is due.
    int32_t worldRedraw = -1;
};
