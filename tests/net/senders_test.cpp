// The named senders: each lays out the same bytes as the builder's positional call it stands
// for, and each refuses a message that names something invalid (nothing leaves, the refusal is
// counted and logged once).
#include "net/senders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/sender_rows.h"
#include "platform/headless_host.h"
#include "support/game_socket.h"
#include "support/headless_client.h"
#include "support/message_bytes.h"
#include "world/motion_codes.h"

namespace {

using test_support::HeadlessClient;

// These are bag slots, not counts. The fixture puts nothing in slot 0, and the refusal tests below
// use that slot as their empty one.
constexpr int kArrows = 3;  // a stack of 5
constexpr int kRing = 7;    // a single item

// The fixture fills in just enough game state for the senders to have something valid to name,
// with one known gap beside each filled place. The refusal tests aim at those gaps, so a change to
// a count or a slot here has to be matched in their rows.
class SendersTest : public ::testing::Test {
  protected:
    SendersTest() : game(std::make_unique<CGame>(client.host())) {
        // The clock gets a fixed value before anything is sent, so a run starts from the same time
        // whatever the real clock says.
        client.host().fakeClock().Set(0x01020304);
        game->playerX = 100;
        game->playerY = 50;
        std::strcpy(game->playerName, "Aldric");
        std::strcpy(game->guildName, "Red Dawn");
        game->bagItems[kArrows] = std::make_unique<CItem>();
        std::strcpy(game->bagItems[kArrows]->name, "Arrow");
        // The stack of 5 is the limit for the count checks: giving 5 is valid, while giving 6 or
        // selling 9 is refused.
        game->bagItems[kArrows]->count = 5;
        game->bagItems[kRing] = std::make_unique<CItem>();
        std::strcpy(game->bagItems[kRing]->name, "Ring");
        game->bagItems[kRing]->count = 1;
        // An entry of {-1, 0} is an unused one. After the loop the list names a single sale, 5
        // arrows from slot 3, which stays valid until a test empties that slot.
        for (CSellListEntry& entry : game->sellList) entry = {-1, 0};
        game->sellList[0] = {kArrows, 5};
        for (int32_t& slot : game->dialogs[DLG_MANUFACTURE].values) slot = -1;
        // The ring is the single ingredient in the manufacture dialog, where -1 marks an unused
        // place. The mix potion case later removes the ring from the bag but leaves this index
        // behind.
        game->dialogs[DLG_MANUFACTURE].values[0] = kRing;
        for (int32_t& slot : game->dialogs[DLG_SLATES].values) slot = -1;
        game->marketPlaceBagIndex = kRing;
        // Two quests make rows 0 and 1 valid and row 2 the first one past the list. The bounds
        // test repeats this as a last row of 1, so the two must change together.
        game->ownQuests.resize(2);
        // This is the index of the last friend, not a count: with 0, friend 0 is listed and friend
        // 1 is refused.
        game->friendLast = 0;
        std::strcpy(game->friends[0].name, "Brisa");
        game->teleportCount = 1;
        // The destination is known by its id, not by its place in the list, so 6 is accepted and 7
        // refused although the list has one row.
        game->teleportDestinations[0].id = 6;
        // Slot 4 of the warehouse is filled and slot 5 beside it is not, which gives the tests one
        // valid slot and one empty one.
        game->bankItems[4] = std::make_unique<CItem>();
    }

    // A game socket connected to the in-memory game server; its far end.
    platform::PeerId ConnectGameSocket() {
        // The helper fills this in by reference. It stays kNoPeer when no connection comes about,
        // which the tests check with ASSERT_NE; the assertion has to be theirs, since gtest's
        // fatal assertions do not compile in a function that returns a value.
        platform::PeerId peer = platform::kNoPeer;
        test_support::ConnectGameSocket(client, *game, peer);
        return peer;
    }

    // The bodies the far end received, once the socket is closed.
    std::vector<std::string> Received(platform::PeerId peer) {
        // Dropping the socket ends the sending for good, so a test calls this once, after its last
        // message.
        game->gameSocket.reset();
        std::vector<std::string> bodies;
        // The bodies come out in the order they were sent. The first test depends on that, as it
        // matches messages by their position alone.
        for (const test_support::DecodedMessage& m : test_support::DecodeClientStreams(
                 {{"game", client.host().memoryNet()->AllSent(peer)}}, /*check=*/false, nullptr)) {
            bodies.push_back(m.body);
        }
        return bodies;
    }

    // The client is declared before the game because the game is built on the client's host.
    // Members are destroyed in reverse order, so the host also outlives the game.
    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

using Send = std::function<int(CGame&)>;

// Each sender next to the positional call it replaced: the two bodies are the same.
TEST_F(SendersTest, EachSenderLaysOutTheBuildersBytes) {
    // The raw call serves as the expected value: it spells out by position what the named sender
    // is supposed to work out from its arguments and the game.
    struct Row {
        const char* name;
        Send named;
        Send raw;
    };
    const Row rows[] = {
        {"drop", [](CGame& g) { return SendItemDrop(g, kArrows, 2); },
         [](CGame& g) {
             // The named call passes a slot and a count, while the text "Arrow" has to come from
             // the item in that slot. The places that a drop has no use for hold 0.
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_ITEM_DROP, 0, kArrows, 2, 0, "Arrow",
                                      0);
         }},
        {"give", [](CGame& g) { return SendGiveItem(g, kArrows, 5, 11, 12, 3001); },
         [](CGame& g) {
             // Here the bag index sits right after the command, where a drop has 0, and the count
             // takes the place the drop uses for the index. An exchange request is laid out the
             // same way, so the two families of item messages must not be mixed up.
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_GIVE_ITEM, kArrows, 5, 11, 12,
                                      "Arrow", 3001);
         }},
        {"exchange request", [](CGame& g) { return SendExchangeRequest(g, kRing, 1, 4, 5, 9); },
         [](CGame& g) {
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_EXCHANGE_REQUEST, kRing, 1, 4, 5,
                                      "Ring", 9);
         }},
        {"use at a cell", [](CGame& g) { return SendUseItemAt(g, kRing, 20, 21, -1); },
         [](CGame& g) {
             // This form passes a text that is there but blank, unlike the plain use below, which
             // passes nullptr. The -1 at the end stands for no target item; a real index there
             // must name a filled slot, which is why 9 is refused in the next test.
             const char noText[20] = {};
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_USE_ITEM, 0, kRing, 20, 21, noText,
                                      -1);
         }},
        {"use", [](CGame& g) { return SendUseItem(g, kRing); },
         [](CGame& g) {
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_USE_ITEM, 0, kRing, 0, 0, nullptr, 0);
         }},
        {"sale query", [](CGame& g) { return SendSellQuery(g, kArrows, 15, 4, 2002); },
         [](CGame& g) {
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_SELL_QUERY, 0, kArrows, 15, 4,
                                      "Arrow", 2002);
         }},
        {"repair query", [](CGame& g) { return SendRepairQuery(g, kRing, 24, 2002); },
         [](CGame& g) {
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_REPAIR_QUERY, 0, kRing, 24, 0, "Ring",
                                      2002);
         }},
        {"sale, a price far above the stack",
         [](CGame& g) { return SendSellItem(g, kArrows, 5, 90000); },
         [](CGame& g) {
             // The check against the stack applies to the count of 5. The price goes into the next
             // place and may be far larger than the stack without being refused.
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_SELL_ITEM, 0, kArrows, 5, 90000,
                                      "Arrow", 0);
         }},
        {"guild leave", [](CGame& g) { return SendGuildLeave(g); },
         [](CGame& g) {
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_GUILD_LEAVE, 0, 0, 0, 0, "", 0);
         }},
        {"teleport point", [](CGame& g) { return SendSetTeleportPoint(g, 30, 40); },
         [](CGame& g) {
             // The caller gives just the cell 30, 40. The map name is no argument of the named
             // sender, so the sender has to supply it.
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_SET_TELEPORT_POINT, 0, 30, 40, 0,
                                      "middleland", 0);
         }},
        {"party list", [](CGame& g) { return SendParty(g, PartyRequest::kListMembers, "Brisa"); },
         [](CGame& g) {
             // This fixes the number that kListMembers has in the message: 2, in the first value.
             // Renumbering the enumerators would make the two bodies differ.
             return g.SendGameMessage(MSG_COMMON_COMMAND, CMD_PARTY, 0, 2, 0, 0, "Brisa", 0);
         }},
        {"window focus", [](CGame& g) { return SendWindowFocus(g, true); },
         [](CGame& g) { return g.SendGameMessage(MSG_WINDOW_FOCUS, 0, 0, 2, 0, 0, nullptr, 0); }},
        {"attack", [](CGame& g) { return SendMotionRequest(g, MOTION_ATTACK, 3, 7, 8, 9, 0x77); },
         [](CGame& g) {
             // The builder takes the fourth value after the text, whereas the named sender takes
             // it straight after the third. So 0x77 follows nullptr here but follows 9 in the call
             // above.
             return g.SendGameMessage(MSG_MOTION_REQUEST, MOTION_ATTACK, 3, 7, 8, 9, nullptr, 0x77);
         }},
        {"stall item", [](CGame& g) { return SendStallItem(g, kRing, 5000); },
         [](CGame& g) {
             return g.SendGameMessage(MSG_STALL_ITEM, 0, 0, kRing, 5000, 0, nullptr, 0);
         }},
        {"rank stats", [](CGame& g) { return SendRankStatsChange(g, 1, 2, 3, 4); },
         [](CGame& g) {
             // Four different numbers are used so that two swapped values would show up as a
             // difference in the bodies.
             return g.SendGameMessage(MSG_RANK_STATS_CHANGE, 0, 0, 1, 2, 3, nullptr, 4);
         }},
        {"quest dismiss", [](CGame& g) { return SendQuestDismiss(g, 1); },
         [](CGame& g) { return g.SendGameMessage(MSG_QUEST_DISMISS, 0, 0, 1, 0, 0, nullptr, 0); }},
    };
    // The counter is read first because the test is about its change, not about what it holds at
    // the start.
    const uint32_t refused = RefusedSends(*game);
    const platform::PeerId peer = ConnectGameSocket();
    ASSERT_NE(peer, platform::kNoPeer);
    // The named and the raw call alternate, so row i leaves its messages at positions 2i and 2i +
    // 1. For the third row, i = 2, those are bodies 4 and 5.
    for (const Row& row : rows) {
        EXPECT_EQ(row.named(*game), 1) << row.name;
        EXPECT_EQ(row.raw(*game), 1) << row.name;
    }
    const std::vector<std::string> bodies = Received(peer);
    // This is fatal because the loop below indexes by row: with one message missing, the later
    // pairs would be shifted and the last index would run past the end.
    ASSERT_EQ(bodies.size(), 2 * std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(bodies[2 * i], bodies[2 * i + 1]) << rows[i].name;
    }
    EXPECT_EQ(RefusedSends(*game), refused);
}

// Each invalid send: refused, counted, logged once, and nothing leaves.
TEST_F(SendersTest, AnInvalidSendIsRefusedCountedAndLogged) {
    // A row holds no reason for its refusal. The test sees that the send was refused, not by which
    // check, so each row should be wrong in one respect alone.
    struct Row {
        const char* name;
        Send send;
    };
    // All rows run on the same game, in this order. The last two take the arrows and the ring out
    // of the bag, so a row added after them that uses either item would be refused for the empty
    // slot and would pass without testing its own case.
    const Row rows[] = {
        {"bag index -1", [](CGame& g) { return SendApplyStone(g, -1, 2); }},
        {"bag index past the bag", [](CGame& g) { return SendEquipItem(g, 50); }},
        {"an empty bag slot", [](CGame& g) { return SendItemDrop(g, 0, 1); }},
        {"a count of 0", [](CGame& g) { return SendItemDrop(g, kArrows, 0); }},
        {"a count past the stack", [](CGame& g) { return SendGiveItem(g, kArrows, 6, 1, 1, 0); }},
        {"a count of 2 of a single item", [](CGame& g) { return SendExchangeAdd(g, kRing, 2); }},
        {"a sale of more than the stack", [](CGame& g) { return SendSellItem(g, kArrows, 9, 1); }},
        {"a target item that is not there",
         [](CGame& g) { return SendUseItemAt(g, kRing, 0, 0, 9); }},
        {"a negative object id", [](CGame& g) { return SendGiveItem(g, kRing, 1, 1, 1, -5); }},
        {"warehouse page 10", [](CGame& g) { return SendWarehousePage(g, 10); }},
        {"an empty warehouse slot", [](CGame& g) { return SendTakeBankItem(g, 5); }},
        {"arena 9", [](CGame& g) { return SendBookArena(g, 9); }},
        {"observer direction 0", [](CGame& g) { return SendObserverMove(g, 0); }},
        {"a quest row past the list", [](CGame& g) { return SendQuestReward(g, 2); }},
        {"a friend not listed", [](CGame& g) { return SendFriendQuery(g, 1); }},
        {"a teleport not listed", [](CGame& g) { return SendTeleportRequest(g, 7); }},
        {"a purchase of 0", [](CGame& g) { return SendBuyItem(g, "Potion", 0); }},
        {"a stall state of 3", [](CGame& g) { return SendStallState(g, 3); }},
        {"a sell list entry emptied",
         [](CGame& g) {
             // The sell list still holds {3, 5}, so it now names a slot with nothing in it, and
             // the whole list has to be refused.
             g.bagItems[kArrows].reset();
             return SendSellList(g);
         }},
        {"an ingredient gone",
         [](CGame& g) {
             // Place 0 of the manufacture dialog still names slot 7, which is empty from here on.
             g.bagItems[kRing].reset();
             return SendMixPotion(g);
         }},
    };
    const platform::PeerId peer = ConnectGameSocket();
    ASSERT_NE(peer, platform::kNoPeer);
    uint32_t refused = RefusedSends(*game);
    for (const Row& row : rows) {
        // The number of log lines is taken anew before each send, so that both a missing line and
        // a second one are noticed.
        const size_t lines = client.host().DebugTexts().size();
        EXPECT_EQ(row.send(*game), 0) << row.name;
        // The expected count goes up by one per row inside the comparison, so a send that counted
        // twice would also upset the rows after it.
        EXPECT_EQ(RefusedSends(*game), ++refused) << row.name;
        // This is fatal because the next line reads the last log entry. Without a new line, that
        // would be the entry of an earlier row, or there would be none at all.
        ASSERT_EQ(client.host().DebugTexts().size(), lines + 1) << row.name;
        EXPECT_NE(client.host().DebugTexts().back().find("refused send"), std::string::npos);
    }
    EXPECT_TRUE(Received(peer).empty());
}

// Every sender that names a bag item refuses one outside the bag or an empty slot, whatever
// else it would send: the refusal names the bag index, and nothing leaves.
TEST_F(SendersTest, EverySenderOfABagItemRefusesOneThatIsNotThere) {
    using SendSlot = std::function<int(CGame&, int32_t)>;
    struct Row {
        const char* name;
        SendSlot send;
    };
    // The bag index is the one argument that varies; the rest are constants. A new sender that
    // names a bag item needs a row here, as nothing in the test notices one that is left out.
    const Row rows[] = {
        {"drop", [](CGame& g, int32_t i) { return SendItemDrop(g, i, 1); }},
        {"item position", [](CGame& g, int32_t i) { return SendItemPosition(g, i, 10, 10); }},
        {"equip", [](CGame& g, int32_t i) { return SendEquipItem(g, i); }},
        {"release", [](CGame& g, int32_t i) { return SendReleaseItem(g, i); }},
        {"use", [](CGame& g, int32_t i) { return SendUseItem(g, i); }},
        {"use at a cell", [](CGame& g, int32_t i) { return SendUseItemAt(g, i, 1, 1, -1); }},
        {"candy", [](CGame& g, int32_t i) { return SendUseCandy(g, i); }},
        {"give", [](CGame& g, int32_t i) { return SendGiveItem(g, i, 1, 1, 1, 0); }},
        {"exchange request",
         [](CGame& g, int32_t i) { return SendExchangeRequest(g, i, 1, 1, 1, 0); }},
        {"exchange add", [](CGame& g, int32_t i) { return SendExchangeAdd(g, i, 1); }},
        {"item upgrade", [](CGame& g, int32_t i) { return SendItemUpgrade(g, i); }},
        {"apply stone", [](CGame& g, int32_t i) { return SendApplyStone(g, i, 2); }},
        {"enchant upgrade", [](CGame& g, int32_t i) { return SendEnchantUpgrade(g, i, 1, 1); }},
        {"sale query", [](CGame& g, int32_t i) { return SendSellQuery(g, i, 15, 1, 0); }},
        {"repair query", [](CGame& g, int32_t i) { return SendRepairQuery(g, i, 24, 0); }},
        {"sale", [](CGame& g, int32_t i) { return SendSellItem(g, i, 1, 10); }},
        {"repair", [](CGame& g, int32_t i) { return SendRepairItem(g, i); }},
        {"hunt bag add", [](CGame& g, int32_t i) { return SendHuntBagAdd(g, i); }},
        {"stall item", [](CGame& g, int32_t i) { return SendStallItem(g, i, 100); }},
        {"market post",
         [](CGame& g, int32_t i) {
             // This sender takes no index and reads it from the game instead, so the probe is
             // stored there first, over the ring that the fixture chose.
             g.marketPlaceBagIndex = i;
             return SendMarketPostItem(g);
         }},
    };
    const platform::PeerId peer = ConnectGameSocket();
    ASSERT_NE(peer, platform::kNoPeer);
    uint32_t refused = RefusedSends(*game);
    for (const Row& row : rows) {
        // The three slots stand for below the bag, empty and past the bag. With 20 senders that
        // makes 60 sends, and all of them must be refused.
        for (const int32_t slot : {-1, 0, 50}) {
            SCOPED_TRACE(std::string(row.name) + ", bag index " + std::to_string(slot));
            const size_t lines = client.host().DebugTexts().size();
            EXPECT_EQ(row.send(*game, slot), 0);
            EXPECT_EQ(RefusedSends(*game), ++refused);
            ASSERT_EQ(client.host().DebugTexts().size(), lines + 1);
            // Looking for "bag index" in the line makes sure that the slot was the cause. A
            // refusal over a count or an object id would be counted too, but fails here.
            EXPECT_NE(client.host().DebugTexts().back().find("bag index"), std::string::npos)
                << client.host().DebugTexts().back();
        }
    }
    EXPECT_TRUE(Received(peer).empty());
}

// Every one-value sender's row, each check of its value probed at its bounds: a range at its
// first - 1, first, last and last + 1 (and -1 where it means closed, but not -2), a list row at -1,
// 0, the list's last row and one past it, a bag item at -1, an empty slot, one past the bag and an
// item there, a warehouse slot likewise, a destination listed and one not. The probes are drawn
// from the rows; how long each list is comes from the fixture's lists, not from the row. A probe
// the check should let pass is not refused by it; one it should refuse is, and by it.
TEST_F(SendersTest, EachCheckedValueAtItsBounds) {
    using sender_rows::Check;
    // The one-value senders are objects that can be called and also carry the row of checks they
    // apply. The test reads that row through the reference and then calls the same object with the
    // probes.
    struct Sender {
        const char* name;
        const ValueSender& send;
    };
    const Sender senders[] = {
        {"news file size", SendNewsFileSize},
        {"equip", SendEquipItem},
        {"release", SendReleaseItem},
        {"use", SendUseItem},
        {"candy", SendUseCandy},
        {"use skill", SendUseSkill},
        {"select skill", SendSelectSkill},
        {"item upgrade", SendItemUpgrade},
        {"recipe craft", SendRecipeCraft},
        {"recipe buy", SendRecipeBuy},
        {"repair", SendRepairItem},
        {"warehouse page", SendWarehousePage},
        {"take out", SendTakeBankItem},
        {"book arena", SendBookArena},
        {"quest cancel", SendQuestCancel},
        {"hero item", SendHeroItem},
        {"dk item", SendDkItem},
        {"teleport", SendTeleportRequest},
        {"hunt bag add", SendHuntBagAdd},
        {"hunt bag take", SendHuntBagTake},
        {"crusade duty", SendCrusadeDuty},
        {"quest accept", SendQuestAccept},
        {"quest reward", SendQuestReward},
        {"quest enable", SendQuestEnable},
        {"quest disable", SendQuestDisable},
        {"quest dismiss", SendQuestDismiss},
        {"stall state", SendStallState},
    };
    // The last row of each list a row checks against, as the fixture fills the lists.
    const struct {
        // The name has to equal the text that a sender's row gives for its list, since the two are
        // matched by strcmp further down.
        const char* what;
        int32_t last;
    } lists[] = {{"skill", static_cast<int32_t>(game->skills.size()) - 1}, {"quest row", 1}};
    // A probe that passes is one that the check under test lets through. Another check of the same
    // sender may still refuse it.
    struct Probe {
        int32_t value;
        bool passes;
    };
    for (const Sender& sender : senders) {
        for (const sender_rows::ValueCheck& c : sender.send.row.checks) {
            // Checks on other fields are left out because the probe can set the first value and
            // nothing else.
            if (c.field != sender_rows::Field::kValue1 || c.check == Check::kNothing) continue;
            std::vector<Probe> probes;
            switch (c.check) {
                case Check::kBagItem:
                case Check::kBagItemOrNone:
                    // With kBagItemOrNone, -1 means no item and passes; with kBagItem it is
                    // refused. The other three probes have the same outcome for both.
                    probes = {{-1, c.check == Check::kBagItemOrNone},
                              {0, false},
                              {static_cast<int32_t>(game->bagItems.size()), false},
                              {kRing, true}};
                    break;
                case Check::kWithin:
                case Check::kClosedOrWithin: {
                    const bool closed = c.check == Check::kClosedOrWithin;
                    // The guard keeps first - 1 from overflowing. When a range that may be closed
                    // starts at 0, the value below it is -1, which passes. For 0 to 9 the probes
                    // are -1, 0, 9 and 10, of which 10 alone is refused.
                    if (c.first > INT32_MIN)
                        probes.push_back({c.first - 1, closed && c.first == 0});
                    probes.push_back({c.first, true});
                    probes.push_back({c.last, true});
                    if (c.last < INT32_MAX) probes.push_back({c.last + 1, false});
                    // -1 is the one value below the range that passes: not -2.
                    if (closed) probes.insert(probes.end(), {{-1, true}, {-2, false}});
                    break;
                }
                case Check::kListRow: {
                    // The mark for a list not found is -2 because -1 is a possible last row: it is
                    // what an empty list would give.
                    int32_t last = -2;
                    for (const auto& list : lists) {
                        if (std::strcmp(list.what, c.what) == 0) last = list.last;
                    }
                    ASSERT_NE(last, -2) << sender.name << ": no list in the fixture for " << c.what;
                    // For the quests, whose last row is 1, the probes are -1, 0, 1 and 2, and the
                    // middle two pass.
                    probes = {{-1, false}, {0, true}, {last, true}, {last + 1, false}};
                    break;
                }
                case Check::kBankItem:
                    probes = {{-1, false},
                              {5, false},
                              {static_cast<int32_t>(game->bankItems.size()), false},
                              {4, true}};
                    break;
                case Check::kListedDestination:
                    probes = {{6, true}, {7, false}};
                    break;
                default:
                    // A kind of check that has no probes here fails the test instead of being
                    // skipped silently. The continue belongs to the loop over the checks, so the
                    // remaining ones still run.
                    ADD_FAILURE() << sender.name << ": a check of one value the probes lack";
                    continue;
            }
            for (const Probe& probe : probes) {
                SCOPED_TRACE(std::string(sender.name) + ", " + c.what + " " +
                             std::to_string(probe.value));
                // This test connects no socket and ignores what the sender returns. The verdict
                // comes from the counter and the log, which tell a refusal by this check from one
                // by another. The log is read only once the counter has changed, when there is a
                // new line to read.
                const uint32_t refused = RefusedSends(*game);
                sender.send(*game, probe.value);
                const bool byThis =
                    RefusedSends(*game) != refused &&
                    client.host().DebugTexts().back().find(c.what) != std::string::npos;
                // A refusal whose log line does not name this check's value counts as let through
                // by it, so the other checks of the sender do not disturb the result.
                EXPECT_EQ(byThis, !probe.passes);
            }
        }
    }
}

}  // namespace
