// One named sender per client message: every message the client tells the game server goes out
// through one of these, with typed arguments. Each sender is a row of net/sender_rows.h: its
// message, its sub-code and what each value must be (a bag index that holds an item, a count
// within the item's stack, a page, row, slot or id in its range), checked by one path before any
// byte leaves; an invalid send is refused: nothing is sent, the refusal is logged and counted
// (RefusedSends). Each returns 1 when the builder sent the message, 0 when nothing was sent
// (refused, no socket, a local chat command).
#pragma once

#include <cstdint>

#include "net/sender_rows.h"

class CGame;

// A sender whose message names nothing the caller passes, called as SendKeepAlive(game): its row.
struct PlainSender {
    sender_rows::Row row;
    int operator()(CGame& game) const;
};

// A sender whose message names one value, the body's first, called as
// SendEquipItem(game, bagIndex): its row.
struct ValueSender {
    sender_rows::Row row;
    int operator()(CGame& game, int32_t value) const;
};

// ---- Refused sends ----

// Counts a refusal and logs it: sender names the message, why says what was wrong.
void RefuseSend(CGame& game, const char* sender, const char* why, int32_t value);
// The sends refused for this game object so far (tests and fuzz harnesses read it: a refusal
// means a caller named something invalid).
uint32_t RefusedSends(const CGame& game);

// ---- Connection and world entry ----

extern const PlainSender SendPlayerJoin;
extern const PlainSender SendWorldRequest;
extern const PlainSender SendKeepAlive;
// The window lost (false) or got back (true) the focus.
int SendWindowFocus(CGame& game, bool active);
extern const PlainSender SendDisconnectAck;
extern const PlainSender SendRestart;
extern const PlainSender SendLogout;
extern const PlainSender SendLogoutCancel;
extern const PlainSender SendChangeCity;
// The size of the news file the client holds, 0 when it has none.
extern const ValueSender SendNewsFileSize;

// ---- Moving, looking and talking ----

// A motion request: the motion code, direction 1 to 8 (0 where the motion has none), and the
// motion's values (a target object, cell or spell; value4 only for the two attack motions).
int SendMotionRequest(CGame& game, int8_t motion, int dir, int32_t v1, int32_t v2, int32_t v3,
                      int32_t v4);
// The observer's camera moves one cell in direction 1 to 8.
int SendObserverMove(CGame& game, int dir);
extern const PlainSender SendStatusRequest;
extern const PlainSender SendTopListsRequest;
extern const PlainSender SendCtrlWRequest;
// A chat line as typed (a local command is handled and not sent).
int SendChat(CGame& game, const char* line);
extern const PlainSender SendToggleCombatMode;
extern const PlainSender SendHomeKey;
extern const PlainSender SendSpecialAbility;
int SendMapGoto(CGame& game, int32_t x, int32_t y);
// The owner of the object at that index of the view has no guild name in the cache.
int SendGuildNameQuery(CGame& game, int32_t objectId, int32_t cacheIndex);
extern const PlainSender SendReviveAccept;
extern const PlainSender SendReviveDecline;

// ---- The bag ----

// Drops count pieces of the bag item on the ground.
int SendItemDrop(CGame& game, int32_t bagIndex, int32_t count);
// The bag item moved to (x, y) in the bag panel.
int SendItemPosition(CGame& game, int32_t bagIndex, int32_t x, int32_t y);
extern const ValueSender SendEquipItem;
extern const ValueSender SendReleaseItem;
// Uses the bag item as it is (the short form).
extern const ValueSender SendUseItem;
// Uses the bag item at a clicked cell, or on a target bag item (-1 none) (the long form).
int SendUseItemAt(CGame& game, int32_t bagIndex, int32_t cellX, int32_t cellY,
                  int32_t targetBagIndex);
extern const ValueSender SendUseCandy;
// Casts the spell whose number the server expects (the spell's index plus its offset) at a cell.
int SendMagicCast(CGame& game, int32_t cellX, int32_t cellY, int32_t spell);
extern const ValueSender SendUseSkill;
extern const ValueSender SendSelectSkill;
extern const PlainSender SendFish;
// Gives count pieces of the bag item to the character or NPC at a cell (targetId 0 when the
// target has no id of its own); a deposit is a give to the warehouse keeper.
int SendGiveItem(CGame& game, int32_t bagIndex, int32_t count, int32_t cellX, int32_t cellY,
                 int32_t targetId);
// Offers the bag item to the character at a cell for an exchange.
int SendExchangeRequest(CGame& game, int32_t bagIndex, int32_t count, int32_t cellX, int32_t cellY,
                        int32_t targetId);

// ---- Crafting ----

// The slate dialog's four slots, the manufacture dialog's six ingredients.
extern const PlainSender SendSlatesCombine;
extern const PlainSender SendMixPotion;
int SendManufacture(CGame& game, const char* itemName);
extern const PlainSender SendCraft;
extern const ValueSender SendItemUpgrade;
// Applies a stone of that kind to the bag item.
int SendApplyStone(CGame& game, int32_t bagIndex, int32_t stoneKind);
extern const ValueSender SendRecipeCraft;
extern const ValueSender SendRecipeBuy;
// The enchanting dialog's listed items still in the bag.
extern const PlainSender SendEnchantExtract;
// Upgrades the bag item: the kind and the shard kind or fragment stat.
int SendEnchantUpgrade(CGame& game, int32_t bagIndex, int32_t kind, int32_t value);

// ---- Shops, NPCs and the warehouse ----

// Talks to an NPC of that kind (quest a quest number for the quest officer, -1 the list).
int SendNpcTalk(CGame& game, int32_t kind, int32_t quest);
extern const PlainSender SendMagicTalkClosed;
extern const PlainSender SendQuestOfferAccept;
// Buys quantity pieces of the named item for gold.
int SendBuyItem(CGame& game, const char* itemName, int32_t quantity);
// Buys quantity pieces of the named item in a shop priced in another currency.
int SendTradeShopBuy(CGame& game, const char* itemName, int32_t quantity, int32_t shopValue);
int SendLearnMagic(CGame& game, const char* spellName);
// Asks what the NPC of that kind (its object id) pays for count pieces of the bag item.
int SendSellQuery(CGame& game, int32_t bagIndex, int32_t npcKind, int32_t count, int32_t npcId);
// Asks what the NPC of that kind (its object id) asks for repairing the bag item.
int SendRepairQuery(CGame& game, int32_t bagIndex, int32_t npcKind, int32_t npcId);
// Confirms the sale of count pieces of the bag item at the price offered.
int SendSellItem(CGame& game, int32_t bagIndex, int32_t count, int32_t price);
extern const ValueSender SendRepairItem;
extern const PlainSender SendRepairAll;
// The sell list's items.
extern const PlainSender SendSellList;
extern const ValueSender SendWarehousePage;
extern const ValueSender SendTakeBankItem;

// ---- The exchange ----

int SendExchangeAdd(CGame& game, int32_t bagIndex, int32_t count);
// Confirms the exchange; the first entry's sprite and count name what is confirmed.
int SendExchangeConfirm(CGame& game, int32_t sprite, int32_t count);
extern const PlainSender SendExchangeCancel;

// ---- Guild and city hall ----

extern const PlainSender SendCreateGuild;
extern const PlainSender SendDisbandGuild;
int SendGuildLeave(CGame& game);
// The guild master's answer to a join or leave request of the named player.
int SendGuildJoinApproved(CGame& game, const char* applicant);
int SendGuildJoinRefused(CGame& game, const char* applicant);
int SendGuildLeaveApproved(CGame& game, const char* applicant);
int SendGuildLeaveRefused(CGame& game, const char* applicant);
extern const PlainSender SendGuildOnlineQuery;
// Books arena 1 to 8 for the guild, or takes the booked arena's tickets.
extern const ValueSender SendBookArena;
extern const PlainSender SendArenaTickets;
extern const PlainSender SendCitizenshipRequest;
extern const PlainSender SendTakePrizeGold;
extern const PlainSender SendPlayModeChange;
extern const ValueSender SendQuestCancel;
// Takes hero item number n, or special item 1 to 8.
extern const ValueSender SendHeroItem;
extern const ValueSender SendDkItem;
// The teleport list of the city hall's NPC, and the destination chosen from it.
int SendTeleportListRequest(CGame& game);
extern const ValueSender SendTeleportRequest;

// ---- Party, friends and the hunt bag ----

enum class PartyRequest : int32_t { kWithdraw = 0, kInvite = 1, kListMembers = 2 };
enum class PartyAnswer : int32_t { kRefuse = 0, kAccept = 1, kCancelOwn = 2 };
int SendParty(CGame& game, PartyRequest request, const char* name);
int SendPartyAnswer(CGame& game, PartyAnswer answer, const char* inviter);
// Is friend index (in the friend list) online.
int SendFriendQuery(CGame& game, int32_t index);
extern const ValueSender SendHuntBagAdd;
extern const PlainSender SendHuntBagRaffle;
extern const ValueSender SendHuntBagTake;
extern const PlainSender SendHuntBagToggle;
int SendHuntBagWatch(CGame& game, bool open);

// ---- Crusade ----

// Duty 1 soldier, 2 constructor, 3 commander.
extern const ValueSender SendCrusadeDuty;
int SendCrusadeMapQuery(CGame& game, int32_t kind, const char* mapName);
int SendSetTeleportPoint(CGame& game, int32_t x, int32_t y);
int SendSetBuildPoint(CGame& game, int32_t x, int32_t y);
// Teleports to the point the commander set.
extern const PlainSender SendTeleportToCommanderPoint;
// Summons a unit or builds a structure of that type; mode a value of the commander's dialog.
int SendCrusadeSummon(CGame& game, int32_t type, int32_t mode);

// ---- Quests and achievements ----

extern const ValueSender SendQuestAccept;
// The four requests about one of the character's own quests name its row in the list.
extern const ValueSender SendQuestReward;
extern const ValueSender SendQuestEnable;
extern const ValueSender SendQuestDisable;
extern const ValueSender SendQuestDismiss;
extern const PlainSender SendAchievementReward;

// ---- Stalls, the market and trades ----

// Asks for the stall of the named owner at the clicked cell.
int SendStallOpen(CGame& game, int32_t cellX, int32_t cellY, const char* ownerName);
// Buys a stall row; echo is the value the stall's item notification carried.
int SendStallBuy(CGame& game, int32_t row, int32_t echo, const char* ownerName);
// Puts the bag item on the own stall at a price.
int SendStallItem(CGame& game, int32_t bagIndex, int32_t price);
// The own stall opens for a currency (1 contributions, 2 coins) or closes (-1).
extern const ValueSender SendStallState;
extern const PlainSender SendMarketPostItem;
extern const PlainSender SendMarketSellerList;
extern const PlainSender SendMarketItemList;
extern const PlainSender SendMarketBuyItem;
// Buys amount pieces of a trade list's row, a list of that kind.
int SendTradeBuy(CGame& game, int32_t listKind, int32_t row, int32_t amount);
int SendConvertBalls(CGame& game, int32_t ballKind, int32_t amount);

// ---- Character ----

// The stat changes chosen in the level-up and majesty dialogs.
extern const PlainSender SendStatsChange;
int SendRankStatsChange(CGame& game, int32_t str, int32_t dex, int32_t intelligence, int32_t mag);
