// The owner drawer through the recorder of sprite draws, one row per case (sprite, frame,
// blitter with its tint, position); walking displacement, picking and invisibility.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/owner_status.h"
#include "owner_bed.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

using actors_test::OwnerBed;
using test_support::SpriteDrawLog;

// The screen point of the owner's cell. A standing owner's body is expected exactly here, a
// walking one at an offset from here.
constexpr int kX = 400;
constexpr int kY = 300;
constexpr uint32_t kTime = 1000;

using Owner = actors_test::Record;
using actors_test::Fill;

// A female in combat stance with every layer: underwear 1, hair style 2 of colour 7, weapon
// group 5, shield 1, armour 3, leggings 1 (a skirt), hauberk 2, shoes 1 and mantle 1; colour
// word A gives the shield colour 2 and the armour colour 1, word B the weapon colour 3 + 15.
Owner Amazon(int8_t direction) {
    Owner o;
    o.type = 4;
    o.direction = direction;
    // From the lowest hex digit up: underwear 1, hair colour 7, hair style 2. Each style of a
    // layer takes 15 slots and the combat pose adds 1, so the underwear is slot 11400 + 15 + 1 =
    // 11416 and the hair 11600 + 2 * 15 + 1 = 11631.
    o.appearance[0] = 0x0271;
    // The top digit is the combat stance, the next two the weapon group (05) and the lowest the
    // shield. Weapons take 64 slots per group, 8 per pose and one per direction: 13000 + 64 * 5 +
    // 8 + 0 = 13328 facing north. Shields take 8 slots per group: 16500 + 8 + 1 = 16509.
    o.appearance[1] = 0x1051;
    // From the top digit down: armour 3, leggings 1, helm 0, hauberk 2. The helm digit has to stay
    // 0 here, since a helm replaces the hair in the draw list.
    o.appearance[2] = 0x3102;
    // Shoes in the top digit, the mantle in the next. The lowest digit, the shield's glare class,
    // is 0, so the green glare these rows expect on the shield comes from its group and not from
    // this word.
    o.appearance[3] = 0x1100;
    // A tint is the chosen colour minus layer colour 0, both as 565 components. Shield colour 2 is
    // (9, 19, 7) and the base (12, 25, 12), which gives (-3, -6, -5); armour colour 1 is (5, 10,
    // 12) and gives (-7, -15, 0).
    o.colourA = 0x02100000;
    // Weapon colour 18 lies past the entries 1 to 9 that the bed fills, so its components count as
    // 0 and the tint is the negated base, (-12, -25, -12).
    o.colourB = 0x30000000;
    return o;
}

// One case of a table: the owner to draw, the exact list of draws expected in order, and the
// circumstances of the draw. The members from the motion on have defaults, so a row that stands
// still in the normal pass ends after its draws.
struct Row {
    const char* name;
    Owner owner;
    std::vector<std::string> draws;
    int8_t motion = MOTION_STOP;
    int halfStep = 0;
    int highlight = 0;
    // Changes the game options after the bed has set its own, such as detail level 2. An empty
    // function leaves the bed's options as they are.
    std::function<void(CGame&)> settings = nullptr;
};

// Draws the row's owner once and compares the whole list, so an additional, absent or reordered
// draw fails as well as a wrong tint or position. The log is not handed to DrawOwner; it has to
// exist before the call to receive the draws.
void Check(OwnerBed& bed, const Row& row) {
    SCOPED_TRACE(row.name);
    CGame& game = bed.game();
    if (row.settings) row.settings(game);
    Fill(game, row.owner);
    SpriteDrawLog log;
    game.DrawOwner(20, 20, kX, kY, row.highlight, kTime, 0, 0, 42, row.motion, row.halfStep);
    EXPECT_EQ(bed.Describe(log), row.draws);
}

// No sprites are loaded into the main table here, so the texts name the slot that was asked for. A
// player's body is slot 500 + 120 * (type - 1) + 8 * pose + direction - 1: type 1 facing south is
// 504. Its layers hold all directions in one sprite and show frame 8 * (direction - 1) + f, so
// motion frame 4, halved to 2, becomes 34. A monster's body is 17000 + 56 * (type - 10) + 8 * pose
// + direction - 1: type 28 with direction 3 is 18010.
TEST(OwnerDrawerTest, StandingOwnersDrawTheirLayersInOrderWithTheirColoursAndGlares) {
    const std::vector<Row> rows = {
        {"a bare male in peace facing south shows half the motion frame",
         Owner{},
         {"S504 f2 DrawShadow (400,300)", "S504 f2 Draw (400,300)", "S1400 f34 Draw (400,300)",
          "S1600 f34 DrawColorShifted(14,-5,-5) (400,300)"}},
        {"facing north: the weapon first, shoes under the skirt, the mantle after the shield",
         Amazon(1),
         {"S13328 f2 DrawColorShifted(-12,-25,-12) (400,300)", "S868 f2 DrawShadow (400,300)",
          "S868 f2 Draw (400,300)", "S11416 f2 Draw (400,300)",
          "S11631 f2 DrawColorShifted(-6,-6,-6) (400,300)", "S12516 f2 Draw (400,300)",
          "S12316 f2 Draw (400,300)", "S12131 f2 Draw (400,300)",
          "S11846 f2 DrawColorShifted(-7,-15,0) (400,300)",
          "S16509 f2 DrawColorShifted(-3,-6,-5) (400,300)",
          "S16509 f2 DrawAdditiveColorShifted(0,10,0) (400,300)", "S12616 f2 Draw (400,300)"}},
        {"detail low: no shadow, colours or glares; the hair keeps its tint",
         Amazon(1),
         {"S13328 f2 Draw (400,300)", "S868 f2 Draw (400,300)", "S11416 f2 Draw (400,300)",
          "S11631 f2 DrawColorShifted(-6,-6,-6) (400,300)", "S12516 f2 Draw (400,300)",
          "S12316 f2 Draw (400,300)", "S12131 f2 Draw (400,300)", "S11846 f2 Draw (400,300)",
          "S16509 f2 Draw (400,300)", "S12616 f2 Draw (400,300)"},
         MOTION_STOP,
         0,
         0,
         [](CGame& g) { g.detailLevel = 0; }},
        {"detail user with colours off and glares on: uncoloured, still glaring",
         Amazon(1),
         {"S13328 f2 Draw (400,300)", "S868 f2 Draw (400,300)", "S11416 f2 Draw (400,300)",
          "S11631 f2 DrawColorShifted(-6,-6,-6) (400,300)", "S12516 f2 Draw (400,300)",
          "S12316 f2 Draw (400,300)", "S12131 f2 Draw (400,300)", "S11846 f2 Draw (400,300)",
          "S16509 f2 Draw (400,300)", "S16509 f2 DrawAdditiveColorShifted(0,10,0) (400,300)",
          "S12616 f2 Draw (400,300)"},
         MOTION_STOP,
         0,
         0,
         [](CGame& g) {
             // Level 3 leaves colours, glares and shadows to the three switches below, each on its
             // own. The hair tint depends on none of them, so it stays in the list.
             g.detailLevel = 3;
             g.showColours = 0;
             g.showGlares = 1;
             g.showShadows = 0;
         }},
        {"facing south-east: the mantle right after the body, a helm hides the hair, the "
         "weapon last with its blue glare",
         [] {
             // The frame is halved to 3, so the layers show 8 * 3 + 3 = 27. The weapon has a
             // sprite for each direction instead and shows plain frame 3 of slot 3000 + 64 * 37 +
             // 3 = 5371.
             Owner o;
             o.type = 2;
             o.direction = 4;
             o.frame = 6;
             o.appearance[1] = 0x0250;  // weapon group 37
             o.appearance[2] = 0x0010;  // helm 1
             o.appearance[3] = 0x0100;  // mantle 1
             // The top digit is weapon colour 9, (9, 2, 1) in 565 components; minus the base (12,
             // 25, 12) that is (-3, -23, -11). The cast is needed because the literal does not fit
             // a signed 32-bit value.
             o.colourA = static_cast<int32_t>(0x90000000u);
             return o;
         }(),
         {"S623 f3 DrawShadow (400,300)", "S623 f3 Draw (400,300)", "S2615 f27 Draw (400,300)",
          "S1400 f27 Draw (400,300)", "S2815 f27 Draw (400,300)",
          "S5371 f3 DrawColorShifted(-3,-23,-11) (400,300)",
          "S5371 f3 DrawAdditiveColorShifted(0,0,10) (400,300)"}},
        {"a hauberk of colour 12 glows blue over its colour",
         [] {
             Owner o;
             o.frame = 0;
             o.appearance[2] = 0x0001;
             // The hauberk's colour is the fourth digit from the right. Colour 12 equals the base
             // colour, so the first pass has a zero tint, which the text shows without brackets;
             // the second pass adds the pulse of 20 to blue.
             o.colourA = 0x0000C000;
             return o;
         }(),
         {"S504 f0 DrawShadow (400,300)", "S504 f0 Draw (400,300)", "S1400 f32 Draw (400,300)",
          "S1600 f32 DrawColorShifted(14,-5,-5) (400,300)", "S2115 f32 DrawColorShifted (400,300)",
          "S2115 f32 DrawColorShifted(0,0,20) (400,300)"}},
        {"an NPC with appearance word 2 = 3 stands in pose 4 showing frame 2, over its marker",
         [] {
             // The pose shows in the slot: 17000 + 56 * 5 + 8 * 4 + 4 = 17316, where the last 4 is
             // the default direction 5 less one. The marker comes first in the list so that it
             // lies under the body.
             Owner o;
             o.type = 15;
             o.frame = 0;
             o.appearance[1] = 0x0003;
             return o;
         }(),
         {"E0 f1 DrawAdditive (400,300)", "S17316 f2 DrawShadow (400,300)",
          "S17316 f2 Draw (400,300)"}},
        {"type 92 faces north and shows frame 0 without a shadow",
         [] {
             // Neither the record's frame 3 nor its default direction south reaches the draw: slot
             // 21592 is 17000 + 56 * 82 + 0, the north sprite, where south would be 21596.
             Owner o;
             o.type = 92;
             o.frame = 3;
             return o;
         }(),
         {"S21592 f0 Draw (400,300)"}},
        {"a frozen body: R[10] - (R[0] / 2) per component",
         [] {
             Owner o;
             o.type = 28;
             o.direction = 3;
             o.frame = 1;
             // Colour 10 is (0, 8, 7) in components and half the base is (6, 12, 6), which gives
             // (-6, -4, 1). This shifted draw takes the place of the plain body draw, while
             // berserk below adds a pass after it.
             o.status = OWNER_STATUS_FROZEN;
             return o;
         }(),
         {"S18010 f1 DrawShadow (400,300)", "S18010 f1 DrawColorShifted(-6,-4,1) (400,300)"}},
        {"a berserk body gets a second, reddened pass",
         [] {
             Owner o;
             o.type = 28;
             o.direction = 3;
             o.frame = 1;
             o.status = OWNER_STATUS_BERSERK;
             return o;
         }(),
         {"S18010 f1 DrawShadow (400,300)", "S18010 f1 Draw (400,300)",
          "S18010 f1 DrawAdditiveColorShifted(0,-5,-5) (400,300)"}},
        {"the player's own invisible character is blended, the hair still tinted",
         [] {
             Owner o;
             // The name equals the player name the bed sets, which is what lets this invisible
             // owner be drawn at all. Each layer has its own blend: the body additive, the
             // underwear averaged, the armour additive at 25 percent.
             o.name = "Hero";
             o.status = OWNER_STATUS_INVISIBLE;
             o.appearance[2] = 0x1000;  // armour 1
             return o;
         }(),
         {"S504 f2 DrawShadow (400,300)", "S504 f2 DrawAdditive (400,300)",
          "S1400 f34 DrawAverage (400,300)", "S1600 f34 DrawColorShifted(14,-5,-5) (400,300)",
          "S1815 f34 DrawAdditive25 (400,300)"}},
        {"a crusade marks an enemy; an aura of kind 2 lies under it",
         [] {
             Owner o;
             o.type = 28;
             o.direction = 3;
             o.frame = 1;
             // The mark is drawn only because the row's settings switch the crusade on. The mark
             // and the aura both precede the shadow, so they lie beneath the body; the aura's
             // frame 5 is taken straight from the record.
             o.status = OWNER_STATUS_CRIMINAL;
             o.aura = 2;
             o.auraFrame = 5;
             return o;
         }(),
         {"E38 f1 DrawAdditive (400,300)", "E27 f5 DrawAdditive (400,300)",
          "S18010 f1 DrawShadow (400,300)", "S18010 f1 Draw (400,300)"},
         MOTION_STOP,
         0,
         0,
         [](CGame& g) { g.crusadeActive = 1; }},
        {"type 64 glows by its frame",
         [] {
             Owner o;
             o.type = 64;
             o.frame = 1;
             return o;
         }(),
         {"S20028 f1 DrawShadow (400,300)", "S20028 f1 Draw (400,300)",
          "E83 f8 DrawAdditive (453,359)"}},
        {"type 81 standing: an additive body, six sparkles and two rings around it",
         [] {
             // The standing frame 13 is shown as it is; the halving seen for players does not
             // apply here. The effects follow the body in the list and so lie over it, at fixed
             // offsets from the owner's position: the first sparkle at (-50, -50).
             Owner o;
             o.type = 81;
             o.direction = 3;
             o.frame = 13;
             o.auraFrame = 30;
             return o;
         }(),
         {"S20978 f13 DrawAdditive (400,300)", "E154 f1 DrawAdditive70 (350,250)",
          "E155 f1 DrawAdditive70 (380,220)", "E156 f1 DrawAdditive70 (470,250)",
          "E157 f1 DrawAdditive70 (370,300)", "E158 f1 DrawAdditive70 (340,390)",
          "E159 f1 DrawAdditive70 (465,385)", "E153 f2 DrawAdditive70 (400,405)",
          "E164 f0 DrawAdditive70 (310,310)"}},
        {"type 116 gets its red second pass",
         [] {
             Owner o;
             o.type = 116;
             o.frame = 0;
             return o;
         }(),
         {"S22940 f0 DrawShadow (400,300)", "S22940 f0 Draw (400,300)",
          "S22940 f0 DrawAdditiveColorShifted(-128,0,0) (400,300)"}},
        {"the highlight pass of a nameless owner: no body, only the aura and the late pass",
         [] {
             // With the highlight argument at 1 and an empty name, the shadow and the plain body
             // draw drop out, but the aura and the red pass of type 116 remain.
             Owner o;
             o.type = 116;
             o.frame = 0;
             o.aura = 1;
             return o;
         }(),
         {"E26 f0 DrawAdditive (400,300)",
          "S22940 f0 DrawAdditiveColorShifted(-128,0,0) (400,300)"},
         MOTION_STOP,
         0,
         1},
        {"a refresh motion draws nothing", Owner{}, {}, MOTION_REFRESH},
        {"direction 0 draws nothing",
         [] {
             // Directions run from 1 to 8. The values just outside on both sides, 0 here and 9 in
             // the next row, have to yield an empty list rather than a slot that belongs to
             // something else.
             Owner o;
             o.direction = 0;
             return o;
         }(),
         {}},
        {"direction 9 draws nothing while walking",
         [] {
             Owner o;
             o.direction = 9;
             return o;
         }(),
         {},
         MOTION_MOVE},
        {"a monster type past the monster sets has no body",
         [] {
             Owner o;
             o.type = 197;
             return o;
         }(),
         {}},
        {"a weapon group past the last one is no weapon; shield 9 of a female stays a shield",
         [] {
             Owner o;
             o.type = 5;
             o.direction = 3;
             o.frame = 0;
             // The weapon digits are FF, group 255, and no weapon draw is expected. The shield
             // digit is still read on its own: 16500 + 8 * 9 + 0 = 16572, with frame 8 * 2 + 0 =
             // 16 for direction 3.
             o.appearance[1] = static_cast<int16_t>(0x0FF9);  // weapon 255, shield 9
             return o;
         }(),
         {"S982 f0 DrawShadow (400,300)", "S982 f0 Draw (400,300)", "S11400 f16 Draw (400,300)",
          "S11600 f16 DrawColorShifted(14,-5,-5) (400,300)", "S16572 f16 Draw (400,300)"}},
    };
    // Each row gets a new bed, so options changed by one row's settings do not carry over into the
    // next.
    for (const Row& row : rows) {
        OwnerBed bed;
        Check(bed, row);
    }
}

// Walking selects another pose, so the slots move on: a player in peace goes from 500 to 516, a
// monster by 8. Every layer shares the body's offset, 30 - 4 * 3 - 2 * 1 = 16 pixels in the first
// row.
TEST(OwnerDrawerTest, WalkingOwnersSlideFromTheCellTheyLeft) {
    const std::vector<Row> rows = {
        {"a player walking north at frame 3, half-step 1, 16 pixels below its cell",
         [] {
             Owner o;
             o.direction = 1;
             o.frame = 3;
             return o;
         }(),
         {"S516 f3 DrawShadow (400,316)", "S516 f3 Draw (400,316)", "S1402 f3 Draw (400,316)",
          "S1602 f3 DrawColorShifted(14,-5,-5) (400,316)"},
         MOTION_MOVE,
         1},
        {"a monster of type 20 at frame 5 slides by 10 and shows frame 2",
         [] {
             Owner o;
             o.type = 20;
             o.direction = 3;
             o.frame = 5;
             return o;
         }(),
         {"S17570 f2 DrawShadow (390,300)", "S17570 f2 Draw (390,300)"},
         MOTION_MOVE},
        {"a monster of type 28 at frame 5 shows frame 5",
         [] {
             Owner o;
             o.type = 28;
             o.direction = 3;
             o.frame = 5;
             return o;
         }(),
         {"S18018 f5 DrawShadow (390,300)", "S18018 f5 Draw (390,300)"},
         MOTION_MOVE},
        {"type 86 walks in its standing pose",
         [] {
             // The slot stays that of pose 0, 17000 + 56 * 76 + 4 = 21260, though the offset is
             // that of a walk: at frame 0 the full 30 pixels back north, so y is 270.
             Owner o;
             o.type = 86;
             o.frame = 0;
             return o;
         }(),
         {"S21260 f0 DrawShadow (400,270)", "S21260 f0 Draw (400,270)"},
         MOTION_MOVE},
        {"a shield of glare class 1: the badge over the step position, then a green pulse",
         [] {
             // At frame 0 and half-step 1 the body is 28 pixels back, at x 372. The badge is
             // placed from there and not from the cell: (372 - 14, 300 - 34) is (358, 266).
             Owner o;
             o.direction = 3;
             o.frame = 0;
             o.appearance[1] = 0x000A;  // shield 10, outside the glowing groups
             o.appearance[3] = 0x0001;  // shield glare 1
             o.colourA = 0x02000000;
             return o;
         }(),
         {"S518 f0 DrawShadow (372,300)", "S518 f0 Draw (372,300)", "S1402 f16 Draw (372,300)",
          "S1602 f16 DrawColorShifted(14,-5,-5) (372,300)",
          "S6582 f16 DrawColorShifted(-3,-6,-5) (372,300)", "E45 f0 DrawAdditive (358,266)",
          "S6582 f16 DrawAdditiveColorShifted(0,10,0) (372,300)"},
         MOTION_MOVE,
         1},
        {"the same shield standing pulses red",
         [] {
             // The same appearance and colour as above without the motion: the badge is gone and
             // the pulse moves from the green component to the red.
             Owner o;
             o.direction = 3;
             o.frame = 0;
             o.appearance[1] = 0x000A;
             o.appearance[3] = 0x0001;
             o.colourA = 0x02000000;
             return o;
         }(),
         {"S502 f0 DrawShadow (400,300)", "S502 f0 Draw (400,300)", "S1400 f16 Draw (400,300)",
          "S1600 f16 DrawColorShifted(14,-5,-5) (400,300)",
          "S6580 f16 DrawColorShifted(-3,-6,-5) (400,300)",
          "S6580 f16 DrawAdditiveColorShifted(10,0,0) (400,300)"}},
    };
    for (const Row& row : rows) {
        OwnerBed bed;
        Check(bed, row);
    }
}

// The drawing position of a walking player's body: 30 - 4 f - 2 h pixels back along each axis
// the direction moves on, and the shadow clipped when the cell lies left of x 50.
TEST(OwnerDrawerTest, WalkingOffsetsStepByTwoPixelsPerAnimationStep) {
    struct Case {
        int8_t direction;
        int8_t frame;
        int halfStep;
        // Frames 0 to 7 with half-steps 0 and 1 cover one cell. The offset starts at 30 and
        // reaches 30 - 28 - 2 = 0 at the last of them, so the walk ends on the cell itself.
        int screenX;
        // The expected position of the body. A diagonal step is offset on both axes: direction 6
        // at frame 2 is 22 pixels back, right and up, at (422, 278).
        int x, y;
        // The choice goes by the cell's x and not by where the body lands: the last case draws at
        // x 20 from a cell at x 50 and keeps the plain shadow, while a cell at x 40 is clipped
        // though its body is at x 70.
        const char* shadow;
    };
    const Case cases[] = {
        {1, 0, 0, 400, 400, 330, "DrawShadow"}, {1, 0, 1, 400, 400, 328, "DrawShadow"},
        {1, 1, 0, 400, 400, 326, "DrawShadow"}, {1, 3, 1, 400, 400, 316, "DrawShadow"},
        {1, 7, 1, 400, 400, 300, "DrawShadow"}, {6, 2, 0, 400, 422, 278, "DrawShadow"},
        {4, 5, 0, 400, 390, 290, "DrawShadow"}, {7, 0, 0, 40, 70, 300, "DrawShadowClipped"},
        {3, 0, 0, 50, 20, 300, "DrawShadow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << int{c.direction} << " frame "
                                        << int{c.frame} << " half-step " << c.halfStep);
        OwnerBed bed;
        Owner o;
        o.direction = c.direction;
        o.frame = c.frame;
        Fill(bed.game(), o);
        SpriteDrawLog log;
        bed.game().DrawOwner(20, 20, c.screenX, kY, 0, kTime, 0, 0, 42, MOTION_MOVE, c.halfStep);
        // The first draw is the shadow and the second the body, so both must be there before they
        // are indexed.
        ASSERT_GE(log.draws.size(), 2u);
        EXPECT_EQ(log.draws[0].blitter, c.shadow);
        EXPECT_EQ(log.draws[1].x, c.x);
        EXPECT_EQ(log.draws[1].y, c.y);
    }
}

TEST(OwnerDrawerTest, TypesEightyOneAndOneTwentyBlendSidewaysAtSeventyPercentWhileWalking) {
    struct Case {
        int16_t type;
        int8_t direction;
        const char* body;
    };
    const Case cases[] = {
        {81, 3, "DrawAdditive70"}, {81, 7, "DrawAdditive"}, {120, 5, "DrawAdditive70"},
        {120, 1, "DrawAdditive"},  {81, 8, "DrawAdditive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " direction " << int{c.direction});
        OwnerBed bed;
        Owner o;
        o.type = c.type;
        o.direction = c.direction;
        o.frame = 0;
        Fill(bed.game(), o);
        SpriteDrawLog log;
        bed.game().DrawOwner(20, 20, kX, kY, 0, kTime, 0, 0, 42, MOTION_MOVE, 0);
        ASSERT_FALSE(log.draws.empty());
        // The body is the first draw, with no shadow before it. The 8 selects the walking pose:
        // type 81 with direction 3 is 17000 + 56 * 71 + 8 + 2 = 20986.
        EXPECT_EQ(log.draws[0].slot, 17000 + 56 * (c.type - 10) + 8 + c.direction - 1);
        EXPECT_EQ(log.draws[0].blitter, c.body);
    }
}

// A body of 20 x 40 pixels standing on (400, 300): columns 390..409, rows 260..299.
class PickingTest : public ::testing::Test {
  protected:
    // Picking needs real pixels, so the three sprites a bare male uses are loaded. The body's 8
    // frames are enough because frame 4 is halved to 2; the underwear and hair show frame 34 and
    // need the larger sets.
    PickingTest() {
        bed.PutBox(504, 8);  // type 1 standing in peace facing south
        bed.PutBox(1400, 64);
        bed.PutBox(1600, 64);
    }
    // Refills the record before each draw and returns what DrawOwner reports: 1 if the mouse is on
    // the body, 0 if not.
    int Draw(const Owner& owner, int x, int y, int mouseX, int mouseY, int highlight = 0) {
        Fill(bed.game(), owner);
        return bed.game().DrawOwner(20, 20, x, y, highlight, kTime, mouseX, mouseY, 42, MOTION_STOP,
                                    0);
    }
    OwnerBed bed;
};

TEST_F(PickingTest, TheBodyEdgeMissesAndOnePixelInsideHits) {
    struct Case {
        int mouseX, mouseY;
        int hit;
    };
    // The bounds are strict on all four sides. With the rectangle from 390 to 410 and 260 to 300,
    // column 390 misses although the box has pixels there, and column 409 hits.
    const Case cases[] = {
        {390, 280, 0}, {391, 280, 1}, {410, 280, 0}, {409, 280, 1},
        {400, 260, 0}, {400, 261, 1}, {400, 300, 0}, {400, 299, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse " << c.mouseX << ", " << c.mouseY);
        EXPECT_EQ(Draw(Owner{}, kX, kY, c.mouseX, c.mouseY), c.hit);
        EXPECT_EQ(bed.game().drawBodyRect.left, 390);
        EXPECT_EQ(bed.game().drawBodyRect.top, 260);
    }
}

TEST_F(PickingTest, TheLowerOfTwoOverlappingOwnersIsDrawnLastAndWins) {
    // The object layer draws row by row and keeps the last owner that reports the mouse.
    const int mouseX = 400;
    // Row 295 lies in both bodies: the first covers rows 260 to 299, the second, 10 pixels lower,
    // rows 270 to 309. Both report the mouse, so the later assignment decides.
    const int mouseY = 295;
    int picked = 0;
    const int rowsY[] = {300, 310};
    for (int i = 0; i < 2; ++i) {
        if (Draw(Owner{}, kX, rowsY[i], mouseX, mouseY) == 1) picked = i + 1;
    }
    EXPECT_EQ(picked, 2);
}

TEST_F(PickingTest, TheHighlightPassTestsTheRectangleItsNormalPassLeft) {
    // The same body sprite drawn for a second owner elsewhere later in the pass does not move
    // the first owner's rectangle.
    EXPECT_EQ(Draw(Owner{}, kX, kY, 400, 280), 1);
    // The rectangle is kept by the caller, because the next owner's draw at (100, 100) replaces
    // the one in the game.
    const platform::Rect first = bed.game().drawBodyRect;
    EXPECT_EQ(Draw(Owner{}, 100, 100, 400, 280), 0);
    Fill(bed.game(), Owner{});
    // This comes after Fill, which clears the record, so the saved rectangle is the one the
    // highlight pass meets. That pass draws nothing here and still reports a hit, so the answer
    // can only rest on this rectangle.
    bed.game().drawBodyRect = first;
    SpriteDrawLog log;
    EXPECT_EQ(bed.game().DrawOwner(20, 20, kX, kY, 1, kTime, 400, 280, 42, MOTION_STOP, 0), 1);
    EXPECT_TRUE(log.draws.empty());
}

TEST_F(PickingTest, InvisibleOwnersShowOnlyToThoseWhoMaySeeThem) {
    struct Case {
        const char* name;
        const char* owner;
        uint8_t ownerAdmin;
        uint32_t status;
        int viewerAdmin;
        bool drawn;
    };
    // The status alone hides an owner. Being the player's own character, a viewer admin level
    // above 1, or shared citizenship and side reveal it, except that a friendly owner with an
    // admin level stays hidden.
    const uint32_t invisible = OWNER_STATUS_INVISIBLE;
    const Case cases[] = {
        {"own character", "Hero", 0, invisible, 0, true},
        {"stranger, viewer without admin level", "Other", 0, invisible, 0, false},
        {"stranger, viewer of admin level 2", "Other", 0, invisible, 2, true},
        {"stranger, viewer of admin level 1", "Other", 0, invisible, 1, false},
        {"a friend of the same town", "Other", 0,
         invisible | OWNER_STATUS_CITIZEN | OWNER_STATUS_SIDE, 0, true},
        {"a friendly game master, viewer without admin level", "Other", 3,
         invisible | OWNER_STATUS_CITIZEN | OWNER_STATUS_SIDE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bed is shared by the cases of this loop, so the viewer's state is set anew for each.
        // The viewer is a citizen of the side the friendly owners' status names.
        bed.game().playerAdminByte = c.viewerAdmin;
        bed.game().isCitizen = 1;
        bed.game().isAresden = 1;
        Owner o;
        o.name = c.owner;
        o.adminLevel = c.ownerAdmin;
        o.status = c.status;
        SpriteDrawLog log;
        // The mouse is inside the body, so the hit follows visibility: a hidden owner must be
        // neither drawn nor pickable.
        const int hit = Draw(o, kX, kY, 400, 280);
        EXPECT_EQ(hit, c.drawn ? 1 : 0);
        // A visible bare male gives four draws: shadow, body, underwear and hair. The body, at
        // index 1, has to be blended.
        ASSERT_EQ(log.draws.size(), c.drawn ? 4u : 0u);
        if (c.drawn) {
            EXPECT_EQ(log.draws[1].blitter, "DrawAdditive");
        }
    }
}

TEST(OwnerDrawerTest, AStaleTextLinkIsDroppedAndTheOtherOwnersTextKept) {
    OwnerBed bed;
    CGame& game = bed.game();
    game.floatingTexts[7] = std::make_unique<CMsg>(0, "hello", 0);
    // The id equals the one passed to DrawOwner, so this text belongs to the drawn owner and
    // follows it; the text in slot 8 carries another id.
    game.floatingTexts[7]->objectId = 42;
    game.floatingTexts[8] = std::make_unique<CMsg>(0, "someone else", 0);
    game.floatingTexts[8]->objectId = 99;

    Owner walker;
    walker.frame = 0;
    Fill(game, walker);
    // Set after Fill, which clears the drawing record first. The same order is kept for the second
    // draw below.
    game.drawChatIndex = 7;
    game.DrawOwner(20, 20, 123, 234, 0, kTime, 0, 0, 42, MOTION_MOVE, 0);
    EXPECT_EQ(game.floatingTexts[7]->screenX, 123);
    EXPECT_EQ(game.floatingTexts[7]->screenY, 204);  // walking south: 30 pixels back north

    Fill(game, Owner{});
    game.drawChatIndex = 8;
    game.DrawOwner(20, 20, 123, 234, 0, kTime, 0, 0, 42, MOTION_STOP, 0);
    // The link goes back to 0, while the text keeps its slot and its untouched position, so its
    // real owner can still show it.
    EXPECT_EQ(game.drawChatIndex, 0);
    ASSERT_NE(game.floatingTexts[8], nullptr);
    EXPECT_EQ(game.floatingTexts[8]->screenX, 0);
}

// A text slot that holds no text of the drawn owner only loses the link to it: the text of
// another owner in that slot, or linked from the cell at the window's corner, stays with its
// owner. The owner drawer and the character preview alike.
TEST(OwnerDrawerTest, ALinkToNoTextOfTheOwnerDeletesNoOtherOwnersText) {
    struct Case {
        const char* name;
        int32_t drawnLink;  // the record's link when the owner is drawn
        bool preview;
        // The link of cell (0, 0) after the draw. The owner stands on that cell, so its mismatched
        // link is cut there too; the preview stands on no cell and must leave the 8 alone,
        // although it is called with zero coordinates.
        int32_t cellLinkAfter;
    };
    const Case cases[] = {
        {"an owner linked to another owner's text", 8, false, 0},
        {"a preview linked to an empty slot", 3, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerBed bed;
        CGame& game = bed.game();
        actors_test::PutMapWithLinkedText(game, "someone else");
        Fill(game, Owner{});
        game.drawChatIndex = c.drawnLink;
        if (c.preview) {
            game.DrawCharacterPreview(0, 0, 400, 300, 0, kTime, 0, 0);
        } else {
            game.DrawOwner(0, 0, 123, 234, 0, kTime, 0, 0, 42, MOTION_STOP, 0);
        }
        ASSERT_NE(game.floatingTexts[8], nullptr);
        // The content is compared as well, so that a different text put into slot 8 would not pass
        // for the one that was there.
        EXPECT_STREQ(game.floatingTexts[8]->text.get(), "someone else");
        EXPECT_EQ(game.mapData->ViewCell(0, 0)->ownerTextIndex, c.cellLinkAfter);
    }
}

}  // namespace
