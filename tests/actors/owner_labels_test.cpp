// The labels under the owner in focus, the NPC health request and its hit-point bar, the
// guild-name cache with its questions to the game server, and the party gauges.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "actors/owner_status.h"
#include "core/window_messages.h"
#include "net/common_commands.h"
#include "net/frame_codec.h"
#include "net/game_replies.h"
#include "net/message_ids.h"
#include "net/notify_social.h"
#include "net/xsocket.h"
#include "owner_bed.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "platform/messages.h"
#include "support/client_frames.h"
#include "support/message_bytes.h"
#include "world/motion_codes.h"

namespace {

using actors_test::OwnerBed;
using test_support::MessageBytes;

// A label as "dy text (r,g,b)" lines.
std::vector<std::string> Lines(const OwnerLabel& label) {
    std::vector<std::string> out;
    for (int i = 0; i < label.count; ++i) {
        const LabelLine& line = label.lines[static_cast<size_t>(i)];
        out.push_back(std::to_string(line.dy) + " " + line.text + " (" + std::to_string(line.r) +
                      "," + std::to_string(line.g) + "," + std::to_string(line.b) + ")" +
                      (line.style == LabelStyle::kStyledBitmap ? " styled" : ""));
    }
    return out;
}

TEST(OwnerLabelsTest, AnNpcLabelShowsNameRelationAndAbility) {
    struct Row {
        const char* name;
        int type;
        uint32_t status;
        std::function<void(CGame&)> settings;
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {
        {"a long name with both suffixes fits whole",
         40,
         OWNER_STATUS_BERSERK | OWNER_STATUS_FROZEN,
         nullptr,
         {"0 Energy Shield Generator Berserk Frozen (255,255,255)", "14 Neutral (50,50,255)"}},
        {"an enemy with a special ability in the styled font",
         28,
         OWNER_STATUS_CRIMINAL | (2u << OWNER_STATUS_ABILITY_SHIFT),
         nullptr,
         {"0 Troll (255,255,255)", "14 (Enemy) (255,0,0)",
          "28 Destruction of Magic Protection (40,84,4) styled"}},
        {"a guard of the player's own town is friendly",
         21,
         OWNER_STATUS_SIDE,
         [](CGame& g) {
             g.isCitizen = 1;
             g.isAresden = 1;
         },
         {"0 Guard (255,255,255)", "14 (Friendly) (30,255,30)"}},
        {"under a copied look the relation is unknown",
         10,
         0,
         [](CGame& g) { g.lookObjectId = 5; },
         {"0 Slime (255,255,255)", "14 (Unknown) (150,150,150)"}},
        {"an observer sees the name twice",
         14,
         0,
         [](CGame& g) { g.observing = 1; },
         {"0 Orc (255,255,255)", "14 Orc (50,50,255)"}},
        {"abilities 9 to 15 show nothing",
         14,
         9u << OWNER_STATUS_ABILITY_SHIFT,
         nullptr,
         {"0 Orc (255,255,255)", "14 Neutral (50,50,255)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OwnerBed bed;
        if (row.settings) row.settings(bed.game());
        EXPECT_EQ(Lines(NpcLabelLines(bed.game(), row.type, static_cast<int32_t>(row.status))),
                  row.lines);
    }
}

TEST(OwnerLabelsTest, APlayerLabelShowsNameGuildCitizenshipAndLevel) {
    struct Row {
        const char* name;
        const char* owner;
        uint32_t status;
        std::function<void(CGame&)> settings;
        std::vector<std::string> lines;
    };
    const auto maxLevel = [](CGame& g) {
        g.level = 200;
        g.maxLevel = 200;
    };
    const std::vector<Row> rows = {
        {"the player himself at the maximum level, reborn twice",
         "Hero",
         0,
         [&](CGame& g) {
             maxLevel(g);
             g.rebirthLevel = 2;
             g.guildRank = 0;
             std::strcpy(g.guildName, "Red Dawn");
             g.isCitizen = 1;
             g.isAresden = 1;
             g.alternateDialogSprites = 1;
         },
         {"0 Hero (255,255,255)", "14 Red Dawn Guildmaster (180,180,180)",
          "28 Aresden Combatant (30,200,30)", "42 Level 200 (+2) (255,255,0)",
          "56 Solvaine (0,200,255)"}},
        {"an Elvine criminal with suffixes, a party member; the guild asked for",
         "Rogue",
         OWNER_STATUS_CITIZEN | OWNER_STATUS_CRIMINAL | OWNER_STATUS_BERSERK |
             OWNER_STATUS_FURIOUS | OWNER_STATUS_FROZEN,
         [](CGame& g) {
             g.partyState = 1;
             std::strcpy(g.partyMemberNames[3], "Rogue");
         },
         {"0 Rogue, Party Member Berserk Furious Frozen (255,255,255)",
          "14 Elvine Criminal (255,0,0)"}},
        {"a civilian of the other town while no crusade runs is neutral",
         "Farmer",
         OWNER_STATUS_CITIZEN | OWNER_STATUS_CIVILIAN,
         [](CGame& g) {
             g.isCitizen = 1;
             g.isAresden = 1;
         },
         {"0 Farmer (255,255,255)", "14 Elvine Civilian (50,50,255)"}},
        {"below the maximum level no level line and no title",
         "Other",
         OWNER_STATUS_SPECIAL,
         [](CGame& g) {
             g.level = 10;
             g.maxLevel = 200;
         },
         {"0 Other (255,255,255)", "14 Traveller (50,50,255)"}},
        {"at the maximum level an unlisted player shows only the title",
         "Other",
         OWNER_STATUS_SPECIAL,
         maxLevel,
         {"0 Other (255,255,255)", "14 Traveller (50,50,255)", "46 Solvaine (0,200,255)"}},
        {"the map dm names enemies and combatants only",
         "Other",
         0,
         [](CGame& g) { std::strcpy(g.mapName, "dm"); },
         {"4 Other (255,255,255)", "18 Enemy Player (255,0,9)"}},
        {"on the event maps every guild is hidden and everyone an enemy",
         "Hero",
         0,
         [](CGame& g) {
             std::strcpy(g.locationName, "evento13x");
             g.guildRank = 1;
         },
         {"0 Hero (255,255,255)", "14 ????? (180,180,180)", "28 Enemy (255,0,0)"}},
        {"on avaevent only the name",
         "Hero",
         0,
         [](CGame& g) { std::strcpy(g.locationName, "avaevent"); },
         {"0 Hero (255,255,255)"}},
        {"under a copied look names are hidden",
         "Other",
         0,
         [](CGame& g) { g.lookObjectId = 3; },
         {"0 ????? (255,255,255)", "14 Traveller (50,50,255)"}},
        {"in the full war on a fight map a mercenary",
         "Other",
         0,
         [](CGame& g) {
             g.crusadeActive = 1;
             g.warEvents[0] = g.warEvents[1] = g.warEvents[3] = 1;
             std::strcpy(g.locationName, "FightMap2");
             g.drawObjectId = 12000;
         },
         {"0 Mercenary (255,255,255)", "14 Traveller (50,50,255)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OwnerBed bed;
        CGame& game = bed.game();
        game.guildRank = -1;
        game.level = 1;
        if (row.settings) row.settings(game);
        EXPECT_EQ(Lines(PlayerLabelLines(game, row.owner, static_cast<int32_t>(row.status), 42)),
                  row.lines);
    }
}

// A game socket connected to the in-memory network, and the server's side of it.
class ServerSideTest : public ::testing::Test {
  protected:
    ServerSideTest() {
        constexpr uint16_t kPort = 9736;
        CGame& game = bed.game();
        platform::MemoryNet& net = *bed.driver().host().memoryNet();
        net.Listen(platform::Net::ParseIpv4("127.0.0.1"), kPort);
        game.gameSocket =
            std::make_unique<XSocket>(bed.driver().host().net(), game.clientConfig.scrambleKey);
        EXPECT_EQ(game.gameSocket->Connect("127.0.0.1", kPort, kMsgGameSocket), 1);
        game.gameSocket->AllocateBuffers();
        platform::Message m;
        while (bed.driver().host().events().Poll(m)) {
            if (m.id == kMsgGameSocket) game.gameSocket->HandleEvent(m.wParam, m.lParam);
        }
        peer = net.Accept(kPort);
    }

    // The bodies the client sent since the last call, unscrambled.
    std::vector<std::string> Received() {
        std::vector<std::string> bodies;
        for (const test_support::ClientFrame& frame : test_support::ReadClientFrames(
                 *bed.driver().host().memoryNet(), peer, bed.game().clientConfig.scrambleKey)) {
            bodies.push_back(frame.body);
        }
        return bodies;
    }

    OwnerBed bed;
    platform::PeerId peer = platform::kNoPeer;
};

class NpcHealthTest : public ServerSideTest {
  protected:
    // NPC 10001's label drawn, which asks for its health, and the answer held (half of 100);
    // the request read off.
    void ShowNpcAtHalfHealth() {
        CGame& game = bed.game();
        DrawNpcLabel(game, 100, 100, 28, 0, 10001);
        game.npcHealthValid = 1;
        game.npcHealth = 50;
        game.npcMaxHealth = 100;
        Received();
    }
};

TEST_F(NpcHealthTest, TheRequestIsThreeHundredBytesOfIdAndObject) {
    RequestNpcHp(bed.game(), 0x1234);
    const std::vector<std::string> bodies = Received();
    ASSERT_EQ(bodies.size(), 1u);
    std::string expected(300, '\0');
    const char head[] = {'\x6d', '\xc9', 0, 0, 0, 0, '\x34', '\x12'};
    expected.replace(0, sizeof(head), head, sizeof(head));
    EXPECT_EQ(bodies[0], expected);

    bed.game().gameSocket.reset();
    RequestNpcHp(bed.game(), 0x1234);  // no socket: nothing, and no crash
}

TEST_F(NpcHealthTest, TheNpcInFocusIsAskedForOnceAndThenEveryTwoSeconds) {
    CGame& game = bed.game();
    const auto requests = [&] { return Received().size(); };
    DrawNpcLabel(game, 100, 100, 28, 0, 10001);
    EXPECT_EQ(requests(), 1u);
    DrawNpcLabel(game, 100, 100, 28, 0, 10001);
    EXPECT_EQ(requests(), 0u);
    game.npcHealthValid = 1;
    game.npcHealthRequestDue = 1;
    DrawNpcLabel(game, 100, 100, 28, 0, 10001);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(game.npcHealthRequestDue, 0);
    EXPECT_EQ(game.npcHealthValid, 1);
    DrawNpcLabel(game, 100, 100, 90, 0, 10002);  // another NPC, one without a bar
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(game.npcHealthValid, 0);
    EXPECT_EQ(game.npcHealthObjectId, 10002);
}

// The two-second request may fall on the first frame that shows an NPC after a while with
// none: the values held stay valid only for the NPC they were asked for.
TEST_F(NpcHealthTest, TheTimedRequestForAnotherNpcDropsTheHeldValues) {
    struct Case {
        const char* name;
        int objectId;
        uint8_t validAfter;
    };
    const Case cases[] = {
        {"the same NPC keeps its bar until the answer", 10001, 1},
        {"another NPC does not show the first one's bar", 10002, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGame& game = bed.game();
        ShowNpcAtHalfHealth();
        game.npcHealthRequestDue = 1;  // the tick, while no NPC label is drawn
        DrawNpcLabel(game, 100, 100, 28, 0, c.objectId);
        EXPECT_EQ(Received().size(), 1u);
        EXPECT_EQ(game.npcHealthObjectId, c.objectId);
        EXPECT_EQ(game.npcHealthValid, c.validAfter);
    }
}

// The NPC last asked for belongs to the previous character's world: the next character's
// first NPC is asked for at once, even when it bears the same object id.
TEST_F(NpcHealthTest, ANewCharactersFirstNpcIsAskedForAtOnce) {
    CGame& game = bed.game();
    ShowNpcAtHalfHealth();
    game.ResetGameState();
    game.npcHealthRequestDue = 0;
    DrawNpcLabel(game, 100, 100, 28, 0, 10001);
    EXPECT_EQ(Received().size(), 1u);
    EXPECT_EQ(game.npcHealthObjectId, 10001);
}

// The NPC in focus slid back by a hit is still that NPC: its label asks for no other object
// and keeps the bar it showed, in the highlight pass of either motion.
TEST_F(NpcHealthTest, AKnockedBackNpcKeepsItsBarAndAsksForNoOtherObject) {
    CGame& game = bed.game();
    ShowNpcAtHalfHealth();
    for (const int8_t motion : {MOTION_DAMAGE_MOVE, MOTION_STOP, MOTION_DAMAGE_MOVE}) {
        SCOPED_TRACE(static_cast<int>(motion));
        actors_test::Fill(game, {.type = 28, .name = "Orc", .objectId = 10001});
        game.DrawOwner(0, 0, 100, 100, 1, 1000, 0, 0, 10001, motion, 0);
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(game.npcHealthObjectId, 10001);
        EXPECT_EQ(game.npcHealthValid, 1);
    }
}

// The answer names no NPC: it is the oldest waiting request's, and shows only while that
// request's NPC is in focus; an answer nothing was asked for changes nothing.
TEST_F(NpcHealthTest, EachAnswerCountsOnlyForTheNpcItsRequestAskedFor) {
    CGame& game = bed.game();
    game.npcHealthBar = 1;
    const auto focus = [&](int objectId) { DrawNpcLabel(game, 100, 100, 28, 0, objectId); };
    const auto answer = [&](int32_t health) {
        const MessageBytes body = MessageBytes().U32(static_cast<uint32_t>(health)).U32(100);
        OnMsgNpcHealth(game, body.data(), body.size());
    };
    const auto shown = [&] { return game.npcHealthValid != 0 ? game.npcHealth : -1; };
    focus(10001);
    focus(10002);
    answer(30);  // the first NPC's, come after the focus moved on
    EXPECT_EQ(shown(), -1);
    answer(70);
    EXPECT_EQ(shown(), 70);
    answer(20);  // twice
    EXPECT_EQ(shown(), 70);
    game.npcHealthRequestDue = 1;
    focus(10002);  // asked again after 2 s
    focus(10001);
    focus(10002);  // back before either answer came
    answer(60);    // the timed request's: the NPC in focus
    EXPECT_EQ(shown(), 60);
    answer(25);  // the first NPC's
    EXPECT_EQ(shown(), 60);
    answer(55);
    EXPECT_EQ(shown(), 55);
    // A new character's world waits for nothing of the last one.
    focus(10001);
    game.ResetGameState();
    answer(40);
    EXPECT_EQ(game.npcHealthValid, 0);
    EXPECT_EQ(game.npcHealthAskedCount, 0);
}

using GuildCacheTest = ServerSideTest;

// The answer names only the cache entry: one for a name the entry gave up (the server emptied
// the cache, the entry went to another name) or a second answer to one question fills nothing.
TEST_F(GuildCacheTest, AnAnswerFillsOnlyTheNameItsQuestionAskedFor) {
    CGame& game = bed.game();
    const auto hover = [&](const char* name, int objectId) {
        game.drawTime += 1000;
        game.drawObjectId = static_cast<int16_t>(objectId);
        PlayerLabelLines(game, name, 0, objectId);
    };
    const auto answer = [&](int entry, const char* guild) {
        const MessageBytes m =
            MessageBytes(0, 0xDD69).U16(1).U16(static_cast<uint32_t>(entry)).Text(guild, 20);
        OnNotifyGuildName(game, m.data(), m.size());
    };
    const auto guildOf = [&](int entry) {
        return std::string(game.guildNameCache[entry].name) + ":" +
               game.guildNameCache[entry].guildName;
    };
    hover("Ann", 1);  // entry 0
    game.ClearGuildNameCache();
    hover("Bob", 2);        // entry 0 again
    answer(0, "Red_Dawn");  // Ann's
    EXPECT_EQ(guildOf(0), "Bob:");
    answer(0, "Blue");
    EXPECT_EQ(guildOf(0), "Bob:Blue");
    answer(0, "Red_Dawn");  // twice
    EXPECT_EQ(guildOf(0), "Bob:Blue");

    // The entry given up for another name while its question waits.
    for (int player = 3; player < 102; ++player) {
        hover(("P" + std::to_string(player)).c_str(), player);
    }
    hover("Cid", 102);  // takes entry 0, Bob's, the least recently shown
    EXPECT_EQ(guildOf(0), "Cid:");
    hover("Bob", 2);        // takes entry 1, whose question for P3 waits
    answer(1, "Red_Dawn");  // P3's
    EXPECT_EQ(guildOf(1), "Bob:");
    answer(0, "Green");
    answer(1, "Blue");
    EXPECT_EQ(guildOf(0), "Cid:Green");
    EXPECT_EQ(guildOf(1), "Bob:Blue");
    Received();
}

TEST_F(GuildCacheTest, TheLeastRecentlyShownEntryGivesWayAndIsAskedForAgain) {
    CGame& game = bed.game();
    game.guildRank = -1;
    const auto hover = [&](int player) {
        game.drawTime = static_cast<uint32_t>(1000 + game.drawTime);
        game.drawObjectId = static_cast<int16_t>(player);
        const std::string name = "P" + std::to_string(player);
        PlayerLabelLines(game, name.c_str(), 0, player);
    };
    const auto queries = [&] {
        std::vector<int> asked;
        for (const std::string& body : Received()) {
            uint16_t command = 0;
            int32_t object = 0;
            std::memcpy(&command, body.data() + 4, 2);
            std::memcpy(&object, body.data() + 11, 4);
            EXPECT_EQ(command, CMD_GUILD_NAME_QUERY);
            asked.push_back(object);
        }
        return asked;
    };
    // The server answers "NONE": no guild.
    const auto answerNone = [&] {
        for (CGuildNameCacheEntry& entry : game.guildNameCache) {
            if (entry.name[0] != '\0' && entry.guildName[0] == '\0') {
                std::strcpy(entry.guildName, "NONE");
            }
        }
    };
    for (int player = 0; player < 100; ++player) hover(player);
    EXPECT_EQ(queries().size(), 100u);
    answerNone();
    hover(50);  // cached: no question
    EXPECT_TRUE(queries().empty());
    hover(100);  // replaces player 50, whose "NONE" put its entry first in line
    EXPECT_EQ(queries(), std::vector<int>{100});
    hover(50);  // asked again; replaces player 0, the least recently shown
    EXPECT_EQ(queries(), std::vector<int>{50});
    hover(0);
    EXPECT_EQ(queries(), std::vector<int>{0});
    hover(2);  // still cached
    EXPECT_TRUE(queries().empty());
}

TEST(OwnerLabelsTest, TheNpcHitPointBarStaysInsideItsFrame) {
    struct Case {
        const char* name;
        int32_t health;
        int32_t maximum;
        int redColumns;
    };
    const Case cases[] = {
        {"1 of 100: 1 % and no red", 1, 100, 0},
        {"50 of 100", 50, 100, 31},
        {"more than the maximum: full", 5000, 100, 62},
        {"a product that overflows 32 bits", 2000000000, 3, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerBed bed;
        CGame& game = bed.game();
        game.display.ClearDrawSurface();
        game.npcHealthBar = 1;
        game.npcHealthObjectId = 10001;
        game.npcHealthValid = 1;
        game.npcHealth = c.health;
        game.npcMaxHealth = c.maximum;
        DrawNpcLabel(game, 200, 100, 28, 0, 10001);
        // The bar's top row is y + 34; its bottom fill row lies under the percentage's glyphs.
        const uint16_t red = game.display.ColorRefToPixel(RGB(220, 40, 40));
        const uint16_t dark = game.display.ColorRefToPixel(RGB(20, 20, 20));
        int columns = 0;
        int darkColumns = 0;
        for (int x = 0; x < 800; ++x) {
            columns += bed.driver().Pixel(x, 146) == red ? 1 : 0;
            darkColumns += bed.driver().Pixel(x, 146) == dark ? 1 : 0;
        }
        EXPECT_EQ(columns, c.redColumns);
        EXPECT_EQ(darkColumns, 62 - c.redColumns);
        EXPECT_EQ(bed.driver().Pixel(258, 146), 0);  // the frame's right column, black
        EXPECT_EQ(bed.driver().Pixel(200, 148), 0);  // nothing below the frame
    }
}

TEST(OwnerLabelsTest, PartyGaugesMatchNamedMembersAndNeverDivideByZero) {
    OwnerBed bed;
    CGame& game = bed.game();
    bed.PutBox(88, 4, 54, 3);
    game.partyState = 1;
    std::strcpy(game.partyMemberNames[4], "Ally");
    game.partyMemberPositions[4].hpPercent = 150;

    test_support::SpriteDrawLog nameless;
    game.ClearDrawingRecord();
    DrawPartyBarsOf(game, 300, 300, 0);  // every other slot is empty: no match for no name
    EXPECT_TRUE(nameless.draws.empty());

    {
        test_support::SpriteDrawLog log;
        std::strcpy(game.drawName, "Ally");
        game.display.ClearDrawSurface();
        DrawPartyBarsOf(game, 300, 300, 0);
        ASSERT_EQ(log.draws.size(), 2u);
        EXPECT_EQ(bed.Describe(log.draws[0]), "S88 f1 Draw (275,314)");
        EXPECT_EQ(bed.Describe(log.draws[1]), "S88 f0 DrawPartialWidth (275,314)");
        int lit = 0;
        for (int x = 0; x < 800; ++x) lit += bed.driver().Pixel(x, 300 + 14 - 2) != 0 ? 1 : 0;
        EXPECT_EQ(lit, 54);  // 150 % is held to the gauge's width
    }

    // The player's own gauges: a value above its maximum is lowered; a maximum of 0 shows
    // the empty gauge only.
    game.strength = 10;
    game.vitality = 10;
    game.intelligence = 10;
    game.magic = 10;
    game.level = 1;
    game.hp = 10;
    game.mp = 500;
    game.sp = 5;
    test_support::SpriteDrawLog log;
    DrawPlayerBars(game, 300, 300, 0);
    EXPECT_EQ(game.mp, 10 / 2 + (10 + 1) * 2);
    EXPECT_EQ(log.draws.size(), 6u);
    game.strength = game.vitality = game.intelligence = game.magic = 0;
    game.level = 0;
    test_support::SpriteDrawLog empty;
    DrawPlayerBars(game, 300, 300, 0);
    ASSERT_EQ(empty.draws.size(), 3u);
    for (const auto& draw : empty.draws) EXPECT_EQ(draw.frame, 1);
    EXPECT_EQ(game.hp, 0);
}

}  // namespace
