// Every named sender against the table of what its message may carry (fuzz/sent_bounds), kept
// apart from the senders' own rows: each value of each message probed through the real sender at
// the table's bounds (first - 1, first, last, last + 1; -1 where it means closed; a bag item at
// -1, an empty slot, one past the bag and an item there; a count at 0, 1, the stack and one
// past it; a list row at -1, 0, the last row and one past it). A sender that sends what the table
// refuses, or refuses what it allows, differs from the table; a message that leaves is read back
// through the table's own reader of the layouts and must pass it.
#include "sent_bounds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "net/senders.h"
#include "platform/headless_host.h"
#include "support/client_frames.h"
#include "support/game_socket.h"
#include "support/headless_client.h"
#include "world/motion_codes.h"

namespace {

using sent_bounds::Field;
using sent_bounds::Kind;
using sent_bounds::Rule;
using sent_bounds::Wire;
using test_support::HeadlessClient;

// Both are bag slots. Slot 0 is left unfilled by the fixture and serves as the empty slot in the
// probes.
constexpr int kArrows = 3;  // a stack of 5
constexpr int kRing = 7;    // a single item
constexpr int kArrowStack = 5;
// This is a warehouse slot. The one after it is left empty, and the probes use it as such.
constexpr int kBankItem = 4;
// This is a destination's id and not its row in the list, so the probe one above it names a
// destination that is not listed.
constexpr int kDestination = 6;
// How long the fixture's lists are: their last rows.
constexpr int kLastOwnQuest = 1;
// The constants give last rows, and the fixture turns them into whatever each list stores: the
// friends keep the last index itself, the others a size or a count that is one larger.
constexpr int kLastFriend = 1;
constexpr int kLastHuntBagRow = 2;
constexpr int kLastTradeRow = 1;

// How a test calls one sender with a message's values, where its message carries them.
struct Caller {
    const char* message;  // the table's name of the message
    std::function<int(CGame&, const Wire&)> send;
    // The test copies this, inverted, into the probe before asking the table, so that the table
    // judges the form that this sender really sends. Of the callers below, the plain use of an
    // item is the one that sets it.
    bool shortForm = false;  // the sender's form carries no value4
};

// Each entry maps the places of a message back to the parameters of its sender. A message with two
// forms has two entries under one name, as "use item" has, and both are tested against the same
// row. The vector is built anew on each call.
std::vector<Caller> Callers() {
    using G = CGame;
    using W = Wire;
    return {
        {"player join", [](G& g, const W&) { return SendPlayerJoin(g); }},
        {"world request", [](G& g, const W&) { return SendWorldRequest(g); }},
        {"keep alive", [](G& g, const W&) { return SendKeepAlive(g); }},
        {"window focus", [](G& g, const W& w) { return SendWindowFocus(g, w.value1 == 2); }},
        {"disconnect ack", [](G& g, const W&) { return SendDisconnectAck(g); }},
        {"restart", [](G& g, const W&) { return SendRestart(g); }},
        {"logout", [](G& g, const W&) { return SendLogout(g); }},
        {"logout cancel", [](G& g, const W&) { return SendLogoutCancel(g); }},
        {"change city", [](G& g, const W&) { return SendChangeCity(g); }},
        {"news file size", [](G& g, const W& w) { return SendNewsFileSize(g, w.value1); }},
        {"motion",
         [](G& g, const W& w) {
             // The motion code is fixed here, so the probes vary the direction and the values but
             // not the kind of motion.
             return SendMotionRequest(g, MOTION_ATTACK, w.dir, w.value1, w.value2, w.value3,
                                      w.value4);
         }},
        {"observer move", [](G& g, const W& w) { return SendObserverMove(g, w.dir); }},
        {"status request", [](G& g, const W&) { return SendStatusRequest(g); }},
        {"top lists request", [](G& g, const W&) { return SendTopListsRequest(g); }},
        {"ctrl w request", [](G& g, const W&) { return SendCtrlWRequest(g); }},
        {"chat", [](G& g, const W&) { return SendChat(g, "hello"); }},
        {"toggle combat mode", [](G& g, const W&) { return SendToggleCombatMode(g); }},
        {"home key", [](G& g, const W&) { return SendHomeKey(g); }},
        {"special ability", [](G& g, const W&) { return SendSpecialAbility(g); }},
        {"map goto", [](G& g, const W& w) { return SendMapGoto(g, w.value1, w.value2); }},
        {"guild name query",
         [](G& g, const W& w) { return SendGuildNameQuery(g, w.value1, w.value2); }},
        {"revive accept", [](G& g, const W&) { return SendReviveAccept(g); }},
        {"revive decline", [](G& g, const W&) { return SendReviveDecline(g); }},
        {"item drop", [](G& g, const W& w) { return SendItemDrop(g, w.value1, w.value2); }},
        {"item position",
         [](G& g, const W& w) { return SendItemPosition(g, w.dir, w.value1, w.value2); }},
        {"equip item", [](G& g, const W& w) { return SendEquipItem(g, w.value1); }},
        {"release item", [](G& g, const W& w) { return SendReleaseItem(g, w.value1); }},
        {"use item", [](G& g, const W& w) { return SendUseItem(g, w.value1); }, true},
        {"use item",
         [](G& g, const W& w) { return SendUseItemAt(g, w.value1, w.value2, w.value3, w.value4); }},
        {"use candy", [](G& g, const W& w) { return SendUseCandy(g, w.value1); }},
        {"magic cast",
         [](G& g, const W& w) { return SendMagicCast(g, w.value1, w.value2, w.value3); }},
        {"use skill", [](G& g, const W& w) { return SendUseSkill(g, w.value1); }},
        {"select skill", [](G& g, const W& w) { return SendSelectSkill(g, w.value1); }},
        {"fish", [](G& g, const W&) { return SendFish(g); }},
        {"give item",
         [](G& g, const W& w) {
             // In this message the bag index travels in dir and the count in value1, unlike a
             // drop, where they are value1 and value2. The same holds for the exchange request
             // below.
             return SendGiveItem(g, w.dir, w.value1, w.value2, w.value3, w.value4);
         }},
        {"exchange request",
         [](G& g, const W& w) {
             return SendExchangeRequest(g, w.dir, w.value1, w.value2, w.value3, w.value4);
         }},
        {"slates combine",
         [](G& g, const W& w) {
             // The sender reads its six slots from the dialog in the game, so the probe is written
             // there first. This needs w.slots to hold six entries, as Allowed() sets up; a
             // message with a kBagItems rule gets an empty list and must not be read like this.
             for (size_t i = 0; i < 6; ++i) g.dialogs[DLG_SLATES].values[i] = w.slots[i];
             return SendSlatesCombine(g);
         }},
        {"mix potion",
         [](G& g, const W& w) {
             // Mixing, manufacturing and crafting share this one dialog. Each caller overwrites
             // all six places, so nothing is left over from the probe or the message before.
             for (size_t i = 0; i < 6; ++i) g.dialogs[DLG_MANUFACTURE].values[i] = w.slots[i];
             return SendMixPotion(g);
         }},
        {"manufacture",
         [](G& g, const W& w) {
             for (size_t i = 0; i < 6; ++i) g.dialogs[DLG_MANUFACTURE].values[i] = w.slots[i];
             // The name of the product is passed as an argument, while the ingredients reach the
             // sender through the dialog.
             return SendManufacture(g, w.text.c_str());
         }},
        {"craft",
         [](G& g, const W& w) {
             for (size_t i = 0; i < 6; ++i) g.dialogs[DLG_MANUFACTURE].values[i] = w.slots[i];
             return SendCraft(g);
         }},
        {"item upgrade", [](G& g, const W& w) { return SendItemUpgrade(g, w.value1); }},
        {"apply stone", [](G& g, const W& w) { return SendApplyStone(g, w.value1, w.value2); }},
        {"recipe craft", [](G& g, const W& w) { return SendRecipeCraft(g, w.value1); }},
        {"recipe buy", [](G& g, const W& w) { return SendRecipeBuy(g, w.value1); }},
        {"enchant extract", [](G& g, const W&) { return SendEnchantExtract(g); }},
        {"enchant upgrade",
         [](G& g, const W& w) { return SendEnchantUpgrade(g, w.value1, w.value2, w.value3); }},
        {"NPC talk", [](G& g, const W& w) { return SendNpcTalk(g, w.value1, w.value2); }},
        {"magic talk closed", [](G& g, const W&) { return SendMagicTalkClosed(g); }},
        {"quest offer accept", [](G& g, const W&) { return SendQuestOfferAccept(g); }},
        {"buy item", [](G& g, const W& w) { return SendBuyItem(g, w.text.c_str(), w.value1); }},
        {"trade shop buy",
         [](G& g, const W& w) { return SendTradeShopBuy(g, w.text.c_str(), w.value1, w.value2); }},
        {"learn magic", [](G& g, const W& w) { return SendLearnMagic(g, w.text.c_str()); }},
        {"sell query",
         [](G& g, const W& w) { return SendSellQuery(g, w.value1, w.value2, w.value3, w.value4); }},
        {"repair query",
         [](G& g, const W& w) { return SendRepairQuery(g, w.value1, w.value2, w.value4); }},
        {"sell item",
         [](G& g, const W& w) { return SendSellItem(g, w.value1, w.value2, w.value3); }},
        {"repair item", [](G& g, const W& w) { return SendRepairItem(g, w.value1); }},
        {"repair all", [](G& g, const W&) { return SendRepairAll(g); }},
        {"sell list",
         [](G& g, const W& w) {
             // Clearing the list first matters because the game lives on from probe to probe: an
             // entry from an earlier one would otherwise be sold along with this one.
             for (CSellListEntry& entry : g.sellList) entry = {-1, 0};
             for (size_t k = 0; k < w.records.size(); ++k) {
                 g.sellList[k] = {w.records[k].bagIndex, w.records[k].count};
             }
             return SendSellList(g);
         }},
        {"warehouse page", [](G& g, const W& w) { return SendWarehousePage(g, w.value1); }},
        {"take bank item", [](G& g, const W& w) { return SendTakeBankItem(g, w.value1); }},
        {"exchange add", [](G& g, const W& w) { return SendExchangeAdd(g, w.value1, w.value2); }},
        {"exchange confirm",
         [](G& g, const W& w) { return SendExchangeConfirm(g, w.value1, w.value2); }},
        {"exchange cancel", [](G& g, const W&) { return SendExchangeCancel(g); }},
        {"create guild",
         [](G& g, const W& w) {
             // This sender takes the guild's name from the game, not from an argument. The copy is
             // cut to the size of the field and terminated, and an empty text leaves an empty
             // name, which is one of the probes for a name. The new name stays in the game for the
             // callers that follow.
             std::snprintf(g.guildName, sizeof g.guildName, "%s", w.text.c_str());
             return SendCreateGuild(g);
         }},
        {"disband guild", [](G& g, const W&) { return SendDisbandGuild(g); }},
        {"guild leave", [](G& g, const W&) { return SendGuildLeave(g); }},
        {"guild join approved",
         [](G& g, const W& w) { return SendGuildJoinApproved(g, w.text.c_str()); }},
        {"guild join refused",
         [](G& g, const W& w) { return SendGuildJoinRefused(g, w.text.c_str()); }},
        {"guild leave approved",
         [](G& g, const W& w) { return SendGuildLeaveApproved(g, w.text.c_str()); }},
        {"guild leave refused",
         [](G& g, const W& w) { return SendGuildLeaveRefused(g, w.text.c_str()); }},
        {"guild online query", [](G& g, const W&) { return SendGuildOnlineQuery(g); }},
        {"book arena", [](G& g, const W& w) { return SendBookArena(g, w.value1); }},
        {"arena tickets", [](G& g, const W&) { return SendArenaTickets(g); }},
        {"citizenship request", [](G& g, const W&) { return SendCitizenshipRequest(g); }},
        {"take prize gold", [](G& g, const W&) { return SendTakePrizeGold(g); }},
        {"play mode change", [](G& g, const W&) { return SendPlayModeChange(g); }},
        {"quest cancel", [](G& g, const W& w) { return SendQuestCancel(g, w.value1); }},
        {"hero item", [](G& g, const W& w) { return SendHeroItem(g, w.value1); }},
        {"special item", [](G& g, const W& w) { return SendDkItem(g, w.value1); }},
        {"teleport list request", [](G& g, const W&) { return SendTeleportListRequest(g); }},
        {"teleport request", [](G& g, const W& w) { return SendTeleportRequest(g, w.value1); }},
        {"party",
         [](G& g, const W& w) {
             // The cast lets numbers outside the named requests reach the sender, which the probes
             // just below and above a range need.
             return SendParty(g, static_cast<PartyRequest>(w.value1), "Brisa");
         }},
        {"party answer",
         [](G& g, const W& w) {
             return SendPartyAnswer(g, static_cast<PartyAnswer>(w.value1), "Brisa");
         }},
        {"friend query",
         [](G& g, const W& w) {
             // The name is the listed friend's: the probe's text goes into the list.
             if (w.value1 >= 0 && w.value1 <= g.friendLast) {
                 // The write is limited to listed rows because the probes include -1 and one past
                 // the last friend, and -1 would write in front of the array. Those two still go
                 // to the sender, which has to refuse them itself.
                 std::snprintf(g.friends[w.value1].name, sizeof g.friends[0].name, "%s",
                               w.text.c_str());
             }
             return SendFriendQuery(g, w.value1);
         }},
        {"hunt bag add", [](G& g, const W& w) { return SendHuntBagAdd(g, w.value1); }},
        {"hunt bag raffle", [](G& g, const W&) { return SendHuntBagRaffle(g); }},
        {"hunt bag take", [](G& g, const W& w) { return SendHuntBagTake(g, w.value1); }},
        {"hunt bag toggle", [](G& g, const W&) { return SendHuntBagToggle(g); }},
        {"hunt bag watch", [](G& g, const W& w) { return SendHuntBagWatch(g, w.value1 == 1); }},
        {"crusade duty", [](G& g, const W& w) { return SendCrusadeDuty(g, w.value1); }},
        {"crusade map query",
         [](G& g, const W& w) { return SendCrusadeMapQuery(g, w.value1, w.text.c_str()); }},
        {"set teleport point",
         [](G& g, const W& w) { return SendSetTeleportPoint(g, w.value1, w.value2); }},
        {"set build point",
         [](G& g, const W& w) { return SendSetBuildPoint(g, w.value1, w.value2); }},
        {"crusade teleport", [](G& g, const W&) { return SendTeleportToCommanderPoint(g); }},
        {"crusade summon",
         [](G& g, const W& w) { return SendCrusadeSummon(g, w.value1, w.value3); }},
        {"quest accept", [](G& g, const W& w) { return SendQuestAccept(g, w.value1); }},
        {"quest reward", [](G& g, const W& w) { return SendQuestReward(g, w.value1); }},
        {"quest enable", [](G& g, const W& w) { return SendQuestEnable(g, w.value1); }},
        {"quest disable", [](G& g, const W& w) { return SendQuestDisable(g, w.value1); }},
        {"quest dismiss", [](G& g, const W& w) { return SendQuestDismiss(g, w.value1); }},
        {"achievement reward", [](G& g, const W&) { return SendAchievementReward(g); }},
        {"stall open",
         [](G& g, const W& w) { return SendStallOpen(g, w.value1, w.value2, w.text.c_str()); }},
        {"stall buy",
         [](G& g, const W& w) { return SendStallBuy(g, w.value1, w.value2, w.text.c_str()); }},
        {"stall item", [](G& g, const W& w) { return SendStallItem(g, w.value1, w.value2); }},
        {"stall state", [](G& g, const W& w) { return SendStallState(g, w.value1); }},
        {"market post item",
         [](G& g, const W& w) {
             // The sender reads the item to post from the game, so the probe replaces the ring
             // that the fixture chose.
             g.marketPlaceBagIndex = w.value1;
             return SendMarketPostItem(g);
         }},
        {"market seller list", [](G& g, const W&) { return SendMarketSellerList(g); }},
        {"market item list", [](G& g, const W&) { return SendMarketItemList(g); }},
        {"market buy item", [](G& g, const W&) { return SendMarketBuyItem(g); }},
        {"trade buy",
         [](G& g, const W& w) { return SendTradeBuy(g, w.value1, w.value2, w.value3); }},
        {"convert balls", [](G& g, const W& w) { return SendConvertBalls(g, w.value1, w.value2); }},
        {"stats change", [](G& g, const W&) { return SendStatsChange(g); }},
        {"rank stats change",
         [](G& g, const W& w) {
             return SendRankStatsChange(g, w.value1, w.value2, w.value3, w.value4);
         }},
    };
}

// One game and one connection serve a whole test, so callers that write to the game leave their
// changes for later ones. The fixture holds one valid thing of each kind that a rule can name, and
// leaves a neighbouring place empty or unlisted for the probes that must fail.
class SentBoundsTest : public ::testing::Test {
  protected:
    SentBoundsTest() : game(std::make_unique<CGame>(client.host())) {
        // The name is copied without a length check, so it has to fit the item's field.
        auto put = [&](int slot, const char* name, int32_t count) {
            game->bagItems[slot] = std::make_unique<CItem>();
            std::strcpy(game->bagItems[slot]->name, name);
            game->bagItems[slot]->count = count;
        };
        put(kArrows, "Arrow", kArrowStack);
        put(kRing, "Ring", 1);
        for (CSellListEntry& entry : game->sellList) entry = {-1, 0};
        // A value of -1 marks a place without an ingredient, so both dialogs start out empty and
        // name nothing in the bag.
        for (int32_t& slot : game->dialogs[DLG_MANUFACTURE].values) slot = -1;
        for (int32_t& slot : game->dialogs[DLG_SLATES].values) slot = -1;
        std::strcpy(game->guildName, "Red Dawn");
        game->marketPlaceBagIndex = kRing;
        // The market senders take no listing as an argument. Creating one here means that a
        // listing counts as selected when they are called.
        game->marketSelectedListing.emplace();
        game->ownQuests.resize(kLastOwnQuest + 1);
        // The friends are stored as the index of the last one, so no 1 is added here, unlike the
        // sizes and counts around it.
        game->friendLast = kLastFriend;
        std::strcpy(game->friends[0].name, "Brisa");
        std::strcpy(game->friends[1].name, "Corin");
        game->huntBag.itemCount = kLastHuntBagRow + 1;
        game->tradeList.resize(kLastTradeRow + 1);
        game->teleportCount = 1;
        game->teleportDestinations[0].id = kDestination;
        game->bankItems[kBankItem] = std::make_unique<CItem>();
        // The helper also fills in the peer, which has its starting value by now, since members
        // are initialised before the constructor's body runs.
        test_support::ConnectGameSocket(client, *game, peer);
    }

    // The messages sent since the last call.
    std::vector<test_support::ClientFrame> Sent() {
        // The game's own scramble key is needed to read the frames back. As a call returns just
        // what is new, the test makes one call per probe, and what it gets belongs to that probe.
        return test_support::ReadClientFrames(*client.host().memoryNet(), peer,
                                              game->clientConfig.scrambleKey);
    }

    // The order matters: the game is built on the client's host, so the client must come first and
    // be destroyed last.
    HeadlessClient client;
    std::unique_ptr<CGame> game;
    platform::PeerId peer = platform::kNoPeer;
};

// It returns a reference, so the same function serves to set a starting value and to change it for
// a probe. Rules about texts or lists have no number of their own and fall through to value1;
// Allowed() asks for the reference before it looks at the kind, and then leaves it alone.
int32_t& ValueOf(Wire& w, Field field) {
    switch (field) {
        case Field::kDir:
            return w.dir;
        case Field::kValue2:
            return w.value2;
        case Field::kValue3:
            return w.value3;
        case Field::kValue4:
            return w.value4;
        default:
            return w.value1;
    }
}

// Values the table lets pass for every rule of the message: the start each probe changes one
// value of.
Wire Allowed(const sent_bounds::Message& m) {
    Wire w;
    w.msgId = m.msgId;
    w.command = m.command;
    // This is a starting point; the test sets it again for each caller, according to the form the
    // sender uses.
    w.hasValue4 = true;
    w.slots.assign(6, -1);
    // The text is set for all messages, whether or not they carry one, and it satisfies a rule
    // that merely asks for a name.
    w.text = "Brisa";
    // The rules are applied in the table's order, so where two of them concern the same field, the
    // later one decides its value.
    for (const Rule& r : m.rules) {
        int32_t& v = ValueOf(w, r.field);
        switch (r.kind) {
            case Kind::kRange:
            case Kind::kClosedOrRange:
            case Kind::kEitherRange:
                // The lower end is a valid choice for all three kinds. For kClosedOrRange it means
                // starting from an open value and not from -1, and for kEitherRange it lies in the
                // first of the two ranges.
                v = r.first;
                break;
            case Kind::kBagItem:
                // The arrows are chosen over the ring because their stack of 5 leaves room for a
                // count rule to be probed above 1 while the bag index stays valid.
                v = kArrows;
                break;
            case Kind::kBagItemOrNone:
                v = -1;
                break;
            case Kind::kStackCount:
                // A count of 1 suits the arrows and the ring alike, so it remains valid when a
                // probe moves the bag index to the ring.
                v = 1;
                break;
            case Kind::kListRow:
                v = 0;
                break;
            case Kind::kBankItem:
                v = kBankItem;
                break;
            case Kind::kDestination:
                v = kDestination;
                break;
            case Kind::kExactText:
                // A rule that demands a certain text replaces the general "Brisa" set above.
                w.text = r.text;
                break;
            case Kind::kSellRecords:
                w.records = {{kArrows, 1}};
                break;
            case Kind::kBagItems:
                w.slots.clear();  // the fixture lists nothing to extract
                break;
            default:
                // Kinds such as kNamed and kIngredients need nothing more, because the text and
                // the six empty slots set at the top already serve them.
                break;
        }
    }
    return w;
}

// A probe carries no expected result. Whether it should be sent is asked of the table when it is
// used, and the label is there to identify it when a test fails.
struct Probe {
    std::string label;
    Wire wire;
};

// The values at the rule's bounds, each in a copy of the allowed values.
std::vector<Probe> ProbesOf(const sent_bounds::Message& m, const Rule& r, int32_t lastRow) {
    const Wire start = Allowed(m);
    std::vector<Probe> probes;
    // Each call starts from a fresh copy of the allowed values and changes one field, so that a
    // refusal can be put down to that field.
    auto value = [&](int32_t v) {
        Probe p{std::string(r.what) + " " + std::to_string(v), start};
        ValueOf(p.wire, r.field) = v;
        probes.push_back(p);
    };
    // It probes both ends and the values just outside them: 1 to 10 gives 0, 1, 10 and 11. An end
    // at the limit of int32_t has no value beyond it, and the guards also keep the arithmetic from
    // overflowing. A range of a single value is probed twice at that value, which does no harm.
    auto range = [&](int32_t first, int32_t last) {
        if (first > INT32_MIN) value(first - 1);
        value(first);
        value(last);
        if (last < INT32_MAX) value(last + 1);
    };
    switch (r.kind) {
        case Kind::kRange:
            range(r.first, r.last);
            break;
        case Kind::kClosedOrRange:
            // When the range starts at 0, the value below it is already -1, so -1 is sent twice.
            // What -2 adds is that closed means -1 alone and not any negative number.
            range(r.first, r.last);
            value(-1);
            value(-2);
            break;
        case Kind::kEitherRange:
            // Both ranges get probes at both ends. With 1 to 3 and 10 to 12 these are 0, 1, 3, 4
            // and 9, 10, 12, 13, so the gap between the ranges is tried from either side.
            range(r.first, r.last);
            range(r.second, r.secondLast);
            break;
        case Kind::kBagItem:
        case Kind::kBagItemOrNone:
            // In turn these are below the bag, an empty slot, past the bag and an item that is
            // there. Whether -1 passes depends on the rule, and the table decides it.
            for (const int32_t v : {-1, 0, 50, kRing}) value(v);
            break;
        case Kind::kStackCount:
            // The bag index stays at the arrows, so the counts 0, 1, 5 and 6 lie around the limits
            // of that stack.
            for (const int32_t v : {0, 1, kArrowStack, kArrowStack + 1}) value(v);
            break;
        case Kind::kListRow:
            // With a last row of 1 this gives -1, 0, 1 and 2. The row comes from LastRowOf() and
            // has to agree with the list that the fixture filled.
            range(0, lastRow);
            break;
        case Kind::kBankItem:
            for (const int32_t v : {-1, kBankItem + 1, 201, kBankItem}) value(v);
            break;
        case Kind::kDestination:
            // The fixture lists one destination, so the first of these is found in the list and
            // the second is not.
            for (const int32_t v : {kDestination, kDestination + 1}) value(v);
            break;
        case Kind::kNamed:
            // An empty text and an ordinary name cover both outcomes of a rule that asks for a
            // name.
            for (const char* text : {"", "Brisa"}) {
                Probe p{std::string(r.what) + " \"" + text + "\"", start};
                p.wire.text = text;
                probes.push_back(p);
            }
            break;
        case Kind::kIngredients:
            for (const int32_t v : {-1, 0, 50, kRing}) {
                Probe p{std::string(r.what) + " " + std::to_string(v), start};
                // The third place is changed while the others stay at -1, so a sender that looked
                // no further than the first place would let the bad slots through.
                p.wire.slots[2] = v;
                probes.push_back(p);
            }
            break;
        case Kind::kSellRecords: {
            // The records cover an unused entry, an empty slot and a slot past the bag, then the
            // arrows with counts of 0, 1, 5 and 6, of which 1 and 5 lie within the stack.
            const Wire::Record records[] = {{-1, 0},
                                            {0, 1},
                                            {50, 1},
                                            {kArrows, 0},
                                            {kArrows, 1},
                                            {kArrows, kArrowStack},
                                            {kArrows, kArrowStack + 1}};
            for (const Wire::Record& record : records) {
                Probe p{std::string(r.what) + " " + std::to_string(record.bagIndex) + " x" +
                            std::to_string(record.count),
                        start};
                // The probe's record replaces the allowed one, so the list that is sent has a
                // single entry, which alone decides the outcome.
                p.wire.records = {record};
                probes.push_back(p);
            }
            break;
        }
        // A kind without probes is still covered by the allowed values, which the test sends once
        // for each caller.
        default:
            break;
    }
    return probes;
}

// The test calls this for all probed rules, including those that have nothing to do with a list;
// the result is then ignored, as kListRow alone uses it. Without a default case, compilers can
// warn when a new list is added and not handled here.
int32_t LastRowOf(sent_bounds::List list) {
    switch (list) {
        case sent_bounds::List::kSkills:
            return 59;  // the skill table's 60 records
        case sent_bounds::List::kOwnQuests:
            return kLastOwnQuest;
        case sent_bounds::List::kFriends:
            return kLastFriend;
        case sent_bounds::List::kStallRows:
            return 18;  // a stall lists 19 items
        case sent_bounds::List::kHuntBag:
            return kLastHuntBagRow;
        case sent_bounds::List::kTradeRows:
            return kLastTradeRow;
    }
    return -1;
}

// Every message of the table has a sender that the test calls, and every caller's message is
// in the table.
TEST_F(SentBoundsTest, EverySenderHasARowInTheTable) {
    for (const sent_bounds::Message& m : sent_bounds::Table()) {
        bool called = false;
        // The comparison goes by name, so two callers for the two forms of one message both count
        // towards the same row.
        for (const Caller& c : Callers()) called = called || std::strcmp(c.message, m.name) == 0;
        // These are not fatal, so a single run names all the messages that lack a caller.
        EXPECT_TRUE(called) << m.name << " has no caller";
    }
    // The other direction catches a caller whose name is misspelt or whose row has been removed
    // from the table.
    for (const Caller& c : Callers()) {
        bool listed = false;
        for (const sent_bounds::Message& m : sent_bounds::Table()) {
            listed = listed || std::strcmp(c.message, m.name) == 0;
        }
        EXPECT_TRUE(listed) << c.message << " has no row in the table";
    }
}

// Each sender with the table's allowed values sends one message, which the table's reader
// decodes whole and passes; then each value at its bounds is sent exactly when the table allows
// it, and what leaves passes the table read back from the bytes.
TEST_F(SentBoundsTest, EachValueAtTheTablesBounds) {
    for (const Caller& caller : Callers()) {
        const sent_bounds::Message* m = nullptr;
        for (const sent_bounds::Message& row : sent_bounds::Table()) {
            // The pointer is used after this loop has ended, so the rows that Table() hands out
            // have to outlast it.
            if (std::strcmp(row.name, caller.message) == 0) m = &row;
        }
        ASSERT_NE(m, nullptr) << caller.message;
        // The allowed values go first, as a probe of their own. They also cover the messages that
        // have no rules at all.
        std::vector<Probe> probes = {{"the allowed values", Allowed(*m)}};
        for (const Rule& r : m->rules) {
            // A rule that is not probed still had its part in Allowed(), so the starting values
            // respect it.
            if (!r.probed) continue;
            const std::vector<Probe> more = ProbesOf(*m, r, LastRowOf(r.list));
            probes.insert(probes.end(), more.begin(), more.end());
        }
        for (Probe& probe : probes) {
            SCOPED_TRACE(std::string(caller.message) + ", " + probe.label);
            probe.wire.hasValue4 = !caller.shortForm;
            // The table is asked before the sender runs, because some callers write the probe into
            // the game's dialogs and lists. An empty answer means that the message is allowed;
            // otherwise it is the reason against it.
            const std::string why = sent_bounds::Refusal(*game, probe.wire);
            const int sent = caller.send(*game, probe.wire);
            // The frames are collected after each probe, even a refused one, so that a message
            // sent by mistake is found here and not blamed on the next probe.
            const std::vector<test_support::ClientFrame> frames = Sent();
            // The sender and the table must agree both ways: it returns 1 for what the table
            // allows and 0 for the rest. The failure text says which way they differ, with the
            // table's reason when something was sent that should not have been.
            EXPECT_EQ(sent, why.empty() ? 1 : 0) << (why.empty() ? "refused" : "sent: " + why);
            // The return value has to match what really left: one message for 1 and none for 0. It
            // is fatal because the lines below read the first frame.
            ASSERT_EQ(frames.size(), static_cast<size_t>(sent));
            if (frames.empty()) continue;
            const std::string& body = frames[0].body;
            // The values are read from the bytes alone, without help from the probe, so this
            // judges the layout as a receiver would find it.
            const std::optional<Wire> read =
                sent_bounds::Decode(reinterpret_cast<const uint8_t*>(body.data()), body.size());
            ASSERT_TRUE(read.has_value()) << "no layout reads " << body.size() << " bytes";
            // The probe passed the table before it was sent, but that says nothing about where the
            // sender put the values. If it laid the count where the bag index belongs, the message
            // read back could name an empty slot and be refused here.
            EXPECT_EQ(sent_bounds::Refusal(*game, *read), "");
        }
    }
}

}  // namespace
