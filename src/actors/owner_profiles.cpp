// The motion profiles of the owner drawer, one per motion, and the pose tables of NPCs and
// monsters by motion.
#include "actors/owner_profiles.h"

#include <algorithm>

#include "world/motion_codes.h"

namespace {

// Unlike kBlendedTypes this leaves out 81 and 120, which walking blends through body70Sideways.
// The pushed-back, casting and picking-up motions share the list, so a change here reaches them
// too.
constexpr int16_t kWalkingTranslucent[] = {35, 66, 73, 114};
// Types with no picture of being pushed back.
constexpr int16_t kNotPushedBack[] = {67, 68, 69, 81, 120, 128};

// A filler for rules whose lateFrom is -1, where the late poses never come into use.
constexpr PlayerPoses kNoLate{0, -1, -1, 8};
// Poses by stance and nothing after.
constexpr PlayerPoseRule ByStance(PlayerPoses peace, PlayerPoses combat) {
    // The first -1 turns the late poses off and the last one the heavy-weapon pose, so the stance
    // alone decides for the whole motion.
    return {{{peace, combat}}, -1, kNoLate, -1};
}

// The monster pose is left at its start value, which is the standing one. With the player frame
// halved, motion frames 6 and 7 both show sprite frame 3.
constexpr MotionProfile kStanding{
    .motion = MOTION_STOP,
    .fixedFacing = FixedFacing::kStanding,
    .playerPoses = ByStance({0, 0, 0, 8}, {1, 1, 1, 8}),
    .halvePlayerFrame = true,
    .groundMarkers = true,
    .glowOfType64 = true,
    .layerBlend = LayerBlend::kTranslucent,
    .gateSparkles = true,
};

// Players take pose 2 in peace and 3 in combat. Only this profile sets sparklesByEffectFrame, so
// its six sparkles follow the aura frame and not the record's.
constexpr MotionProfile kWalking{
    .motion = MOTION_MOVE,
    .translucentTypes = kWalkingTranslucent,
    .playerPoses = ByStance({2, 2, 2, 8}, {3, 3, 3, 8}),
    .monsterPose = MonsterPose::kWalking,
    .displacement = Displacement::kWalkingStep,
    .sparksOfType65 = true,
    .body70Sideways = true,
    .layerBlend = LayerBlend::kTranslucent,
    .shieldGlareOne = ShieldGlareOne::kBadgeThenGreen,
    .gateSparkles = true,
    .sparklesByEffectFrame = true,
};

// Only players run; any other owner sent running is drawn as its walking figure.
constexpr MotionProfile kRunning{
    .motion = MOTION_RUN,
    .playerPoses = ByStance({4, 6, 6, 8}, {4, 6, 6, 8}),
    .monsterPose = MonsterPose::kWalking,
    .displacement = Displacement::kWalkingStep,
    .markerAtStep = true,
    .translucentBody = BodyBlend::kAverageSideways,
    .layerBlend = LayerBlend::kTranslucent,
    .shieldGlareOne = ShieldGlareOne::kBadgeThenGreen,
    .mantleOrder = &mantleOrderRunByDirection,
    .lateBodyPass = false,
};

// Peace: pose 5 bare-handed; combat: 6, or 7 with a weapon of groups 40 to 59.
constexpr PlayerPoseRule kAttackPoses{{{{5, -1, -1, 8}, {6, 4, 4, 8}}}, -1, kNoLate, 7};

// The companion offset of -1 maps directions 1 to 8 to sprites 0 to 7, the start of a companion
// set.
constexpr MotionProfile kAttacking{
    .motion = MOTION_ATTACK,
    .playerPoses = kAttackPoses,
    .monsterPose = MonsterPose::kAttacking,
    .weaponAfterimage = true,
    .shieldReplacement = true,
    .companion = {-1, 8},
    .gateSparkles = true,
};

// Shares the player poses of the plain attack, but the companion uses sprites 8 to 15 and the body
// is displaced on frames 0 to 3, before AttackMoveFrame starts holding frame 4.
constexpr MotionProfile kAttackMoving{
    .motion = MOTION_ATTACK_MOVE,
    .playerPoses = kAttackPoses,
    .monsterPose = MonsterPose::kAttackMoving,
    .displacement = Displacement::kLunge,
    .type35Effect = UnderEffect::kNone,
    .weaponAfterimage = true,
    .shieldGlareOne = ShieldGlareOne::kBadgeThenGreen,
    .companion = {7, 8},
};

// Motion frame 5 shows frame 1 of pose 10. That shown frame must not be written back: a stored 1
// would fall before the split at 4 and bring the standing pose back.
constexpr MotionProfile kTakingDamage{
    .motion = MOTION_DAMAGE,
    .fixedFacing = FixedFacing::kHit,
    // The standing poses for frames 0 to 3, then the damage pose of four frames a direction.
    .playerPoses = {{{{0, 0, 0, 8}, {1, 1, 1, 8}}}, 4, {10, 5, 5, 4}, -1},
    .monsterPose = MonsterPose::kTakingDamage,
    .writesFrame = false,
    .companion = {15, 4},
    .gateSparkles = true,
};

// The empty type list stops the usual blending by type; dissolvingBodies treats the special bodies
// instead. Players change pose at frame 6, so motion frame 8 shows frame 2 of pose 11, while
// monsters split at frame 4.
constexpr MotionProfile kDying{
    .motion = MOTION_DYING,
    .translucentTypes = {},
    .invisible = InvisibleRule::kOpaque,
    .fixedFacing = FixedFacing::kHit,
    // Standing in peace for frames 0 to 5, then falling; never armed.
    .playerPoses = {{{{0, -1, -1, 8}, {0, -1, -1, 8}}}, 6, {11, -1, -1, 8}, -1},
    .monsterPose = MonsterPose::kDying,
    .writesFrame = false,
    .statusAuras = false,
    .type35Effect = UnderEffect::kNone,
    .dissolvingBodies = true,
    .mantleOrder = &mantleOrderAfterHelm,
    .companion = {23, 0},
    .labelIds = LabelIds::kDying,
};

// Uses the damage poses from the first frame in both stances, without the standing lead-in of
// kTakingDamage.
constexpr MotionProfile kPushedBack{
    .motion = MOTION_DAMAGE_MOVE,
    .translucentTypes = kWalkingTranslucent,
    .hiddenTypes = kNotPushedBack,
    .playerPoses = ByStance({10, 5, 5, 4}, {10, 5, 5, 4}),
    .monsterPose = MonsterPose::kPushedBack,
    .displacement = Displacement::kPushedBack,
    .type35Effect = UnderEffect::kAtCell,
    .layerBlend = LayerBlend::kUnderwearOnly,
    .shieldGlareOne = ShieldGlareOne::kBadgeThenGreen,
    .companion = {15, 4},
};

// Only players cast and pick up; any other owner in these motions is drawn standing.
constexpr MotionProfile kCasting{
    .motion = MOTION_MAGIC,
    .translucentTypes = kWalkingTranslucent,
    .invisible = InvisibleRule::kOwnOnly,
    .playerPoses = ByStance({8, -1, -1, 16}, {8, -1, -1, 16}),
    .type35Effect = UnderEffect::kNone,
    .presetGlaresAlways = true,
    .mantleOrder = &mantleOrderAfterHelm,
    .companion = {31, 16},
};

// The badge limit of 89 keeps the level 99 badge from showing during this motion, while levels 1
// to 89 still show theirs.
constexpr MotionProfile kPickingUp{
    .motion = MOTION_PICK_UP,
    .translucentTypes = kWalkingTranslucent,
    .playerPoses = ByStance({9, -1, -1, 4}, {9, -1, -1, 4}),
    .type35Effect = UnderEffect::kNone,
    .translucentBody = BodyBlend::kAverage,
    .layerBlend = LayerBlend::kTranslucent,
    .mantleOrder = &mantleOrderAfterHelm,
    .lastBadgeLevel = 89,
    .lateBodyPass = false,
};

// Points at a constant profile that lives as long as the program, so nobody frees it.
struct MotionRow {
    int8_t motion;
    const MotionProfile* profile;
};
// A profile takes effect only through its row here. The first matching row wins, so each motion
// code should appear once.
constexpr MotionRow kMotions[] = {
    {MOTION_ATTACK, &kAttacking},
    {MOTION_MOVE, &kWalking},
    {MOTION_DAMAGE, &kTakingDamage},
    {MOTION_MAGIC, &kCasting},
    {MOTION_PICK_UP, &kPickingUp},
    {MOTION_DYING, &kDying},
    {MOTION_RUN, &kRunning},
    {MOTION_DAMAGE_MOVE, &kPushedBack},
    {MOTION_ATTACK_MOVE, &kAttackMoving},
    {MOTION_STOP, &kStanding},
};

// ---- NPC and monster poses by type ----

// A group of types and the pose they take before and from the split frame of the motion.
struct PoseRow {
    std::span<const int16_t> types;
    // Both values are equal where a row's pose does not change during the motion.
    int8_t early;
    int8_t late;
};

constexpr int16_t kRootedTypes[] = {66, 73, 114, 128};
// Used by the attack table for pose 1 and by the pushed-back table for pose 2.
constexpr int16_t kHeavyStrikers[] = {86, 87, 89};
constexpr int16_t kDamageStill[] = {66, 67, 68, 69, 73, 114, 128};
// Serves two tables: pose 2 when hit and pose 3 when dying. Adding a type changes both motions.
constexpr int16_t kDamageSecondPose[] = {81, 86, 87, 89, 120};
constexpr int16_t kType91[] = {91};
constexpr int16_t kType92[] = {92};
constexpr int16_t kDyingInAttackPose[] = {66, 73, 91, 114, 128};
constexpr int16_t kPushedStill[] = {66, 73, 114};

// The rows are tried in order; a type in none takes the default row.
struct PoseTable {
    // Within each table below no type stands in two rows, so the order matters only once an
    // overlap is added.
    std::span<const PoseRow> rows;
    // Only its poses are read; its type list stays empty.
    PoseRow fallback;
};
constexpr PoseRow kAttackRows[] = {{kRootedTypes, 0, 0}, {kHeavyStrikers, 1, 1}};
constexpr PoseRow kDamageRows[] = {
    {kDamageStill, 0, 0}, {kDamageSecondPose, 2, 2}, {kType91, 0, 1}, {kType92, 0, 0}};
constexpr PoseRow kDyingRows[] = {
    {kDyingInAttackPose, 2, 2}, {kDamageSecondPose, 3, 3}, {kType92, 0, 0}};
constexpr PoseRow kPushedRows[] = {{kPushedStill, 0, 0}, {kHeavyStrikers, 2, 2}};
constexpr PoseTable kAttackTable{kAttackRows, {{}, 2, 2}};
// An unlisted type keeps pose 0 on frames 0 to 3 and takes pose 3 from frame 4.
constexpr PoseTable kDamageTable{kDamageRows, {{}, 0, 3}};
constexpr PoseTable kDyingTable{kDyingRows, {{}, 0, 4}};
constexpr PoseTable kPushedTable{kPushedRows, {{}, 3, 3}};

bool IsIn(std::span<const int16_t> types, int type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// For the damage table and the late half, type 91 gives pose 1 from its own row, while type 50
// matches no row and gives the default 3.
int PoseIn(const PoseTable& table, int type, bool late) {
    const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                  [type](const PoseRow& r) { return IsIn(r.types, type); });
    const PoseRow& found = row != table.rows.end() ? *row : table.fallback;
    return late ? found.late : found.early;
}

// The special state of an NPC: pose 4 with a frame from appearance word 2.
constexpr int kSpecialPose = 4;
// The hit motions change pose at this frame.
constexpr int kHitSplitFrame = 4;

}  // namespace

// Searches by code and returns null when no row matches, so the caller must test the result before
// using it.
const MotionProfile* FindMotionProfile(int8_t motion) {
    const auto* const row =
        std::find_if(std::begin(kMotions), std::end(kMotions),
                     [motion](const MotionRow& r) { return r.motion == motion; });
    return row != std::end(kMotions) ? row->profile : nullptr;
}

bool IsHalfFrameWalker(int ownerType) {
    struct Range {
        int first, last;
    };
    static constexpr Range kRanges[] = {{7, 27},   {34, 42},   {51, 51},   {64, 64},   {67, 69},
                                        {91, 107}, {110, 110}, {112, 112}, {115, 115}, {120, 127}};
    // Every type above 128 walks at half frames; 128 itself is in no range and shows the full
    // frame.
    if (ownerType > 128) return true;
    return std::any_of(std::begin(kRanges), std::end(kRanges), [ownerType](const Range& r) {
        return ownerType >= r.first && ownerType <= r.last;
    });
}

MonsterLook MonsterPoseOf(MonsterPose rule, int type, int16_t appearance2, int motionFrame) {
    // Word 2 counts frames from 1. For 0x0103 the low byte gives frame 2 and the whole word frame
    // 258. Both results are -1 for a word of 0, so they are used only when special is true.
    const int lowByteFrame = (appearance2 & 0xFF) - 1;
    // The unsigned cast keeps a word with its top bit set from giving a negative frame.
    const int wordFrame = static_cast<uint16_t>(appearance2) - 1;
    const bool special = appearance2 != 0;
    const bool late = motionFrame >= kHitSplitFrame;
    switch (rule) {
        case MonsterPose::kStanding:
            if (special) return {kSpecialPose, lowByteFrame};
            return {0, motionFrame};
        case MonsterPose::kWalking:
            // Walking ignores the special state. A half-frame walker at motion frame 5 shows frame
            // 2.
            return {type == 86 ? 0 : 1, IsHalfFrameWalker(type) ? motionFrame / 2 : motionFrame};
        case MonsterPose::kAttacking:
            if (special) return {kSpecialPose, lowByteFrame};
            // Always asks for the early pose, so a row of the attack table with two different
            // poses would never show its late one.
            return {PoseIn(kAttackTable, type, false), motionFrame};
        case MonsterPose::kAttackMoving:
            return {2, motionFrame};
        case MonsterPose::kTakingDamage: {
            const int frame = late ? motionFrame - kHitSplitFrame : motionFrame;
            // Tested before the special state because type 92 keeps pose 0 there and takes only
            // the frame from word 2.
            if (type == 92) return {0, special ? wordFrame : frame};
            if (special) return {kSpecialPose, wordFrame};
            return {PoseIn(kDamageTable, type, late), frame};
        }
        case MonsterPose::kDying: {
            int frame = motionFrame;
            // The frame count starts again at the split, so motion frame 6 shows frame 2; type 51
            // stays on frame 0.
            if (late) frame = type == 51 ? 0 : motionFrame - kHitSplitFrame;
            int pose = special ? kSpecialPose : PoseIn(kDyingTable, type, late);
            if (special) frame = wordFrame;
            // Comes after the special pose is chosen, so type 92 keeps pose 0 even in the special
            // state.
            if (type == 92) pose = 0;
            if (!late) {
                // Types 36 to 42 and 92 hold frame 0 until the split unless they are in the
                // special state. Type 51 holds it there in either case.
                const bool stillAtFirst = (type >= 36 && type <= 42) || type == 92;
                if ((stillAtFirst && !special) || type == 51) frame = 0;
            }
            return {pose, frame};
        }
        case MonsterPose::kPushedBack:
            return {PoseIn(kPushedTable, type, false), motionFrame};
    }
    // Reached only by a value outside the named rules, since each of those returns above.
    return {0, motionFrame};
}

// Frames 10 to 12 become 5 to 7, carrying on from the held 4. Frames below 4 or above 12 pass
// through unchanged.
int AttackMoveFrame(int frame) {
    if (frame >= 4 && frame <= 9) return 4;
    if (frame >= 10 && frame <= 12) return frame - 5;
    return frame;
}
