// The named senders of shops, NPCs, the warehouse, the exchange, the guild and the city hall,
// the party, friends and the hunt bag, the crusade, and quests.
#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/sender_rows.h"
#include "net/senders.h"

using namespace sender_rows;
using enum sender_rows::Field;

namespace {

// The warehouse shows ten pages.
constexpr int32_t kLastWarehousePage = 9;
// Arenas and special items are numbered 1 to 8.
constexpr int32_t kLastArena = 8;
// SendDkItem takes 1 up to this value, so 0 and 9 lie outside the range, as they do for arenas.
constexpr int32_t kLastDkItem = 8;
// Crusade duties: 1 soldier, 2 constructor, 3 commander.
constexpr int32_t kLastCrusadeDuty = 3;
// The hunt bag shows at most 24 rows.
constexpr int32_t kHuntBagRows = 24;
// Hero items are numbered 1 to 7, the edition's 101 to 106.
constexpr int32_t kLastHeroItem = 7;
// The edition's numbers form a second range of their own, which is why SendHeroItem needs a rule
// with two pairs of bounds instead of one.
constexpr int32_t kFirstEditionHeroItem = 101;
constexpr int32_t kLastEditionHeroItem = 106;
// Quest kinds: 1 contribution, 2 item reward, 3 stated reward.
constexpr int32_t kLastQuestKind = 3;

// friendLast is already the index of the last friend and not a count, so nothing is subtracted
// here. SendFriendQuery tests index <= game.friendLast in the same sense, and a value below 0
// leaves no index listed.
int32_t LastFriend(const CGame& game) {
    return game.friendLast;
}

// The rows the hunt bag lists: its items, as many as it shows.
int32_t LastHuntBagRow(const CGame& game) {
    // The count is brought into 0 to 24 and then turned into the last row's index. 30 items give
    // 24 - 1 = 23, 5 items give 4, and an empty bag or a negative count gives -1, which leaves no
    // row to name.
    const int32_t count = game.huntBag.itemCount;
    return (count < 0 ? 0 : count > kHuntBagRows ? kHuntBagRows : count) - 1;
}

// The size is cast to a signed type before 1 is taken off, so an empty list gives -1 and does not
// wrap around to a huge unsigned number.
int32_t LastOwnQuest(const CGame& game) {
    return static_cast<int32_t>(game.ownQuests.size()) - 1;
}

// Each item of the sell list still in the bag, its count within the stack.
bool SellListHoldsItems(CGame& game, const char* sender) {
    for (const CSellListEntry& entry : game.sellList) {
        // A slot of -1 marks an entry without an item. It is skipped and does not end the loop, so
        // entries after a gap are still checked.
        if (entry.bagSlot == -1) continue;
        const CItem* const item = BagItem(game, sender, entry.bagSlot);
        // The null test has to come first, because StackCount takes the item by reference. The
        // first entry that fails ends the check, and with it the whole list is refused.
        if (item == nullptr || !StackCount(game, sender, *item, entry.count)) return false;
    }
    // A list whose entries are all -1 also arrives here, since skipped entries count neither for
    // nor against the result.
    return true;
}

// The name comes from the game object and not from an argument. This has the same signature as
// SellListHoldsItems, so that the row of SendCreateGuild can carry it as its check.
bool GuildNamed(CGame& game, const char* sender) {
    return Named(game, sender, "guild name", game.guildName);
}

// A guild master's answer to a player's request names the player.
constexpr Row GuildAnswerRow(const char* name, uint16_t command) {
    // The one rule is about the text, which is where the four senders of these answers put the
    // player's name. The numeric values are left without a rule.
    return {name, MSG_COMMON_COMMAND, command, {NamedText("applicant")}};
}

// The four answers differ only in their name and command. The message id and the rule on the
// applicant come from GuildAnswerRow, so a change there reaches all of them.
constexpr Row kGuildJoinApproved = GuildAnswerRow("guild join approved", CMD_GUILD_JOIN_APPROVED);
constexpr Row kGuildJoinRefused = GuildAnswerRow("guild join refused", CMD_GUILD_JOIN_REFUSED);
constexpr Row kGuildLeaveApproved =
    GuildAnswerRow("guild leave approved", CMD_GUILD_LEAVE_APPROVED);
constexpr Row kGuildLeaveRefused = GuildAnswerRow("guild leave refused", CMD_GUILD_LEAVE_REFUSED);

// A crusade point set on the middleland map.
int SendCrusadePoint(CGame& game, const Row& row, int32_t x, int32_t y) {
    // The map name is fixed here, so callers bring only the coordinates. Both rows passed in are
    // built without field rules, which means that x and y go to Send as given.
    return Send(game, row, {.value1 = x, .value2 = y, .text = "middleland"});
}

// The two point rows are told apart by their command alone. They stand outside the senders because
// SendCrusadePoint takes the row as a parameter.
constexpr Row kSetTeleportPoint{"set teleport point", MSG_COMMON_COMMAND, CMD_SET_TELEPORT_POINT};
constexpr Row kSetBuildPoint{"set build point", MSG_COMMON_COMMAND, CMD_SET_BUILD_POINT};

// The four requests about one of the character's own quests name its row in the list.
constexpr Row OwnQuestRow(const char* name, uint32_t msgId) {
    // The command is 0 because the message id already tells the four requests apart. The bound is
    // handed over as a function and not as a number, since the row is a constant while the quest
    // list changes during play.
    return {name, msgId, 0, {ListRowAt(kValue1, "quest row", LastOwnQuest)}};
}

}  // namespace

// ---- Shops, NPCs and the warehouse ----

const PlainSender SendMagicTalkClosed{
    {"magic talk closed", MSG_COMMON_COMMAND, CMD_MAGIC_TALK_CLOSED}};
const PlainSender SendQuestOfferAccept{
    {"quest offer accept", MSG_COMMON_COMMAND, CMD_QUEST_OFFER_ACCEPT}};
// The caller gives only the bag slot. The row asks for the item's name as the body text, so the
// name is not passed in beside the slot.
const ValueSender SendRepairItem{{"repair item",
                                  MSG_COMMON_COMMAND,
                                  CMD_REPAIR_ITEM,
                                  {BagItemAt(kValue1)},
                                  BodyText::kItemName}};
const PlainSender SendRepairAll{{"repair all", MSG_COMMON_COMMAND, CMD_REPAIR_ALL}};
// What is sold stands in game.sellList and not in the sender's values, so there are no field
// rules, and SellListHoldsItems goes through the list instead. The two empty braces keep the
// places of the field rules and the body text in front of it.
const PlainSender SendSellList{{"sell list", MSG_SELL_LIST, 0, {}, {}, SellListHoldsItems}};
// Pages count from 0, so the ten pages are 0 to 9 and a page of 10 is out of range.
const ValueSender SendWarehousePage{{"warehouse page",
                                     MSG_COMMON_COMMAND,
                                     CMD_WAREHOUSE_PAGE,
                                     {WithinAt(kValue1, "page", 0, kLastWarehousePage)}}};
const ValueSender SendTakeBankItem{
    {"take bank item", MSG_TAKE_BANK_ITEM, 0, {BankItemAt(kValue1)}}};

// A quest of -1 is accepted and -2 is not. With INT32_MAX as the upper end, only the lower bound
// limits anything, and the kind in value1 has no rule.
int SendNpcTalk(CGame& game, int32_t kind, int32_t quest) {
    static constexpr Row kRow{
        "NPC talk", MSG_COMMON_COMMAND, CMD_NPC_TALK, {WithinAt(kValue2, "quest", -1, INT32_MAX)}};
    return Send(game, kRow, {.value1 = kind, .value2 = quest});
}

// The quantity starts at 1, so a purchase of 0 or of a negative count does not fit the rule. The
// upper end is left open by INT32_MAX.
int SendBuyItem(CGame& game, const char* itemName, int32_t quantity) {
    static constexpr Row kRow{
        "buy item",
        MSG_COMMON_COMMAND,
        CMD_BUY_ITEM,
        {NamedText("item name"), WithinAt(kValue1, "quantity", 1, INT32_MAX)}};
    return Send(game, kRow, {.value1 = quantity, .text = itemName});
}

// This has the same rules as SendBuyItem, with shopValue added in value2. No rule covers that
// value, so it is passed on as the caller gave it.
int SendTradeShopBuy(CGame& game, const char* itemName, int32_t quantity, int32_t shopValue) {
    static constexpr Row kRow{
        "trade shop buy",
        MSG_COMMON_COMMAND,
        CMD_TRADE_SHOP_BUY,
        {NamedText("item name"), WithinAt(kValue1, "quantity", 1, INT32_MAX)}};
    return Send(game, kRow, {.value1 = quantity, .value2 = shopValue, .text = itemName});
}

int SendLearnMagic(CGame& game, const char* spellName) {
    static constexpr Row kRow{
        "learn magic", MSG_COMMON_COMMAND, CMD_LEARN_MAGIC, {NamedText("spell name")}};
    return Send(game, kRow, {.text = spellName});
}

// A sale query names the NPC's kind before the count (the bytes the server reads).
int SendSellQuery(CGame& game, int32_t bagIndex, int32_t npcKind, int32_t count, int32_t npcId) {
    // The rules cover values 1, 3 and 4. The NPC's kind in value2 has none, so a new rule for the
    // count must name kValue3 and not the field next to the slot.
    static constexpr Row kRow{
        "sell query",
        MSG_COMMON_COMMAND,
        CMD_SELL_QUERY,
        {BagItemAt(kValue1), StackCountAt(kValue3), NotNegativeAt(kValue4, "NPC id")},
        BodyText::kItemName};
    return Send(game, kRow,
                {.value1 = bagIndex, .value2 = npcKind, .value3 = count, .value4 = npcId});
}

// The fields lie as in SendSellQuery, with the NPC's id in value4. A repair has no count, so
// value3 is not given and keeps its default.
int SendRepairQuery(CGame& game, int32_t bagIndex, int32_t npcKind, int32_t npcId) {
    static constexpr Row kRow{"repair query",
                              MSG_COMMON_COMMAND,
                              CMD_REPAIR_QUERY,
                              {BagItemAt(kValue1), NotNegativeAt(kValue4, "NPC id")},
                              BodyText::kItemName};
    return Send(game, kRow, {.value1 = bagIndex, .value2 = npcKind, .value4 = npcId});
}

// The count travels in value2 here but in value3 in SendSellQuery, so the two stack rules name
// different fields and the rows cannot be exchanged.
int SendSellItem(CGame& game, int32_t bagIndex, int32_t count, int32_t price) {
    // The price is what the shop offered: any amount, not a count.
    static constexpr Row kRow{"sell item",
                              MSG_COMMON_COMMAND,
                              CMD_SELL_ITEM,
                              {BagItemAt(kValue1), StackCountAt(kValue2)},
                              BodyText::kItemName};
    return Send(game, kRow, {.value1 = bagIndex, .value2 = count, .value3 = price});
}

// ---- The exchange ----

const PlainSender SendExchangeCancel{{"exchange cancel", MSG_COMMON_COMMAND, CMD_EXCHANGE_CANCEL}};

// The slot and count follow the same rules as in SendSellItem, but this row does not ask for the
// item's name as body text.
int SendExchangeAdd(CGame& game, int32_t bagIndex, int32_t count) {
    static constexpr Row kRow{"exchange add",
                              MSG_COMMON_COMMAND,
                              CMD_EXCHANGE_ADD,
                              {BagItemAt(kValue1), StackCountAt(kValue2)}};
    return Send(game, kRow, {.value1 = bagIndex, .value2 = count});
}

// This row has no field rules: the sprite and the count reach Send unchecked by it, whereas
// SendExchangeAdd ties its values to the bag.
int SendExchangeConfirm(CGame& game, int32_t sprite, int32_t count) {
    static constexpr Row kRow{"exchange confirm", MSG_COMMON_COMMAND, CMD_EXCHANGE_CONFIRM};
    return Send(game, kRow, {.value1 = sprite, .value2 = count});
}

// ---- Guild and city hall ----

const PlainSender SendCreateGuild{
    {"create guild", MSG_CREATE_GUILD, CMD_CONFIRM, {}, {}, GuildNamed}};
// Creating a guild, disbanding it and requesting citizenship share the command CMD_CONFIRM, so the
// message id is what tells them apart.
const PlainSender SendDisbandGuild{{"disband guild", MSG_DISBAND_GUILD, CMD_CONFIRM}};
const PlainSender SendGuildOnlineQuery{
    {"guild online query", MSG_COMMON_COMMAND, CMD_GUILD_ONLINE_QUERY}};
// Arenas count from 1, unlike the warehouse pages, so 0 is not a valid choice.
const ValueSender SendBookArena{
    {"book arena", MSG_BOOK_ARENA, 0, {WithinAt(kValue1, "arena", 1, kLastArena)}}};
const PlainSender SendArenaTickets{{"arena tickets", MSG_COMMON_COMMAND, CMD_ARENA_TICKETS}};
const PlainSender SendCitizenshipRequest{
    {"citizenship request", MSG_CITIZENSHIP_REQUEST, CMD_CONFIRM}};
const PlainSender SendTakePrizeGold{{"take prize gold", MSG_COMMON_COMMAND, CMD_TAKE_PRIZE_GOLD}};
const PlainSender SendPlayModeChange{
    {"play mode change", MSG_COMMON_COMMAND, CMD_PLAY_MODE_CHANGE}};
const ValueSender SendQuestCancel{{"quest cancel",
                                   MSG_COMMON_COMMAND,
                                   CMD_QUEST_CANCEL,
                                   {WithinAt(kValue1, "quest kind", 1, kLastQuestKind)}}};
// Two separate ranges are accepted: 7 and 101 pass, while 8 and 100 fall between them and do not.
const ValueSender SendHeroItem{{"hero item",
                                MSG_COMMON_COMMAND,
                                CMD_HERO_ITEM,
                                {WithinEitherAt(kValue1, "item number", 1, kLastHeroItem,
                                                kFirstEditionHeroItem, kLastEditionHeroItem)}}};
const ValueSender SendDkItem{{"special item",
                              MSG_COMMON_COMMAND,
                              CMD_DK_ITEM,
                              {WithinAt(kValue1, "item number", 1, kLastDkItem)}}};
const ValueSender SendTeleportRequest{
    {"teleport request", MSG_TELEPORT_REQUEST, 0, {ListedDestinationAt(kValue1)}}};

int SendGuildLeave(CGame& game) {
    static constexpr Row kRow{"guild leave", MSG_COMMON_COMMAND, CMD_GUILD_LEAVE};
    // The long form, with an empty text.
    return Send(game, kRow, {.text = ""});
}

// This sender and the three after it differ only in the row they pass. The applicant travels as
// the text, where the rule set in GuildAnswerRow applies to it.
int SendGuildJoinApproved(CGame& game, const char* applicant) {
    return Send(game, kGuildJoinApproved, {.text = applicant});
}

int SendGuildJoinRefused(CGame& game, const char* applicant) {
    return Send(game, kGuildJoinRefused, {.text = applicant});
}

int SendGuildLeaveApproved(CGame& game, const char* applicant) {
    return Send(game, kGuildLeaveApproved, {.text = applicant});
}

int SendGuildLeaveRefused(CGame& game, const char* applicant) {
    return Send(game, kGuildLeaveRefused, {.text = applicant});
}

int SendTeleportListRequest(CGame& game) {
    static constexpr Row kRow{"teleport list request", MSG_TELEPORT_LIST_REQUEST};
    // 1 asks for the list of the city hall's NPC.
    return Send(game, kRow, {.value1 = 1});
}

// ---- Party, friends and the hunt bag ----

const ValueSender SendHuntBagAdd{
    {"hunt bag add", MSG_COMMON_COMMAND, CMD_HUNT_BAG_ADD, {BagItemAt(kValue1)}}};
const PlainSender SendHuntBagRaffle{{"hunt bag raffle", MSG_COMMON_COMMAND, CMD_HUNT_BAG_RAFFLE}};
// The bound comes from a function, so it follows what the bag holds at the time and not a fixed
// count of 24 rows.
const ValueSender SendHuntBagTake{{"hunt bag take",
                                   MSG_COMMON_COMMAND,
                                   CMD_HUNT_BAG_TAKE,
                                   {ListRowAt(kValue1, "row", LastHuntBagRow)}}};
const PlainSender SendHuntBagToggle{{"hunt bag toggle", MSG_COMMON_COMMAND, CMD_HUNT_BAG_TOGGLE}};

// The request is sent as the number of its enum value. The row sets no rule on the name, so the
// caller has to give one wherever the request needs it.
int SendParty(CGame& game, PartyRequest request, const char* name) {
    static constexpr Row kRow{"party", MSG_COMMON_COMMAND, CMD_PARTY};
    return Send(game, kRow, {.value1 = static_cast<int32_t>(request), .text = name});
}

// As in SendParty, the enum value becomes value1 and the name goes along without a rule of the
// row.
int SendPartyAnswer(CGame& game, PartyAnswer answer, const char* inviter) {
    static constexpr Row kRow{"party answer", MSG_COMMON_COMMAND, CMD_PARTY_ANSWER};
    return Send(game, kRow, {.value1 = static_cast<int32_t>(answer), .text = inviter});
}

int SendFriendQuery(CGame& game, int32_t index) {
    static constexpr Row kRow{
        "friend query",
        MSG_COMMON_COMMAND,
        CMD_FRIEND_QUERY,
        {ListRowAt(kValue1, "friend index", LastFriend), NamedText("friend name")}};
    // The friend's name is read only once the index is known to be listed.
    const bool listed = index >= 0 && index <= game.friendLast;
    // With friendLast at 4, index 4 sends friends[4].name, while index 5 or -1 passes a null text
    // together with the bad index and leaves the refusal to the row's rules.
    return Send(game, kRow, {.value1 = index, .text = listed ? game.friends[index].name : nullptr});
}

// The wanted state is sent as 1 or 0, so the message itself says whether the bag is open.
int SendHuntBagWatch(CGame& game, bool open) {
    static constexpr Row kRow{"hunt bag watch", MSG_COMMON_COMMAND, CMD_HUNT_BAG_WATCH};
    return Send(game, kRow, {.value1 = open ? 1 : 0});
}

// ---- Crusade ----

const ValueSender SendCrusadeDuty{{"crusade duty",
                                   MSG_COMMON_COMMAND,
                                   CMD_CRUSADE_DUTY,
                                   {WithinAt(kValue1, "duty", 1, kLastCrusadeDuty)}}};
const PlainSender SendTeleportToCommanderPoint{
    {"crusade teleport", MSG_COMMON_COMMAND, CMD_CRUSADE_TELEPORT}};

// Only the map name has a rule; the kind is passed on as given.
int SendCrusadeMapQuery(CGame& game, int32_t kind, const char* mapName) {
    static constexpr Row kRow{
        "crusade map query", MSG_COMMON_COMMAND, CMD_CRUSADE_MAP_QUERY, {NamedText("map name")}};
    return Send(game, kRow, {.value1 = kind, .text = mapName});
}

int SendSetTeleportPoint(CGame& game, int32_t x, int32_t y) {
    return SendCrusadePoint(game, kSetTeleportPoint, x, y);
}

int SendSetBuildPoint(CGame& game, int32_t x, int32_t y) {
    return SendCrusadePoint(game, kSetBuildPoint, x, y);
}

// value2 is fixed at 1, so callers choose only the type and the mode, and neither has a rule in
// the row.
int SendCrusadeSummon(CGame& game, int32_t type, int32_t mode) {
    static constexpr Row kRow{"crusade summon", MSG_COMMON_COMMAND, CMD_CRUSADE_SUMMON};
    return Send(game, kRow, {.value1 = type, .value2 = 1, .value3 = mode});
}

// ---- Quests and achievements ----

const ValueSender SendQuestAccept{{"quest accept", MSG_QUEST_ACCEPT}};
// These four requests are bound to the rows of game.ownQuests through OwnQuestRow. SendQuestAccept
// has no such rule, so its value is not compared with that list.
const ValueSender SendQuestReward{OwnQuestRow("quest reward", MSG_QUEST_REWARD)};
const ValueSender SendQuestEnable{OwnQuestRow("quest enable", MSG_QUEST_ENABLE)};
const ValueSender SendQuestDisable{OwnQuestRow("quest disable", MSG_QUEST_DISABLE)};
const ValueSender SendQuestDismiss{OwnQuestRow("quest dismiss", MSG_QUEST_DISMISS)};
const PlainSender SendAchievementReward{
    {"achievement reward", MSG_COMMON_COMMAND, CMD_ACHIEVEMENT_REWARD}};
