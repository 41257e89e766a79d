// What other folders may change of the dialogs' and the head-up display's state: the release
// of a press on the dialogs, the bag (read through const items; its locks, worn marks and the
// server's changes of an item), the dialogs' own values through the functions of each dialog's
// file, and the head-up values the server sets. The framework itself (the drag, the
// dispatchers, opening and closing) is the kit's, kit/kit.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "ui/event_line.h"

class CGame;
class CItem;

// ---- Releasing a press on the dialogs ----

// The left button let go where it went down, after a press a dialog took: a double click on
// the box under the mouse when the release repeats the last click (same place, within the
// double-click time), unless the pressed box takes clicks only (level up, majesty); else a
// click. A dragged item then falls where the mouse is, and the drag ends. True when it was a
// click, whose place and time the caller records as the last click.
bool ReleaseDialogPress(CGame& game, int mouseX, int mouseY, bool repeatsLastClick);
// The left button let go after the mouse dragged from a dialog: a box settles (the guide map
// snaps to a corner, the quantity and guild name entries take the keys again), an item or a
// spell falls where the mouse is; the drag ends.
void ReleaseDialogDrag(CGame& game, int mouseX, int mouseY);

// ---- The bag ----

inline constexpr int kBagSlots = 50;
inline constexpr int kEquipPositions = 15;
// Where a bag item's picture may lie in the bag panel, from the panel's corner.
inline constexpr int16_t kBagMinX = 0;
inline constexpr int16_t kBagMaxX = 170;
inline constexpr int16_t kBagMinY = -10;
inline constexpr int16_t kBagMaxY = 95;

// The item of a bag slot; null for an empty slot or a value that is not a bag index. Others
// read the bag through it and change its items through the functions below.
const CItem* BagItemAt(const CGame& game, int bagIndex);
// The number of occupied bag slots.
int CountBagItems(const CGame& game);

// The colour shift of colour index c by the weapon or the armour tables: false for 0 or an
// index outside the tables, else the three deltas.
bool TintDeltas(const CGame& game, int c, bool weapon, int& dR, int& dG, int& dB);
// Draws a bag item picture at (x, y): plain or tinted, half-transparent while busy.
void DrawItemPicture(CGame& game, const CItem& item, int x, int y, bool busy, uint32_t time);
// The tooltip of a bag item with its picture; a 0 picture coordinate follows the dragged
// mouse, and the tooltip follows the mouse unless both of its coordinates are given.
void DrawItemTooltip(CGame& game, const CItem& item, int spriteX, int spriteY, int tooltipX,
                     int tooltipY);
// Writes the value with thousands commas into the game's shared text buffer.
void FormatThousands(CGame& game, int32_t value);
// Why an item may not be offered for sale: gold, or an exhausted item (a consumable counts
// only where consumablesWearOut). The exhausted refusal is a format for the shown name. Null
// when it may be sold.
const char* SaleRefusal(const CItem& item, bool consumablesWearOut);
// The drop of the dragged bag item on the own market stall (DLG_OWN_MARKET): refused with a
// notice, or the price entry opens with the item held.
void DlgOwnMarketDrop(CGame& game, int mouseX, int mouseY);

// Held bag items. An item is busy (no other use, drop, move or offer) exactly while it has a
// holder: an open dialog whose record names it (the holder is the dialog's id), or a request
// waiting for the server's answer. Only its holder lets it go: a release by anyone else
// changes nothing. Values outside the bag are ignored.
inline constexpr int kHeldByNobody = 0;
// A use, give, drop or hand-over waiting for the server: the item's next notice ends it.
inline constexpr int kHeldByRequest = 1000;
// A sale or repair query waiting for the shop's price (which hands the item to the offer) or
// its refusal; notices of the item's count leave it held.
inline constexpr int kHeldByPriceQuery = 1001;
// The holder of the slot's item; kHeldByNobody for a free item or a value outside the bag.
int BagItemHolder(const CGame& game, int slot);
bool BagItemBusy(const CGame& game, int slot);
// The holder takes a free item (or keeps its own): true when the holder holds it now.
bool HoldBagItem(CGame& game, int slot, int holder);
// The item passes from one holder to the next (a count entry to the list it fills, say): true
// when `from` held it.
bool PassBagItem(CGame& game, int slot, int from, int to);
// The holder takes the item from any dialog that held it: every other dialog that names it
// forgets it (or closes, as when the item leaves the bag). For an item the server has already
// put where the holder shows it. A request's hold ends only by its answer, and the open stall's
// rows stay until it closes: false for an item a request or the open stall holds (the holder
// keeps it; see NamerWaitsForItem), and for an empty slot.
bool TakeOverBagItem(CGame& game, int slot, int holder);
// The holder lets go of the slot's item, or of every item it holds. A request's release is not
// its answer: the request still waits (EndItemRequest ends it).
void ReleaseBagItem(CGame& game, int slot, int holder);
void ReleaseBagItemsOf(CGame& game, int holder);
// A request's hold (kHeldByRequest, kHeldByPriceQuery) also records the request as waiting for
// the slot's answer; the answer ends it: the record cleared and the request's hold released. An
// item that leaves the bag, a new item in its slot and the reset end it too.
void EndItemRequest(CGame& game, int slot, int request);
// A give request that is a deposit with the warehouse keeper is marked as one as it goes out;
// the keeper's refusal names no item and ends the oldest deposit still waiting (none: nothing).
void MarkDepositRequest(CGame& game, int slot);
void EndOldestDepositRequest(CGame& game);
// A stack that arrives onto an item a use, give or drop request holds frees the item at once;
// the request still waits for its own answer.
void FreeForArrivingStack(CGame& game, int slot);
// The request waiting for the slot's answer (kHeldByRequest, kHeldByPriceQuery), or
// kHeldByNobody; and whether an arriving stack freed its item meanwhile. For the checks.
int BagItemRequest(const CGame& game, int slot);
bool BagItemFreedByStack(const CGame& game, int slot);
// A count or price typed into the quantity entry, handed to the dialog that asked for it: that
// dialog completes it, so that the one that takes the item is the one that decides.
struct CountedStack {
    int slot;
    int32_t count;
    int32_t price;
    int mouseX;
    int mouseY;
};
enum class CountOutcome {
    kStarted,  // a request went out, a menu opened or a list took the item: its new holder has it
    kRefused,  // the target could not take it: the entry closes and frees it
    kWaiting,  // the entry stays open as it is
};

// Who names which bag item: each open dialog whose record names one adds it through its own
// file's reader, so that the checks read no dialog's record themselves.
struct BagItemNamer {
    int16_t dialog;
    int16_t slot;
};
struct BagItemNamers {
    static constexpr int kCapacity = 96;
    BagItemNamer at[kCapacity] = {};
    int count = 0;
    // Slots outside the bag and empty ones are left out: they name no item.
    void Add(const CGame& game, int dialog, int slot);
};
void ListBagItemNamers(const CGame& game, BagItemNamers& out);
// The namer is the holder, except where a dialog keeps its named item free on purpose:
//   - the manufacture bowl holds no stack of more than one, so that further units of the
//     stack can go into its other slots;
//   - the hunt bag names no item (the server takes it): it refuses a busy one;
//   - an item armed from the bag or the quick bar for a use on a position or another item is
//     held by nothing: the use is refused when the item is busy as it arms and as it sends.
// True when the dialog keeps the slot's item free.
bool NamerKeepsItemFree(const CGame& game, int dialog, int slot);
// True when the dialog names the slot's item while it waits for it: the exchange lists an item
// that the server holds committed elsewhere as well (a request waiting for its answer, the open
// stall, whose rows stay until it closes). That holder keeps it, and when it lets go the item
// passes to the exchange, so that it stays busy until both have ended.
bool NamerWaitsForItem(const CGame& game, int dialog, int slot);
// A drop that would take an item while the count or price entry is open (for another item)
// is refused with "Item transaction not finished.": true when refused.
bool RefusedWhileCountOpen(CGame& game);
// A received item put into an empty slot: free, not worn, and on top of the drawing order.
void PutBagItem(CGame& game, int slot, std::unique_ptr<CItem> item);
// The bag the world entry brings: emptied first (no item, none worn or held, an empty drawing
// order), then each item at its slot, drawn in slot order, worn at its equip position when
// the record says so.
void EmptyBag(CGame& game);
void LoadBagItem(CGame& game, size_t slot, std::unique_ptr<CItem> item, bool worn);
// A received stack added to the bag's item of the slot (the count wraps instead of
// overflowing).
void AddToBagStack(CGame& game, int slot, int32_t count);
// The item of the slot is no longer worn (the server released it or it wore out).
void MarkBagItemUnworn(CGame& game, int slot);

// What the server changes of the item in a bag slot; an empty slot or a value outside the bag
// is ignored.
void SetBagItemCount(CGame& game, int slot, int32_t count);
void SetBagItemEndurance(CGame& game, int slot, int32_t endurance);
void SetBagItemMaxEndurance(CGame& game, int slot, int32_t maximum);
void SetBagItemWeight(CGame& game, int slot, int32_t weight);
void SetBagItemColour(CGame& game, int slot, uint8_t colour);
void SetBagItemQuality(CGame& game, int slot, int16_t quality);
void SetBagItemAttribute(CGame& game, int slot, uint32_t attribute);
void SetBagItemBonus(CGame& game, int slot, int16_t bonus);
// The item of a bag slot turned into another kind: its kind, picture, colour, endurance,
// quality, attribute and name (21 bytes, copied whole) are the new kind's; its place in the
// bag, count and weight stay.
struct BagItemKind {
    uint8_t kind = 0;
    int32_t endurance = 0;
    int16_t sprite = 0;
    int16_t spriteFrame = 0;
    uint8_t colour = 0;
    int16_t craftQuality = 0;
    uint32_t attribute = 0;
    char name[21] = {};
};
void ChangeBagItemKind(CGame& game, int slot, const BagItemKind& to);

// ---- Dialogs the world, the keys and the server change ----

// The question before a bag item is thrown on the ground, opened left of and above the mouse.
void OpenDropConfirm(CGame& game, int bagIndex, int mouseX, int mouseY);
// The bag items the drop confirmation and the slates name while open, for the checks; a slate
// that leaves the bag is forgotten (a running combination stops: it would name an empty slot).
void NameDropConfirmItem(const CGame& game, BagItemNamers& out);
void NameSlatesItems(const CGame& game, BagItemNamers& out);
void ForgetSlatesItem(CGame& game, int slot);

// Shows the bar dialogs of the bar style just set (Ctrl+B, the settings page, the settings file,
// the world entry): the full panel (30) only with BAR_BIG, out of sight otherwise so that it
// takes no press; the compact bar (44) with BAR_SMALL; the three gauges (45) with BAR_OFF.
void ShowBarStyle(CGame& game);

// The guide map: its zoom back to the whole map for a new map, its size for the map entered
// (mapIndex -1: a map without a guide map), its markers gone.
void ResetGuideMapZoom(CGame& game);
void SetGuideMapForMap(CGame& game, int mapIndex);
// The server shows or hides the markers on the guide map.
void ShowGuideMapMarkers(CGame& game, bool shown);
// A marker the server puts on the guide map (one with the same key goes first), and the
// removal of the markers of a key.
void AddGuideMapMarker(CGame& game, int32_t key, int16_t x, int16_t y, uint32_t now);
void EraseGuideMapMarkers(CGame& game, int32_t key);
// The guide map, let go after a drag, snaps to the screen corner nearest the mouse.
void SnapGuideMap(CGame& game, int mouseX, int mouseY);
// The magic dialog's page (its circle).
void SetMagicPage(CGame& game, int page);
// The fishing dialog's catch (its picture: bag sprite and frame) and the chance of landing it.
void SetFishingCatch(CGame& game, int32_t sprite, int32_t frame);
void SetFishingChance(CGame& game, int32_t percent);
// The skills dialog no longer waits for the server's answer to a chosen skill.
void EndSkillSelection(CGame& game);

// ---- Dialogs the keys open ----
// Each dialog a key opens or closes, through its own file (closed when open, else opened).
void ToggleCharacterDialog(CGame& game);
void ToggleInventory(CGame& game);
void ToggleMagicDialog(CGame& game);
void ToggleSkillsDialog(CGame& game);
void ToggleChatHistory(CGame& game);
void ToggleSystemMenu(CGame& game);
void CloseSystemMenu(CGame& game);
void ToggleGuideMap(CGame& game);
// The magic dialog opened (or kept open) on a page.
void OpenMagicPage(CGame& game, int page);
// The guide map's open state as the settings file keeps it (1 open), and its opening.
int32_t GuideMapOpenState(const CGame& game);
void OpenGuideMap(CGame& game);
// The sender of the chat history line at the mouse (1 to kChatSenderChars characters): false
// when the history is closed, the mouse is on no line of it (onLine false), or the line has no
// sender's name.
inline constexpr size_t kChatSenderChars = 10;
bool ChatHistorySenderAt(const CGame& game, int mouseX, int mouseY,
                         char (&sender)[kChatSenderChars + 1], bool& onLine);
// The bottom panel takes the last stacking slot, so it is drawn after every other dialog and
// hit before them.
void PutIconBarLast(CGame& game);

// ---- Head-up values ----

// The seconds left on one of the five magic effect icons, and its count down once a second:
// false when the icon had run out already.
void SetMagicEffectIcon(CGame& game, int icon, int16_t seconds);
bool CountDownMagicEffectIcon(CGame& game, int icon);
// The kills and deaths of the death match.
void SetDeathmatchScore(CGame& game, int32_t kills, int32_t deaths);
// The whisper partner chosen: the index of a recent partner, 5 none.
void SetWhisperMode(CGame& game, int mode);
// The server set whispering with a player (the name's 10 bytes): the newest of the recent
// partners, and the one chosen.
void StartWhisperWith(CGame& game, const char* name, uint32_t now);
// The hunt bag's open state as the server was last told of it.
void SetHuntBagOpenReported(CGame& game, int32_t open);
// The summon event waits for its next round (1) or runs (0).
void SetSummonNextRound(CGame& game, int32_t waiting);
// The "No asking for a same item" option and its remembered names, forgotten.
void ForgetNoRepeatRequests(CGame& game);
// A 128 x 23 tab label in the title font: green when selected, else yellow under the mouse,
// else red.
void DrawTabButton(CGame& game, int x, int y, int mouseX, int mouseY, const char* text,
                   bool selected);

// ---- Counter map scores ----
// The player's own level on the Counter map, as the server reports it.
void SetCounterLevel(CGame& game, int32_t level);
// ---- NPC talk of the quest offers ----

// The open talk dialog turned to a talk page in a mode, from its first line.
void ShowNpcTalkPage(CGame& game, int mode, int page);
// Where a notice's own lines go in the talk dialog: after the lines its page loaded. A talk
// whose page did not load (no file) starts with the notice's lines, which it then shows.
int32_t NpcTalkNoticeStart(CGame& game);
// ---- Crafting dialogs and the quick bar ----

// A drag of a bag item or a spell value (kDragItem, kDragSpell) starts, held at the offset.
void StartDrag(CGame& game, int kind, int source, int offsetX, int offsetY);
// The drag in progress is taken: releasing it outside every dialog does nothing more.
void MarkDropHandled(CGame& game);
// The quick bar uses a bag item as the bag's double click would, without the trade dialogs:
// sending, targeting, tools, then equipment through the character dialog.
void UseBagItemFromQuickBar(CGame& game, int slot);

// The notice the head-up display shows at the level-up place or the achievement place, the
// first that holds: the world's hot spots there answer only while their notice shows.
enum class HudNotice { kNone, kLevelUp, kRankUp, kAchievement };
HudNotice ShownHudNotice(const CGame& game);

// ---- Game message handlers ----
// A chat line (the whole message): the speaker's balloon, the history and, for channels
// other than local speech while the history dialog is closed, an event line.
void OnMsgChat(CGame& game, const uint8_t* message, uint32_t length);
// The ground item information (the body from offset 6).
void OnMsgGroundItemInfo(CGame& game, const uint8_t* body, uint32_t length);
