// The overlays over owners by status bit, the companion by set and side, the status icon, the
// admin badge, the head heights, and the lightning bolts (the storm ends whatever the random
// source gives).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "actors/lightning.h"
#include "actors/owner_status.h"
#include "owner_bed.h"

namespace {

using actors_test::Fill;
using actors_test::OwnerBed;
using test_support::SpriteDrawLog;
using Owner = actors_test::Record;

// Checks what is drawn over and beside an owner by comparing recorded sprite draws with text
// written by hand, and checks the lightning generators through the bolts they hand to a callback.
// Each overlay case is a table row that fills a fresh game, starts a draw log and calls one
// drawing function directly, so position, frame and blend mode are all pinned. The head heights
// are tested on their own because the expected aura positions already include them. The lightning
// tests replace the random source with a fixed function, which makes their results exact.
constexpr uint32_t kTime = 1000;

enum class Overlay { kAuras, kAnimation, kCompanion, kIcon, kBadge };

// Rows are filled by position, so a case that sets a late field must spell out those before it,
// and a field inserted in the middle shifts the existing rows. The companion rows write "Other",
// 1, 5 only to reach the sprite offset 44.
struct Row {
    const char* name;
    Overlay overlay;
    uint32_t status;
    std::vector<std::string> draws;
    const char* owner = "Other";
    int16_t type = 1;
    int8_t direction = 5;
    int value = 0;  // the companion's sprite offset, or the admin level
    int detail = 2;
    int showAfk = 1;
};

// Expected heights follow the head height of the type: the away marker is at y 350 for type 200,
// whose height is 0, and at 350 - 35 = 315 for type 1. Companion sprites lie 50 apart by set:
// offset 44 gives 10844 for bit 12, 10894 for bit 13 and 10944 for bit 14.
TEST(OwnerOverlaysTest, OverlaysShowByStatusBit) {
    const std::vector<Row> rows = {
        {"the own character's three auras",
         Overlay::kAuras,
         7u << 25,
         {"E80 f3 DrawAdditive50 (475,407)", "E79 f5 DrawAdditive70 (501,435)",
          "E72 f20 DrawAdditive70 (400,335)"},
         "Hero"},
        {"never over another player", Overlay::kAuras, 7u << 25, {}},
        {"bit 24 over a player's head",
         Overlay::kAuras,
         1u << 24,
         {"E73 f20 DrawAdditive70 (525,395)"}},
        {"bit 21 over the head of type 66",
         Overlay::kAuras,
         1u << 21,
         {"E151 f20 DrawAdditive70 (490,200)"},
         "Other",
         66},
        {"bits 22, 23, 16 and 17 in their order",
         Overlay::kAuras,
         (1u << 22) | (1u << 23) | (1u << 16) | (1u << 17),
         {"E149 f5 DrawAdditive70 (490,420)", "E150 f5 DrawAdditive70 (401,326)",
          "E148 f20 DrawAdditive70 (400,332)", "E87 f20 DrawAdditive70 (453,354)"}},
        {"away over a type outside the height table",
         Overlay::kAuras,
         OWNER_STATUS_AFK,
         {"E85 f20 DrawAdditive70 (455,350)"},
         "Other",
         200},
        {"away at detail user with the marker off",
         Overlay::kAuras,
         OWNER_STATUS_AFK,
         {},
         "Other",
         1,
         5,
         0,
         3,
         0},
        {"away at detail low",
         Overlay::kAuras,
         OWNER_STATUS_AFK,
         {"E85 f20 DrawAdditive70 (455,315)"},
         "Other",
         1,
         5,
         0,
         0,
         0},
        {"the status animation over type 31",
         Overlay::kAnimation,
         OWNER_STATUS_ANIMATED_AURA,
         {"E81 f20 DrawAdditive70 (515,355)"},
         "Other",
         31},
        {"companion bits 12 and 14: the first set, not raised",
         Overlay::kCompanion,
         (1u << 12) | (1u << 14),
         {"S10844 f2 Draw (420,280)"},
         "Other",
         1,
         5,
         44},
        {"facing north-east it moves 30 pixels left",
         Overlay::kCompanion,
         1u << 12,
         {"S10841 f2 Draw (390,280)"},
         "Other",
         1,
         2,
         41},
        {"set 3 flies 15 pixels higher",
         Overlay::kCompanion,
         1u << 14,
         {"S10944 f2 Draw (420,265)"},
         "Other",
         1,
         5,
         44},
        {"an invisible owner's companion blends",
         Overlay::kCompanion,
         (1u << 13) | OWNER_STATUS_INVISIBLE,
         {"S10894 f2 DrawAdditive (420,280)"},
         "Other",
         1,
         5,
         44},
        {"no companion bit, no companion", Overlay::kCompanion, 0, {}, "Other", 1, 5, 44},
        {"status bits 18 and 19: frame 20, 2 pixels left",
         Overlay::kIcon,
         3u << 18,
         {"S86 f20 Draw (388,230)"}},
        {"bit 19 alone: frame 19", Overlay::kIcon, 1u << 19, {"S86 f19 Draw (390,230)"}},
        {"admin level 99: the special badge",
         Overlay::kBadge,
         0,
         {"E0 f1 DrawAdditive (400,300)"},
         "Other",
         1,
         5,
         99},
        {"admin level 1: effect sprite 45",
         Overlay::kBadge,
         0,
         {"E45 f0 DrawAdditive (387,266)"},
         "Other",
         1,
         5,
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new bed for each row keeps status, detail level and marker setting from leaking into
        // the next case.
        OwnerBed bed;
        CGame& game = bed.game();
        Owner owner;
        owner.type = row.type;
        owner.direction = row.direction;
        owner.status = row.status;
        owner.name = row.owner;
        owner.auraFrame = 20;
        Fill(game, owner);
        game.detailLevel = row.detail;
        // The marker setting counts at detail 3, where 0 hides the away marker, but not at detail
        // 0, where the marker is drawn with the same 0.
        game.showAfk = row.showAfk;
        SpriteDrawLog log;
        switch (row.overlay) {
            case Overlay::kAuras:
                DrawStatusAuras(game, 400, 300, kTime, row.type);
                break;
            case Overlay::kAnimation:
                DrawStatusAnimation(game, 400, 300, kTime, row.type);
                break;
            case Overlay::kCompanion:
                DrawCompanion(game, row.value, 420, 280, 2, kTime);
                break;
            case Overlay::kIcon:
                DrawStatusIcon(game, 390, 230, kTime);
                break;
            case Overlay::kBadge:
                DrawAdminBadge(game, 400, 300, row.value);
                break;
        }
        // Compares the whole list, so order and number of draws count too, and a row with no draws
        // demands that nothing was drawn.
        EXPECT_EQ(bed.Describe(log), row.draws);
    }
}

// Covers both ends and the gaps: -1 and 200 lie outside the table, while 7 and 92 sit next to
// types with a height and must still give 0.
TEST(OwnerOverlaysTest, HeadHeightsByTypeAndZeroOutsideTheTable) {
    const struct {
        int type;
        int height;
    } cases[] = {{-1, 0},   {0, 0},    {1, 35},  {6, 35}, {7, 0},  {10, 5}, {31, 65},
                 {66, 190}, {81, 200}, {91, 35}, {92, 0}, {94, 0}, {95, 0}, {200, 0}};
    for (const auto& c : cases) EXPECT_EQ(ownerHeightByType(c.type), c.height) << c.type;
}

TEST(OwnerOverlaysTest, TheStrikeJittersItsSixBoltsByOneRandomValue) {
    std::vector<LightningBolt> bolts;
    // Returning n - 1 gives the largest value of a range from 0 to n - 1, which fixes the jitters
    // listed below.
    ForEachStrikeBolt(
        100, 200, [](int n) { return n - 1; },
        [&bolts](const LightningBolt& bolt) { bolts.push_back(bolt); });
    // Stops the test on a wrong count, since the loop below would otherwise index past the end of
    // a shorter list.
    ASSERT_EQ(bolts.size(), 6u);
    const int expected[6][2] = {{4, 4}, {6, 4}, {6, 7}, {3, 7}, {5, 0}, {3, 8}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(bolts[i].x, 100);
        EXPECT_EQ(bolts[i].y, 200);
        EXPECT_EQ(bolts[i].jitterX, expected[i][0]);
        EXPECT_EQ(bolts[i].jitterY, expected[i][1]);
        EXPECT_EQ(bolts[i].style, kThinBolt);
    }
}

// A storm that waited for a particular random value would hang here rather than fail an
// expectation.
TEST(OwnerOverlaysTest, TheStormEndsWhenTheRandomSourceKeepsGivingZero) {
    int bolts = 0;
    int thick = 0;
    // The limits start far outside the expected columns, so the first matching bolt replaces both,
    // and with no match the final checks fail.
    int minX = 1 << 30;
    int maxX = -(1 << 30);
    ForEachStormBolt(
        300, 200, [](int) { return 0; },
        [&](const LightningBolt& bolt) {
            ++bolts;
            thick += bolt.style == kThickBolt ? 1 : 0;
            if (bolt.style == kThinBolt && bolt.jitterX == -10) {
                minX = std::min(minX, bolt.x);
                maxX = std::max(maxX, bolt.x);
            }
        });
    // Six groups of three, then one bolt a pixel over 151 columns of 81 rows.
    EXPECT_EQ(bolts, 18 + 151 * 81);
    EXPECT_EQ(thick, 6);
    // With the storm at x 300 the columns run from 50 left to 100 right, both ends included: 400 -
    // 250 + 1 = 151, the column count used above.
    EXPECT_EQ(minX, 250);
    EXPECT_EQ(maxX, 400);
}

}  // namespace
