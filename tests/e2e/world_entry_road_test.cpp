// The road into the world end to end: login, "Play", the join and the world request, and the
// client in the world with its character, items, map, camera and every occupant of the
// snapshot in its cell. The game server is played on the in-memory network with what the test
// server's world sends (tests/server/world.py, run once per screen size and pivot), at all
// three screen sizes; one road runs against the test server itself over loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "kit/dialog_ids.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "platform/headless_host.h"
#include "support/game_road.h"
#include "support/screen_driver.h"
#include "support/test_server_process.h"
#include "support/time_scale.h"
#include "support/world_road.h"
#include "world/map_data.h"

namespace {

using test_support::LogInAndPlay;
using test_support::RunRoad;
using test_support::ScreenDriver;
using test_support::WorldDump;
using test_support::WorldRoad;
using Thing = test_support::WorldThing;

const WorldDump& Dump(int16_t screenMode, int pivotX, int pivotY) {
    return test_support::WorldDumpFor(screenMode, pivotX, pivotY);
}

// Every thing of the snapshot in its cell, and position tables that point only at cells
// holding their ids, as live occupants or as corpses.
void ExpectSnapshotPlaced(const CGame& game, const std::vector<Thing>& things) {
    const CMapData& map = *game.mapData;
    for (const Thing& thing : things) {
        SCOPED_TRACE(thing.kind + " " + std::to_string(thing.id) + " at " +
                     std::to_string(thing.x) + "," + std::to_string(thing.y));
        const CTile* cell = map.ViewCell(thing.x, thing.y);
        ASSERT_NE(cell, nullptr);
        if (thing.kind == "owner") {
            EXPECT_EQ(cell->ownerId, thing.id);
            EXPECT_EQ(cell->ownerType, thing.type);
            EXPECT_EQ(std::string(cell->ownerName), thing.name);
            const auto id = static_cast<size_t>(thing.id);
            EXPECT_EQ(map.objectState[id], ObjectPlace::kLive);
            EXPECT_EQ(map.objectX[id], thing.x);
            EXPECT_EQ(map.objectY[id], thing.y);
        } else if (thing.kind == "corpse") {
            EXPECT_EQ(cell->corpseId, thing.id);
            EXPECT_EQ(cell->corpseType, thing.type);
            EXPECT_EQ(std::string(cell->corpseName), thing.name);
            const auto id = static_cast<size_t>(thing.id);
            EXPECT_EQ(map.objectState[id], ObjectPlace::kCorpse);
            EXPECT_EQ(map.objectX[id], thing.x);
            EXPECT_EQ(map.objectY[id], thing.y);
        } else if (thing.kind == "item") {
            EXPECT_EQ(cell->itemSprite, thing.type);
            EXPECT_EQ(cell->itemSpriteFrame, thing.frame);
            EXPECT_EQ(cell->itemColour, thing.colour);
        } else {
            EXPECT_EQ(cell->dynamicType, thing.type);
        }
    }
    for (size_t id = 0; id < map.objectState.size(); ++id) {
        if (map.objectState[id] == ObjectPlace::kUnknown) continue;
        SCOPED_TRACE("object " + std::to_string(id));
        const CTile* cell = map.ViewCell(map.objectX[id], map.objectY[id]);
        ASSERT_NE(cell, nullptr);
        const bool corpse = map.objectState[id] == ObjectPlace::kCorpse;
        EXPECT_EQ(corpse ? cell->corpseId : cell->ownerId, static_cast<int>(id));
    }
}

class WorldEntryRoadTest : public ::testing::TestWithParam<int16_t> {
  protected:
    WorldRoad road{GetParam(), 10, 5};
    CGame& game = road.game;
};

TEST_P(WorldEntryRoadTest, TheClientStandsInTheWorldOfTheSnapshot) {
    ASSERT_EQ(road.dump.bodies.size(), 3u) << "the world's dump did not run";
    road.EnterTheWorld();

    // The join, the world request and the news file's size (there is no news file).
    const std::vector<std::string> names = road.GameMessages();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "MSG_PLAYER_JOIN");
    EXPECT_EQ(names[1], "MSG_WORLD_REQUEST");
    EXPECT_EQ(names[2], "MSG_NEWS_FILE_SIZE");

    // The character.
    EXPECT_EQ(game.hp, 30);
    EXPECT_EQ(game.mp, 20);
    EXPECT_EQ(game.sp, 15);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.strength, 10);
    EXPECT_EQ(game.statPointsLeft, 0);
    EXPECT_EQ(game.enemyKills, 2);
    EXPECT_EQ(game.prizeGold, 15);
    EXPECT_STREQ(game.homeTown, "aresden");
    EXPECT_EQ(game.isAresden, 1);
    EXPECT_EQ(game.isElvine, 0);
    EXPECT_EQ(game.isCitizen, 1);
    EXPECT_EQ(game.isHunter, 0);
    EXPECT_STREQ(game.guildName, "Iron Wolves");
    EXPECT_EQ(game.guildRank, 1);

    // Bag and warehouse, spells and skills.
    ASSERT_NE(game.bagItems[0], nullptr);
    EXPECT_STREQ(game.bagItems[0]->name, "ShortSword");
    EXPECT_EQ(game.bagItemEquipped[0], 1);
    EXPECT_EQ(game.equippedItems[8], 0);
    ASSERT_NE(game.bagItems[2], nullptr);
    EXPECT_EQ(game.bagItems[1]->count, 500);
    // Ten items: the last the coal of the iron bar's recipe.
    ASSERT_NE(game.bagItems[9], nullptr);
    EXPECT_STREQ(game.bagItems[9]->name, "Coal");
    EXPECT_EQ(game.bagItems[10], nullptr);
    ASSERT_NE(game.bankItems[1], nullptr);
    EXPECT_STREQ(game.bankItems[0]->name, "WoodShield");
    EXPECT_EQ(game.bankItems[1]->count, 2000);
    EXPECT_EQ(game.bankItems[1]->warehousePage, 1);
    // Behind them the warehouse keeper's three pages of 12, 13 and 20 items.
    ASSERT_NE(game.bankItems[2 + 44], nullptr);
    EXPECT_EQ(game.bankItems[2 + 44]->warehousePage, 4);
    EXPECT_EQ(game.bankItems[2 + 45], nullptr);
    EXPECT_EQ(game.learnedMagics[0], 1);
    EXPECT_EQ(game.learnedMagics[2], 0);
    EXPECT_EQ(game.skillLevels[23], 20);
    EXPECT_EQ(game.skillLevels[24], 0);

    // The map, the pivot, the player's cell and the camera.
    EXPECT_STREQ(game.mapName, "aresden");
    EXPECT_EQ(game.mapData->mapSizeX, 64);
    EXPECT_EQ(game.mapData->mapSizeY, 48);
    EXPECT_EQ(game.mapData->staticCells[0][0].walkable, 0);    // the town wall
    EXPECT_EQ(game.mapData->staticCells[30][22].walkable, 1);  // the road
    EXPECT_EQ(game.mapData->staticCells[30][22].tileSprite, 1);
    EXPECT_EQ(game.mapData->pivotX, 10);
    EXPECT_EQ(game.mapData->pivotY, 5);
    EXPECT_EQ(game.playerX, 29);
    EXPECT_EQ(game.playerY, 22);
    EXPECT_EQ(game.playerObjectId, 1);
    struct Camera {
        int16_t screenMode;
        int32_t x, y;
        int16_t originX, originY;
    };
    const Camera cameras[] = {{SCREEN_MODE_800X600, 528, 400, 17, 13},
                              {SCREEN_MODE_640X480, 608, 480, 19, 15},
                              {SCREEN_MODE_1024X768, 416, 288, 13, 11}};
    for (const Camera& camera : cameras) {
        if (camera.screenMode != GetParam()) continue;
        EXPECT_EQ(game.viewTargetX, camera.x);
        EXPECT_EQ(game.viewTargetY, camera.y);
        EXPECT_EQ(game.mapOriginX, camera.originX);
        EXPECT_EQ(game.mapOriginY, camera.originY);
    }
    EXPECT_EQ(game.dialogOpen[DLG_ICON_BAR], 1);

    // Every occupant, corpse, item and dynamic object of the snapshot, with the 14 town NPCs
    // and the trader.
    ASSERT_EQ(road.dump.things.size(), 37u);
    ExpectSnapshotPlaced(game, road.dump.things);
}

TEST_P(WorldEntryRoadTest, ARefusedJoinShows3J) {
    road.characterName = "Refused";
    LogInAndPlay(road.driver, [this](int8_t mode) { return road.RunUntilMode(mode); });
    ASSERT_TRUE(road.RunUntilMode(MODE_LOGIN_RESULT)) << int{game.gameMode};
    EXPECT_STREQ(game.screenCode, "3J");
    EXPECT_FALSE(game.mapData->hasWindow);
    EXPECT_EQ(road.GameMessages(), std::vector<std::string>{"MSG_PLAYER_JOIN"});
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, WorldEntryRoadTest,
                         ::testing::Values(SCREEN_MODE_800X600, SCREEN_MODE_640X480,
                                           SCREEN_MODE_1024X768),
                         [](const ::testing::TestParamInfo<int16_t>& info) {
                             return info.param == SCREEN_MODE_800X600   ? "800x600"
                                    : info.param == SCREEN_MODE_640X480 ? "640x480"
                                                                        : "1024x768";
                         });

// At 800x600 a pivot of (100, 50) puts the player on cell (119, 67) and the camera at
// (3408, 1840).
TEST(WorldEntryWorkedExampleTest, Pivot100By50) {
    WorldRoad road(SCREEN_MODE_800X600, 100, 50);
    ASSERT_EQ(road.dump.bodies.size(), 3u);
    road.EnterTheWorld();
    const CGame& game = road.game;
    EXPECT_EQ(game.mapData->pivotX, 100);
    EXPECT_EQ(game.mapData->pivotY, 50);
    EXPECT_EQ(game.playerX, 119);
    EXPECT_EQ(game.playerY, 67);
    EXPECT_EQ(game.viewTargetX, 3408);
    EXPECT_EQ(game.viewTargetY, 1840);
    // The window lies past the town's edge: the player stands on blocked ground.
    EXPECT_EQ(game.mapData->staticCells[119][67].walkable, 0);
}

// The scripted test server itself over loopback: its demo account's first character enters the
// world of the sample map.
TEST(WorldEntryLoopbackTest, TheDemoServerLeadsIntoTheWorld) {
    test_support::TestServerProcess server;
    ASSERT_TRUE(server.Start("demo", {"--quiet", "--login-port", "0"}));
    ScreenDriver driver(SCREEN_MODE_800X600, /*socketNet=*/true);
    CGame& game = driver.game();
    game.clientConfig.loginServerPort = server.LoginPort();
    game.mapData = std::make_unique<CMapData>(game);
    for (const auto& [path, bytes] : Dump(SCREEN_MODE_800X600, 10, 5).files) {
        driver.tree().Write(path, bytes);
    }
    const auto runUntilMode = [&](int8_t mode) {
        return RunRoad(
            driver, [&] { return game.gameMode == mode; },
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(test_support::ScaledMs(2)));
            });
    };
    LogInAndPlay(driver, runUntilMode);
    ASSERT_TRUE(runUntilMode(MODE_IN_WORLD)) << int{game.gameMode};
    EXPECT_EQ(game.level, 12);  // the demo's Aldric
    EXPECT_EQ(game.strength, 14);
    EXPECT_EQ(game.mapData->mapSizeX, 64);
    EXPECT_EQ(game.playerX, 29);
    EXPECT_EQ(game.playerY, 22);
    ExpectSnapshotPlaced(game, Dump(SCREEN_MODE_800X600, 10, 5).things);
}

}  // namespace
