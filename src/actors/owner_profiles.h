// The motion profiles of the owner drawer: one row per motion saying how its case differs
// (poses, frames, displacement, layer order, type-specific passes) within one drawing sequence.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "actors/owner_appearance.h"

// How the body of an NPC or monster is posed.
enum class MonsterPose : uint8_t {
    // Pose 0; with appearance word 2 not 0 the special state: pose 4 showing frame (low byte
    // of word 2) - 1.
    kStanding,
    // Pose 1 (type 86 pose 0); the half-frame walking types show half the motion frame.
    kWalking,
};

// What a shield of glare class 1 shows.
enum class ShieldGlareOne : uint8_t {
    kRed,             // the red pulse
    kBadgeThenGreen,  // effect sprite 45 over the step position, then the green pulse
};

// Where the drawing sits against the owner's cell.
enum class Displacement : uint8_t {
    kNone,
    kWalkingStep,  // slid back along the step by 30 - 4 f - 2 h pixels
};

// By direction 0..8 (0 never used): 1 when the weapon goes before the shadow and the body.
inline constexpr std::array<int8_t, 9> weaponBehindByDirection = {0, 1, 0, 0, 0, 0, 0, 1, 1};
// By direction: where the mantle goes: 0 right after the body, 2 after the helm (under the
// shield), 1 after the shield.
inline constexpr std::array<int8_t, 9> mantleOrderByDirection = {0, 1, 1, 1, 0, 0, 0, 2, 2};
// The mantle after the shield in every direction: running owners, and corpses.
inline constexpr std::array<int8_t, 9> mantleOrderRunByDirection = {0, 1, 1, 1, 1, 1, 1, 1, 1};

struct MotionProfile {
    int8_t motion;
    // Owner types drawn blended instead of opaque.
    std::span<const int16_t> translucentTypes;
    // Types 91, 92 and 110 face a fixed direction.
    bool fixedFacing;
    // Player poses in peace [0] and in combat stance [1].
    std::array<PlayerPoses, 2> playerPoses;
    // A player's body shows each sprite frame for two motion frames.
    bool halvePlayerFrame;
    MonsterPose monsterPose;
    Displacement displacement;
    // The NPC ground markers (and type 92 always showing frame 0).
    bool groundMarkers;
    // The glow of type 64 and the sparks of type 65.
    bool glowOfType64;
    bool sparksOfType65;
    // Types 81 and 120 blend at 70 % except in the directions whose weapon is behind.
    bool body70Sideways;
    // The six sparkles of types 81 and 120 take their frame from the aura frame (else from
    // the motion frame).
    bool sparklesByEffectFrame;
    ShieldGlareOne shieldGlareOne;
    const std::array<int8_t, 9>* mantleOrder;
};

// The profile of a motion code; null for a motion that draws nothing.
const MotionProfile* FindMotionProfile(int8_t motion);

// The walking types that show half the motion frame.
bool IsHalfFrameWalker(int ownerType);
