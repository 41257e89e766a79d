// The motion profiles of the owner drawer: one row per motion saying how its case differs
// (poses, frames, displacement, layer order, type-specific passes) within one drawing sequence.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "actors/owner_appearance.h"

// How the body of an NPC or monster is posed and which frame it shows.
enum class MonsterPose : uint8_t {
    // Pose 0; with appearance word 2 not 0 the special state: pose 4 showing frame (low byte
    // of word 2) - 1.
    kStanding,
    // Pose 1 (type 86 pose 0); the half-frame walking types show half the motion frame.
    kWalking,
    // The special state as standing, else pose 0, 1 or 2 by type.
    kAttacking,
    // Pose 2 for every type.
    kAttackMoving,
    // By type and by motion frame before and from frame 4 (counted again from 0 there); the
    // special state shows frame (word 2) - 1.
    kTakingDamage,
    kDying,
    // Pose 0, 2 or 3 by type.
    kPushedBack,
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
    kLunge,        // attack-move: drawn back toward the cell it came from on frames 0 to 3
    kPushedBack,   // damage-move: slid along the record's direction, drawn facing back
};

// Which invisible owners are drawn.
enum class InvisibleRule : uint8_t {
    kByRelation,  // own, friendly or seen by an admin: translucent; admins hidden from players
    kOwnOnly,     // only the player's own character, translucent
    kOpaque,      // every one, opaque
};

// Which owner types face a fixed direction.
enum class FixedFacing : uint8_t {
    kNone,
    kStanding,  // 91 east, 92 and 110 north
    kHit,       // 91 east, 92 north showing frame 0; 110 keeps its direction
};

// How a translucent owner's body is blended (types 81 and 120 always blend).
enum class BodyBlend : uint8_t {
    kAdditive,
    kAverage,          // half-transparent
    kAverageSideways,  // additive in the directions whose weapon is behind, else averaged
};

// How the layers of a translucent owner are drawn.
enum class LayerBlend : uint8_t {
    kTranslucent,    // underwear averaged, the rest at 25 %; no glares
    kUnderwearOnly,  // underwear averaged, the rest as if opaque
    kOpaque,         // every layer as if opaque
};

// Where the extra effect under type 35 goes.
enum class UnderEffect : uint8_t { kNone, kAtFigure, kAtCell };

// The object id the highlight labels are given.
enum class LabelIds : uint8_t {
    kStanding,  // the call's object id for players, the record's for the rest
    kDying,     // -1 for players
};

// By direction 0..8 (0 never used): 1 when the weapon goes before the shadow and the body.
inline constexpr std::array<int8_t, 9> weaponBehindByDirection = {0, 1, 0, 0, 0, 0, 0, 1, 1};
// By direction: where the mantle goes: 0 right after the body, 2 after the helm (under the
// shield), 1 after the shield.
inline constexpr std::array<int8_t, 9> mantleOrderByDirection = {0, 1, 1, 1, 0, 0, 0, 2, 2};
// The mantle after the shield in every direction: running owners, and corpses.
inline constexpr std::array<int8_t, 9> mantleOrderRunByDirection = {0, 1, 1, 1, 1, 1, 1, 1, 1};
// The mantle after the helm in every direction: the fixed order of the motions without weapon
// and shield (casting, picking up, dying).
inline constexpr std::array<int8_t, 9> mantleOrderAfterHelm = {2, 2, 2, 2, 2, 2, 2, 2, 2};

// The poses of a player's body for one motion.
struct PlayerPoseRule {
    // By stance: peace [0] and combat [1].
    std::array<PlayerPoses, 2> byStance;
    // From this motion frame on (-1: never) the body takes `late`, whose frames count again
    // from 0 there.
    int8_t lateFrom;
    PlayerPoses late;
    // The body pose in combat stance with a weapon group of 40 to 59 (-1: as byStance).
    int8_t heavyWeaponBody;
};

// The companion beside a player: sprite offset direction + offset, frame modulo its count (0:
// the frame as stored in the record, not reduced).
struct CompanionRule {
    int8_t offset;
    int8_t frames;
};

// The owner types most motions draw blended.
inline constexpr int16_t kBlendedTypes[] = {35, 66, 73, 81, 114, 120};

// A motion's profile; the start values are what most motions do, so that each row names only
// how its motion differs.
struct MotionProfile {
    int8_t motion = 0;
    // Owner types drawn blended instead of opaque.
    std::span<const int16_t> translucentTypes = kBlendedTypes;
    // Owner types not drawn at all in this motion.
    std::span<const int16_t> hiddenTypes = {};
    InvisibleRule invisible = InvisibleRule::kByRelation;
    FixedFacing fixedFacing = FixedFacing::kNone;
    PlayerPoseRule playerPoses = {};
    // A player's body shows each sprite frame for two motion frames.
    bool halvePlayerFrame = false;
    MonsterPose monsterPose = MonsterPose::kStanding;
    // The frame the pose shows is written back into the record (else it stays the motion frame).
    bool writesFrame = true;
    Displacement displacement = Displacement::kNone;
    // The hostile marker at the step position (else at the drawing position).
    bool markerAtStep = false;
    // The NPC ground markers (and type 92 always showing frame 0).
    bool groundMarkers = false;
    bool statusAuras = true;
    UnderEffect type35Effect = UnderEffect::kAtFigure;
    // The glow of type 64 and the sparks of type 65.
    bool glowOfType64 = false;
    bool sparksOfType65 = false;
    BodyBlend translucentBody = BodyBlend::kAdditive;
    // Types 81 and 120 burst, 73 and 114 flicker in place of a body, and 66 blends (dying).
    bool dissolvingBodies = false;
    // Types 81 and 120 blend at 70 % except in the directions whose weapon is behind.
    bool body70Sideways = false;
    LayerBlend layerBlend = LayerBlend::kOpaque;
    // The garment glare presets hold whatever the detail settings say.
    bool presetGlaresAlways = false;
    // The weapon again over itself on frame 3, as frame 2 in the afterimage tint.
    bool weaponAfterimage = false;
    // Effect sprite 45 in place of a shield of group 8 and glare 1, facing north to north-west.
    bool shieldReplacement = false;
    ShieldGlareOne shieldGlareOne = ShieldGlareOne::kRed;
    const std::array<int8_t, 9>* mantleOrder = &mantleOrderByDirection;
    CompanionRule companion = {39, 4};
    // Admin badges up to this level (read as a signed byte); 127 every level.
    int8_t lastBadgeLevel = 127;
    LabelIds labelIds = LabelIds::kStanding;
    // The sparkles and rings of types 81 and 120, and whether the six sparkles take their frame
    // from the aura frame (else from the record's frame).
    bool gateSparkles = false;
    bool sparklesByEffectFrame = false;
    // The additive colour-shifted second body pass of types 108 to 120.
    bool lateBodyPass = true;
};

// The profile of a motion code; null for a motion that draws nothing.
const MotionProfile* FindMotionProfile(int8_t motion);

// The walking types that show half the motion frame.
bool IsHalfFrameWalker(int ownerType);

// The pose of an NPC or monster body for a motion, and the frame it shows; motionFrame is the
// record's frame, appearance2 the record's appearance word 2.
struct MonsterLook {
    int pose;
    int frame;
};
MonsterLook MonsterPoseOf(MonsterPose rule, int ownerType, int16_t appearance2, int motionFrame);

// The frame an attack-move shows for a motion frame: 4 to 9 hold the strike, 10 to 12 end it.
int AttackMoveFrame(int frame);
