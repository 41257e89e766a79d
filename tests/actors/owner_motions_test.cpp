// The motions of the owner drawer through the recorder of sprite draws: running, attacking,
// attack-move, taking damage, dying, being pushed back, casting and picking up, one row per case;
// the poses of NPCs and monsters by motion, and picking during the lunge and the dying burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/owner_status.h"
#include "owner_bed.h"
#include "world/motion_codes.h"

namespace {

using actors_test::Fill;
using actors_test::OwnerBed;
using test_support::SpriteDrawLog;
using Owner = actors_test::Record;

// The cell's screen point in the DrawOwner calls below. Expected positions are absolute, so an
// offset is read as the difference from (400,300): a badge at (387,266) lies 13 pixels left and 34
// above. Changing either constant invalidates the expected strings.
constexpr int kX = 400;
constexpr int kY = 300;
// One fixed time for the DrawOwner calls, so that a draw depending on the clock gives the same
// result on every run.
constexpr uint32_t kTime = 1000;

// One drawing case: the owner's record, the motion and the exact list of draws expected from it.
// The list is compared whole, so a missing, extra or reordered draw fails the row, and an empty
// list demands that nothing is drawn.
struct Row {
    const char* name;
    int8_t motion;
    Owner owner;
    // Each text holds the slot or effect, the frame, the blitter with its colour shift if it has
    // one, and the point. The order is the painting order: later entries cover earlier ones.
    std::vector<std::string> draws;
    // Passed on as the last argument of DrawOwner. Rows that need settings but no half-step must
    // still write the 0, because the members are filled by position.
    int halfStep = 0;
    // Applied to the fresh game before drawing; CheckRows tests for an empty function first, so
    // rows on default settings leave it out.
    std::function<void(CGame&)> settings = nullptr;
};

// Builds an owner from the three values most rows vary; other fields keep the record's defaults.
// The callback runs last, so it may also override type, direction or frame. Directions run
// clockwise from 1, north: 3 is east, 5 south, 7 west and 8 north-west.
Owner Make(int16_t type, int8_t direction, int8_t frame, std::function<void(Owner&)> more = {}) {
    Owner o;
    o.type = type;
    o.direction = direction;
    o.frame = frame;
    if (more) more(o);
    return o;
}

// Draws each row's owner once and compares the recorded draws with the row. A mismatch does not
// stop the loop, so one run reports every failing row under its name.
void CheckRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new bed per row keeps settings, record fields and effects of one case from leaking
        // into the next.
        OwnerBed bed;
        CGame& game = bed.game();
        if (row.settings) row.settings(game);
        Fill(game, row.owner);
        SpriteDrawLog log;
        // The fifth argument 0 is the normal pass, not the highlight. The mouse lies at (0,0), far
        // from the owner, and 42 is the owner's object id.
        game.DrawOwner(20, 20, kX, kY, 0, kTime, 0, 0, 42, row.motion, row.halfStep);
        EXPECT_EQ(bed.Describe(log), row.draws);
    }
}

// Puts the game into a crusade, the setting in which the criminal runner's row expects the hostile
// marker E38 before its body.
const auto kCrusade = [](CGame& g) { g.crusadeActive = 1; };

// Expected slots can be worked out. The body of type 1 is 500 + 8 * pose + direction - 1: pose 4
// facing south gives 500 + 32 + 4 = 536. Garment sheets hold all directions, here eight frames
// each, so frame 2 facing 5 is (5 - 1) * 8 + 2 = 34. Shield 1 in pose 6 is 6500 + 8 + 6 = 6514;
// mantle 1 in pose 4 is 2600 + 15 + 4 = 2619.
TEST(OwnerMotionsTest, RunnersUseOnePoseAndPutTheMantleAfterTheShield) {
    CheckRows({
        {"combat stance facing south: pose 4, shield pose 6, the mantle last",
         MOTION_RUN,
         Make(1, 5, 2,
              [](Owner& o) {
                  o.appearance[1] = 0x1001;  // combat, shield 1
                  o.appearance[3] = 0x0100;  // mantle 1
              }),
         {"S536 f2 DrawShadow (400,280)", "S536 f2 Draw (400,280)", "S1404 f34 Draw (400,280)",
          "S1604 f34 DrawColorShifted(14,-5,-5) (400,280)", "S6514 f34 Draw (400,280)",
          "S2619 f34 Draw (400,280)"},
         1},
        {"peace stance draws the very same sprites",
         MOTION_RUN,
         Make(1, 5, 2,
              [](Owner& o) {
                  // Shield 1 again but without the combat bit 0x1000. The expected list equals the
                  // previous row's, which shows that running ignores the stance.
                  o.appearance[1] = 0x0001;
                  o.appearance[3] = 0x0100;
              }),
         {"S536 f2 DrawShadow (400,280)", "S536 f2 Draw (400,280)", "S1404 f34 Draw (400,280)",
          "S1604 f34 DrawColorShifted(14,-5,-5) (400,280)", "S6514 f34 Draw (400,280)",
          "S2619 f34 Draw (400,280)"},
         1},
        {"the hostile marker stays on the step while the body moves on by the half-step",
         MOTION_RUN,
         Make(1, 4, 0, [](Owner& o) { o.status = OWNER_STATUS_CRIMINAL; }),
         {"E38 f0 DrawAdditive (371,271)", "S535 f0 DrawShadow (372,272)", "S535 f0 Draw (372,272)",
          "S1404 f24 Draw (372,272)", "S1604 f24 DrawColorShifted(14,-5,-5) (372,272)"},
         1,
         kCrusade},
        {"the own invisible runner facing east is half-transparent",
         MOTION_RUN,
         Make(1, 3, 6,
              [](Owner& o) {
                  // The name is what makes this owner the player's own character; an invisible
                  // owner under another name is treated as a stranger in the rows further down.
                  o.name = "Hero";
                  o.status = OWNER_STATUS_INVISIBLE;
              }),
         {"S534 f6 DrawShadow (394,300)", "S534 f6 DrawAverage (394,300)",
          "S1404 f22 DrawAverage (394,300)", "S1604 f22 DrawColorShifted(14,-5,-5) (394,300)"}},
        {"facing west it blends additively; the underwear stays half-transparent",
         MOTION_RUN,
         Make(1, 7, 6,
              [](Owner& o) {
                  o.name = "Hero";
                  o.status = OWNER_STATUS_INVISIBLE;
              }),
         {"S538 f6 DrawShadow (406,300)", "S538 f6 DrawAdditive (406,300)",
          "S1404 f54 DrawAverage (406,300)", "S1604 f54 DrawColorShifted(14,-5,-5) (406,300)"}},
    });
}

// The weapon number sits in bits 4 to 11 of the second appearance word: 0x1270 holds 0x27 = 39 and
// 0x1280 holds 0x28 = 40, the two sides of the change from body pose 6 to 7. The weapon's slot is
// 3000 + 64 * weapon + 8 * pose + direction - 1, with its own pose 4 for both: 3000 + 2496 + 32 +
// 4 = 5532 for weapon 39 facing south.
TEST(OwnerMotionsTest, AttackersSwingInTheirPosesWithTheWeaponAfterimage) {
    CheckRows({
        {"peace: pose 5 bare-handed; shield 8 of glare 1 facing north-west shows the badge",
         MOTION_ATTACK,
         Make(1, 8, 3,
              [](Owner& o) {
                  // Shield 8 without the combat bit: the peace pose draws no shield sprite, yet
                  // the badge E45 still appears because of the glare class in the next word.
                  o.appearance[1] = 0x0008;
                  o.appearance[3] = 0x0001;
              }),
         {"S547 f3 DrawShadow (400,300)", "S547 f3 Draw (400,300)", "S1405 f59 Draw (400,300)",
          "S1605 f59 DrawColorShifted(14,-5,-5) (400,300)", "E45 f0 DrawAdditive (387,266)"}},
        {"at detail low the same shield is a shield (no glare preset)",
         MOTION_ATTACK,
         Make(1, 8, 3,
              [](Owner& o) {
                  // The combat bit brings the shield sprite in: 6500 + 8 * 8 + 4 = 6568. With the
                  // detail level at 0 the row expects neither a shadow nor the badge.
                  o.appearance[1] = 0x1008;
                  o.appearance[3] = 0x0001;
              }),
         {"S555 f3 Draw (400,300)", "S1406 f59 Draw (400,300)",
          "S1606 f59 DrawColorShifted(14,-5,-5) (400,300)", "S6568 f59 Draw (400,300)"},
         0,
         [](CGame& g) { g.detailLevel = 0; }},
        {"combat with weapon 39 facing south: pose 6, the weapon's frame 2 again on frame 3",
         MOTION_ATTACK,
         Make(1, 5, 3, [](Owner& o) { o.appearance[1] = 0x1270; }),
         {"S552 f3 DrawShadow (400,300)", "S552 f3 Draw (400,300)", "S1406 f35 Draw (400,300)",
          "S1606 f35 DrawColorShifted(14,-5,-5) (400,300)", "S5532 f3 Draw (400,300)",
          "S5532 f2 DrawAdditiveColorShifted(-4,0,3) (400,300)"}},
        {"weapon 40 gives pose 7; facing north the weapon and its afterimage come first",
         MOTION_ATTACK,
         Make(1, 1, 3, [](Owner& o) { o.appearance[1] = 0x1280; }),
         {"S5592 f3 Draw (400,300)", "S5592 f2 DrawAdditiveColorShifted(-4,0,3) (400,300)",
          "S556 f3 DrawShadow (400,300)", "S556 f3 Draw (400,300)", "S1407 f3 Draw (400,300)",
          "S1607 f3 DrawColorShifted(14,-5,-5) (400,300)"}},
        {"frame 2 shows the weapon once",
         MOTION_ATTACK,
         Make(1, 5, 2, [](Owner& o) { o.appearance[1] = 0x1270; }),
         {"S552 f2 DrawShadow (400,300)", "S552 f2 Draw (400,300)", "S1406 f34 Draw (400,300)",
          "S1606 f34 DrawColorShifted(14,-5,-5) (400,300)", "S5532 f2 Draw (400,300)"}},
        {"an invisible own attacker: a blended body under opaque garments",
         MOTION_ATTACK,
         Make(1, 5, 1,
              [](Owner& o) {
                  o.name = "Hero";
                  o.status = OWNER_STATUS_INVISIBLE;
                  // Armour 1 from the top four bits, slot 1800 + 15 + 5 = 1820 in pose 5. It
                  // checks that a garment stays opaque over the blended body.
                  o.appearance[2] = 0x1000;
              }),
         {"S544 f1 DrawShadow (400,300)", "S544 f1 DrawAdditive (400,300)",
          "S1405 f33 Draw (400,300)", "S1605 f33 DrawColorShifted(14,-5,-5) (400,300)",
          "S1820 f33 Draw (400,300)"}},
        {"the companion takes its attack sprites and eight frames",
         MOTION_ATTACK,
         Make(1, 5, 6, [](Owner& o) { o.status = 1u << 12; }),
         {"S544 f6 DrawShadow (400,300)", "S544 f6 Draw (400,300)", "S1405 f38 Draw (400,300)",
          "S1605 f38 DrawColorShifted(14,-5,-5) (400,300)", "S10804 f6 Draw (420,280)"}},
    });
}

// The afterimage stands where the previous frame's lunge stood, without the lowering. Facing east
// the body is 26 pixels back at frame 1, 16 at frame 2 and 0 at frame 3, so frame 2 leaves its
// image at 400 - 26 = 374 and frame 3 at 400 - 16 = 384. In combat stance weapon and shield are
// repeated there too; in peace stance the body stands alone.
TEST(OwnerMotionsTest, AttackMovesLungeFromTheCellTheyLeftAndLeaveAnAfterimage) {
    CheckRows({
        {"frame 2 facing east: 16 back and 2 down; the afterimage 26 back, not lowered",
         MOTION_ATTACK_MOVE,
         Make(1, 3, 2, [](Owner& o) { o.appearance[1] = 0x1021; }),
         {"S550 f2 DrawShadow (384,302)", "S550 f2 Draw (384,302)", "S1406 f18 Draw (384,302)",
          "S1606 f18 DrawColorShifted(14,-5,-5) (384,302)", "S6512 f18 Draw (384,302)",
          "S3162 f2 Draw (384,302)", "S550 f2 DrawAdditiveColorShifted(-4,0,3) (374,300)",
          "S3162 f2 DrawAdditiveColorShifted(-4,0,3) (374,300)",
          "S6512 f18 DrawAdditiveColorShifted(-4,0,3) (374,300)"}},
        {"frame 3: the weapon three times, the last 16 back",
         MOTION_ATTACK_MOVE,
         Make(1, 3, 3, [](Owner& o) { o.appearance[1] = 0x1020; }),
         {"S550 f3 DrawShadow (400,301)", "S550 f3 Draw (400,301)", "S1406 f19 Draw (400,301)",
          "S1606 f19 DrawColorShifted(14,-5,-5) (400,301)", "S3162 f3 Draw (400,301)",
          "S3162 f2 DrawAdditiveColorShifted(-4,0,3) (400,301)",
          "S550 f3 DrawAdditiveColorShifted(-4,0,3) (384,300)",
          "S3162 f3 DrawAdditiveColorShifted(-4,0,3) (384,300)"}},
        {"peace stance: the afterimage shows the body alone",
         MOTION_ATTACK_MOVE,
         Make(1, 3, 2),
         {"S542 f2 DrawShadow (384,302)", "S542 f2 Draw (384,302)", "S1405 f18 Draw (384,302)",
          "S1605 f18 DrawColorShifted(14,-5,-5) (384,302)",
          "S542 f2 DrawAdditiveColorShifted(-4,0,3) (374,300)"}},
        {"a monster in its special state still lunges in pose 2",
         MOTION_ATTACK_MOVE,
         Make(28, 3, 1, [](Owner& o) { o.appearance[1] = 0x0003; }),
         {"S18026 f1 DrawShadow (374,301)", "S18026 f1 Draw (374,301)"}},
        {"a shield of glare class 1 shows the badge and a green pulse",
         MOTION_ATTACK_MOVE,
         Make(1, 3, 5,
              [](Owner& o) {
                  // Combat stance with shield 10 in the low four bits: 6500 + 80 + 4 = 6584. The
                  // row passes frame 5 and expects frame 4, one of the remapped frames checked by
                  // the next test.
                  o.appearance[1] = 0x100A;
                  o.appearance[3] = 0x0001;
                  // With this colour word the shield is expected colour-shifted, where the rows
                  // that leave it unset expect a plain Draw.
                  o.colourA = 0x02000000;
              }),
         {"S550 f4 DrawShadow (400,300)", "S550 f4 Draw (400,300)", "S1406 f20 Draw (400,300)",
          "S1606 f20 DrawColorShifted(14,-5,-5) (400,300)",
          "S6584 f20 DrawColorShifted(-3,-6,-5) (400,300)", "E45 f0 DrawAdditive (387,266)",
          "S6584 f20 DrawAdditiveColorShifted(0,10,0) (400,300)"}},
    });
}

// The lunge by direction and frame, and the frame remap written back into the record.
TEST(OwnerMotionsTest, LungeOffsetsAndRemappedFrames) {
    // Frames 0 to 3 start 32, 26, 16 and 0 pixels behind the cell and 0, 1, 2 and 1 pixels lower.
    // Facing north at frame 1 that is y = 300 + 26 + 1 = 327; a diagonal moves on both axes, so
    // direction 6 at frame 0 starts at (432,268). A negative frame takes the offset of frame 0.
    struct Case {
        int8_t direction;
        int8_t frame;
        int x, y;
        // The frame left in the record after drawing. Frame 9 is held at 4, frames 10 and 12 fall
        // by five to 5 and 7, and frame 13 passes through unchanged, as does a negative one.
        int8_t shown;
    };
    const Case cases[] = {
        {3, 0, 368, 300, 0},  {3, 1, 374, 301, 1},  {3, 2, 384, 302, 2},   {3, 3, 400, 301, 3},
        {3, 4, 400, 300, 4},  {1, 0, 400, 332, 0},  {1, 1, 400, 327, 1},   {1, 2, 400, 318, 2},
        {1, 3, 400, 301, 3},  {6, 0, 432, 268, 0},  {3, -3, 368, 300, -3}, {3, 9, 400, 300, 4},
        {3, 10, 400, 300, 5}, {3, 12, 400, 300, 7}, {3, 13, 400, 300, 13},
    };
    for (const Case& c : cases) {
        // The braces widen the int8_t values to int; streamed as they are, they would print as
        // characters instead of numbers.
        SCOPED_TRACE(testing::Message()
                     << "direction " << int{c.direction} << " frame " << int{c.frame});
        OwnerBed bed;
        Fill(bed.game(), Make(28, c.direction, c.frame));
        SpriteDrawLog log;
        bed.game().DrawOwner(20, 20, kX, kY, 0, kTime, 0, 0, 42, MOTION_ATTACK_MOVE, 0);
        // An assertion that ends the test, since the next lines index the second draw and a
        // shorter list would be read past its end.
        ASSERT_GE(log.draws.size(), 2u);
        // Draw 0 is the shadow and draw 1 the body, so this checks the body's point rather than
        // the afterimage's.
        EXPECT_EQ(log.draws[1].x, c.x);
        EXPECT_EQ(log.draws[1].y, c.y);
        EXPECT_EQ(bed.game().drawFrame, c.shown);
    }
}

// The motion has two halves. Up to frame 3 the owner keeps its standing pose; from frame 4 the
// flinch runs with 4 subtracted, so frame 6 shows frame 2. The damage sheet has four frames a
// direction: facing 4, frame 2 is (4 - 1) * 4 + 2 = 14. The body of type 2 starts at slot 620,
// hence 620 + 80 + 3 = 703 in pose 10.
TEST(OwnerMotionsTest, HitOwnersHoldTheirStancesThenFlinchInTheDamagePose) {
    // Combat stance, weapon 2 and shield 1. Weapon and shield change pose with the body: the
    // shield goes from 6500 + 8 + 1 = 6509 while standing to 6513 in the flinch.
    const auto armed = [](Owner& o) { o.appearance[1] = 0x1021; };
    CheckRows({
        {"frame 2 in combat stance: the standing pose, the frame not halved",
         MOTION_DAMAGE,
         Make(2, 4, 2, armed),
         {"S631 f2 DrawShadow (400,300)", "S631 f2 Draw (400,300)", "S1401 f26 Draw (400,300)",
          "S1601 f26 DrawColorShifted(14,-5,-5) (400,300)", "S6509 f26 Draw (400,300)",
          "S3139 f2 Draw (400,300)"}},
        {"frame 6: pose 10 with four frames a direction, weapon and shield pose 5",
         MOTION_DAMAGE,
         Make(2, 4, 6, armed),
         {"S703 f2 DrawShadow (400,300)", "S703 f2 Draw (400,300)", "S1410 f14 Draw (400,300)",
          "S1610 f14 DrawColorShifted(14,-5,-5) (400,300)", "S6513 f14 Draw (400,300)",
          "S3171 f2 Draw (400,300)"}},
        {"the companion facing north takes sprite 16 and the case frame",
         MOTION_DAMAGE,
         Make(1, 1, 6, [](Owner& o) { o.status = 1u << 12; }),
         {"S580 f2 DrawShadow (400,300)", "S580 f2 Draw (400,300)", "S1410 f2 Draw (400,300)",
          "S1610 f2 DrawColorShifted(14,-5,-5) (400,300)", "S10816 f2 Draw (390,280)"}},
        {"type 81 at frame 6: body frame 2, its sparkles frame 6",
         MOTION_DAMAGE,
         Make(81, 3, 6, [](Owner& o) { o.auraFrame = 30; }),
         {"S20994 f2 DrawAdditive (400,300)", "E154 f6 DrawAdditive70 (350,250)",
          "E155 f6 DrawAdditive70 (380,220)", "E156 f6 DrawAdditive70 (470,250)",
          "E157 f6 DrawAdditive70 (370,300)", "E158 f6 DrawAdditive70 (340,390)",
          "E159 f6 DrawAdditive70 (465,385)", "E153 f2 DrawAdditive70 (400,405)",
          "E164 f0 DrawAdditive70 (310,310)"}},
    });
}

// A player stands in pose 0 first and then falls in pose 11 with 6 subtracted from the frame, so
// frame 8 shows frame 2. Monsters change over earlier, with 4 subtracted: type 66 at frame 5 shows
// frame 1. Weapon and shield are absent even in combat stance.
TEST(OwnerMotionsTest, DyingOwnersFallBurstOrFlicker) {
    CheckRows({
        {"combat stance at frame 3: the peace standing pose, unarmed",
         MOTION_DYING,
         Make(1, 5, 3, [](Owner& o) { o.appearance[1] = 0x1021; }),
         {"S504 f3 DrawShadow (400,300)", "S504 f3 Draw (400,300)", "S1400 f35 Draw (400,300)",
          "S1600 f35 DrawColorShifted(14,-5,-5) (400,300)"}},
        {"frame 8: pose 11 at frame 2, the mantle after the helm, the companion's stored frame",
         MOTION_DYING,
         Make(1, 5, 8,
              [](Owner& o) {
                  // Helm 1 and, in the next word, mantle 1. In pose 11 their slots are 2800 + 15 +
                  // 11 = 2826 and 2600 + 15 + 11 = 2626, and the helm must be painted first.
                  o.appearance[2] = 0x0010;
                  o.appearance[3] = 0x0100;
                  o.status = 1u << 12;
              }),
         {"S592 f2 DrawShadow (400,300)", "S592 f2 Draw (400,300)", "S1411 f34 Draw (400,300)",
          "S2826 f34 Draw (400,300)", "S2626 f34 Draw (400,300)", "S10828 f8 Draw (420,280)"}},
        {"an invisible stranger dies in plain sight",
         MOTION_DYING,
         Make(28, 3, 1,
              [](Owner& o) {
                  o.name = "Other";
                  // Invisibility hides a stranger while casting, but the dying motion ignores it:
                  // shadow and opaque body are both expected.
                  o.status = OWNER_STATUS_INVISIBLE;
              }),
         {"S18010 f1 DrawShadow (400,300)", "S18010 f1 Draw (400,300)"}},
        {"type 35: a plain body, no effect under it",
         MOTION_DYING,
         Make(35, 5, 1),
         {"S18404 f1 Draw (400,300)"}},
        {"type 66 blends its body",
         MOTION_DYING,
         Make(66, 5, 5),
         {"S20156 f1 DrawAdditive (400,300)"}},
        {"type 81: no body, the burst and the effect of its direction",
         MOTION_DYING,
         Make(81, 3, 5, [](Owner& o) { o.auraFrame = 30; }),
         {"E152 f3 DrawAdditive70 (320,285)", "E152 f3 DrawAdditive70 (400,285)",
          "E152 f3 DrawAdditive70 (360,300)", "E163 f6 DrawAdditive70 (310,220)",
          "E160 f6 DrawAdditive70 (340,250)", "E161 f6 DrawAdditive70 (370,280)",
          "E162 f6 DrawAdditive70 (400,200)", "E163 f6 DrawAdditive70 (430,270)",
          "E162 f6 DrawAdditive70 (460,210)", "E163 f6 DrawAdditive70 (490,250)",
          "E142 f1 DrawAdditive70 (400,300)"}},
        {"type 73 facing north-west flickers as facing north",
         MOTION_DYING,
         Make(73, 8, 2),
         {"E141 f10 DrawAdditive70 (400,300)"}},
    });
}

// The direction is that of the push, and the body faces the opposite way: direction 3 draws facing
// 7, slot 500 + 80 + 6 = 586. The slide closes in on the cell by four pixels between frames 0 and
// 1, from x = 430 to 426. Garment frames come four to a direction, so facing 7 at frame 0 is 6 * 4
// = 24.
TEST(OwnerMotionsTest, PushedBackOwnersSlideAlongTheirDirectionFacingBack) {
    CheckRows({
        {"direction 3, frame 0: facing west 30 pixels right of the cell",
         MOTION_DAMAGE_MOVE,
         Make(1, 3, 0),
         {"S586 f0 DrawShadow (430,300)", "S586 f0 Draw (430,300)", "S1410 f24 Draw (430,300)",
          "S1610 f24 DrawColorShifted(14,-5,-5) (430,300)"}},
        {"type 35 slides while its effect stays on the cell",
         MOTION_DAMAGE_MOVE,
         Make(35, 3, 1),
         {"E0 f1 DrawAdditive (400,300)", "S18430 f1 DrawAdditive (426,300)"}},
        {"an own invisible player: blended body and underwear, opaque armour",
         MOTION_DAMAGE_MOVE,
         Make(1, 3, 1,
              [](Owner& o) {
                  o.name = "Hero";
                  o.status = OWNER_STATUS_INVISIBLE;
                  // Armour 1 in pose 10, slot 1800 + 15 + 10 = 1825; it is the one layer of this
                  // invisible owner drawn with a plain Draw.
                  o.appearance[2] = 0x1000;
              }),
         {"S586 f1 DrawShadow (426,300)", "S586 f1 DrawAdditive (426,300)",
          "S1410 f25 DrawAverage (426,300)", "S1610 f25 DrawColorShifted(14,-5,-5) (426,300)",
          "S1825 f25 Draw (426,300)"}},
        {"type 81 is not drawn", MOTION_DAMAGE_MOVE, Make(81, 3, 1), {}},
    });
}

// The sheets differ in length: casting has sixteen frames a direction, so facing 3 at frame 9 is 2
// * 16 + 9 = 41, while picking up has four, so facing 8 at frame 3 is 7 * 4 + 3 = 31. Both motions
// leave out weapon and shield even when the appearance carries them.
TEST(OwnerMotionsTest, CastersAndPickersDrawTheirFixedLayouts) {
    CheckRows({
        {"type 2 casting east at frame 9: sixteen frames a direction, no weapon or shield",
         MOTION_MAGIC,
         Make(2, 3, 9, [](Owner& o) { o.appearance[1] = 0x1021; }),
         {"S686 f9 DrawShadow (400,300)", "S686 f9 Draw (400,300)", "S1408 f41 Draw (400,300)",
          "S1608 f41 DrawColorShifted(14,-5,-5) (400,300)"}},
        {"glares off: the preset glare of appearance word 4 still shows",
         MOTION_MAGIC,
         Make(2, 3, 9,
              [](Owner& o) {
                  // Together with the next word this gives layer S2123 its second, shifted draw of
                  // (0,0,20). The detail level of 0 removes the shadow but not that glare.
                  o.appearance[2] = 0x0001;
                  o.appearance[3] = 0x0003;
              }),
         {"S686 f9 Draw (400,300)", "S1408 f41 Draw (400,300)",
          "S1608 f41 DrawColorShifted(14,-5,-5) (400,300)", "S2123 f41 Draw (400,300)",
          "S2123 f41 DrawColorShifted(0,0,20) (400,300)"},
         0,
         [](CGame& g) { g.detailLevel = 0; }},
        {"the own invisible caster: blended body, plain underwear",
         MOTION_MAGIC,
         Make(1, 3, 0,
              [](Owner& o) {
                  o.name = "Hero";
                  o.status = OWNER_STATUS_INVISIBLE | (1u << 12);
              }),
         {"S566 f0 DrawShadow (400,300)", "S566 f0 DrawAdditive (400,300)",
          "S1408 f32 Draw (400,300)", "S1608 f32 DrawColorShifted(14,-5,-5) (400,300)",
          "S10834 f0 DrawAdditive (390,280)"}},
        {"an invisible stranger casting is not drawn, even for an admin",
         MOTION_MAGIC,
         Make(1, 3, 0,
              [](Owner& o) {
                  o.name = "Other";
                  o.status = OWNER_STATUS_INVISIBLE;
              }),
         {},
         0,
         [](CGame& g) { g.playerAdminByte = 2; }},
        {"a female of type 5 picking up toward north-west at frame 3",
         MOTION_PICK_UP,
         Make(5, 8, 3, [](Owner& o) { o.appearance[1] = 0x1021; }),
         {"S1059 f3 DrawShadow (400,300)", "S1059 f3 Draw (400,300)", "S11409 f31 Draw (400,300)",
          "S11609 f31 DrawColorShifted(14,-5,-5) (400,300)"}},
        {"a translucent picker: averaged body and underwear, the rest at 25 %",
         MOTION_PICK_UP,
         Make(5, 8, 3,
              [](Owner& o) {
                  o.name = "Hero";
                  o.status = OWNER_STATUS_INVISIBLE;
                  // Armour 1 on a female, slot 11800 + 15 + 9 = 11824. Picking up draws it at 25
                  // %, unlike the attack and push-back rows, where armour stays opaque.
                  o.appearance[2] = 0x1000;
              }),
         {"S1059 f3 DrawShadow (400,300)", "S1059 f3 DrawAverage (400,300)",
          "S11409 f31 DrawAverage (400,300)", "S11609 f31 DrawColorShifted(14,-5,-5) (400,300)",
          "S11824 f31 DrawAdditive25 (400,300)"}},
        {"admin level 1 shows its badge",
         MOTION_PICK_UP,
         Make(1, 5, 0, [](Owner& o) { o.adminLevel = 1; }),
         {"S576 f0 DrawShadow (400,300)", "S576 f0 Draw (400,300)", "S1409 f16 Draw (400,300)",
          "S1609 f16 DrawColorShifted(14,-5,-5) (400,300)", "E45 f0 DrawAdditive (387,266)"}},
        {"admin level 99 shows none",
         MOTION_PICK_UP,
         Make(1, 5, 0, [](Owner& o) { o.adminLevel = 99; }),
         {"S576 f0 DrawShadow (400,300)", "S576 f0 Draw (400,300)", "S1409 f16 Draw (400,300)",
          "S1609 f16 DrawColorShifted(14,-5,-5) (400,300)"}},
    });
}

// The body sprite and frame of NPCs and monsters by motion, type, frame and appearance word 2.
TEST(OwnerMotionsTest, MonsterPosesByMotion) {
    // One pose lookup: the slot and frame that the body must show for a motion, type, direction,
    // frame and second appearance word.
    struct Case {
        int8_t motion;
        int16_t type;
        int8_t direction;
        int8_t frame;
        // The rows with 3 here expect pose 4 at frame 2 whatever frame goes in: 1, 5 and 6 all end
        // there. Rows with 0 follow the ordinary poses.
        int16_t word2;
        // Usually 17000 + 56 * (type - 10) + 8 * pose + direction - 1. Type 28 facing 3 in pose 3
        // gives 17000 + 1008 + 24 + 2 = 18034. A pushed-back owner uses its turned facing, so
        // direction 1 counts as 5. Not every type follows the given direction: type 92 facing 5
        // expects 21592, the first slot of its block.
        int slot;
        int shown;
    };
    const Case cases[] = {
        {MOTION_ATTACK, 86, 5, 1, 0, 21268, 1},      {MOTION_ATTACK, 66, 5, 1, 0, 20140, 1},
        {MOTION_ATTACK, 10, 5, 1, 0, 17020, 1},      {MOTION_ATTACK, 28, 5, 1, 3, 18044, 2},
        {MOTION_ATTACK, 91, 5, 1, 0, 21556, 1},      {MOTION_DAMAGE, 28, 3, 2, 0, 18010, 2},
        {MOTION_DAMAGE, 28, 3, 5, 0, 18034, 1},      {MOTION_DAMAGE, 91, 7, 5, 0, 21546, 1},
        {MOTION_DAMAGE, 92, 5, 3, 0, 21592, 0},      {MOTION_DAMAGE, 15, 5, 6, 3, 17316, 2},
        {MOTION_DYING, 51, 5, 2, 0, 19300, 0},       {MOTION_DYING, 51, 5, 6, 0, 19332, 0},
        {MOTION_DYING, 38, 5, 2, 0, 18572, 0},       {MOTION_DYING, 38, 5, 6, 0, 18604, 2},
        {MOTION_DYING, 91, 5, 5, 0, 21554, 1},       {MOTION_DYING, 28, 5, 1, 0, 18012, 1},
        {MOTION_DYING, 28, 5, 5, 3, 18044, 2},       {MOTION_DAMAGE_MOVE, 86, 6, 0, 0, 21273, 0},
        {MOTION_DAMAGE_MOVE, 28, 1, 1, 0, 18036, 1}, {MOTION_MAGIC, 28, 5, 3, 0, 18012, 3},
        {MOTION_PICK_UP, 28, 5, 3, 0, 18012, 3},     {MOTION_RUN, 28, 3, 5, 0, 18018, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "motion " << int{c.motion} << " type " << c.type
                                        << " frame " << int{c.frame});
        OwnerBed bed;
        Fill(bed.game(),
             Make(c.type, c.direction, c.frame, [&c](Owner& o) { o.appearance[1] = c.word2; }));
        SpriteDrawLog log;
        bed.game().DrawOwner(20, 20, kX, kY, 0, kTime, 0, 0, 42, c.motion, 0);
        // Finds the first body draw. Draws that carry a sprite pointer, slots below 17000 and
        // shadows are passed over, because effects and shadows may come before the body in the
        // list.
        const auto body = std::find_if(log.draws.begin(), log.draws.end(), [](const auto& d) {
            return d.sprite == nullptr && d.slot >= 17000 &&
                   d.blitter.find("Shadow") == std::string::npos;
        });
        // Ends the test when no body was drawn; the end iterator must not be dereferenced below.
        ASSERT_NE(body, log.draws.end());
        EXPECT_EQ(body->slot, c.slot);
        EXPECT_EQ(body->frame, c.shown);
    }
}

// Checks that an owner without a drawn body cannot be hit through a rectangle left by an earlier
// draw, in the normal pass and in the highlight pass.
TEST(OwnerMotionsTest, TheHighlightOfAHiddenOrBurstingOwnerPicksNothing) {
    OwnerBed bed;
    bed.PutBox(21002);  // type 81 lying or dying, facing east
    CGame& game = bed.game();
    Fill(game, Make(81, 3, -1));
    // Has to come first: the lying body at (400,300) covers the mouse at (400,280), which gives
    // the record a rectangle that the burst must then clear.
    game.DrawCorpse(20, 20, kX, kY, 0, kTime, 400, 280, 42);
    // The corpse left the sprite's rectangle round the mouse; the burst draws no body.
    for (const int highlight : {0, 1}) {
        // The record is filled anew before each call because drawing writes into it, the frame
        // among other fields.
        Fill(game, Make(81, 3, 6));
        EXPECT_EQ(game.DrawOwner(20, 20, kX, kY, highlight, kTime, 400, 280, 42, MOTION_DYING, 0),
                  0);
        // A top of -1 marks the rectangle as empty, so nothing can be picked from it.
        EXPECT_EQ(game.drawBodyRect.top, -1);
        Fill(game, Make(81, 3, 1));
        SpriteDrawLog log;
        EXPECT_EQ(
            game.DrawOwner(20, 20, kX, kY, highlight, kTime, 400, 280, 42, MOTION_DAMAGE_MOVE, 0),
            0);
        EXPECT_TRUE(log.draws.empty());
    }
}

// The afterimage at x = 374 covers columns 364 to 383 and the body 374 to 393. Mouse 370 lies on
// the afterimage alone and must miss, 390 on the body alone and must hit, and 394 is one column
// past the body.
TEST(OwnerMotionsTest, TheLungeIsPickedWhereTheBodyWasDrawnNotWhereItsAfterimageIs) {
    OwnerBed bed;
    bed.PutBox(18026);  // type 28 attacking facing east: 20 x 40 over its point
    CGame& game = bed.game();
    struct Case {
        int mouseX;
        int hit;
    };
    // Frame 2: the body at (384, 302), columns 374 to 393; the afterimage at (374, 300).
    for (const Case c : {Case{370, 0}, Case{375, 1}, Case{390, 1}, Case{394, 0}}) {
        SCOPED_TRACE(c.mouseX);
        Fill(game, Make(28, 3, 2));
        EXPECT_EQ(
            game.DrawOwner(20, 20, kX, kY, 0, kTime, c.mouseX, 280, 42, MOTION_ATTACK_MOVE, 0),
            c.hit);
        // The body's point 384 less half the box's width of 20.
        EXPECT_EQ(game.drawBodyRect.left, 374);
        // The highlight pass starts from the rectangle of the normal pass. It is saved here and
        // put back after Fill so that the second call meets the same state, and it must give the
        // same answer.
        const platform::Rect normal = game.drawBodyRect;
        Fill(game, Make(28, 3, 2));
        game.drawBodyRect = normal;
        EXPECT_EQ(
            game.DrawOwner(20, 20, kX, kY, 1, kTime, c.mouseX, 280, 42, MOTION_ATTACK_MOVE, 0),
            c.hit);
    }
}

// A floating text is linked to its owner by a slot index in the record, but the slot may hold a
// text of another object. DrawOwner moves the text only if its object id equals the id passed, 42
// here, and otherwise drops the link.
TEST(OwnerMotionsTest, TextsFollowTheirOwnersOnlyWhenTheIdsMatch) {
    struct Case {
        const char* name;
        int8_t motion;
        Owner owner;
        int halfStep;
        int16_t textId;
        int x, y;  // where the text goes; -1: the link is dropped
    };
    // An invisible owner other than the player. It is not drawn while casting, yet the link to its
    // text is still handled.
    const auto stranger = [](Owner& o) {
        o.name = "Other";
        o.status = OWNER_STATUS_INVISIBLE;
    };
    const Case cases[] = {
        {"a pushed-back owner's text lies h pixels back toward its cell", MOTION_DAMAGE_MOVE,
         Make(1, 1, 2), 1, 42, 400, 280},
        {"an attack-move's text follows the lunge", MOTION_ATTACK_MOVE, Make(1, 3, 1), 0, 42, 374,
         301},
        {"an invisible stranger's casting text follows it undrawn", MOTION_MAGIC,
         Make(1, 3, 0, stranger), 0, 42, 400, 300},
        {"but not a text of another object", MOTION_MAGIC, Make(1, 3, 0, stranger), 0, 99, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerBed bed;
        CGame& game = bed.game();
        game.floatingTexts[7] = std::make_unique<CMsg>(0, "hello", 0);
        game.floatingTexts[7]->objectId = c.textId;
        Fill(game, c.owner);
        // Set after Fill, which loads the record; the index 7 names the slot filled above.
        game.drawChatIndex = 7;
        game.DrawOwner(20, 20, kX, kY, 0, kTime, 0, 0, 42, c.motion, c.halfStep);
        if (c.x < 0) {
            // Index 0 stands for no linked text. The text itself is left alone: its screenX keeps
            // the 0 it had before the call.
            EXPECT_EQ(game.drawChatIndex, 0);
            EXPECT_EQ(game.floatingTexts[7]->screenX, 0);
        } else {
            // The text goes to the point of the motion, not to the cell: the lunge facing east at
            // frame 1 puts it at (400 - 26, 300 + 1) = (374,301).
            EXPECT_EQ(game.floatingTexts[7]->screenX, c.x);
            EXPECT_EQ(game.floatingTexts[7]->screenY, c.y);
        }
    }
}

}  // namespace
