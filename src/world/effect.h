// CEffect: one visual effect in the world (a spell, projectile, explosion, spark, footprint …)
// in one of the 300 slots of CGame::effects. CGame::AddEffect creates it; the effect update
// steps and removes it. Also the shot heights by owner type that effects and auras share.
#pragma once

#include <array>
#include <cstdint>

class CGame;

class CEffect {
  public:
    CEffect() = default;
    virtual ~CEffect() = default;
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    int16_t type = 0;
    int8_t frame = -1;  // negative frames delay the first visible one
    uint8_t frameCount = 0;
    uint8_t direction = 0;  // 1..8 from source to destination, for projectiles
    uint32_t lastFrameTime = 0;
    uint32_t frameDelay = 0;
    int32_t sourceX = 0;  // as the creator passed them: cells or pixels by type
    int32_t sourceY = 0;
    int32_t destX = 0;
    int32_t destY = 0;
    int32_t posX = 0;  // map pixels (screen pixels for the screen-space types)
    int32_t posY = 0;
    int32_t prevX = 0;
    int32_t prevY = 0;
    int32_t targetX = 0;  // where a homing effect steers
    int32_t targetY = 0;
    int32_t lineError = 0;
    int32_t speedX = 0;  // drift per step, or the bolt jitter of the lightning types
    int32_t speedY = 0;
    int32_t param = 0;  // the creator's parameter: an owner type, a count, a fall speed
};

// The number of slots of CGame::effects.
inline constexpr int kEffectSlots = 300;

// Height in pixels above the cell centre from which shots leave the body of owner types 0..94.
extern const std::array<uint8_t, 95> kOwnerShotHeights;
// The shot height of an owner type; 0 for a type outside the table.
int OwnerShotHeight(int32_t ownerType);

// The cell a sound placed in the world is heard from, as its offset from the view's top-left cell
// (viewX / 32, viewY / 32) at the screen size: where the camera keeps the player (at 800 x 600 the
// row above his). Effect sounds, the sounds of their steps and the drop sound all share it.
struct HearingCell {
    int x;
    int y;
};
HearingCell HearingCellOffset();

// Whether AddEffect knows the type (1..252): 154 types have a set-up, the others are dropped.
bool HasEffectSetup(int32_t type);
