// What other folders may change of the edition features' state: the timed events and wars,
// the market stall, the hunt bag, guild members and friends, achievements, rebirth and the
// enchanting materials, the mute list and the quick bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/feature_records.h"
#include "features/market_state.h"

class CGame;
struct BagItemNamers;
struct CountedStack;
enum class CountOutcome;
class MessageCursor;

// ---- Timed events ----

// The event the head-up display names (0 none).
void SetCurrentEvent(CGame& game, int16_t event);
// One of the all-versus-all, all-EKs and all-DK-EKs flags; one of the server's event flags.
void SetAllEksEvent(CGame& game, int entry, int32_t running);
void SetServerEventFlag(CGame& game, int entry, int32_t value);
// The relic defenses' health and the relic's state.
void SetRelicDefense(CGame& game, int32_t aresden, int32_t elvine);
void SetRelicState(CGame& game, uint8_t value, uint8_t state);
// Capture the flag: running or not, and its state with the two flags' places.
void SetFlagEventRunning(CGame& game, bool running);
void SetFlagEventState(CGame& game, int32_t value, int32_t state, bool firstHeld, bool secondHeld);
// The tower defense's count.
void SetTowerCount(CGame& game, uint8_t state, uint8_t value);
// Every all-EKs flag off (the player left the map).
void StopAllEksEvents(CGame& game);
// The all-versus-all event ended.
void EndAllVsAll(CGame& game);
// A war (its running and shown entries of warEvents) ended, or reports its state; the latter
// returns true when the war's start had not been shown yet (it is now counted as shown).
void EndWar(CGame& game, int running, int shown);
bool SetWarState(CGame& game, int running, int shown, int16_t event, int32_t result, int32_t state);
// The summon event: its rounds, then each round's news; EndSummonEvent when the last round is
// over. CountDownSummonEvent runs once a second.
void SetSummonEventRounds(CGame& game, uint8_t round, uint8_t rounds);
void SetSummonEventRound(CGame& game, int8_t next, int32_t value);
void EndSummonEvent(CGame& game);
void CountDownSummonEvent(CGame& game);
// The relics' health and the sides' scores of the side events (-1 health: none shown).
void SetRelicHealth(CGame& game, int32_t aresden, int32_t elvine);
void SetSideScores(CGame& game, int32_t aresden, int32_t elvine);
// One event's statistics (element 1 to 9).
void SetEventResults(CGame& game, int element, int32_t aresden, int32_t elvine, int32_t draws,
                     int32_t winner);
// The Counter map's score board shown or hidden.
void ToggleCounterScore(CGame& game);

// ---- Values the server sets by key ----

void SetRebirthLevel(CGame& game, int32_t level);
void SetRebirthStatus(CGame& game, int32_t status);
void SetRebirthEnabled(CGame& game, int32_t enabled);
void SetShards(CGame& game, int32_t light, int32_t strong);
// One of the nine fragment counts.
void SetFragment(CGame& game, int kind, int32_t count);

// ---- Enchanting and stone craft ----

// An entry of the extraction list (0..19) gives its bag item back; the panel closes with
// every held item given back.
void ReleaseExtractionSlot(CGame& game, int entry);
void CloseEnchantingPanel(CGame& game);
// The listed bag indexes whose slots still hold an item, in list order; returns their number.
int ListExtractionItems(const CGame& game, int32_t (&slots)[20]);
// A bag slot emptied: the enchanting dialog no longer lists or holds it.
void ForgetEnchantingItem(CGame& game, int slot);
// A bag slot emptied: the own stall (an item not sold), the market place's posting page and the
// stone craft no longer name it.
void ForgetStallItem(CGame& game, int slot);
void ForgetMarketPlaceItem(CGame& game, int slot);
void ForgetStoneCraftItem(CGame& game, int slot);
// The stall's own count: the price typed for an item put on it.
CountOutcome CompleteStallCount(CGame& game, const CountedStack& stack);
// The bag items each of these dialogs names while open, for the held-item checks.
void NameStallItems(const CGame& game, BagItemNamers& out);
void NameMarketPlaceItem(const CGame& game, BagItemNamers& out);
void NameStoneCraftItem(const CGame& game, BagItemNamers& out);
void NameEnchantingItems(const CGame& game, BagItemNamers& out);
// The stone craft's answer for a bag slot: 0 when the dialog does not wait for one, 1 when it
// failed (the dialog asks again), 2 when the stone went on the item now held.
int TakeStoneResult(CGame& game, int slot, bool success);
// A stone used from the bag on an item that carries an effect: the question whether to replace
// it opens, and its yes uses the stone of stoneSlot on the item of itemSlot.
void OpenStoneReplace(CGame& game, int itemSlot, int stoneSlot);

// ---- Achievements and rank ----

// An achievement's progress in percent; at 100 it is done (once), with the rank-up offered
// when notice is set. Indexes outside the list are ignored.
void SetAchievementProgress(CGame& game, int index, uint8_t percent, bool notice);
// The rank-up offer was taken.
void TakeRankUp(CGame& game);
// The rank dialog starts from the confirmed bonuses with every rank point to be placed.
void StartRankStats(CGame& game);

// ---- Market stall ----

// Asks the server for another player's stall (its map cell and name). The notices that answer
// name no seller: a currency starts the answer to the oldest request still due, and until the
// newest request's answer starts, what arrives of a stall browsed before changes nothing.
void BrowseStall(CGame& game, int32_t cellX, int32_t cellY, const char* ownerName);
// What the stall shown sells for (1 contributions, 2 coins, -1 closed); nothing while no stall
// is browsed or the notice answers a request made before the newest.
void SetStallCurrency(CGame& game, int16_t currency);
// The browsed stall changed (its currency and items come again) or is gone: the dialog opens
// afresh, or with the stall gone the seller is forgotten and it stays closed. Nothing for a
// stall browsed before the newest request, nor one whose dialog the player closed.
void RefreshBrowsedStall(CGame& game, bool gone);
// The server's state of the own stall: open to buyers, or closed (which closes the dialog and
// ends setting it up). Either answer ends the opening that waited for it. The answer to a stall
// the player has closed (a close, an opening whose dialog closed first) changes nothing of a
// stall set up since; an opening with none waiting closes the stall on the server instead.
void SetOwnStallOpen(CGame& game, bool open);
// The server has the own stall's rows: it is open, or its opening was sent and not yet
// answered. Its rows then stay as they are and its items stay committed.
bool OwnStallOnServer(const CGame& game);
// Ends the opening that waits for its answer; whether one waited.
bool EndOwnStallOpening(CGame& game);
// Tells the server the own stall is closed; its answer is then due.
void CloseStallOnServer(CGame& game);
// Ends one answer due to a stall the player has closed; whether one was due.
bool TakeAnswerToClosedStall(CGame& game);
// The states the server reports of the own stall (not the currency's STALL_CLOSED).
inline constexpr int8_t OWN_STALL_CLOSED = 0;
inline constexpr int8_t OWN_STALL_OPEN = 1;
// An item of the browsed stall for its slot (0..18; a notice for another slot, or one that
// comes while no stall is browsed or before the newest request's answer, changes nothing, its
// echo included), replacing the one there;
// the echo comes with it and goes back with every purchase.
void PutStallItem(CGame& game, int slot, int16_t echo, std::unique_ptr<CItem> item);
// Setting up the stall ends (the player left the map).
void CancelMarketSetup(CGame& game);
// The price typed for the item put on the stall.
void SetMarketPlacePrice(CGame& game, int32_t price);
// A bag item put on the first free slot of the own stall at a price (nothing when the stall
// is full or the slot holds no item).
void PutOnOwnStall(CGame& game, int slot, int32_t price);
// The sellers the server lists, and one seller's listings (the name's 10 bytes and a
// terminator kept as the search text): each fills the market place's list page only as the
// answer to its newest request while that page shows; otherwise it changes nothing.
void SetMarketSellers(CGame& game, std::vector<std::string> names);
void SetMarketListings(CGame& game, const char (&seller)[11], std::vector<CMarketListing> listings);
// A bag slot emptied: the quick bar no longer names it.
void ForgetQuickBarItem(CGame& game, int slot);

// ---- Hunt bag ----

// The bag's items as the server lists them: count rows (at most 24, which the caller checked
// the message holds) read from the cursor; the raffle's prizes go when the first items come
// to an empty bag. Returns the number of items before.
int LoadHuntBagItems(CGame& game, MessageCursor& c, int count, bool raffle);
// A prize won in the raffle (the message's 12 and 20 bytes, each with a terminator), stamped
// with the frame time; false when the 24 prize rows are taken.
bool AddHuntBagPrize(CGame& game, const char (&winner)[13], const char (&item)[21], int32_t count,
                     int32_t attribute);

void SetHuntMode(CGame& game, bool on);
void SetHuntBagViewers(CGame& game, uint8_t index, uint8_t total);
// The bag's items and owners emptied (the dialog layouts were laid out again).
void ClearHuntBagItems(CGame& game);

// ---- Guild members and friends ----

// A guild member online added (the guild master moved to the top); false when the list is
// full. The name is the 10 bytes of the message and a terminator.
bool AddGuildMemberOnline(CGame& game, uint8_t rank, const char (&name)[11]);
// A friend's online state by list index (0..18), or set online by name.
void SetFriendOnline(CGame& game, int index, int32_t online);
void MarkFriendOnline(CGame& game, const char* name);

// ---- News, quick bar and the mute list ----

// True once after the world entry asked for the news file size; the request is then taken.
bool TakeNewsRequest(CGame& game);
void SetQuickBarSize(CGame& game, uint8_t size);
// A spell drag from the magic dialog starts now (the quick bar may take it).
void StartQuickBarDrag(CGame& game, uint32_t now);
// A name added to the mute list (cut to 11 characters); false when the list is full. A fresh
// entry is enabled; otherwise the entry keeps the enabled flag a removal left in it.
bool AddMutedName(CGame& game, const char* name, bool freshEntry);

// ---- Language of the bilingual dialogs ----

// The two flag buttons of a bilingual dialog, relative to the dialog: where each flag is drawn
// and the area (edges included) whose click chooses its language.
struct LanguageFlags {
    int englishX, spanishX, y;
    int englishLeft, englishRight, spanishLeft, spanishRight, top, bottom;
};
// Draws the English flag and the Spanish flag, see-through.
void DrawLanguageFlags(CGame& game, int dialogX, int dialogY, const LanguageFlags& flags);
// A click on a flag sets the language (English 1, Spanish 0) with the click sound; true when a
// flag took the click.
bool ClickLanguageFlags(CGame& game, int dialogX, int dialogY, int mouseX, int mouseY,
                        const LanguageFlags& flags);

// ---- Master Craftsman ----

// The Master Craftsman's "Craft": the first recipe the player owns and can make opens its craft
// page at the menu's place; when none qualifies, the recipe notice.
void RunRecipeCraftCheck(CGame& game, int menuX, int menuY);
// The Master Craftsman's "Recipes": the recipe list at the menu's place.
void OpenRecipeList(CGame& game, int menuX, int menuY);
// A recipe item used from the bag opens its recipe's material check centred on the screen;
// false for an item that is no recipe.
bool OpenRecipeFromBag(CGame& game, const char* itemName);
// The recipe (index of the recipe table) the craft dialog was last opened on.
int32_t CraftDialogRecipe(const CGame& game);

// ---- Trades ----

// The list the trades dialog shows next (5 the trade main menu).
void ShowTradeList(CGame& game, int32_t kind);
// ---- Quests ----

// The quest lists' game messages, each with the body from offset 6 and its length. The quests
// offered and those the character has taken (as many whole records as the message holds of
// its count) replace their list, and the list's dialog goes back to its list with nothing
// chosen; one entry's progress sets its kills and whether it is active and completed (an index
// outside the list changes nothing).
void OnMsgQuestOffers(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgCharacterQuests(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgQuestProgress(CGame& game, const uint8_t* body, uint32_t length);
// Asks the server for its quest offers ("/getquests") and opens the offers dialog, or raises
// it: the one way the city hall and the NPC menu ask, so that each request sent is one list due.
void AskForQuestOffers(CGame& game);

// The reward text of a quest record by quest number; "" for a number outside the table.
const char* QuestRewardText(const CGame& game, int number);
// Copies the source with a blank before every capital that follows a small letter, at most
// size - 1 characters and a terminator; the destination may be the source.
void SplitCamelCase(const char* source, char* destination, size_t size);
// The recipe table's index of a recipe item's name; -1 for any other name.
int RecipeIndexOfItem(const char* name);
// The product name of a Master Craftsman recipe (index 0 or 1; others count as 0).
const char* RecipeProductName(int32_t index);

// ---- Items handed over from the stall ----

// A bag item handed to another player: while the own stall is open and shown, its slot reads
// as sold. Slots after the first empty one are not looked at.
void MarkStallItemSold(CGame& game, int bagIndex);

// ---- Dialogs the keys and the world frame open and close ----
// Each closed when open, else opened.
void ToggleStoneCraft(CGame& game);
void ToggleKillList(CGame& game);
void ToggleCharacterQuests(CGame& game);
void ToggleEventMenu(CGame& game);
// The friends dialog opens on fresh lists: the friend and mute lists read again and the
// guild's members online asked for.
void ToggleFriends(CGame& game);
// The own stall opens and closes with the bag beside it.
void ToggleOwnStall(CGame& game);
// The side menu opens with the player's status and the top lists asked for.
void ToggleSideMenu(CGame& game);
bool SideMenuOpen(const CGame& game);
// The Deathmatch top list shows while Shift is held on its map: shown at the press (its list
// asked for), hidden by the frame once Shift is up or the map is another.
void ShowDeathmatchTop(CGame& game);
void HideDeathmatchTopWithoutShift(CGame& game);
// The market place closes on a map that has none.
void CloseMarketPlaceOffItsMaps(CGame& game);
// The trade balls' amount entry is open; the hunt bag is open.
bool TradeBallAmountOpen(const CGame& game);
bool HuntBagOpen(const CGame& game);

// ---- Notification handlers ----
// Each gets the whole message and its length; net's route table calls them.

// The six Top 15 lists (features/top_lists.cpp): asked for (one unconfirmed command, which the
// first list of the answer counts down), and each list as the server sends it.
void RequestTopLists(CGame& game);
void OnNotifyTopLists(CGame& game, const uint8_t* message, uint32_t length);
// The kill list and the Counter map's top ten and score (features/dlg_kill_list.cpp).
void OnNotifyKillMessage(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCounterTopTen(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCounterScore(CGame& game, const uint8_t* message, uint32_t length);

// ---- Game message handlers ----
// The game server's messages of the edition features: ranks, candy keys, trade lists, quests
// and the Deathmatch top list (the quest lists' are net's, net/notify_quests.h). Each handler gets
// the body from offset 6 and its length.

void OnMsgPlayerRanks(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgRankStatus(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgEnableRedCandyKey(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgEnableBlueCandyKey(CGame& game, const uint8_t* body, uint32_t length);
// The four trade lists share one handler.
void OnMsgTradeList(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgDeathmatchTop(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgRankLevelUp(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgRankValues(CGame& game, const uint8_t* body, uint32_t length);
