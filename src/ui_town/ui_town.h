// What other folders may change of the town, trade, social and war state: the warehouse and
// the sell list, the exchange, quests, the crusade and the party, and the town dialogs' own
// values through the functions of each dialog's file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class CGame;
class CItem;
class CBuildItem;
struct BagItemNamers;
struct CountedStack;
enum class CountOutcome;
struct CDialogBox;
struct CQuestStatus;

// ---- Warehouse, shop and selling ----

// The warehouse the world entry brings: emptied, then each item at its slot.
void EmptyWarehouse(CGame& game);
void LoadWarehouseItem(CGame& game, size_t slot, std::unique_ptr<CItem> item);
// The map's price change in percent.
void SetShopPriceModifier(CGame& game, int8_t percent);
// The warehouse dialog turned to a page (the page the server is asked for).
void TurnWarehousePage(CGame& game, int page);
// The warehouse dialog is open (Ctrl with a digit turns its page).
bool WarehouseOpen(const CGame& game);
// The warehouse dialog back on the page last asked for (a transfer the bag refused).
void RestoreWarehousePage(CGame& game);
// A counted stack put on the sell list; false when its 12 entries are taken.
bool AddToSellList(CGame& game, int slot, int32_t count);
// The pending craft no longer costs contribution (done or failed).
void ClearCraftResult(CGame& game);
// The answer to the oldest manufacture still waiting: none waits (the answer changes nothing),
// its result page may show (the dialog is closed or still waits on its page), or the player
// has moved the dialog to another page since (only the notice tells the result).
enum class ManufactureAnswer { kNoneWaiting, kResultPage, kNoticeOnly };
ManufactureAnswer TakeManufactureAnswer(CGame& game);
// Ends the oldest craft still waiting for its result: false when none waits.
bool EndCraftRequest(CGame& game);
// The recipes the manufacturing skill allows, in the records' order, each marked with the
// ingredients the bag holds and whether all are there: the list as an opening would build it.
using CraftableList = std::array<std::unique_ptr<CBuildItem>, 150>;
void ListCraftable(const CGame& game, CraftableList& out);
// The manufacture dialog is open on the recipe list, a recipe, its progress or its result: the
// pages drawn from the craftable list.
bool ManufactureShowsRecipes(const CGame& game);

// The set-up of the shops priced in kills, contributions or coins: as the shop's, and the
// shop number kept in kShopNumberSlot, which a purchase sends back.
int OpenPricedShop(CGame& game, CDialogBox& box, int mode, int value1, int value2);
// The purchase of the shops priced in kills, contributions or coins: the item's name with the
// shop number back.
void BuyPricedShopItem(CGame& game, const CDialogBox& box, const CItem& item, int32_t quantity);
// The shops and the side menu exclude each other: opening one of them (box) closes the
// others.
int CloseOtherShops(CGame& game, CDialogBox& box);
// A shop's goods go when it closes.
void ClearShopOnClose(CGame& game, CDialogBox& box);
// Whether a press on a shop, (x, y) relative to the box, holds its goods list's scroll bar.
bool ShopScrollThumb(const CGame& game, const CDialogBox& box, int x, int y);

// ---- Town dialogs ----

// The home town the guild notices and the citizenship answer name (up to 10 bytes), with the
// side flags by the town rule: exactly "aresden", then the prefixes "arehunter", "elvine",
// "elvhunter"; any other name is a traveller.
void ApplyHomeTown(CGame& game, const char* town);

// The city hall opened on its quest cancel list in place of the quest list (which its caller
// has closed): the list comes back when the cancel pages end or the city hall closes on them.
void OpenQuestCancelList(CGame& game);
// The city hall opened on its offers.

void OpenCityHallOffer(CGame& game);

// The new guild's name goes to the server, as the create button and Enter send it: only a
// name that is neither empty nor "NONE", by a player without a guild and with no creation
// already waiting for its answer. The menu then waits on its making page. False when nothing
// was sent.
bool SendGuildCreation(CGame& game);
// The guild menu's name entry, stopped while the box was dragged, starts again where it lies.
void ResumeGuildNameEntry(CGame& game);
// The guild menu is open on the new guild's name entry.
bool GuildNameEntryOpen(const CGame& game);
// The name entry is open and on top of the other dialogs; and it takes Enter (see
// DialogEntryTakesEnter).
bool GuildNameEntryOnTop(const CGame& game);
bool GuildNameTakesEnter(const CGame& game);
// The quantity dialog's price entry for the market is over.
void EndMarketPriceEntry(CGame& game);
// The quantity entry's targets that are dialogs, not owner types: the exchange, the sell
// list, the warehouse and the own stall.
inline constexpr int16_t QUANTITY_EXCHANGE = 1000;
inline constexpr int16_t QUANTITY_SELL_LIST = 1001;
inline constexpr int16_t QUANTITY_WAREHOUSE = 1002;
inline constexpr int16_t QUANTITY_MARKET = 1003;
// What the quantity entry gives to: the target's cell (0, 0 when the item is dropped on the
// ground), the target (an owner type or one of the dialogs above) and the target's object id
// (the bag slot for a dialog).
struct QuantityTarget {
    int32_t cellX;
    int32_t cellY;
    int32_t target;
    int32_t objectId;
};
QuantityTarget QuantityEntryTarget(const CGame& game);
// The entry asks the market place's price (OpenMarketPlacePriceEntry).
bool QuantityAsksMarketPlacePrice(const CGame& game);
// The entry is open and takes the keys: a count or a price is typed.
bool QuantityEntryTyping(const CGame& game);
// The entry takes the keys and is on top of the other dialogs.
bool QuantityEntryOnTop(const CGame& game);
// Who a bag item dropped in the world goes to: the owner's cell, type, object id and name.
struct ItemDropTarget {
    int16_t cellX = 0;
    int16_t cellY = 0;
    int16_t ownerType = 0;
    int16_t objectId = 0;
    char name[24] = {};
};
// The quantity entry of a stack dropped at the mouse, the whole count offered first; the
// target (null: the ground) waits in the dialog.
void OpenQuantityEntry(CGame& game, int bagIndex, int32_t count, const ItemDropTarget* target,
                       int mouseX, int mouseY);
// The quantity entry asking the price of a bag item dropped on the own stall.
void OpenOwnStallPriceEntry(CGame& game, int bagIndex, int32_t count, int mouseX, int mouseY);
// The NPC menu's modes that offer a bag item: to a player, to a shop keeper or the blacksmith,
// to the warehouse keeper.
inline constexpr int NPC_OFFER_TO_PLAYER = 1;
inline constexpr int NPC_OFFER_TO_SHOP = 2;
inline constexpr int NPC_OFFER_TO_WAREHOUSE = 3;
// Whether the open NPC menu offers a bag item to a player or a shop, a transaction the player
// has yet to choose.
bool NpcMenuOffersToOwner(const CGame& game);
// The NPC menu offering a bag item to a target within reach (a mode above), placed at the
// mouse.
void OpenNpcOffer(CGame& game, int mode, int bagIndex, const ItemDropTarget& target, int mouseX,
                  int mouseY);
// The NPC menu of a bag item given to a target: mode, bag slot, target, count and, with a
// cell, the cell the quantity dialog holds; placed at the mouse.
void OpenNpcMenuForItem(CGame& game, int mode, int slot, int32_t target, int count, bool withCell,
                        int mouseX, int mouseY);
// The menu an item dropped on an owner opens: 1 a player's (give, exchange), 2 a shop's (sell,
// repair), 3 the warehouse keeper's (deposit); 0 none: the item is given at once.
int NpcOfferModeFor(int ownerType);
// The counts each dialog asked for, completed by that dialog (the quantity entry calls the one
// it was opened for; a target dialog that has closed is not called).
CountOutcome CompleteNpcOfferCount(CGame& game, const CountedStack& stack);
CountOutcome CompleteExchangeCount(CGame& game, const CountedStack& stack);
CountOutcome CompleteSellListCount(CGame& game, const CountedStack& stack);
CountOutcome CompleteWarehouseCount(CGame& game, const CountedStack& stack);
// The typed count or price completed by the dialog it was asked for; the entry closes unless
// the outcome is kWaiting.
CountOutcome CompleteCount(CGame& game, const CountedStack& stack);
// A dialog that asks for counts closes: the count or price entry opened for it closes too,
// which frees its item.
void CloseCountFor(CGame& game, int dialogId);
// The NPC menu of a clicked NPC, placed at the mouse, for the NPC's type.
void PlaceNpcMenuForNpc(CGame& game, int mouseX, int mouseY, int npcType);
// Whether the open NPC menu offers the bag item (its modes 1 to 3 hold one).
bool NpcMenuHoldsBagItem(const CGame& game, int bagIndex);
// Enter in the quantity entry: whether it takes the key (open in a typing mode and on top, or
// its text is the one typed), and the typed count or price read and handed to the drop or to
// what asked for it. False when the frame ends here.
bool QuantityTakesEnter(const CGame& game);
bool ApplyQuantityEntry(CGame& game, int mouseX, int mouseY);
// A bag slot emptied: the sell list, the exchange's own offer, the sale offer and the upgrade
// no longer name it (another item may come into the slot). The upgrade of an item that is
// gone ends on its "item is gone" page.
void ForgetSellListItem(CGame& game, int slot);
void ForgetExchangeItem(CGame& game, int slot);
void ForgetSaleOfferItem(CGame& game, int slot);
void ForgetUpgradeItem(CGame& game, int slot);
// A bag slot emptied: the manufacture's slots that name it empty (the recipe's ingredient
// check runs again), so that no later item in the slot is mixed or crafted unseen.
void ForgetManufactureItem(CGame& game, int slot);
// The bag items each of these dialogs names while open, for the held-item checks.
void NameQuantityItem(const CGame& game, BagItemNamers& out);
// The dialog the open count or price entry completes into (the exchange, sell list,
// warehouse, own stall or market place); 0 when the entry is closed or gives to the world.
int QuantityTargetDialog(const CGame& game);
void NameNpcMenuItem(const CGame& game, BagItemNamers& out);
void NameSaleOfferItem(const CGame& game, BagItemNamers& out);
void NameSellListItems(const CGame& game, BagItemNamers& out);
void NameExchangeItems(const CGame& game, BagItemNamers& out);
// True while the open exchange lists the slot's item as an own offer, or waits for its listing.
bool ExchangeOffersBagItem(const CGame& game, int slot);
void NameUpgradeItem(const CGame& game, BagItemNamers& out);
void NameManufactureItems(const CGame& game, BagItemNamers& out);
// The quantity entry: drawn each frame while open; its typing taken up again where the box
// was let go after a drag (a price entry keeps its typing through the drag).
void DlgQuantityDraw(CGame& game);
void RestartQuantityEntry(CGame& game);
// The quantity dialog asks for a market-place price for a bag item dropped at (x, y); the item
// stays the market place's to hold and free.
void OpenMarketPlacePriceEntry(CGame& game, int bagIndex, int dropX, int dropY);
// The quantity entry of a stack dropped on a dialog (the exchange, the sell list, the
// warehouse): placed at the drop point with the player's cell + 1 and the dialog as its target,
// the whole stack offered first.
void AskQuantityForDialog(CGame& game, int32_t target, int slot, int mouseX, int mouseY);
// What the item handover dialog gives to: the target's type, object id and cell.
void SetItemHandoverTarget(CGame& game, int type, int objectId, int cellX, int cellY);
// The bag slot the handover gives; and its target forgotten when it is the blacksmith (whose
// repair offer ends with the shop).
void SetHandoverSlot(CGame& game, int slot);
void ClearBlacksmithHandover(CGame& game);
// What the item handover holds: the bag slot it gives, the target's owner type (24 the
// blacksmith), object id and cell.
struct ItemHandover {
    int32_t slot;
    int32_t type;
    int32_t objectId;
    int32_t cellX;
    int32_t cellY;
};
ItemHandover PendingItemHandover(const CGame& game);
// The object id of the blacksmith whose own shop is open (his click recorded him), whom a double
// click on an equipment item asks for a repair; -1 while no blacksmith's shop is open, also when
// the shop keeper's shop is open and the blacksmith was met before or since.
int32_t ShopBlacksmithId(const CGame& game);
// The manufacture dialog's result page: the value the server sent with the result.
void SetManufactureResultValue(CGame& game, int32_t value);
// The pages of the server's answers to an item upgrade: the upgrade done or failed and the
// three refusals (no more upgrades, not possible, no points).
inline constexpr int16_t UPGRADE_SUCCEEDED = 3;
inline constexpr int16_t UPGRADE_FAILED = 4;
inline constexpr int16_t UPGRADE_NO_MORE = 8;
inline constexpr int16_t UPGRADE_NOT_POSSIBLE = 9;
inline constexpr int16_t UPGRADE_NO_POINTS = 10;
// The item upgrade dialog, when open, put on a page, whatever it shows.
void SetItemUpgradeMode(CGame& game, int16_t mode);
// An answer to the upgrade sent, naming its bag item (-1: the answer names none): false when
// no upgrade of that item waits, and the answer then turns no page. Otherwise it ends the
// upgrade's record, and the dialog turns to `page` (0: no page) only while it still shows that
// upgrade running; a dialog the player has moved on from keeps its page.
bool AnswerItemUpgrade(CGame& game, int slot, int16_t page);

// ---- Quests ----

// A quest slot: cancelled (its spare value kept), completed, counted down, or emptied. Slots
// outside the three are ignored.
void CancelQuest(CGame& game, int slot);
void CompleteQuest(CGame& game, int slot);
void SetQuestProgress(CGame& game, int slot, int32_t remaining);
void ClearQuest(CGame& game, int slot);
// A slot's status as the server tells it (the caller checked the slot is one of the three).
void SetQuestStatus(CGame& game, int slot, const CQuestStatus& status);
// The quest dialog opened afresh on the details of a slot: the completion shows the quest it
// completed, where no chosen slot would leave the page empty but for its button.
void ShowQuestDetails(CGame& game, int slot);

// ---- Crusade ----

// The crusade starts with a duty, changes duty, or ends.
void StartCrusade(CGame& game, int32_t duty);
void SetCrusadeDuty(CGame& game, int32_t duty);
void EndCrusade(CGame& game);
// The duty choice opened by the timer while the crusade runs without a duty.
void OpenCrusadeDutyChoice(CGame& game);
// The dialog of each duty (soldier, constructor, commander), as a key opens and closes it.
void ToggleCrusadeSoldierDialog(CGame& game);
void ToggleCrusadeConstructorDialog(CGame& game);
void ToggleCrusadeCommanderDialog(CGame& game);
// The crusade's points and the kill count of the kill notices.
void SetCrusadePoints(CGame& game, int32_t points);
void SetKillNoticeValue(CGame& game, int32_t kills);
// Where the commander teleports and builds (the maps' 10 bytes and a terminator).
void SetCrusadeTargets(CGame& game, int32_t teleportX, int32_t teleportY,
                       const char (&teleportMap)[11], int32_t buildX, int32_t buildY,
                       const char (&buildMap)[11]);

// ---- Party ----

// The party dialog opened (or kept open) on a page, and the invitation of a named player
// (at most 31 characters kept).
void ShowPartyPage(CGame& game, int16_t mode);
void ShowPartyInvitation(CGame& game, const char* inviter);
// The player picked in the world to invite (the focused name): the invitation is sent and
// the dialog waits for the answer; without a valid pick (none, a reserved name, the player
// himself) it goes back to its menu with a notice.
void PickPartyMember(CGame& game);
void SetPartyState(CGame& game, int32_t state);
// The members' names (entry 0 the leader; the message's 10 bytes and a terminator), their
// places (the map's 12 bytes and a terminator, 11 kept) and health. ClearPartyNames empties
// the 15 names the party messages fill. Members outside the tables are ignored.
void ClearPartyNames(CGame& game);
void SetPartyMemberName(CGame& game, int member, const char (&name)[11]);
void SetPartyMemberPlace(CGame& game, int member, int16_t x, int16_t y, const char (&map)[13]);
void SetPartyMemberHp(CGame& game, int member, int8_t percent);
void ClearPartyMemberPlaces(CGame& game);

// ---- Notification handlers ----
// Each gets the whole message and its length; net's route table calls them.

// The guild's answers and requests (ui_town/dlg_guild_request.cpp).
void OnNotifyGuildJoinApproved(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildJoinRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildLeaveApproved(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildLeaveRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildJoinRequest(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildLeaveRequest(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyGuildDismissed(CGame& game, const uint8_t* message, uint32_t length);
// The sale and repair family (ui_town/dlg_sell_confirm.cpp): the server's offers, its refusals,
// a repair done, and the confirmation closed.
void OnNotifySellOffer(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyRepairOffer(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySellRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyRepairRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemRepaired(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySellConfirmClose(CGame& game, const uint8_t* message, uint32_t length);
// A repair the gold did not pay for: the confirmation closes and the repair of the slot's item
// ends, also when its box had closed before (a slot below 0 names no item).
void EndUnpaidRepair(CGame& game, int slot);
// An item deposited in the warehouse, or given to an NPC (ui_town/dlg_warehouse.cpp).
void OnNotifyItemDeposited(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyItemGivenToNpc(CGame& game, const uint8_t* message, uint32_t length);
// The exchange between two players (ui_town/dlg_exchange.cpp): opened with a first offer, an
// offer added, an entry removed, the server's warning (kind 1..4; 0 none), the partner's
// confirmation, and its end, cancelled or done.
void OnNotifyExchangeOpened(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExchangeItem(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExchangeItemRemoved(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExchangeWarning(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExchangePartnerConfirmed(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExchangeCancelled(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExchangeDone(CGame& game, const uint8_t* message, uint32_t length);

// ---- Crusade results (ui_town/crusade_results.cpp) ----

// The structure map's messages: flag 0 is the first part of the structure list, 1 a further
// part, which also empties the table past it.
void OnNotifyCrusadeStructures(CGame& game, const uint8_t* message, uint32_t length, int flag);
void OnNotifyCrusadeStructuresFirst(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCrusadeStructuresMore(CGame& game, const uint8_t* message, uint32_t length);
// A row of the crusade report as its notification carries it: a side's four values, then
// `extraCount` (0..4) further values.
void AddCrusadeReportRow(CGame& game, const char* side, const int32_t values[4],
                         const int32_t extra[4], int extraCount);
// The crusade report's notification: a side's row of the report, shown as the text dialog's
// page.
void OnNotifyCrusadeReportRow(CGame& game, const uint8_t* message, uint32_t length);
void ShowCrusadeReward(CGame& game, int32_t value);
void ShowCrusadeOutcome(CGame& game, int32_t winner);
// Asks for the structures of a crusade map.
void RequestCrusadeMapInfo(CGame& game, const char* mapName, int32_t kind);

// ---- Game message handlers ----
// The game server's replies of the town dialogs: guild creation and disbanding, citizenship,
// the warehouse, the teleport list and the arena booking. Each handler gets the whole message
// and its length.

void OnMsgCreateGuildResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgDisbandGuildResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgCitizenshipResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgTakeBankItem(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgTeleportList(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgTeleportRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgArenaBooking(CGame& game, const uint8_t* message, uint32_t length);
