// The motion profiles of the owner drawer: standing and walking, and the rows of the motions
// whose own cases are not built yet.
#include "actors/owner_profiles.h"

#include <algorithm>

#include "world/motion_codes.h"

namespace {

constexpr int16_t kStandingTranslucent[] = {35, 66, 73, 81, 114, 120};
constexpr int16_t kWalkingTranslucent[] = {35, 66, 73, 114};

constexpr MotionProfile kStanding{
    MOTION_STOP,
    kStandingTranslucent,
    true,
    {{{0, 0, 0, 8}, {1, 1, 1, 8}}},
    true,
    MonsterPose::kStanding,
    Displacement::kNone,
    true,
    true,
    false,
    false,
    false,
    ShieldGlareOne::kRed,
    &mantleOrderByDirection,
};

constexpr MotionProfile kWalking{
    MOTION_MOVE,
    kWalkingTranslucent,
    false,
    {{{2, 2, 2, 8}, {3, 3, 3, 8}}},
    false,
    MonsterPose::kWalking,
    Displacement::kWalkingStep,
    false,
    false,
    true,
    true,
    true,
    ShieldGlareOne::kBadgeThenGreen,
    &mantleOrderByDirection,
};

struct MotionRow {
    int8_t motion;
    const MotionProfile* profile;
};
constexpr MotionRow kMotions[] = {
    // placeholder: attacking, taking damage, casting, picking up, dying, running, being pushed
    // back and the attack-move have cases of their own to come; until then they stand.
    {MOTION_ATTACK, &kStanding}, {MOTION_MOVE, &kWalking},         {MOTION_DAMAGE, &kStanding},
    {MOTION_MAGIC, &kStanding},  {MOTION_PICK_UP, &kStanding},     {MOTION_DYING, &kStanding},
    {MOTION_RUN, &kStanding},    {MOTION_DAMAGE_MOVE, &kStanding}, {MOTION_ATTACK_MOVE, &kStanding},
    {MOTION_STOP, &kStanding},
};

}  // namespace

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
    if (ownerType > 128) return true;
    return std::any_of(std::begin(kRanges), std::end(kRanges), [ownerType](const Range& r) {
        return ownerType >= r.first && ownerType <= r.last;
    });
}
