// The named senders of shops, NPCs, the warehouse, the exchange, the guild and the city hall,
// the party, friends and the hunt bag, the crusade, and quests.
#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/send_checks.h"
#include "net/senders.h"

using send_checks::BagItem;
using send_checks::Named;
using send_checks::StackCount;
using send_checks::Within;

namespace {

// The warehouse shows ten pages.
constexpr int32_t kLastWarehousePage = 9;
// Arenas and special items are numbered 1 to 8.
constexpr int32_t kLastArena = 8;
constexpr int32_t kLastDkItem = 8;
// Crusade duties: 1 soldier, 2 constructor, 3 commander.
constexpr int32_t kLastCrusadeDuty = 3;
// The hunt bag's rows.
constexpr int32_t kHuntBagRows = 24;

int32_t LastIndex(size_t size) {
    return static_cast<int32_t>(size) - 1;
}

// A sale or repair query of a bag item to an NPC that has an id.
int SendShopQuery(CGame& game, const char* sender, uint16_t command, int32_t bagIndex,
                  int32_t npcKind, int32_t count, int32_t npcId) {
    const CItem* const item = BagItem(game, sender, bagIndex);
    if (item == nullptr || !Within(game, sender, "NPC id", npcId, 0, INT32_MAX)) return 0;
    return SendTextCommand(game, command, 0, bagIndex, npcKind, count, item->name, npcId);
}

// A guild master's answer to a player's request.
int SendGuildAnswer(CGame& game, const char* sender, uint16_t command, const char* applicant) {
    if (!Named(game, sender, "applicant", applicant)) return 0;
    return SendTextCommand(game, command, 0, 0, 0, 0, applicant, 0);
}

// A crusade point set on the middleland map.
int SendCrusadePoint(CGame& game, uint16_t command, int32_t x, int32_t y) {
    return SendTextCommand(game, command, 0, x, y, 0, "middleland", 0);
}

}  // namespace

// ---- Shops, NPCs and the warehouse ----

int SendNpcTalk(CGame& game, int32_t kind, int32_t quest) {
    if (!Within(game, "NPC talk", "quest", quest, -1, INT32_MAX)) return 0;
    return SendCommand(game, CMD_NPC_TALK, kind, quest);
}

int SendMagicTalkClosed(CGame& game) {
    return SendCommand(game, CMD_MAGIC_TALK_CLOSED);
}

int SendQuestOfferAccept(CGame& game) {
    return SendCommand(game, CMD_QUEST_OFFER_ACCEPT);
}

int SendBuyItem(CGame& game, const char* itemName, int32_t quantity) {
    if (!Named(game, "buy item", "item name", itemName) ||
        !Within(game, "buy item", "quantity", quantity, 1, INT32_MAX)) {
        return 0;
    }
    return SendTextCommand(game, CMD_BUY_ITEM, 0, quantity, 0, 0, itemName, 0);
}

int SendTradeShopBuy(CGame& game, const char* itemName, int32_t quantity, int32_t shopValue) {
    if (!Named(game, "trade shop buy", "item name", itemName) ||
        !Within(game, "trade shop buy", "quantity", quantity, 1, INT32_MAX)) {
        return 0;
    }
    return SendTextCommand(game, CMD_TRADE_SHOP_BUY, 0, quantity, shopValue, 0, itemName, 0);
}

int SendLearnMagic(CGame& game, const char* spellName) {
    if (!Named(game, "learn magic", "spell name", spellName)) return 0;
    return SendTextCommand(game, CMD_LEARN_MAGIC, 0, 0, 0, 0, spellName, 0);
}

int SendSellQuery(CGame& game, int32_t bagIndex, int32_t npcKind, int32_t count, int32_t npcId) {
    const CItem* const item = BagItem(game, "sell query", bagIndex);
    if (item == nullptr || !StackCount(game, "sell query", *item, count)) return 0;
    return SendShopQuery(game, "sell query", CMD_SELL_QUERY, bagIndex, npcKind, count, npcId);
}

int SendRepairQuery(CGame& game, int32_t bagIndex, int32_t npcKind, int32_t npcId) {
    return SendShopQuery(game, "repair query", CMD_REPAIR_QUERY, bagIndex, npcKind, 0, npcId);
}

int SendSellItem(CGame& game, int32_t bagIndex, int32_t count, int32_t price) {
    // The price is what the shop offered: any amount, not a count.
    const CItem* const item = BagItem(game, "sell item", bagIndex);
    if (item == nullptr || !StackCount(game, "sell item", *item, count)) return 0;
    return SendTextCommand(game, CMD_SELL_ITEM, 0, bagIndex, count, price, item->name, 0);
}

int SendRepairItem(CGame& game, int32_t bagIndex) {
    const CItem* const item = BagItem(game, "repair item", bagIndex);
    if (item == nullptr) return 0;
    return SendTextCommand(game, CMD_REPAIR_ITEM, 0, bagIndex, 0, 0, item->name, 0);
}

int SendRepairAll(CGame& game) {
    return SendCommand(game, CMD_REPAIR_ALL);
}

int SendSellList(CGame& game) {
    for (const CSellListEntry& entry : game.sellList) {
        if (entry.bagSlot == -1) continue;
        const CItem* const item = BagItem(game, "sell list", entry.bagSlot);
        if (item == nullptr || !StackCount(game, "sell list", *item, entry.count)) return 0;
    }
    return game.SendGameMessage(MSG_SELL_LIST, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendWarehousePage(CGame& game, int32_t page) {
    if (!Within(game, "warehouse page", "page", page, 0, kLastWarehousePage)) return 0;
    return SendCommand(game, CMD_WAREHOUSE_PAGE, page);
}

int SendTakeBankItem(CGame& game, int32_t warehouseSlot) {
    const int32_t last = LastIndex(game.bankItems.size());
    if (!Within(game, "take bank item", "warehouse slot", warehouseSlot, 0, last)) return 0;
    if (game.bankItems[static_cast<size_t>(warehouseSlot)] == nullptr) {
        RefuseSend(game, "take bank item", "no item in the warehouse slot", warehouseSlot);
        return 0;
    }
    return game.SendGameMessage(MSG_TAKE_BANK_ITEM, 0, 0, warehouseSlot, 0, 0, nullptr, 0);
}

// ---- The exchange ----

int SendExchangeAdd(CGame& game, int32_t bagIndex, int32_t count) {
    const CItem* const item = BagItem(game, "exchange add", bagIndex);
    if (item == nullptr || !StackCount(game, "exchange add", *item, count)) return 0;
    return SendCommand(game, CMD_EXCHANGE_ADD, bagIndex, count);
}

int SendExchangeConfirm(CGame& game, int32_t sprite, int32_t count) {
    return SendCommand(game, CMD_EXCHANGE_CONFIRM, sprite, count);
}

int SendExchangeCancel(CGame& game) {
    return SendCommand(game, CMD_EXCHANGE_CANCEL);
}

// ---- Guild and city hall ----

int SendCreateGuild(CGame& game) {
    if (!Named(game, "create guild", "guild name", game.guildName)) return 0;
    return game.SendGameMessage(MSG_CREATE_GUILD, CMD_CONFIRM, 0, 0, 0, 0, nullptr, 0);
}

int SendDisbandGuild(CGame& game) {
    return game.SendGameMessage(MSG_DISBAND_GUILD, CMD_CONFIRM, 0, 0, 0, 0, nullptr, 0);
}

int SendGuildLeave(CGame& game) {
    return SendTextCommand(game, CMD_GUILD_LEAVE, 0, 0, 0, 0, "", 0);
}

int SendGuildJoinApproved(CGame& game, const char* applicant) {
    return SendGuildAnswer(game, "guild join approved", CMD_GUILD_JOIN_APPROVED, applicant);
}

int SendGuildJoinRefused(CGame& game, const char* applicant) {
    return SendGuildAnswer(game, "guild join refused", CMD_GUILD_JOIN_REFUSED, applicant);
}

int SendGuildLeaveApproved(CGame& game, const char* applicant) {
    return SendGuildAnswer(game, "guild leave approved", CMD_GUILD_LEAVE_APPROVED, applicant);
}

int SendGuildLeaveRefused(CGame& game, const char* applicant) {
    return SendGuildAnswer(game, "guild leave refused", CMD_GUILD_LEAVE_REFUSED, applicant);
}

int SendGuildOnlineQuery(CGame& game) {
    return SendCommand(game, CMD_GUILD_ONLINE_QUERY);
}

int SendBookArena(CGame& game, int32_t arena) {
    if (!Within(game, "book arena", "arena", arena, 1, kLastArena)) return 0;
    return game.SendGameMessage(MSG_BOOK_ARENA, 0, 0, arena, 0, 0, nullptr, 0);
}

int SendArenaTickets(CGame& game) {
    return SendCommand(game, CMD_ARENA_TICKETS);
}

int SendCitizenshipRequest(CGame& game) {
    return game.SendGameMessage(MSG_CITIZENSHIP_REQUEST, CMD_CONFIRM, 0, 0, 0, 0, nullptr, 0);
}

int SendTakePrizeGold(CGame& game) {
    return SendCommand(game, CMD_TAKE_PRIZE_GOLD);
}

int SendPlayModeChange(CGame& game) {
    return SendCommand(game, CMD_PLAY_MODE_CHANGE);
}

int SendQuestCancel(CGame& game, int32_t questKind) {
    return SendCommand(game, CMD_QUEST_CANCEL, questKind);
}

int SendHeroItem(CGame& game, int32_t number) {
    if (!Within(game, "hero item", "item number", number, 1, INT32_MAX)) return 0;
    return SendCommand(game, CMD_HERO_ITEM, number);
}

int SendDkItem(CGame& game, int32_t number) {
    if (!Within(game, "special item", "item number", number, 1, kLastDkItem)) return 0;
    return SendCommand(game, CMD_DK_ITEM, number);
}

int SendTeleportListRequest(CGame& game) {
    return game.SendGameMessage(MSG_TELEPORT_LIST_REQUEST, 0, 0, 1, 0, 0, nullptr, 0);
}

int SendTeleportRequest(CGame& game, int32_t destination) {
    for (int32_t i = 0; i < game.teleportCount; ++i) {
        if (game.teleportDestinations[i].id == destination) {
            return game.SendGameMessage(MSG_TELEPORT_REQUEST, 0, 0, destination, 0, 0, nullptr, 0);
        }
    }
    RefuseSend(game, "teleport request", "destination not in the list", destination);
    return 0;
}

// ---- Party, friends and the hunt bag ----

int SendParty(CGame& game, PartyRequest request, const char* name) {
    return SendTextCommand(game, CMD_PARTY, 0, static_cast<int32_t>(request), 0, 0, name, 0);
}

int SendPartyAnswer(CGame& game, PartyAnswer answer, const char* inviter) {
    return SendTextCommand(game, CMD_PARTY_ANSWER, 0, static_cast<int32_t>(answer), 0, 0, inviter,
                           0);
}

int SendFriendQuery(CGame& game, int32_t index) {
    if (!Within(game, "friend query", "friend index", index, 0, game.friendLast) ||
        !Named(game, "friend query", "friend name", game.friends[index].name)) {
        return 0;
    }
    return SendTextCommand(game, CMD_FRIEND_QUERY, 0, index, 0, 0, game.friends[index].name, 0);
}

int SendHuntBagAdd(CGame& game, int32_t bagIndex) {
    if (BagItem(game, "hunt bag add", bagIndex) == nullptr) return 0;
    return SendCommand(game, CMD_HUNT_BAG_ADD, bagIndex);
}

int SendHuntBagRaffle(CGame& game) {
    return SendCommand(game, CMD_HUNT_BAG_RAFFLE);
}

int SendHuntBagTake(CGame& game, int32_t row) {
    if (!Within(game, "hunt bag take", "row", row, 0, kHuntBagRows - 1)) return 0;
    return SendCommand(game, CMD_HUNT_BAG_TAKE, row);
}

int SendHuntBagToggle(CGame& game) {
    return SendCommand(game, CMD_HUNT_BAG_TOGGLE);
}

int SendHuntBagWatch(CGame& game, bool open) {
    return SendCommand(game, CMD_HUNT_BAG_WATCH, open ? 1 : 0);
}

// ---- Crusade ----

int SendCrusadeDuty(CGame& game, int32_t duty) {
    if (!Within(game, "crusade duty", "duty", duty, 1, kLastCrusadeDuty)) return 0;
    return SendCommand(game, CMD_CRUSADE_DUTY, duty);
}

int SendCrusadeMapQuery(CGame& game, int32_t kind, const char* mapName) {
    if (!Named(game, "crusade map query", "map name", mapName)) return 0;
    return SendTextCommand(game, CMD_CRUSADE_MAP_QUERY, 0, kind, 0, 0, mapName, 0);
}

int SendSetTeleportPoint(CGame& game, int32_t x, int32_t y) {
    return SendCrusadePoint(game, CMD_SET_TELEPORT_POINT, x, y);
}

int SendSetBuildPoint(CGame& game, int32_t x, int32_t y) {
    return SendCrusadePoint(game, CMD_SET_BUILD_POINT, x, y);
}

int SendTeleportToCommanderPoint(CGame& game) {
    return SendCommand(game, CMD_CRUSADE_TELEPORT);
}

int SendCrusadeSummon(CGame& game, int32_t type, int32_t mode) {
    return SendCommand(game, CMD_CRUSADE_SUMMON, type, 1, mode);
}

// ---- Quests and achievements ----

namespace {

// The four requests about one of the character's own quests name its row in the list.
int SendOwnQuestRequest(CGame& game, const char* sender, uint32_t msgId, int32_t row) {
    if (!Within(game, sender, "quest row", row, 0, LastIndex(game.ownQuests.size()))) return 0;
    return game.SendGameMessage(msgId, 0, 0, row, 0, 0, nullptr, 0);
}

}  // namespace

int SendQuestAccept(CGame& game, int32_t questId) {
    return game.SendGameMessage(MSG_QUEST_ACCEPT, 0, 0, questId, 0, 0, nullptr, 0);
}

int SendQuestReward(CGame& game, int32_t row) {
    return SendOwnQuestRequest(game, "quest reward", MSG_QUEST_REWARD, row);
}

int SendQuestEnable(CGame& game, int32_t row) {
    return SendOwnQuestRequest(game, "quest enable", MSG_QUEST_ENABLE, row);
}

int SendQuestDisable(CGame& game, int32_t row) {
    return SendOwnQuestRequest(game, "quest disable", MSG_QUEST_DISABLE, row);
}

int SendQuestDismiss(CGame& game, int32_t row) {
    return SendOwnQuestRequest(game, "quest dismiss", MSG_QUEST_DISMISS, row);
}

int SendAchievementReward(CGame& game) {
    return SendCommand(game, CMD_ACHIEVEMENT_REWARD);
}
