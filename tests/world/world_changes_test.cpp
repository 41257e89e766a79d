// The world's owner functions that others call: each player value lands in its own field at
// that field's width, and the level-up dialog's pending stats trade points with the free ones.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "core/game.h"
#include "support/headless_client.h"
#include "world/world.h"

namespace {

// Drives the functions that write player values and stat points into a game built on a headless
// client, then reads the game's fields to see what changed. One test walks a table that pairs a
// value to write with what its field should then hold, and compares the other rows' fields before
// and after the write. The other test follows points as they move between the free pool and a
// pending stat row.
class WorldChangesTest : public ::testing::Test {
  protected:
    // Declared before the game, which is built from its host: members are destroyed in reverse
    // order, so the client outlives the game.
    test_support::HeadlessClient client;
    std::unique_ptr<CGame> game = std::make_unique<CGame>(client.host());
};

TEST_F(WorldChangesTest, EachPlayerValueLandsInItsFieldAtItsWidth) {
    struct Row {
        const char* name;
        PlayerValue which;
        int32_t value;
        // Differs from value where the field is narrower: 0x12345 cut to 16 bits leaves 0x2345,
        // and 0x1FF cut to 8 bits leaves 0xFF.
        int32_t stored;  // what the field holds afterwards
        std::function<int32_t(const CGame&)> field;
    };
    const Row rows[] = {
        {"hp", PlayerValue::kHp, 70000, 70000, [](const CGame& g) { return g.hp; }},
        {"mp", PlayerValue::kMp, -5, -5, [](const CGame& g) { return g.mp; }},
        {"sp", PlayerValue::kSp, 12, 12, [](const CGame& g) { return g.sp; }},
        {"experience", PlayerValue::kExperience, 123456, 123456,
         [](const CGame& g) { return g.experience; }},
        {"level", PlayerValue::kLevel, 180, 180, [](const CGame& g) { return g.level; }},
        {"stat points keep 16 bits", PlayerValue::kStatPointsLeft, 0x12345, 0x2345,
         [](const CGame& g) { return int32_t{g.statPointsLeft}; }},
        {"strength keeps its byte", PlayerValue::kStrength, 0x1FF, 0xFF,
         [](const CGame& g) { return int32_t{g.strength}; }},
        {"vitality", PlayerValue::kVitality, 21, 21,
         [](const CGame& g) { return int32_t{g.vitality}; }},
        {"dexterity", PlayerValue::kDexterity, 22, 22,
         [](const CGame& g) { return int32_t{g.dexterity}; }},
        {"intelligence", PlayerValue::kIntelligence, 23, 23,
         [](const CGame& g) { return int32_t{g.intelligence}; }},
        {"magic", PlayerValue::kMagic, 24, 24, [](const CGame& g) { return int32_t{g.magic}; }},
        {"charisma", PlayerValue::kCharisma, 25, 25,
         [](const CGame& g) { return int32_t{g.charisma}; }},
        {"coins", PlayerValue::kCoins, 31, 31, [](const CGame& g) { return g.coins; }},
        {"reputation", PlayerValue::kReputation, -32, -32,
         [](const CGame& g) { return g.reputation; }},
        {"majestic points", PlayerValue::kMajesticPoints, 33, 33,
         [](const CGame& g) { return g.majesticPoints; }},
        {"contribution", PlayerValue::kContribution, 34, 34,
         [](const CGame& g) { return g.contribution; }},
        {"enemy kills", PlayerValue::kEnemyKills, 35, 35,
         [](const CGame& g) { return g.enemyKills; }},
        {"prize gold", PlayerValue::kPrizeGold, 36, 36, [](const CGame& g) { return g.prizeGold; }},
        {"critical attacks", PlayerValue::kCritCount, 37, 37,
         [](const CGame& g) { return g.critCount; }},
    };
    for (const Row& row : rows) {
        CGame& g = *game;
        // Every other value keeps its own: a value written to the wrong field shows there.
        std::vector<int32_t> before;
        for (const Row& other : rows) before.push_back(other.field(g));
        SetPlayerValue(g, row.which, row.value);
        EXPECT_EQ(row.field(g), row.stored) << row.name;
        EXPECT_EQ(PlayerValueOf(g, row.which), row.stored) << row.name;
        for (size_t i = 0; i < std::size(rows); ++i) {
            // Compares addresses, so row must stay a reference into the table; a copy would never
            // match, and the row's own change would count as a stray write.
            if (&rows[i] == &row) continue;
            EXPECT_EQ(rows[i].field(g), before[i]) << row.name;
        }
        // Every row writes a non-zero value, so a later row that strays into this field, now 0,
        // changes it visibly.
        SetPlayerValue(g, row.which, 0);
    }
}

TEST_F(WorldChangesTest, PendingStatsTradePointsWithTheFreeOnes) {
    // Of 10 free points, 5 go to row 2 and 1 comes back: 4 pending, 6 free.
    SetFreeStatPoints(*game, 10);
    ChangePendingStat(*game, 2, 5);
    ChangePendingStat(*game, 2, -1);
    ChangePendingStat(*game, 6, 3);  // no such row: nothing changes
    EXPECT_EQ(game->statChanges[2], 4);
    EXPECT_EQ(game->statPointsLeft, 6);
    // Replaces the 6 free points instead of adding to them, and drops the 4 pending ones without a
    // refund.
    SetFreeStatPoints(*game, 3);
    EXPECT_EQ(game->statPointsLeft, 3);
    for (const int16_t change : game->statChanges) EXPECT_EQ(change, 0);
}

}  // namespace
